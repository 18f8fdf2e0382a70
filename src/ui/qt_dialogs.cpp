#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>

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
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

MessageAnswer QtDialogs::messageBox(const std::string& text, const std::string& caption,
                                    MessageButtons buttons) {
    return onGuiThread([&] {
        QMessageBox box(owner_);
        box.setIcon(buttons == MessageButtons::OkCancel ? QMessageBox::Question
                                                        : QMessageBox::Warning);
        box.setWindowTitle(caption.empty() ? QStringLiteral("Error")
                                           : QString::fromStdString(caption));
        box.setText(QString::fromStdString(text));
        box.setStandardButtons(buttons == MessageButtons::OkCancel
                                   ? QMessageBox::Ok | QMessageBox::Cancel
                                   : QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    });
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
    return onGuiThread([&] { return runFileDialog(owner_, request, QFileDialog::AcceptOpen); });
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
    return onGuiThread([&] { return runFileDialog(owner_, request, QFileDialog::AcceptSave); });
}

std::optional<int> QtDialogs::chooseItem(const ItemChoiceRequest& request) {
    return onGuiThread([&]() -> std::optional<int> {
        QStringList items;
        for (const std::string& item : request.items) {
            items << QString::fromStdString(item);
        }
        bool chosen = false;
        const QString choice =
            QInputDialog::getItem(owner_, QString::fromStdString(request.title),
                                  QString::fromStdString(request.label), items, 0, false, &chosen);
        if (!chosen) {
            return std::nullopt;
        }
        return static_cast<int>(items.indexOf(choice));
    });
}

}  // namespace orbyx
