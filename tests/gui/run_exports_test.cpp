/*
 * Drives frame export and picture saving through the control window's commands and checks the
 * files and messages they leave. Each dialog answer is queued before the command that asks for it,
 * and the recorded requests show what was asked. Exported CSVs are compared as text with a
 * headless run of the same scenario, so a difference in formatting counts as much as one in value.
 * They are read after File > Close, which ends the run and the export in progress.
 */
#include <QImage>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control_window_fixture.h"
#include "headless/headless_runner.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

const fs::path circularPair = fs::path(ORBYX_FIXTURES_DIR) / "headless" / "circular_pair.orx";

// The lines of a frame CSV after its header, and the frames they hold.
struct FrameRows {
    std::string header;
    std::vector<std::string> rows;
    // Both stay -1 when there are no rows, so a file with only a header fails the test's check for
    // frame 0.
    long first = -1;
    long last = -1;
};

FrameRows readFrameRows(const fs::path& path) {
    FrameRows csv;
    std::istringstream text(testing::readText(path));
    std::getline(text, csv.header);
    for (std::string line; std::getline(text, line);) {
        // strtol stops at the first character that is not part of the number, so the row needs no
        // splitting; a row without a leading number counts as frame 0.
        const long frame = std::strtol(line.c_str(), nullptr, 10);
        // Must come before the push_back, since an empty list marks the first row. Rows of frames
        // 0, 0, 1, 1 leave first at 0 and last at 1.
        csv.first = csv.rows.empty() ? frame : csv.first;
        csv.last = frame;
        csv.rows.push_back(line);
    }
    return csv;
}

