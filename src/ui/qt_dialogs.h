#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

#include "platform/dialogs.h"

namespace orbyx {

// A path chosen to save to, with the default extension added when its file name has none, as
// file dialogs do. A path inside the device folder /dev, or one that names an existing folder,
// device or FIFO, is taken as typed: "/dev/full" is never "/dev/full.orx".
std::string withDefaultExtension(const std::string& path, const std::string& extension);

// Message boxes and file dialogs with Qt, owned by one window (the ControlWindow). Calls from
// worker threads are carried out on the GUI thread.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    bool openDocument(const std::string& path) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace orbyx
