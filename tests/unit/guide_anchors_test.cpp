#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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
    const std::regex heading(R"(^#+ (.+)$)", std::regex::multiline);
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), heading);
         it != std::sregex_iterator(); ++it) {
        anchors.insert(guideHeadingAnchor((*it)[1].str()));
    }
    const std::regex link(R"(\]\(#([^)]+)\))");
    int links = 0;
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), link);
         it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(anchors.count((*it)[1].str()) == 1) << "#" << (*it)[1].str();
        ++links;
    }
    EXPECT_GT(links, 10);
}

}  // namespace
}  // namespace orbyx
