/*
 * Tests the two exports of the control window, frames as CSV and the view as PNG, by queueing the
 * answers to its dialogs, executing its menu commands and reading the files left on disk. The CSV
 * is held against what the headless mode writes for the same scenario, so both ways of running
 * must produce the same bytes. Failures are provoked with missing folders, FIFOs, devices and a
 * file size limit, and are judged by the messages the window reports. An answer must be queued
 * before the command that asks for it, and export tests that compare complete files close the run
 * first.
 */
#include <sys/stat.h>

#include <QImage>
#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control_window_fixture.h"
#include "headless/headless_runner.h"
#include "support/file_size_limit.h"
#include "support/hang_guard.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

const fs::path circularPair = fs::path(ORBYX_FIXTURES_DIR) / "headless" / "circular_pair.orx";

// The lines of a frame CSV after its header, and the frames they hold.
struct FrameRows {
    std::string header;
    std::vector<std::string> rows;
    // Both stay at -1 when the file has no rows, which no real frame number matches, as frames
    // count from 0.
    long first = -1;
    long last = -1;
};

FrameRows readFrameRows(const fs::path& path) {
    FrameRows csv;
    std::istringstream text(testing::readText(path));
    std::getline(text, csv.header);
    for (std::string line; std::getline(text, line);) {
        // strtol stops at the first comma, so a row beginning "12,0.5" gives frame 12.
        const long frame = std::strtol(line.c_str(), nullptr, 10);
        // Must come before the push_back below: an empty list is what marks the first row.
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
        // Both ends are included and the rows keep their order. Frames the CSV does not hold add
        // nothing, so a short file shows up as a difference in the comparison.
        if (frame >= first && frame <= last) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The headless mode's CSV of the scenario's first `frames` frames.
FrameRows headlessFrames(const fs::path& scenario, long frames, const fs::path& csv,
                         const std::vector<std::string>& options = {}) {
    std::vector<std::string> words = {"orbyx",     "--headless",           scenario.string(),
                                      "--frames",  std::to_string(frames), "--csv",
                                      csv.string()};
    // The options go in before any pointer is taken, because a growing vector can move its strings
    // and leave earlier pointers dangling.
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // Ends the list with a null pointer, as main's argv does. The count passed on leaves it out: 7
    // words without options, 9 with "--merge 0.1".
    argv.push_back(nullptr);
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
    // The export is chosen before Run so that it catches frame 0. The second one, chosen while
    // frames are being published, has to begin exactly where this one ends.
    window.executeCommand(cmdFileExportFrames);
    clickToolbarButton(render, cmdRun);
    ASSERT_TRUE(drawsAdvance(render, 20));
    scripted_.dialogs.queueFileChoice(fromLater.string());
    window.executeCommand(cmdFileExportFrames);
    ASSERT_TRUE(drawsAdvance(render, 20));
    // Closes the run before the files are read, so neither is still being written.
    window.executeCommand(cmdFileClose);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(scripted_.dialogs.fileRequests().size(), 2u);
    EXPECT_EQ(scripted_.dialogs.fileRequests()[0].title, "Export Frames");

    const FrameRows early = readFrameRows(fromStart);
    const FrameRows late = readFrameRows(fromLater);
    ASSERT_EQ(early.first, 0);
    // No frame may be lost or written twice at the change of files: if the first ends with frame
    // 19, the second begins with 20.
    ASSERT_EQ(late.first, early.last + 1);
    ASSERT_GT(late.last, late.first);
    // Two bodies give two rows a frame, and frames count from 0, so a last frame of 19 means 40
    // rows.
    EXPECT_EQ(early.rows.size(), 2u * static_cast<std::size_t>(early.last + 1));
    EXPECT_EQ(late.rows.size(), 2u * static_cast<std::size_t>(late.last - late.first + 1));

    // Runs as far as the later export went. Frames 0 to late.last are late.last + 1 frames.
    const FrameRows headless =
        headlessFrames(circularPair, late.last + 1, folder_.path() / "headless.csv");
    // The first export stopped earlier than the headless run, so its whole text, header included,
    // is compared with a piece of equal length from the start of the headless file.
    EXPECT_EQ(testing::readText(fromStart), testing::readText(folder_.path() / "headless.csv")
                                                .substr(0, testing::readText(fromStart).size()));
    EXPECT_EQ(early.header, headless.header);
    EXPECT_EQ(late.header, headless.header);
    EXPECT_EQ(early.rows, rowsOfFrames(headless, early.first, early.last));
    EXPECT_EQ(late.rows, rowsOfFrames(headless, late.first, late.last));
}

// Across a merge the export goes on with one row a frame fewer, exactly as the headless mode
// writes the same run.
TEST_F(ControlWindowTest, ExportedFramesFollowAMergeAsTheHeadlessRowsDo) {
    const fs::path pair = fs::path(ORBYX_FIXTURES_DIR) / "headless" / "head_on_pair.orx";
    ControlWindow& window = start(pair.string());
    // Set before Run, so contact is judged by this distance from the first frame. The headless run
    // below is given the same 0.1.
    settings.mergeOnContact = 1;
    settings.mergeDistance = 0.1;
    RenderWindow& render = *window.views().renderWindow();
    const fs::path exported = folder_.path() / "merged.csv";
    scripted_.dialogs.queueFileChoice(exported.string());
    window.executeCommand(cmdFileExportFrames);
    clickToolbarButton(render, cmdRun);
    ASSERT_TRUE(drawsAdvance(render, 25));
    window.executeCommand(cmdFileClose);
    EXPECT_TRUE(messages().empty());

    const FrameRows rows = readFrameRows(exported);
    ASSERT_EQ(rows.first, 0);
    // The pair merges at about t = 0.95, between frames 9 and 10.
    ASSERT_GT(rows.last, 12);
    // Frames 0 to 9 have two rows each and later ones have one. With a last frame of 30 that is 20
    // + 21 = 41 rows.
    EXPECT_EQ(rows.rows.size(), 2u * 10u + static_cast<std::size_t>(rows.last - 9));
    const fs::path headlessCsv = folder_.path() / "headless.csv";
    headlessFrames(pair, rows.last + 1, headlessCsv, {"--merge", "0.1"});
    // Both files end at the same frame, so here the whole texts must match.
    EXPECT_EQ(testing::readText(exported), testing::readText(headlessCsv));
}

// A FIFO or a device is refused at once, without waiting for a reader; /dev/null takes the
// frames.
TEST_F(ControlWindowTest, AnExportThatCannotBeCreatedIsReportedAtOnceAndTheRunGoesOn) {
    ControlWindow& window = start(circularPair.string());
    // An empty answer stands for a cancelled dialog, which must pass without a message.
    scripted_.dialogs.queueFileChoice(std::nullopt);
    window.executeCommand(cmdFileExportFrames);
    EXPECT_TRUE(messages().empty());

    const std::string fifo = (folder_.path() / "frames.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // Opening a FIFO for writing normally blocks until someone reads from it. The guard limits how
    // long such a wait could hold up the tests.
    const testing::HangGuard guard(20);
    for (const std::string& path : {std::string("/no/such/folder/frames.csv"), fifo,
                                    std::string("/dev/full"), std::string("/dev/zero")}) {
        // Clears the messages of the previous path, so that each refusal must produce exactly one
        // of its own.
        scripted_.dialogs.clear();
        scripted_.dialogs.queueFileChoice(path);
        window.executeCommand(cmdFileExportFrames);
        ASSERT_EQ(messages().size(), 1u) << path;
        EXPECT_EQ(messages()[0].text, "Could not create file " + path);
    }
    // The refused FIFO must still be a FIFO, and not have been replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    scripted_.dialogs.clear();
    scripted_.dialogs.queueFileChoice("/dev/null");
    window.executeCommand(cmdFileExportFrames);
    RenderWindow& render = *window.views().renderWindow();
    clickToolbarButton(render, cmdRun);
    EXPECT_TRUE(drawsAdvance(render, 5));
    window.executeCommand(cmdFileClose);
    EXPECT_TRUE(messages().empty());
}

// A write that fails (the file reaches the file size limit, as on a small full disk) ends the
// export at once: one message and the 3D view's status bar say why, the file holds whole rows,
// the run goes on, and Close says nothing more.
TEST_F(ControlWindowTest, AnExportOntoAFullDiskSaysSoAtOnceAndStops) {
    ControlWindow& window = start(circularPair.string());
    RenderWindow& render = *window.views().renderWindow();
    const fs::path csv = folder_.path() / "frames.csv";
    scripted_.dialogs.queueFileChoice(csv.string());
    // The file is created before the limit applies, so the failure comes from writing frames and
    // not from opening the file.
    window.executeCommand(cmdFileExportFrames);
    // EFBIG is the error a write gets at the file size limit. The expected text takes its wording
    // from strerror, as the platform gives it.
    const std::string stopped = "Could not write the frames to " + csv.string() + ": " +
                                std::strerror(EFBIG) + ". The export was stopped.";
    {
        // The limit holds only within this block, until the message has arrived; the checks after
        // it run without the limit.
        const testing::ScopedFileSizeLimit limit(2000);
        clickToolbarButton(render, cmdRun);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages().empty(); }, testing::waitMs));
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, stopped);
    EXPECT_EQ(render.statusText().toStdString(), stopped);
    EXPECT_TRUE(drawsAdvance(render, 5)) << "the run goes on";
    const std::string written = testing::readText(csv);
    EXPECT_LE(written.size(), 2000u);
    // The limit can fall in the middle of a row. A file of at most 2000 bytes that ends in a line
    // break shows that no part of a row was left behind.
    EXPECT_EQ(written.back(), '\n') << "whole rows only";
    window.executeCommand(cmdFileClose);
    // Still the one message from before: closing does not report the same failure again.
    EXPECT_EQ(messages().size(), 1u);
}

