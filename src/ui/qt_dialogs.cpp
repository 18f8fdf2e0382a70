#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "ui/gui_thread.h"
#include "ui/screen_placement.h"
#include "ui/translations.h"

namespace orbyx {

namespace {

// How long a message box waits for its owner to be placed on the screen, and how often it
// looks.
constexpr int ownerPlacementWaitMs = 1000;
constexpr int ownerPlacementCheckMs = 10;

// The scenario filter, then every file.
QString filterText(const FileDialogRequest& request) {
    return uiText(request.filterDescription.c_str()) + " (" +
           QString::fromStdString(request.filterPattern) + ");;" +
           QCoreApplication::translate("orbyx", "All Files (*)");
}

// A message box centred on its owner once it has its final size, kept on the screen. Qt's own
// placement guesses a window frame of 10 by 40 pixels while none is known, which puts the box off
// centre.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (parentWidget() != nullptr) {
            QRect placed(QPoint(), size());
            placed.moveCenter(parentWidget()->window()->geometry().center());
            // Fully on the screen, also when the owner stands partly off it.
            setGeometry(onScreen(placed));
        }
    }
};

// A window shown at start-up is placed by the window manager a moment later: serves
// everything but user input until the owner is on the screen, for at most the wait, so that a
// box is centred where the owner really is.
void awaitPlacement(const QWidget* owner) {
    const QPointer<QWindow> handle = owner != nullptr ? owner->window()->windowHandle() : nullptr;
    if (handle == nullptr || !owner->isVisible() || handle->isExposed()) {
        return;
    }
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (handle.isNull() || handle->isExposed()) {
            loop.quit();
        }
    });
    QTimer::singleShot(ownerPlacementWaitMs, &loop, &QEventLoop::quit);
    check.start(ownerPlacementCheckMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// One file dialog, opened in `folder` (empty, or one that is gone: the current directory, not
// the folder Qt last visited); the chosen path as the dialog gives it.
std::optional<std::string> chooseInFileDialog(QWidget* owner, const FileDialogRequest& request,
                                              QFileDialog::AcceptMode mode, const QString& folder) {
    QFileDialog dialog(owner, uiText(request.title.c_str()));
    // Qt's own dialog on every desktop: its name filters match any case of the extension (a
    // native one may match only the case written), and the filter reads as written.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(mode);
    dialog.setDirectory(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder
                                                                       : QDir::currentPath());
    dialog.setNameFilter(filterText(request));
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // The question before a file is replaced is asked by runFileDialog.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

// Asks whether the file at path may be replaced, as Qt's own dialog asks.
bool confirmReplace(QWidget* owner, const FileDialogRequest& request, const std::string& path) {
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    return QMessageBox::warning(owner, uiText(request.title.c_str()),
                                QCoreApplication::translate(
                                    "orbyx", "%1 already exists.\nDo you want to replace it?")
                                    .arg(name),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

// A save dialog leaves the extension to withDefaultExtension, which knows where not to add it,
// and asks before a file is replaced only once the extension is added: "out" typed beside an
// existing "out.csv" asks about out.csv. No opens the dialog again in the same folder.
std::optional<std::string> runFileDialog(QWidget* owner, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
    QString folder = QString::fromStdString(request.startFolder);
    while (const std::optional<std::string> chosen =
               chooseInFileDialog(owner, request, mode, folder)) {
        if (mode == QFileDialog::AcceptOpen) {
            return chosen;
        }
        const std::string saved = withDefaultExtension(*chosen, request.defaultExtension);
        std::error_code ignored;
        if (!request.confirmOverwrite || !std::filesystem::is_regular_file(saved, ignored) ||
            confirmReplace(owner, request, saved)) {
            return saved;
        }
        folder = QFileInfo(QString::fromStdString(saved)).absolutePath();
    }
    return std::nullopt;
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

// The index of the item chosen in a list box, or nothing when the user cancelled.
std::optional<int> askForItem(QWidget* owner, const ItemChoiceRequest& request) {
    QStringList items;
    for (const std::string& item : request.items) {
        items << QString::fromStdString(item);
    }
    bool chosen = false;
    const QString choice =
        QInputDialog::getItem(owner, uiText(request.title.c_str()), uiText(request.label.c_str()),
                              items, 0, false, &chosen);
    if (!chosen) {
        return std::nullopt;
    }
    return static_cast<int>(items.indexOf(choice));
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
        const MessageBoxLook& look =
            *std::find_if(std::begin(messageBoxLooks), std::end(messageBoxLooks),
                          [&](const MessageBoxLook& each) { return each.buttons == buttons; });
        awaitPlacement(owner_);
        CentredMessageBox box(owner_);
        box.setIcon(look.icon);
        // Fixed texts arrive untranslated; a composed one was translated as it was built.
        box.setWindowTitle(caption.empty() ? QCoreApplication::translate("orbyx", "Error")
                                           : uiText(caption.c_str()));
        box.setText(uiText(text.c_str()));
        box.setStandardButtons(look.standardButtons);
        answer = answerOfButton(box.exec());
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

std::optional<int> QtDialogs::chooseItem(const ItemChoiceRequest& request) {
    std::optional<int> answer;
    onGuiThread([&] { answer = askForItem(owner_, request); });
    return answer;
}

}  // namespace orbyx
