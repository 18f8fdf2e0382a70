#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace orbyx {

// Message boxes, file dialogs and choices with Qt, owned by one window (the ControlWindow). Calls
// from worker threads are carried out on the GUI thread.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<int> chooseItem(const ItemChoiceRequest& request) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace orbyx
