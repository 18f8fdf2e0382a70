/*
 * Checks the file dialogs and message boxes that QtDialogs opens, and the rule that adds a default
 * extension to a typed name. A dialog call does not return until its window is answered, so each
 * test arranges the answer beforehand. It does so with a zero timer that acts on the active modal
 * window, or with an application-wide event filter that answers a series of windows in turn.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/temp_folder.h"
#include "ui/qt_dialogs.h"

namespace orbyx {
namespace {

TEST(QtDialogs, TheDefaultExtensionIsAddedOnlyToANewOrRegularFileOutsideTheDeviceFolder) {
    testing::TempFolder folder;
    const std::string fifo = folder.file("fifo");
    // An existing path that is neither a regular file nor a folder.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // "plain" exists and "scene" does not, so both the regular and the new file are covered.
    testing::writeText(folder.file("plain"), "x");
    // A name with a dot, even a leading one as in ".hidden", is left alone. Under /dev nothing is
    // added, whether the path exists or not, but the path is resolved first: "/dev/../tmp/scene"
    // lies in /tmp and gets its extension.
    const std::pair<std::string, std::string> cases[] = {
        {folder.file("scene"), folder.file("scene.orx")},
        {folder.file("plain"), folder.file("plain.orx")},
        {folder.file("scene.txt"), folder.file("scene.txt")},
        {folder.file(".hidden"), folder.file(".hidden")},
        {fifo, fifo},
        {folder.path().string(), folder.path().string()},
        {"/dev/full", "/dev/full"},
        {"/dev/new", "/dev/new"},
        {"/dev/shm/scene", "/dev/shm/scene"},
        {"/dev/../tmp/scene", "/dev/../tmp/scene.orx"},
    };
    for (const auto& [typed, saved] : cases) {
        EXPECT_EQ(withDefaultExtension(typed, "orx"), saved) << typed;
    }
}

// Through the real dialog: what the user typed comes back with the extension rule applied.
TEST(QtDialogs, SaveAsTypedAsADeviceComesBackAsTyped) {
    // Declared before the dialogs that point to it, so it outlives them.
    QWidget owner;
    QtDialogs dialogs(&owner);
    testing::TempFolder folder;
    const FileDialogRequest request{"Save File As", "Orbyx Files (*.ORX)", "*.ORX", "orx"};
    for (const auto& [typed, chosen] :
         {std::pair<std::string, std::string>{"/dev/full", "/dev/full"},
          {folder.file("scene"), folder.file("scene.orx")}}) {
        bool answered = false;
        // The timer fires once saveFile runs the dialog's event loop. A failed ASSERT leaves only
        // this lambda, so the flag stays false and the check after the call reports it.
        QTimer::singleShot(0, [&, typed = typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no Qt file dialog is open";
            dialog->selectFile(QString::fromStdString(typed));
            // QFileDialog's own accept() is protected; the call through QDialog is public and,
            // being virtual, still reaches it.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
            answered = true;
        });
        EXPECT_EQ(dialogs.saveFile(request), std::optional<std::string>(chosen)) << typed;
        EXPECT_TRUE(answered);
    }
}

// Answers each file dialog and message box as it is shown, in turn: a file name for a file
// dialog, a button for a message box. Each answer goes to the window that was shown, once.
class ModalAnswers final : public QObject {
public:
    using Answer = std::variant<std::string, QMessageBox::StandardButton>;

    // Filtering the application's events reaches windows created inside QtDialogs, to which the
    // test has no pointer.
    explicit ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
        qApp->installEventFilter(this);
    }
    ~ModalAnswers() override { qApp->removeEventFilter(this); }

    // Counts answers assigned when a window is shown, which is before they are carried out.
    std::size_t given() const { return next_; }
    const std::vector<QString>& questions() const { return questions_; }

protected:
    // Returns false throughout, so windows still receive their events. Once the answers run out,
    // further windows are left unanswered.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* shown = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || shown == nullptr || next_ >= answers_.size()) {
            return false;
        }
        // Taken at once, so the next window shown gets the next answer.
        const Answer answer = answers_[next_++];
        // Waits until the window has finished showing. Naming it as the context drops the call if
        // it is destroyed first.
        QTimer::singleShot(0, shown, [this, shown, answer] {
            if (auto* file = qobject_cast<QFileDialog*>(shown)) {
                // std::get throws if the answer is of the other kind, so the list must match the
                // order of the windows.
                file->selectFile(QString::fromStdString(std::get<std::string>(answer)));
                static_cast<QDialog*>(file)->accept();  // as the Save button does
            } else if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                // Read before the click, which closes the box.
                questions_.push_back(box->text());
                box->button(std::get<QMessageBox::StandardButton>(answer))->click();
            }
        });
        return false;
    }

private:
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<QString> questions_;
};

// The question before a file is replaced comes after the extension is added: "out" typed
// beside an existing out.csv asks about out.csv; No brings the dialog back, Yes replaces.
TEST(QtDialogs, TheReplaceQuestionNamesTheFileWithItsExtension) {
    QWidget owner;
    QtDialogs dialogs(&owner);
    testing::TempFolder folder;
    testing::writeText(folder.file("out.csv"), "rows\n");
    FileDialogRequest request{"Export Frames", "CSV Files (*.csv)", "*.csv", "csv"};
    request.confirmOverwrite = true;
    // The first call uses three answers: "out" raises the question, No reopens the dialog, and
    // "new" needs no question. The second call uses "out" and Yes, making five answers and two
    // questions.
    const ModalAnswers answers({folder.file("out"), QMessageBox::No, folder.file("new"),
                                folder.file("out"), QMessageBox::Yes});
    EXPECT_EQ(dialogs.saveFile(request), std::optional<std::string>(folder.file("new.csv")));
    EXPECT_EQ(dialogs.saveFile(request), std::optional<std::string>(folder.file("out.csv")));
    EXPECT_EQ(answers.given(), 5u);
    ASSERT_EQ(answers.questions().size(), 2u);
    EXPECT_EQ(answers.questions()[0], "out.csv already exists.\nDo you want to replace it?");
    // Agreeing to replace only returns the name; the old contents are still there.
    EXPECT_EQ(testing::readText(folder.file("out.csv")), "rows\n");
}

// The save question has Save, Discard and Cancel; each gives its answer, and Escape cancels.
TEST(QtDialogs, TheSaveQuestionAnswersWithTheButtonPressed) {
    QWidget owner;
    QtDialogs dialogs(&owner);
    // NoButton is no real button here; it marks the pass that presses a key instead.
    const std::pair<QMessageBox::StandardButton, MessageAnswer> presses[] = {
        {QMessageBox::Save, MessageAnswer::Save},
        {QMessageBox::Discard, MessageAnswer::Discard},
        {QMessageBox::Cancel, MessageAnswer::Cancel},
        {QMessageBox::NoButton, MessageAnswer::Cancel},  // Escape
    };
    for (const auto& [press, answer] : presses) {
        bool answered = false;
        QTimer::singleShot(0, [&, press = press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no message box is open";
            EXPECT_EQ(box->standardButtons(),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            EXPECT_EQ(box->windowTitle(), "Orbyx");
            if (press == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->button(press)->click();
            }
            answered = true;
        });
        EXPECT_EQ(dialogs.messageBox("Save changes to the system?", "Orbyx",
                                     MessageButtons::SaveDiscardCancel),
                  answer)
            << press;
        EXPECT_TRUE(answered);
    }
}

}  // namespace
}  // namespace orbyx
