#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

#include "platform/dialogs.h"
#include "platform/sync_call.h"

namespace orbyx {

// A path chosen to save to, with the default extension added when its file name has none, as
// file dialogs do. A path inside the device folder /dev, or one that names an existing folder,
// device or FIFO, is taken as typed: "/dev/full" is never "/dev/full.orx".
std::string withDefaultExtension(const std::string& path, const std::string& extension);

// Message boxes, file dialogs and choices with Qt, owned by one window (the ControlWindow). Calls
// from worker threads are carried out on the GUI thread through a gate, as the workers' draws are:
// once it is abandoned a call then pending or made later returns at once, as if the user had
// cancelled, instead of waiting for a GUI thread that no longer serves it.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner);

    // GUI thread: stops serving calls from other threads (the program is quitting, and may
    // be about to wait for those threads). Destruction does the same.
    void abandon() { gate_.abandon(); }

    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<int> chooseItem(const ItemChoiceRequest& request) override;

private:
    // Runs task on the GUI thread and waits for it; returns at once, not having run it, once
    // the gate is abandoned.
    void onGuiThread(const SyncCallGate::Task& task);

    QPointer<QWidget> owner_;
    SyncCallGate gate_;
};

}  // namespace orbyx
