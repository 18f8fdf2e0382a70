#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

#include "ui/gui_thread.h"

namespace orbyx {

namespace {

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

std::optional<std::string> runFileDialog(QWidget* owner, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner, QString::fromStdString(request.title));
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(filterText(request));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

QtDialogs::QtDialogs(QWidget* owner) : owner_(owner), gate_(guiThreadPoster()) {}

void QtDialogs::onGuiThread(const SyncCallGate::Task& task) {
    if (QThread::currentThread() == qApp->thread()) {
        task();
    } else {
        gate_.call(task);
    }
}

MessageAnswer QtDialogs::messageBox(const std::string& text, const std::string& caption,
                                    MessageButtons buttons) {
    MessageAnswer answer = MessageAnswer::Cancel;
    onGuiThread([&] {
        QMessageBox box(owner_);
        box.setIcon(buttons == MessageButtons::OkCancel ? QMessageBox::Question
                                                        : QMessageBox::Warning);
        box.setWindowTitle(caption.empty() ? QStringLiteral("Error")
                                           : QString::fromStdString(caption));
        box.setText(QString::fromStdString(text));
        box.setStandardButtons(buttons == MessageButtons::OkCancel
                                   ? QMessageBox::Ok | QMessageBox::Cancel
                                   : QMessageBox::Ok);
        answer = box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    });
    return answer;
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
    std::optional<std::string> chosen;
    onGuiThread([&] { chosen = runFileDialog(owner_, request, QFileDialog::AcceptOpen); });
    return chosen;
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
    std::optional<std::string> chosen;
    onGuiThread([&] { chosen = runFileDialog(owner_, request, QFileDialog::AcceptSave); });
    return chosen;
}

}  // namespace orbyx
