#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "desktop/placement_file.h"
#include "desktop/window_placement.h"
#include "support/file_size_limit.h"
#include "support/hang_guard.h"
#include "support/temp_folder.h"

namespace orbyx {
namespace {

// A placement file's content and the record's values after reading it.
using ReadCase = std::pair<const char*, std::vector<int>>;

std::vector<int> placementValues() {
    std::vector<int> values;
    for (RelaxedAtomic<int>* field : placementFields()) {
        values.push_back(*field);
    }
    return values;
}

class PlacementFile : public ::testing::Test {
protected:
    void SetUp() override {
        resetWindowPlacement();
        ASSERT_FALSE(folder_.path().empty());
    }
    void TearDown() override { resetWindowPlacement(); }

    std::string path() const { return folder_.file(placementFileName); }

    // Reads each content into a fresh record: the read returns `result`, leaves the case's
    // values and makes the record valid exactly when it succeeds.
    void expectReads(std::span<const ReadCase> cases, int result) const {
        for (const auto& [content, values] : cases) {
            resetWindowPlacement();
            testing::writeText(path(), content);
            EXPECT_EQ(readPlacementFile(path()), result) << content;
            EXPECT_EQ(placementValues(), values) << content;
            EXPECT_EQ(placementValid, result) << content;
        }
    }

