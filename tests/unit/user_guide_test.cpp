/*
 * Checks how the guide is located: the candidate places are worked out in order, the first one
 * that is a file wins, and when there is none the same list goes into the message text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "controls/user_guide.h"
#include "support/temp_folder.h"

namespace orbyx {
namespace {

namespace fs = std::filesystem;

TEST(UserGuide, TheInstalledPlaceIsRelativeToTheProgramThenTheSourceTreeFollows) {
    const std::vector<fs::path> places =
        userGuidePlaces("/opt/orbyx/bin", "../share/doc/orbyx/guide.md", "/src/docs/guide.md");
    // The ".." is already resolved: /opt/orbyx/bin with ../share/doc gives /opt/orbyx/share/doc.
    // Paths compare element by element without looking at the disk, so a ".." left in would fail
    // here.
    EXPECT_EQ(places,
              (std::vector<fs::path>{"/opt/orbyx/share/doc/orbyx/guide.md", "/src/docs/guide.md"}));
}

// A place that is missing or a folder is passed over; the first file found wins.
TEST(UserGuide, TheFirstPlaceHoldingAFileIsTheGuide) {
    testing::TempFolder folder;
    fs::create_directories(folder.path() / "folder.md");
    testing::writeText(folder.file("second.md"), "# guide\n");
    testing::writeText(folder.file("third.md"), "# guide\n");
    const std::vector<fs::path> places = {folder.path() / "missing.md", folder.path() / "folder.md",
                                          folder.path() / "second.md", folder.path() / "third.md"};
    EXPECT_EQ(findUserGuide(places), folder.path() / "second.md");
    // The first two places are the missing file and the folder, so the search ends with an empty
    // optional rather than an empty path.
    EXPECT_EQ(findUserGuide(std::span(places).first(2)), std::nullopt);
}

TEST(UserGuide, TheMissingGuideMessageNamesEveryPlace) {
    const std::vector<fs::path> places = {"/usr/share/doc/orbyx/guide.md", "/src/docs/guide.md"};
    EXPECT_EQ(userGuideMissingText(places),
              "The user guide was not found. It was looked for in:\n"
              "/usr/share/doc/orbyx/guide.md\n/src/docs/guide.md");
}

}  // namespace
}  // namespace orbyx