// Frames are written as they are published: a run stopped (not ended) leaves whole rows of
// every frame shown so far.
TEST_F(ControlWindowTest, AnExportOfAStoppedRunHoldsWholeRows) {
    ControlWindow& window = start(circularPair.string());
    RenderWindow& render = *window.views().renderWindow();
    const fs::path csv = folder_.path() / "frames.csv";
    scripted_.dialogs.queueFileChoice(csv.string());
    window.executeCommand(cmdFileExportFrames);
    clickToolbarButton(render, cmdRun);
    ASSERT_TRUE(drawsAdvance(render, 5));
    clickToolbarButton(render, cmdStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.views().run()->state() == RunState::Stopped; },
                                testing::waitMs));
    // Leaves a short time after the stop before reading. The run is not closed here, so the rows
    // must have reached the file without the help of closing it.
    QTest::qWait(50);
    const FrameRows rows = readFrameRows(csv);
    EXPECT_EQ(rows.header, "frame,time,index,x,y");
    // Five draws need at least frames 0 to 4.
    ASSERT_GE(rows.last, 4);
    EXPECT_EQ(rows.rows.size(), 2u * static_cast<std::size_t>(rows.last + 1));
    EXPECT_EQ(testing::readText(csv).back(), '\n');
    window.executeCommand(cmdFileClose);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, SavePictureWritesThePngAtTheChosenSize) {
    ControlWindow& window = start(circularPair.string());
    RenderWindow& render = *window.views().renderWindow();
    clickToolbarButton(render, cmdRun);
    ASSERT_TRUE(drawsAdvance(render, 2));
    const fs::path png = folder_.path() / "view.png";

    // The size is asked for before the file. Item 1 is the second size on offer, twice the view's
    // own in each direction: a view of 500 by 300 is saved as 1000 by 600.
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
    // The cancelled size must end the command, so no file dialog may have been opened.
    EXPECT_TRUE(scripted_.dialogs.fileRequests().empty());
    scripted_.dialogs.queueItemChoice(0);
    scripted_.dialogs.queueFileChoice("/no/such/folder/view.png");
    window.executeCommand(cmdFileSavePicture);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not create file /no/such/folder/view.png");
}

