/*
 * Checks the rule that completes a typed file name, first by calling it directly and then through
 * the real save dialog, and the answers of the save question. The dialogs block their caller until
 * they are closed, so each test queues a zero timer beforehand; it fires inside the dialog's own
 * event loop and plays the user there.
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

#include "support/temp_folder.h"
#include "ui/qt_dialogs.h"

namespace orbyx {
namespace {

// The file system decides along with the name: "scene" does not exist and "plain" is a regular
// file, so both gain ".orx", while the existing fifo and folder stay as typed. Under /dev even a
// missing name is kept, but "/dev/../tmp/scene" leads out of it and is completed.
TEST(QtDialogs, TheDefaultExtensionIsAddedOnlyToANewOrRegularFileOutsideTheDeviceFolder) {
    testing::TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    testing::writeText(folder.file("plain"), "x");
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
    QWidget owner;
    QtDialogs dialogs(&owner);
    testing::TempFolder folder;
    const FileDialogRequest request{"Save File As", "Orbyx Files (*.ORX)", "*.ORX", "orx"};
    for (const auto& [typed, chosen] :
         {std::pair<std::string, std::string>{"/dev/full", "/dev/full"},
          {folder.file("scene"), folder.file("scene.orx")}}) {
        bool answered = false;
        QTimer::singleShot(0, [&, typed = typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no Qt file dialog is open";
            dialog->selectFile(QString::fromStdString(typed));
            // accept() is protected in QFileDialog and public in QDialog, hence the cast; being
            // virtual, it still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
            answered = true;
        });
        EXPECT_EQ(dialogs.saveFile(request), std::optional<std::string>(chosen)) << typed;
        // A failed ASSERT_NE leaves only the lambda, so this flag tells whether the dialog was
        // driven to the end.
        EXPECT_TRUE(answered);
    }
}

// The save question has Save, Discard and Cancel; each gives its answer, and Escape cancels.
TEST(QtDialogs, TheSaveQuestionAnswersWithTheButtonPressed) {
    QWidget owner;
    QtDialogs dialogs(&owner);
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
                // NoButton has no button to look up and click, so this row uses the key;
                // QMessageBox takes Escape as its Cancel button.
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
