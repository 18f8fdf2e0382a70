#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace orbyx