// Save Picture replaces a PNG whole or not at all: on a full disk (the file size limit) the old
// picture stays as it was and no temporary file is left; a FIFO or a device is refused without
// waiting.
TEST_F(ControlWindowTest, SavePictureOntoAFullDiskOrAFifoKeepsWhatWasThere) {
    ControlWindow& window = start(circularPair.string());
    RenderWindow& render = *window.views().renderWindow();
    clickToolbarButton(render, cmdRun);
    ASSERT_TRUE(drawsAdvance(render, 2));
    const fs::path pictures = folder_.path() / "pictures";
    fs::create_directory(pictures);
    const fs::path png = pictures / "view.png";
    testing::writeText(png, "the old picture");
    const std::string fifo = (pictures / "view.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    {
        // The limit is too small for the picture at the last of the four sizes, so saving fails
        // part of the way. Creating a file is still possible, which makes this a test of what
        // happens after writing has begun.
        const testing::ScopedFileSizeLimit limit(1024);
        scripted_.dialogs.queueItemChoice(3);
        scripted_.dialogs.queueFileChoice(png.string());
        window.executeCommand(cmdFileSavePicture);
    }
    const testing::HangGuard guard(20);
    for (const std::string& path : {fifo, std::string("/dev/full")}) {
        // Each save asks for a size first, so a size and a file are queued for every path.
        scripted_.dialogs.queueItemChoice(0);
        scripted_.dialogs.queueFileChoice(path);
        window.executeCommand(cmdFileSavePicture);
    }
    // The messages are not cleared between the saves, so all three are here, in the order of the
    // attempts.
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].text, "Could not create file " + png.string());
    EXPECT_EQ(messages()[1].text, "Could not create file " + fifo);
    EXPECT_EQ(messages()[2].text, "Could not create file /dev/full");
    EXPECT_EQ(testing::readText(png), "the old picture");
    // Two entries, the old picture and the FIFO: a temporary file left by the failed save would be
    // a third.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace orbyx