    testing::TempFolder folder_;
};

TEST_F(PlacementFile, MissingFileLeavesEverythingAtZero) {
    EXPECT_EQ(readPlacementFile(path()), 0);
    EXPECT_EQ(placementValues(), std::vector<int>(10, 0));
    EXPECT_EQ(placementValid, 0);
}

TEST_F(PlacementFile, TenNumbersFillTheRecordAndMakeItValid) {
    const ReadCase cases[] = {
        {"100 50 200 60 -300 70 525 343 544 343\n",
         {100, 50, 200, 60, -300, 70, 525, 343, 544, 343}},
        {"1\n2\t3  4\r\n5 6 7 8 9 +10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"1 2 3 4 5 6 7 8 9 10 and whatever follows 11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"1 2 3 4 5 6 7 8 9 10garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    expectReads(cases, 1);
}

// The values before the failure are kept; the record is not valid.
TEST_F(PlacementFile, ShortOrDamagedFilesKeepWhatWasReadBeforeTheFault) {
    const ReadCase cases[] = {
        {"1 2 3 4 5 6 7 8 9\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"1 2 x 4 5 6 7 8 9 10\n", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1 2 3.5 4 5 6 7 8 9 10\n", {1, 2, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"1 - 3 4 5 6 7 8 9 10\n", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1 2 3 99999999999 5 6 7 8 9 10\n", {1, 2, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"\x7f"
         "ELF\x02\x01\x01\xff\xfe 1 2 3 4 5 6 7 8 9 10",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    expectReads(cases, 0);
}

// A placement file that cannot be read leaves the record as a missing one does.
TEST_F(PlacementFile, UnreadableFileLeavesEverythingAtZero) {
    std::filesystem::create_directory(path());
    EXPECT_EQ(readPlacementFile(path()), 0);
    std::filesystem::remove(path());
    testing::writeText(path(), "1 2 3 4 5 6 7 8 9 10\n");
    std::filesystem::permissions(path(), std::filesystem::perms::none);
    if (geteuid() != 0) {  // root reads a file whatever its mode
        EXPECT_EQ(readPlacementFile(path()), 0);
    }
    EXPECT_EQ(placementValues(), std::vector<int>(10, 0));
    EXPECT_EQ(placementValid, 0);
}

TEST_F(PlacementFile, NothingIsWrittenUnlessTheRecordIsValid) {
    windowPlacement.controlLeft = 5;
    writePlacementFile(path());
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(PlacementFile, WritesOneLineThatReadsBackTheSame) {
    const std::vector<int> values = {-7, 12, -1600, -20, 900, 30, 525, 343, 544, 320};
    for (std::size_t i = 0; i < values.size(); ++i) {
        *placementFields()[i] = values[i];
    }
    placementValid = 1;
    testing::writeText(path(),
                       "old content that is longer than the new line, all of it replaced\n");
    writePlacementFile(path());
    EXPECT_EQ(testing::readText(path()), "-7 12 -1600 -20 900 30 525 343 544 320\n");

    resetWindowPlacement();
    EXPECT_EQ(readPlacementFile(path()), 1);
    EXPECT_EQ(placementValues(), values);
}

TEST_F(PlacementFile, AFileThatCannotBeCreatedIsSkipped) {
    placementValid = 1;
    writePlacementFile(folder_.path().string());
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path()));
}

// A full disk part-way through the line leaves the old file whole and no temporary file.
TEST_F(PlacementFile, AWriteThatFailsKeepsTheOldFile) {
    const std::string old = "1 2 3 4 5 6 7 8 9 10\n";
    testing::writeText(path(), old);
    for (RelaxedAtomic<int>* field : placementFields()) {
        *field = -1000000;
    }
    placementValid = 1;
    {
        const testing::ScopedFileSizeLimit limit(10);
        writePlacementFile(path());
    }
    EXPECT_EQ(testing::readText(path()), old);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{placementFileName});
}

// A FIFO in the place of the file is neither read nor written, and never waited on.
TEST_F(PlacementFile, AFifoIsIgnoredWithoutBlocking) {
    ASSERT_EQ(::mkfifo(path().c_str(), 0666), 0);
    const testing::HangGuard guard(5);
    EXPECT_EQ(readPlacementFile(path()), 0);
    placementValid = 1;
    writePlacementFile(path());
    EXPECT_TRUE(std::filesystem::is_fifo(path()));
}

TEST_F(PlacementFile, ViewsRestoreOnlyFromValuesTheyOwn) {
    EXPECT_FALSE(viewRestoreRect(PlacedView::Render));

    // Sizes alone make nothing valid.
    recordViewSize(PlacedView::Render, 525, 343);
    EXPECT_EQ(placementValid, 0);
    EXPECT_FALSE(viewRestoreRect(PlacedView::Render));

    recordViewOrigin(PlacedView::Render, -40, 80);
    EXPECT_EQ(placementValid, 1);
    const std::optional<ClientRect> render = viewRestoreRect(PlacedView::Render);
    ASSERT_TRUE(render);
    EXPECT_EQ(render->left, -40);
    EXPECT_EQ(render->top, 80);
    EXPECT_EQ(render->width, 525);
    EXPECT_EQ(render->height, 343);
    // The other view has recorded nothing and keeps the system's placement.
    EXPECT_FALSE(viewRestoreRect(PlacedView::Interact));

    testing::writeText(path(), "1 2 3 4 5 6 7 8 9 10\n");
    ASSERT_EQ(readPlacementFile(path()), 1);
    const std::optional<ClientRect> interact = viewRestoreRect(PlacedView::Interact);
    ASSERT_TRUE(interact);
    EXPECT_EQ(interact->left, 5);
    EXPECT_EQ(interact->top, 6);
    EXPECT_EQ(interact->width, 9);
    EXPECT_EQ(interact->height, 10);
}

std::array<int, 4> sides(ClientRect rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

struct ClampCase {
    const char* what;
    ClientRect recorded;
    ClientRect restored;
};

// A 1280 by 1024 screen; a second one right of it with a 30-pixel panel at its top.
constexpr ScreenArea screen{0, 0, 1280, 1024};
constexpr ScreenArea rightScreen{1280, 30, 1920, 1050};

TEST(ClampToScreen, WindowsTheUserCanReachOpenExactlyWhereTheyWere) {
    const ClientRect kept[] = {
        {120, 90, 450, 320},   {100, 50, 300, 350},  {0, 0, 1280, 1024},
        {-300, 40, 400, 300},  {-336, 40, 400, 300}, {1216, 960, 400, 300},
        {1000, 900, 400, 300}, {5, 6, 64, 64},       {700, 500, 525, 343},
    };
    for (const ClientRect& rect : kept) {
        EXPECT_EQ(sides(clampToScreen(rect, screen)), sides(rect))
            << rect.left << " " << rect.top << " " << rect.width << " " << rect.height;
    }
}

TEST(ClampToScreen, HugeSizesAndPositionsOffTheScreenAreBroughtOntoIt) {
    constexpr int intMax = 2147483647;
    const ClampCase cases[] = {
        {"sides of 2147483647", {120, 90, intMax, intMax}, {0, 0, 1280, 1024}},
        {"sides of 32767", {120, 90, 32767, 32767}, {0, 0, 1280, 1024}},
        {"sides of 20000", {120, 90, 20000, 20000}, {0, 0, 1280, 1024}},
        {"a width of 20000 only", {120, 90, 20000, 300}, {0, 90, 1280, 300}},
        {"positions of 100000", {100000, 100000, 400, 300}, {880, 724, 400, 300}},
        {"positions of -5000", {-5000, -5000, 400, 300}, {0, 0, 400, 300}},
        {"left 100000, top -5000", {100000, -5000, 400, 300}, {880, 0, 400, 300}},
        {"the int extremes", {intMax, -intMax - 1, intMax, intMax}, {0, 0, 1280, 1024}},
        {"less than 64 on the screen", {-337, 40, 400, 300}, {0, 40, 400, 300}},
        {"top edge above the screen", {120, -10, 400, 300}, {120, 0, 400, 300}},
        {"bottom 63 pixels on the screen", {120, 961, 400, 300}, {120, 724, 400, 300}},
        {"a 1 by 1 window", {120, 90, 1, 1}, {120, 90, 64, 64}},
        {"a 1 by 1 window past the edge", {1250, 90, 1, 1}, {1216, 90, 64, 64}},
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(sides(clampToScreen(c.recorded, screen)), sides(c.restored)) << c.what;
    }
}

TEST(ClampToScreen, TheScreensOwnOriginAndPanelsCount) {
    const ClampCase cases[] = {
        {"kept", {1400, 100, 600, 400}, {1400, 100, 600, 400}},
        {"under the panel", {1400, 10, 600, 400}, {1400, 30, 600, 400}},
        {"positions of 100000", {100000, 100000, 600, 400}, {2600, 680, 600, 400}},
        {"positions of -5000", {-5000, -5000, 600, 400}, {1280, 30, 600, 400}},
        {"sides of 32767", {1400, 100, 32767, 32767}, {1280, 30, 1920, 1050}},
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(sides(clampToScreen(c.recorded, rightScreen)), sides(c.restored)) << c.what;
    }
}

// A screen larger than any GL view: the size stops at the largest one restored.
TEST(ClampToScreen, NoSideExceedsWhatTheGlViewAllocates) {
    const ScreenArea wall{0, 0, 30000, 20000};
    EXPECT_EQ(sides(clampToScreen({10, 20, 32767, 20000}, wall)),
              sides({10, 20, largestRestoredSide, largestRestoredSide}));
    EXPECT_EQ(sides(clampToScreen({10, 20, 8000, 6000}, wall)), sides({10, 20, 8000, 6000}));
}

}  // namespace
}  // namespace orbyx

namespace orbyx {
namespace {

TEST(PlacementFileLocation, TheConfigurationFolderFollowsTheXdgRule) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/orbyx/orbyx20.ini"},
        {nullptr, "/home/u", "/home/u/.config/orbyx/orbyx20.ini"},
        {"", "/home/u", "/home/u/.config/orbyx/orbyx20.ini"},
        // A relative XDG_CONFIG_HOME is not valid and is ignored.
        {"relative/cfg", "/home/u", "/home/u/.config/orbyx/orbyx20.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
        {"/cfg", nullptr, "/cfg/orbyx/orbyx20.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(configPlacementPath(c.xdgConfigHome, c.home), c.path)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " "
            << (c.home ? c.home : "(unset)");
    }
}

TEST(PlacementFileLocation, AStartReadsTheConfigurationsFileAndElseTheCurrentDirectorys) {
    const testing::TempFolder folder;
    const std::string config = folder.file("orbyx/orbyx20.ini");
    EXPECT_EQ(placementPathToRead(config), placementFileName);
    EXPECT_EQ(placementPathToRead(""), placementFileName);
    std::filesystem::create_directories(folder.file("orbyx"));
    testing::writeText(config, "1 2 3 4 5 6 7 8 9 10\n");
    EXPECT_EQ(placementPathToRead(config), config);
}

// The folders are made at the first write, for the owner only; nothing is written without a
// valid record or a path.
TEST(PlacementFileLocation, TheFirstWriteMakesTheConfigurationFoldersForTheOwnerOnly) {
    resetWindowPlacement();
    const testing::TempFolder folder;
    const std::string config = folder.file("config/orbyx/orbyx20.ini");
    writePlacementFile(config);
    EXPECT_FALSE(std::filesystem::exists(folder.file("config")));
    placementValid = 1;
    writePlacementFile("");
    writePlacementFile(config);
    EXPECT_EQ(testing::readText(config), "0 0 0 0 0 0 0 0 0 0\n");
    struct stat made {};
    ASSERT_EQ(::stat(folder.file("config/orbyx").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    resetWindowPlacement();
}

}  // namespace
}  // namespace orbyx