// The rows of frames first..last of a CSV.
std::vector<std::string> rowsOfFrames(const FrameRows& csv, long first, long last) {
    std::vector<std::string> rows;
    for (const std::string& row : csv.rows) {
        const long frame = std::strtol(row.c_str(), nullptr, 10);
        if (frame >= first && frame <= last) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The headless mode's CSV of the scenario's first `frames` frames.
FrameRows headlessFrames(const fs::path& scenario, long frames, const fs::path& csv) {
    std::vector<std::string> words = {"orbyx",     "--headless",           scenario.string(),
                                      "--frames",  std::to_string(frames), "--csv",
                                      csv.string()};
    // The pointers lead into the strings of words, which must stay alive and unchanged until
    // runHeadless returns.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // argv ends in a null pointer as main's does, and the count passed leaves it out: 7 words, 8
    // pointers.
    argv.push_back(nullptr);
    // EXPECT because ASSERT cannot be used in a function that returns a value; after a failure the
    // file is still read.
    EXPECT_EQ(runHeadless(static_cast<int>(words.size()), argv.data()), headlessDone);
    return readFrameRows(csv);
}

TEST_F(ControlWindowTest, ExportedFramesAreByteForByteTheHeadlessRowsOfTheSameFrames) {
    ControlWindow& window = start(circularPair.string());
    RenderWindow& render = *window.views().renderWindow();
    const fs::path fromStart = folder_.path() / "from-start.csv";
    const fs::path fromLater = folder_.path() / "from-later.csv";

    // One export from before the first Run, then another that takes over during the run.
    scripted_.dialogs.queueFileChoice(fromStart.string());
    window.executeCommand(cmdFileExportFrames);
    clickToolbarButton(render, cmdRun);
    ASSERT_TRUE(drawsAdvance(render, 20));
    scripted_.dialogs.queueFileChoice(fromLater.string());
    window.executeCommand(cmdFileExportFrames);
    ASSERT_TRUE(drawsAdvance(render, 20));
    window.executeCommand(cmdFileClose);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(scripted_.dialogs.fileRequests().size(), 2u);
    EXPECT_EQ(scripted_.dialogs.fileRequests()[0].title, "Export Frames");

    const FrameRows early = readFrameRows(fromStart);
    const FrameRows late = readFrameRows(fromLater);
    ASSERT_EQ(early.first, 0);
    // The handover neither drops nor repeats a frame: if the first file ends at frame 24, the
    // second begins at 25.
    ASSERT_EQ(late.first, early.last + 1);
    ASSERT_GT(late.last, late.first);
    // Two rows per frame, counting from frame 0: a last frame of 24 means 25 frames and 50 rows.
    EXPECT_EQ(early.rows.size(), 2u * static_cast<std::size_t>(early.last + 1));
    EXPECT_EQ(late.rows.size(), 2u * static_cast<std::size_t>(late.last - late.first + 1));

    const FrameRows headless =
        headlessFrames(circularPair, late.last + 1, folder_.path() / "headless.csv");
    // The first export starts at frame 0 as the headless file does, so it must be the beginning of
    // that longer file, line ends included.
    EXPECT_EQ(testing::readText(fromStart), testing::readText(folder_.path() / "headless.csv")
                                                .substr(0, testing::readText(fromStart).size()));
    EXPECT_EQ(early.header, headless.header);
    EXPECT_EQ(late.header, headless.header);
    EXPECT_EQ(early.rows, rowsOfFrames(headless, early.first, early.last));
    EXPECT_EQ(late.rows, rowsOfFrames(headless, late.first, late.last));
}

TEST_F(ControlWindowTest, AnExportThatCannotBeCreatedOrWrittenIsReportedAndTheRunGoesOn) {
    ControlWindow& window = start(circularPair.string());
    // No choice stands for a cancelled dialog, which is not an error and gives no message.
    scripted_.dialogs.queueFileChoice(std::nullopt);
    window.executeCommand(cmdFileExportFrames);
    EXPECT_TRUE(messages().empty());

    scripted_.dialogs.queueFileChoice("/no/such/folder/frames.csv");
    window.executeCommand(cmdFileExportFrames);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not create file /no/such/folder/frames.csv");

    // A full disk takes the rows without complaint; closing the file finds them missing.
    scripted_.dialogs.queueFileChoice("/dev/full");
    window.executeCommand(cmdFileExportFrames);
    RenderWindow& render = *window.views().renderWindow();
    clickToolbarButton(render, cmdRun);
    EXPECT_TRUE(drawsAdvance(render, 20));
    EXPECT_EQ(messages().size(), 1u);
    window.executeCommand(cmdFileClose);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, "Could not write all the frames to /dev/full");
}

TEST_F(ControlWindowTest, SavePictureWritesThePngAtTheChosenSize) {
    ControlWindow& window = start(circularPair.string());
    RenderWindow& render = *window.views().renderWindow();
    clickToolbarButton(render, cmdRun);
    ASSERT_TRUE(drawsAdvance(render, 2));
    const fs::path png = folder_.path() / "view.png";

    // The size is asked before the file; item 1 is twice the view's size.
    scripted_.dialogs.queueItemChoice(1);
    scripted_.dialogs.queueFileChoice(png.string());
    window.executeCommand(cmdFileSavePicture);
    EXPECT_TRUE(messages().empty());
    const QImage saved(QString::fromStdString(png.string()));
    EXPECT_EQ(saved.size(), render.pictureSize() * 2);
    ASSERT_EQ(scripted_.dialogs.itemRequests().size(), 1u);
    const ItemChoiceRequest sizes = scripted_.dialogs.itemRequests()[0];
    ASSERT_EQ(sizes.items.size(), 4u);
    const QSize own = render.pictureSize();
    EXPECT_EQ(sizes.items[0], std::to_string(own.width()) + " x " + std::to_string(own.height()) +
                                  " (the view's size)");

    // A cancelled size asks for no file; a file that cannot be created is reported.
    scripted_.dialogs.clear();
    scripted_.dialogs.queueItemChoice(std::nullopt);
    window.executeCommand(cmdFileSavePicture);
    // The clear above dropped the earlier requests, so this sees the cancelled command alone.
    EXPECT_TRUE(scripted_.dialogs.fileRequests().empty());
    scripted_.dialogs.queueItemChoice(0);
    scripted_.dialogs.queueFileChoice("/no/such/folder/view.png");
    window.executeCommand(cmdFileSavePicture);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not create file /no/such/folder/view.png");
}

}  // namespace
}  // namespace orbyx
