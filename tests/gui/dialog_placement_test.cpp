#include <QAbstractButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <vector>

#include "control_window_fixture.h"
#include "desktop/placement_file.h"
#include "ui/qt_dialogs.h"
#include "ui/screen_placement.h"

namespace orbyx {
namespace {

using QtDialogsTest = ControlWindowTest;

// The program's own dialogs, owned by a window, for the lifetime of the guard; then the
// scripted ones again.
class ScopedQtDialogs {
public:
    ScopedQtDialogs(QWidget* owner, ScriptedDialogs& scripted)
        : dialogs_(owner), scripted_(scripted) {
        setDialogs(&dialogs_);
    }
    ~ScopedQtDialogs() { setDialogs(&scripted_); }
    ScopedQtDialogs(const ScopedQtDialogs&) = delete;
    ScopedQtDialogs& operator=(const ScopedQtDialogs&) = delete;

private:
    QtDialogs dialogs_;
    ScriptedDialogs& scripted_;
};

// Closes every message box with its OK as soon as it is up, recording where it stood.
class MessageBoxWatch {
public:
    MessageBoxWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                placed_.push_back(box->geometry());
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(10);
    }

    const std::vector<QRect>& placed() const { return placed_; }

private:
    QTimer timer_;
    std::vector<QRect> placed_;
};

// As at start-up: the window is shown and the command line's load fails at once, before the
// window has been placed; that box is centred on the window, and so is one shown later.
TEST_F(QtDialogsTest, MessageBoxesAreCentredOnTheControlWindow) {
    testing::writeText(placementFileName, "600 400 0 0 0 0 0 0 0 0\n");
    window_ = std::make_unique<ControlWindow>();
    ScopedQtDialogs qtDialogs(window_.get(), scripted_.dialogs);
    MessageBoxWatch watch;
    window_->show();
    window_->takeCommandLine("missing.orx");
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.placed().size() == 1; }, testing::waitMs));
    dialogs().messageBox("Could not create file ", "", MessageButtons::Ok);
    ASSERT_EQ(watch.placed().size(), 2u);
    const QPoint centre = window_->geometry().center();
    EXPECT_EQ(centre, QPoint(600, 400) + window_->rect().center());
    for (const QRect& box : watch.placed()) {
        EXPECT_LE((box.center() - centre).manhattanLength(), 1)
            << "box centre " << box.center().x() << "," << box.center().y();
    }
}

// A window standing partly off the screen: a message box centred on it and a file dialog of
// it open fully on the screen.
TEST_F(QtDialogsTest, DialogsOfAWindowPartlyOffTheScreenOpenFullyOnIt) {
    keepDialogsOnScreen();
    window_ = std::make_unique<ControlWindow>();
    ScopedQtDialogs qtDialogs(window_.get(), scripted_.dialogs);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Dragged off the left edge, as a user may.
    window_->move(-window_->width() + 80, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->geometry().left() < 0; }, testing::waitMs));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(window_->geometry().left(), screen.left()) << "the window is not partly off";
    const std::function<void()> opens[] = {
        [] { dialogs().messageBox("Could not create file ", "", MessageButtons::Ok); },
        [] {
            dialogs().saveFile({"Export Frames", "CSV Files", "*.csv", "csv"});
        },
    };
    for (const auto& open : opens) {
        QRect placed;
        withModalBox(open, [&](QWidget* modal) {
            ASSERT_NE(modal, nullptr);
            (void)QTest::qWaitFor([&] { return screen.contains(modal->frameGeometry()); },
                                  testing::waitMs);
            placed = modal->frameGeometry();
            static_cast<QDialog*>(modal)->reject();
        });
        EXPECT_TRUE(screen.contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    }
}

// The names a file dialog lists in its folder once loaded.
QStringList listedNames(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr) {
        return {};
    }
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    (void)QTest::qWaitFor(
        [&] { return !model->canFetchMore(folder) && model->rowCount(folder) > 0; },
        testing::waitMs);
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row) {
        names << model->fileName(model->index(row, 0, folder));
    }
    names.sort();
    return names;
}

// Open starts in the requested folder; its filter reads "Orbyx scenarios (*.orx)" and lists
// scenario files whatever the case of their extension, and nothing else.
TEST_F(QtDialogsTest, FileDialogStartsInTheFolderAndItsFilterMatchesAnyCase) {
    const fs::path scenes = folder_.path() / "scenes";
    fs::create_directories(scenes);
    for (const char* name : {"lower.orx", "UPPER.ORX", "Mixed.Orx", "notes.txt"}) {
        testing::writeText(scenes / name, "");
    }
    ControlWindow& window = start();
    ScopedQtDialogs qtDialogs(&window, scripted_.dialogs);
    QStringList filters;
    QString folder;
    QStringList listed;
    std::optional<std::string> chosen = "not asked";
    withModalBox(
        [&] {
            chosen = dialogs().openFile(
                {"Open a File", "Orbyx scenarios", "*.orx", "orx", scenes.string()});
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            folder = dialog->directory().absolutePath();
            listed = listedNames(*dialog);
            dialog->reject();
        });
    EXPECT_EQ(filters.join(";;").toStdString(), "Orbyx scenarios (*.orx);;All Files (*)");
    EXPECT_EQ(folder.toStdString(), scenes.string());
    EXPECT_EQ(listed.join(" ").toStdString(), "Mixed.Orx UPPER.ORX lower.orx");
    EXPECT_FALSE(chosen.has_value());
}

// A start folder that no longer exists leaves the dialog in the current directory.
TEST_F(QtDialogsTest, AStartFolderThatIsGoneOpensTheCurrentDirectory) {
    ControlWindow& window = start();
    ScopedQtDialogs qtDialogs(&window, scripted_.dialogs);
    QString folder;
    withModalBox(
        [&] {
            dialogs().saveFile({"Save File As", "Orbyx scenarios", "*.orx", "orx",
                                (folder_.path() / "gone").string()});
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
    EXPECT_EQ(folder.toStdString(), fs::current_path().string());
}

}  // namespace
}  // namespace orbyx
