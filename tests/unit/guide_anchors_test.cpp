/*
 * Checks the anchors made from the guide's headings, first on fixed examples and then on the guide
 * itself. The second test collects an anchor for each heading line and then looks up the target of
 * each "](#...)" link among them, so a renamed heading with a link left behind fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "controls/guide_anchors.h"

namespace orbyx {
namespace {

TEST(GuideAnchors, AHeadingsAnchorIsItsWordsInLowerCaseJoinedByDashes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Windows", "windows"},
        {"Time step and Show CM", "time-step-and-show-cm"},
        {"Scenario files (.orx)", "scenario-files-orx"},
        {"A first system, step by step", "a-first-system-step-by-step"},
        {"Zoom and pan in the interactive view", "zoom-and-pan-in-the-interactive-view"},
        {"Snake_case and dash-word", "snake_case-and-dash-word"},
    };
    for (const auto& [heading, anchor] : cases) {
        EXPECT_EQ(guideHeadingAnchor(heading), anchor) << heading;
    }
}

// Every link within the guide leads to one of its headings, so that it scrolls somewhere in
// the guide window.
TEST(GuideAnchors, EveryLinkInTheGuideNamesOneOfItsHeadings) {
    std::ifstream file(ORBYX_SOURCE_DIR "/docs/guide.md");
    ASSERT_TRUE(file) << "docs/guide.md";
    std::stringstream text;
    text << file.rdbuf();
    const std::string guide = text.str();
    std::set<std::string> anchors;
    std::istringstream lines(guide);
    for (std::string line; std::getline(lines, line);) {
        // The number of leading '#' marks: 2 for "## Time step". It is 0 for ordinary text and
        // npos for a line that is empty or made of marks alone, and neither is a heading.
        const std::size_t marks = line.find_first_not_of('#');
        if (marks > 0 && marks != std::string::npos && line[marks] == ' ') {
            anchors.insert(guideHeadingAnchor(line.substr(marks + 1)));
        }
    }
    int links = 0;
    for (std::size_t at = guide.find("](#"); at != std::string::npos;
         at = guide.find("](#", at + 1)) {
        // Skips the three characters of "](#"; the anchor runs from there to the closing
        // parenthesis.
        const std::size_t start = at + 3;
        const std::string anchor = guide.substr(start, guide.find(')', start) - start);
        EXPECT_TRUE(anchors.count(anchor) == 1) << "#" << anchor;
        ++links;
    }
    // Without this the test would pass if the search found no links.
    EXPECT_GT(links, 10);
}

}  // namespace
}  // namespace orbyx
