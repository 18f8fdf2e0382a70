#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace orbyx {

namespace {

// Runs fn on the GUI thread and returns its result; directly when already there.
template <typename Fn>
auto onGuiThread(Fn fn) {
    if (QThread::currentThread() == qApp->thread()) {
        return fn();
    }
    decltype(fn()) result{};
    QMetaObject::invokeMethod(
        qApp, [&] { result = fn(); }, Qt::BlockingQueuedConnection);
    return result;
}

// "Orbyx Files (*.ORX)" matches both cases of the extension, since Linux names are
// case-sensitive.
QString filterText(const FileDialogRequest& request) {
    QString pattern = QString::fromStdString(request.filterPattern);
    QString patterns = pattern;
    if (pattern.toLower() != pattern) {
        patterns += " " + pattern.toLower();
    }
    return QString::fromStdString(request.filterDescription) + " (" + patterns + ");;All Files (*)";
}

// A save dialog leaves the extension to withDefaultExtension, which knows where not to add it.
std::optional<std::string> runFileDialog(QWidget* owner, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner, QString::fromStdString(request.title));
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(filterText(request));
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const std::string chosen = dialog.selectedFiles().front().toStdString();
    return mode == QFileDialog::AcceptSave ? withDefaultExtension(chosen, request.defaultExtension)
                                           : chosen;
}

// How each set of buttons looks: a question for a choice, a warning for a lone OK.
struct MessageBoxLook {
    MessageButtons buttons;
    QMessageBox::StandardButtons standardButtons;
    QMessageBox::Icon icon;
};

constexpr MessageBoxLook messageBoxLooks[] = {
    {MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Warning},
    {MessageButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question},
    {MessageButtons::SaveDiscardCancel,
     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Question},
};

// The answer of each button; Escape and the close box give the box's Cancel (OK when it has
// only OK).
constexpr std::pair<QMessageBox::StandardButton, MessageAnswer> buttonAnswers[] = {
    {QMessageBox::Ok, MessageAnswer::Ok},
    {QMessageBox::Save, MessageAnswer::Save},
    {QMessageBox::Discard, MessageAnswer::Discard},
};

MessageAnswer answerOfButton(int pressed) {
    for (const auto& [button, answer] : buttonAnswers) {
        if (pressed == button) {
            return answer;
        }
    }
    return MessageAnswer::Cancel;
}

bool isInsideDeviceFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(
        std::filesystem::absolute(path, ignored).parent_path(), ignored);
    const std::string text = folder.string();
    return text == "/dev" || text.starts_with("/dev/");
}

}  // namespace

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    const std::filesystem::path chosen(path);
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(chosen, ignored);
    const bool existsAsOther =
        std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    if (extension.empty() || chosen.filename().string().find('.') != std::string::npos ||
        chosen.filename().empty() || existsAsOther || isInsideDeviceFolder(chosen)) {
        return path;
    }
    return path + "." + extension;
}

MessageAnswer QtDialogs::messageBox(const std::string& text, const std::string& caption,
                                    MessageButtons buttons) {
    return onGuiThread([&] {
        const MessageBoxLook& look =
            *std::find_if(std::begin(messageBoxLooks), std::end(messageBoxLooks),
                          [&](const MessageBoxLook& each) { return each.buttons == buttons; });
        QMessageBox box(owner_);
        box.setIcon(look.icon);
        box.setWindowTitle(caption.empty() ? QStringLiteral("Error")
                                           : QString::fromStdString(caption));
        box.setText(QString::fromStdString(text));
        box.setStandardButtons(look.standardButtons);
        return answerOfButton(box.exec());
    });
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
    return onGuiThread([&] { return runFileDialog(owner_, request, QFileDialog::AcceptOpen); });
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
    return onGuiThread([&] { return runFileDialog(owner_, request, QFileDialog::AcceptSave); });
}

bool QtDialogs::openDocument(const std::string& path) {
    return onGuiThread([&] {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    });
}

}  // namespace orbyx
