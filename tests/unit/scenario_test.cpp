/*
 * Saves and loads scenario files and checks the text, the resulting settings and body list, the
 * error messages and what is left on disk. Most tests build bodies with place, then go through
 * writeTo and readFrom, which work on the process-wide settings and bodyList and collect messages
 * in errors_. Loading has two stages: readScenario returns a result without touching the model,
 * and applyScenario stores it. Files list the newest body first, so each load reverses the list.
 * The last tests call the light-number and number-parsing helpers directly.
 */
#include <fcntl.h>
#include <locale.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/colour_table.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_format.h"
#include "scenario/scenario_lights.h"
#include "scenario/scenario_numbers.h"
#include "support/file_size_limit.h"
#include "support/hang_guard.h"
#include "support/model_fixture.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace orbyx {
namespace {

namespace fs = std::filesystem;

using testing::readText;
using testing::TempFolder;
using testing::writeText;

std::string fixture(const std::string& name) {
    return std::string(ORBYX_FIXTURES_DIR) + "/scenario/" + name;
}

// The newline ending a text produces no extra empty entry, so a header and three bodies give
// exactly four lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Tests pick fields by position. In a header, word 1 is the time step, 2 the body count, 3 the
// frame body and 7 the camera translation; in a body line, word 0 is the colour index, 2 is x and
// 7 the light id.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Runs each test on the process-wide model. Messages pile up in errors_ across calls, so loops
// that expect exactly one message clear it at the start of each round.
class ScenarioTest : public testing::ModelTest {
protected:
    // Creates a body as the builder does, with every field given.
    static Body* place(double x, double y, double radius, int colourIndex, double mass,
                       bool star = false, double vx = 0.0, double vy = 0.0) {
        Body* body =
            createBody(nullptr, x, y, radius, colourTable[colourIndex].colour, mass, colourIndex);
        // The count goes up before makeStar is called, so a star receives its own number, 1 for
        // the first. A planet leaves the count alone and is saved with light id 0.
        if (star) {
            bodyList.starCount = bodyList.starCount + 1;
        }
        makeStar(body, star ? 1 : 0, colourTable[colourIndex].emission, bodyList.starCount);
        body->vx = vx;
        body->vy = vy;
        return body;
    }

    // Reads path into the process-wide records as a load does; true when it was read.
    bool readFrom(const std::string& path) {
        // The result is applied even when it carries an error, because a refused file still hands
        // over the header values read before its problem. Tests of refused files rely on this and
        // check separately that the list did not change.
        const ScenarioRead read = readScenario(path);
        applyScenario(read, settings, bodyList);
        return noteError(read.error);
    }

    bool writeTo(const std::string& path) {
        return noteError(writeScenario(path, settings, bodyList));
    }

    // The messages of the errors met, in order.
    const std::vector<std::string>& messageTexts() const { return errors_; }

    // Returns true for success, the opposite sense of the optional it receives, so readFrom and
    // writeTo can be used directly in assertions.
    bool noteError(const std::optional<ScenarioError>& error) {
        if (error) {
            errors_.push_back(error->message);
        }
        return !error;
    }

    std::vector<std::string> errors_;
};

// The list a refused file must leave exactly as it was.
struct ListSnapshot {
    // The values are captured when the snapshot is constructed, so it has to be declared after the
    // bodies are placed and before the read. The walk holds addresses: a list rebuilt with equal
    // values would still count as changed.
    std::vector<const Body*> walk = testing::walkFromHead();
    int bodyCount = bodyList.bodyCount;
    double totalMass = bodyList.totalMass;
    int starCount = bodyList.starCount;

    void expectUnchanged() const {
        EXPECT_EQ(testing::walkFromHead(), walk);
        EXPECT_EQ(bodyList.bodyCount, bodyCount);
        EXPECT_EQ(bodyList.totalMass, totalMass);
        EXPECT_EQ(bodyList.starCount, starCount);
    }
};

// Distance in units in the last place between two positive doubles.
long long ulpDistance(double a, double b) {
    // Read as integers, the bit patterns of positive doubles increase in the same order as their
    // values, so the difference counts the representable steps between them. Neighbouring doubles
    // give 1 and equal ones 0. memcpy copies the bits without breaking the aliasing rules.
    long long ia = 0;
    long long ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return std::llabs(ia - ib);
}

TEST_F(ScenarioTest, WritesTheHeaderThenTheNewestBodyFirst) {
    TempFolder folder;
    place(0, 0, 0.5, colourWhite, 1000, true);          // the star, created first
    place(100000, 0, 0.2, colourRed, 1, false, 0, 30);  // the planet, now the head
    ASSERT_TRUE(writeTo(folder.file("two.orx")));
    // The planet was created last and comes first. Its mass of 1 appears as 8.16701e+15 in file
    // units, and the star's light number 1 as 16384. The fourth header word is 1 because frame
    // body 0 of two bodies becomes 2 - 1 - 0.
    EXPECT_EQ(readText(folder.file("two.orx")),
              "2.0.002 0.001 2 1 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n"
              "2 0.2 100000 0 0 30 8.16701e+15 0 0\n"
              "0 0.5 0 0 0 0 8.16701e+18 16384 1\n");
    EXPECT_TRUE(messageTexts().empty());
}

// The trail length belongs to the session, not to the scenario: saving writes the same text
// whatever it is, and loading leaves it as it was.
TEST_F(ScenarioTest, TheTrailLengthIsNeitherSavedNorLoaded) {
    TempFolder folder;
    place(0, 0, 0.5, colourWhite, 1000, true);
    place(100000, 0, 0.2, colourRed, 1, false, 0, 30);
    const std::string withoutTrails = formatScenario(settings, bodyList).value();
    settings.trailLength = 250;
    EXPECT_EQ(formatScenario(settings, bodyList).value(), withoutTrails);
    ASSERT_TRUE(writeTo(folder.file("two.orx")));

    // Emptying the list first means that the two bodies counted below can only have come from the
    // file.
    clearBodies(bodyList);
    ASSERT_TRUE(readFrom(folder.file("two.orx")));
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_EQ(settings.trailLength, 250);
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ScenarioTest, RealsAreWrittenWithSixSignificantDigits) {
    // The time step serves as the carrier for each value. Six significant digits turn 0.011390625
    // into 0.0113906, and the exponent form appears below 1e-4 and from 1e6 upwards, as with 1e-05
    // and 1.23457e+08. The list is empty, so the text is a header alone and word 1 is the value.
    const struct {
        double value;
        const char* written;
    } cases[] = {{0.001, "0.001"},
                 {70.0, "70"},
                 {0.00759375, "0.00759375"},
                 {0.011390625, "0.0113906"},
                 {1e-5, "1e-05"},
                 {123456789.0, "1.23457e+08"},
                 {-0.5, "-0.5"},
                 {0.0, "0"},
                 {8167010000000000.0, "8.16701e+15"}};
    for (const auto& c : cases) {
        settings.timeStep = c.value;
        EXPECT_EQ(splitWords(formatScenario(settings, bodyList).value())[1], c.written) << c.value;
    }
    settings.cameraTranslate = -12.345678f;  // float fields are widened to double for "%g"
    EXPECT_EQ(splitWords(formatScenario(settings, bodyList).value())[7], "-12.3457");
}

TEST_F(ScenarioTest, SaveAndLoadReverseTheOrderAndTheFrameBodyFollows) {
    TempFolder folder;
    const std::string path = folder.file("abc.orx");
    place(1, 10, 0.1, 1, 1, true, 0.5, -0.5);    // A
    place(2, 20, 0.2, 3, 10, false, 1.5, -1.5);  // B
    place(3, 30, 0.3, 5, 100, true, 2.5, -2.5);  // C, the head
    // Index 0 is the head, C. The file stores 3 - 1 - 0 = 2, and as loading puts A at the head and
    // C at the end, index 2 picks out C again.
    settings.frameBody = 0;
    settings.timeStep = 0.004;
    settings.frameCommand = cmdFrameOrbit;
    settings.fixedOriginX = 12.5;
    settings.fixedOriginY = -7.25;
    settings.cameraTranslate = -20.0f;
    settings.cameraRotate = -45.5f;
    settings.fieldOfView = 60;
    settings.nearPlane = 0.25;
    settings.farPlane = 80;
    settings.maxRadius = 0.75;
    settings.slices = 16;
    settings.stacks = 12;
    settings.smoothShading = 0;
    settings.starsLight = 0;
    ASSERT_TRUE(writeTo(path));

    const std::vector<std::string> lines = splitLines(readText(path));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(splitWords(lines[0])[3], "2");
    EXPECT_EQ(lines[1], "5 0.3 3 30 2.5 -2.5 8.16701e+17 16385 1");
    EXPECT_EQ(splitWords(lines[2])[2], "2");
    EXPECT_EQ(splitWords(lines[3])[2], "1");

    // Clears the settings and bodies made above, so that a value the file fails to carry cannot
    // pass unnoticed.
    resetProcessState();
    ASSERT_TRUE(readFrom(path));
    const std::vector<const Body*> walk = testing::walkFromHead();
    ASSERT_EQ(walk.size(), 3u);
    // The columns are x, y, radius, colour index, vx, vy and the mass in the builder's units. A
    // comes first because the file held C, B, A and each body read becomes the new head.
    const double expected[3][7] = {{1, 10, 0.1, 1, 0.5, -0.5, 1},
                                   {2, 20, 0.2, 3, 1.5, -1.5, 10},
                                   {3, 30, 0.3, 5, 2.5, -2.5, 100}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walk[i]->x, expected[i][0]);
        EXPECT_EQ(walk[i]->y, expected[i][1]);
        EXPECT_EQ(walk[i]->radius, expected[i][2]);
        EXPECT_EQ(walk[i]->colourIndex, expected[i][3]);
        EXPECT_EQ(walk[i]->colour, colourTable[walk[i]->colourIndex].colour);
        EXPECT_EQ(walk[i]->vx, expected[i][4]);
        EXPECT_EQ(walk[i]->vy, expected[i][5]);
        // One step of difference is allowed because the mass is multiplied by the inverse scale
        // and then by the scale, and each product may round. The other fields go unscaled and are
        // compared exactly.
        EXPECT_LE(ulpDistance(walk[i]->mass, expected[i][6] * massScale), 1);
    }
    EXPECT_EQ(settings.frameBody, 2);
    EXPECT_EQ(walk[settings.frameBody]->x, 3.0);  // C again
    // Lights are given anew in file order: C first, then A.
    EXPECT_EQ(fileLightId(walk[2]->lightNumber), glLight0);
    EXPECT_EQ(fileLightId(walk[0]->lightNumber), glLight0 + 1);
    EXPECT_EQ(fileLightId(walk[1]->lightNumber), 0);
    EXPECT_EQ(bodyList.starCount, 2);

    EXPECT_EQ(settings.timeStep, 0.004);
    EXPECT_EQ(settings.frameCommand, cmdFrameOrbit);
    EXPECT_EQ(settings.fixedOriginX, 12.5);
    EXPECT_EQ(settings.fixedOriginY, -7.25);
    EXPECT_EQ(settings.cameraTranslate, -20.0f);
    EXPECT_EQ(settings.cameraRotate, -45.5f);
    EXPECT_EQ(settings.fieldOfView, 60.0);
    EXPECT_EQ(settings.nearPlane, 0.25);
    EXPECT_EQ(settings.farPlane, 80.0);
    EXPECT_EQ(settings.maxRadius, 0.75);
    EXPECT_EQ(settings.slices, 16);
    EXPECT_EQ(settings.stacks, 12);
    EXPECT_EQ(settings.smoothShading, 0);
    EXPECT_EQ(settings.starsLight, 0);

    // A second save and load reverses again: C, B, A, and frameBody 0 is C.
    ASSERT_TRUE(writeTo(path));
    resetProcessState();
    ASSERT_TRUE(readFrom(path));
    EXPECT_EQ(settings.frameBody, 0);
    EXPECT_EQ(testing::walkFromHead()[0]->x, 3.0);
    EXPECT_EQ(testing::walkFromHead()[2]->x, 1.0);
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ScenarioTest, FrameBodyIsWrittenAsItsIndexInTheReversedOrder) {
    // The written index is bodies - 1 - frameBody: 3 - 1 - 0 = 2, and 3 - 1 - 5 = -3 for an index
    // past the end. With one body and the lowest int the true result, 2147483648, does not fit in
    // an int, and the expected text is the wrapped value.
    const struct {
        int bodies;
        int frameBody;
        const char* written;
    } cases[] = {{3, 0, "2"}, {3, 2, "0"}, {3, 5, "-3"}, {1, -2147483647 - 1, "-2147483648"}};
    for (const auto& c : cases) {
        resetProcessState();
        for (int i = 0; i < c.bodies; ++i) {
            place(i, 0, 0.1, 0, 1);
        }
        settings.frameBody = c.frameBody;
        EXPECT_EQ(splitWords(formatScenario(settings, bodyList).value())[3], c.written)
            << c.frameBody;
    }
}

TEST_F(ScenarioTest, ReadsTheExampleFileWithEitherExponentForm) {
    for (const char* name :
         {"example_two_digit_exponents.orx", "example_three_digit_exponents.orx"}) {
        SCOPED_TRACE(name);
        resetProcessState();
        // Both values differ from those in the files, so the expectations below hold only if the
        // load replaced them.
        settings.timeStep = 0.5;
        settings.frameBody = 7;
        ASSERT_TRUE(readFrom(fixture(name)));
        EXPECT_EQ(settings.timeStep, 0.001);
        EXPECT_EQ(settings.frameBody, 1);
        EXPECT_EQ(settings.cameraRotate, -85.0f);
        ASSERT_EQ(bodyList.bodyCount, 2);

        const Body* star = bodyList.head;  // the last line is the newest body
        EXPECT_EQ(star->isStar, 1);
        EXPECT_EQ(fileLightId(star->lightNumber), glLight0);
        EXPECT_EQ(star->colour, colourTable[colourWhite].colour);
        EXPECT_EQ(star->emission, colourTable[colourWhite].emission);
        EXPECT_EQ(star->radius, 0.5);
        EXPECT_LE(ulpDistance(star->mass, 8.16701e18), 1);

        const Body* planet = star->next;
        EXPECT_EQ(planet->isStar, 0);
        EXPECT_EQ(fileLightId(planet->lightNumber), 0);
        EXPECT_EQ(planet->colour, colourTable[colourRed].colour);
        EXPECT_EQ(planet->x, 100000.0);
        EXPECT_EQ(planet->vy, 30.0);
        // The stored mass comes back through the inverse scale and the scale.
        EXPECT_EQ(planet->mass, 8.16701e15 * inverseMassScale * massScale);
        EXPECT_LE(ulpDistance(planet->mass, 8.16701e15), 1);
        // Exact equality works here because the total is the sum of these same two doubles, and
        // adding two numbers gives the same result in either order.
        EXPECT_EQ(bodyList.totalMass, planet->mass + star->mass);
        EXPECT_EQ(bodyList.starCount, 1);
    }
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ScenarioTest, OtherVersionIsRefusedButKeepsTheHeaderFieldsItParsed) {
    place(5, 5, 0.3, 2, 1);
    const ListSnapshot before;
    const std::string path = fixture("other_version.orx");
    EXPECT_FALSE(readFrom(path));

    const auto messages = messageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], path + " was not saved with Orbyx3D version 2.0.002...Sorry.");

    // The version is wrong, yet the header values up to the last one reach the settings. The body
    // count is left out, as it describes the list and not a setting.
    EXPECT_EQ(settings.timeStep, 0.005);
    EXPECT_EQ(settings.frameBody, 3);
    EXPECT_EQ(settings.fixedOriginX, 1.5);
    EXPECT_EQ(settings.fixedOriginY, -2.5);
    EXPECT_EQ(settings.frameCommand, cmdFrameRotating);
    EXPECT_EQ(settings.cameraTranslate, -20.0f);
    EXPECT_EQ(settings.cameraRotate, -60.0f);
    EXPECT_EQ(settings.fieldOfView, 45.0);
    EXPECT_EQ(settings.nearPlane, 0.2);
    EXPECT_EQ(settings.farPlane, 80.0);
    EXPECT_EQ(settings.maxRadius, 0.75);
    EXPECT_EQ(settings.slices, 12);
    EXPECT_EQ(settings.stacks, 14);
    EXPECT_EQ(settings.smoothShading, 0);
    EXPECT_EQ(settings.starsLight, 0);
    before.expectUnchanged();
}

// Reading changes nothing by itself; applying a refused file stores the header values read
// before its problem and leaves the rest of Settings and the list as they were.
TEST_F(ScenarioTest, ARefusedFileGivesTheHeaderValuesReadBeforeItsProblem) {
    TempFolder folder;
    const std::string path = folder.file("near.orx");
    // The word 1x stands where the near plane belongs. The values up to the field of view, 45, are
    // therefore applied, while the near plane and those after it, such as the far plane of 80,
    // keep their defaults.
    writeText(path, "2.0.002 0.004 1 7 1.5 -2.5 40007 -20 -60 45 1x 80 0.75 12 14 0 0\n");
    place(5, 5, 0.3, 2, 1);
    const ListSnapshot before;

    const ScenarioRead read = readScenario(path);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->message,
              path + " is damaged at line 1: header: near plane is not a number.");
    EXPECT_TRUE(read.bodies.empty());
    EXPECT_EQ(settings.timeStep, defaultTimeStep);

    applyScenario(read, settings, bodyList);
    EXPECT_EQ(settings.timeStep, 0.004);
    EXPECT_EQ(settings.frameBody, 7);  // the body count between them is no Settings field
    EXPECT_EQ(settings.fieldOfView, 45.0);
    EXPECT_EQ(settings.nearPlane, defaultNearPlane);
    EXPECT_EQ(settings.farPlane, defaultFarPlane);
    EXPECT_EQ(settings.starsLight, defaultStarsLight);
    before.expectUnchanged();
}

TEST_F(ScenarioTest, VersionIsComparedAsTheWholeWord) {
    TempFolder folder;
    const std::string path = folder.file("version.orx");
    // Two of these words begin with the right version and one is the beginning of it, so a
    // comparison of only the leading characters would let them through. As more words follow, the
    // short one counts as another version and not as a file cut off.
    for (const char* version : {"2.0.0021", "2.0.00", "2.0.002x", "v2.0.002", "2.0.001"}) {
        SCOPED_TRACE(version);
        errors_.clear();
        writeText(path,
                  std::string(version) + " 0.001 0 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n");
        EXPECT_FALSE(readFrom(path));
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{path +
                                           " was not saved with Orbyx3D version 2.0.002...Sorry."});
    }
}

TEST_F(ScenarioTest, ZeroBodiesReadsAsAnEmptyList) {
    // Leaves a body and a wrong star count behind, so that the zeros expected below show that the
    // load replaced the old list and recounted.
    place(1, 1, 0.3, 0, 1, true);
    bodyList.starCount = 5;
    ASSERT_TRUE(readFrom(fixture("zero_bodies.orx")));
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(bodyList.head.get(), nullptr);
    EXPECT_EQ(bodyList.totalMass, 0.0);
    EXPECT_EQ(bodyList.starCount, 0);
    EXPECT_EQ(settings.timeStep, 0.002);
    EXPECT_EQ(settings.frameCommand, cmdFrameCm);
    EXPECT_TRUE(messageTexts().empty());

    TempFolder folder;
    ASSERT_TRUE(writeTo(folder.file("empty.orx")));
    // frameBody 0 of no bodies is written as -1.
    EXPECT_EQ(readText(folder.file("empty.orx")),
              "2.0.002 0.002 0 -1 0 0 40006 -15 -85 70 0.1 50 0.5 10 10 1 1\n");
}

TEST_F(ScenarioTest, EachStarLineGetsTheNextLightNameWhateverTheFileSays) {
    TempFolder folder;
    const std::string path = folder.file("stars.orx");
    std::string text = "2.0.002 0.001 11 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n";
    for (int line = 0; line < 11; ++line) {
        const bool star = line != 3;  // the fourth body line is a planet
        text += "0 0.1 " + std::to_string(line) + " 0 0 0 1e+15 99 " + (star ? "1" : "0") + "\n";
    }
    writeText(path, text);
    // A count left from before must not shift the numbering: if it did, the first star in the file
    // would get 16388 instead of 16384.
    bodyList.starCount = 4;
    ASSERT_TRUE(readFrom(path));

    // Each body read is put at the head, so the walk from the head runs backwards through the file
    // and has to be reversed to match line numbers.
    std::vector<const Body*> fileOrder = testing::walkFromHead();
    std::reverse(fileOrder.begin(), fileOrder.end());
    const int expected[11] = {16384, 16385, 16386, 0,     16387, 16388,
                              16389, 16390, 16391, 16384, 16384};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(fileOrder[i]->x, i);
        EXPECT_EQ(fileLightId(fileOrder[i]->lightNumber), expected[i]) << "body line " << i + 1;
    }
    EXPECT_EQ(bodyList.starCount, 10);

    // The planet is written back with light 0, the stars with their new names.
    ASSERT_TRUE(writeTo(path));
    const std::vector<std::string> lines = splitLines(readText(path));
    EXPECT_EQ(splitWords(lines[11 - 3])[7], "0");
    EXPECT_EQ(splitWords(lines[11 - 8])[7], "16391");
}

TEST_F(ScenarioTest, OutOfRangeColourTakesTheColoursOfTheBodyReadBefore) {
    ASSERT_TRUE(readFrom(fixture("out_of_range_colours.orx")));
    std::vector<const Body*> fileOrder = testing::walkFromHead();
    std::reverse(fileOrder.begin(), fileOrder.end());
    ASSERT_EQ(fileOrder.size(), 4u);
    // Index 9 on the first line: White, as no body comes before it.
    EXPECT_EQ(fileOrder[0]->colour, colourTable[colourWhite].colour);
    EXPECT_EQ(fileOrder[1]->colour, colourTable[3].colour);
    // Index -1 and 7 follow the green body before them, the star with its emission too.
    EXPECT_EQ(fileOrder[2]->colour, colourTable[3].colour);
    EXPECT_EQ(fileOrder[3]->colour, colourTable[3].colour);
    EXPECT_EQ(fileOrder[3]->emission, colourTable[3].emission);
    EXPECT_EQ(fileOrder[3]->isStar, 1);
    // Only the colours are borrowed from the body before; the index itself stays as the file gave
    // it, so a later save loses nothing.
    const int indices[4] = {9, 3, -1, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fileOrder[i]->colourIndex, indices[i]);
    }

    // The indices are written back as read.
    TempFolder folder;
    ASSERT_TRUE(writeTo(folder.file("colours.orx")));
    const std::vector<std::string> lines = splitLines(readText(folder.file("colours.orx")));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(splitWords(lines[1])[0], "7");  // newest first: the fixture's last line
    EXPECT_EQ(splitWords(lines[2])[0], "-1");
    EXPECT_EQ(splitWords(lines[3])[0], "3");
    EXPECT_EQ(splitWords(lines[4])[0], "9");
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ScenarioTest, DamagedFilesAreRefusedAndLeaveTheListWhole) {
    // The line and body in each message point to where reading stopped. With a count of 2000000000
    // the two bodies present are read, and the third reports the end of the file. Binary garbage
    // fails at the version word, so it is reported as another version and not as damage.
    const struct {
        const char* file;
        const char* message;  // after the path
    } cases[] = {
        {"empty.orx", " is damaged at line 1: header: the file is empty."},
        {"version_only.orx",
         " is damaged at line 1: header: the file ends before all its values are given."},
        {"truncated_header.orx",
         " is damaged at line 1: header: the file ends before all its values are given."},
        {"truncated_body_line.orx",
         " is damaged at line 3: body 2 of 2: the file ends before all its values are given."},
        {"text_instead_of_number.orx", " is damaged at line 2: body 1 of 2: y is not a number."},
        {"infinite_mass.orx", " is damaged at line 2: body 1 of 2: mass is not a finite number."},
        {"nan_time_step.orx", " is damaged at line 1: header: time step is not a finite number."},
        {"overflowing_position.orx",
         " is damaged at line 2: body 1 of 2: x is not a finite number."},
        {"huge_body_count.orx",
         " is damaged at line 4: body 3 of 2000000000: the file ends before all its values are "
         "given."},
        {"negative_body_count.orx", " is damaged at line 1: header: body count is negative."},
        {"garbage_after_header.orx",
         " is damaged at line 2: body 1 of 1: colour index is not a number."},
        {"binary_garbage.orx", " was not saved with Orbyx3D version 2.0.002...Sorry."},
    };
    // A star and a planet give the snapshot a non-zero count, mass and star count, so a list that
    // was emptied or partly replaced would show.
    place(1, 2, 0.3, 4, 1, true);
    place(3, 4, 0.2, 1, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        errors_.clear();
        const ListSnapshot before;
        const std::string path = fixture(c.file);
        EXPECT_FALSE(readFrom(path));
        EXPECT_EQ(messageTexts(), std::vector<std::string>{path + c.message});
        before.expectUnchanged();
    }
}

TEST_F(ScenarioTest, EveryFieldNamesItselfWhenItHoldsText) {
    const std::vector<std::string> header =
        splitWords("2.0.002 0.001 1 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1");
    const std::vector<std::string> body = splitWords("0 0.5 0 0 0 0 8.16701e+18 16384 1");
    // The first name is empty because the version word has its own message and is not tested here;
    // it keeps the names lined up with the words.
    const char* headerNames[] = {"",
                                 "time step",
                                 "body count",
                                 "frame body",
                                 "fixed origin x",
                                 "fixed origin y",
                                 "frame command",
                                 "camera translation",
                                 "camera rotation",
                                 "field of view",
                                 "near plane",
                                 "far plane",
                                 "maximum radius",
                                 "slices",
                                 "stacks",
                                 "smooth shading",
                                 "stars light"};
    const char* bodyNames[] = {"colour index", "radius", "x",        "y",        "vx",
                               "vy",           "mass",   "light id", "star flag"};
    auto join = [](const std::vector<std::string>& words) {
        std::string line;
        for (const auto& word : words) {
            line += (line.empty() ? "" : " ") + word;
        }
        return line + "\n";
    };

    TempFolder folder;
    const std::string path = folder.file("field.orx");
    place(1, 2, 0.3, 4, 1);
    // Counts through the header words and on into the body words. The header has 17, so field 16
    // is still the stars light and field 17 is word 0 of the body line, the colour index.
    for (std::size_t field = 1; field < header.size() + body.size(); ++field) {
        // Fresh copies for each round keep a single word spoilt at a time. The replacement, 1x,
        // begins with a digit, so a parser that stopped at the first odd character would accept
        // it.
        std::vector<std::string> headerWords = header;
        std::vector<std::string> bodyWords = body;
        const bool inHeader = field < header.size();
        (inHeader ? headerWords[field] : bodyWords[field - header.size()]) = "1x";
        writeText(path, join(headerWords) + join(bodyWords));

        errors_.clear();
        const ListSnapshot before;
        EXPECT_FALSE(readFrom(path));
        const std::string name = inHeader ? headerNames[field] : bodyNames[field - header.size()];
        EXPECT_EQ(messageTexts(),
                  std::vector<std::string>{path + " is damaged at line " +
                                           (inHeader ? "1: header: " : "2: body 1 of 1: ") + name +
                                           " is not a number."});
        before.expectUnchanged();
    }
}

// No word, line or file can make the reader hold more than a word of 255 bytes at a time;
// a longer word ends the read naming its line.
TEST_F(ScenarioTest, AWordLongerThan255BytesEndsTheReadNamingItsLine) {
    const std::string header = "2.0.002 0.001 2 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n";
    const std::string body = "0 0.5 0 0 0 0 8.16701e+18 16384 1\n";
    // One byte over the limit. The first case below sits exactly on it: 254 zeros and a 1 make a
    // 255-byte word with the value 1, which must read.
    const std::string longWord(256, '1');
    // The cases cut the sample header by position: the version word takes 7 characters, and with
    // its space and 0.001 it makes 13, so substr(13) starts just before the body count. White
    // space belongs to no word, so 10 MB of it meets the end of the file and not the length limit.
    const struct {
        const char* name;
        std::string text;
        const char* message;  // after the path; empty when the file reads
    } cases[] = {
        {"a 255-byte number",
         "2.0.002 " + std::string(254, '0') + "1" + header.substr(13) + body + body, ""},
        {"long time step", "2.0.002 " + longWord + header.substr(13),
         " is damaged at line 1: header: time step is longer than 255 bytes."},
        {"long version word", std::string(300, 'v') + header.substr(7),
         " is damaged at line 1: header: the version word is longer than 255 bytes."},
        {"long word in a body line", header + body + "0 0.5 " + longWord + " 0 0 0 1 0 0\n",
         " is damaged at line 3: body 2 of 2: x is longer than 255 bytes."},
        {"a 10 MB line", header + std::string(10 << 20, 'x'),
         " is damaged at line 2: body 1 of 2: colour index is longer than 255 bytes."},
        {"10 MB of white space", header + std::string(10 << 20, ' '),
         " is damaged at line 2: body 1 of 2: the file ends before all its values are given."},
    };
    TempFolder folder;
    const std::string path = folder.file("long.orx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        writeText(path, c.text);
        const bool read = readFrom(path);
        EXPECT_EQ(read, std::string(c.message).empty());
        if (!read) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{path + c.message});
        }
    }
}

// A FIFO or a device is refused at once, before anything is read from it.
TEST_F(ScenarioTest, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
    TempFolder folder;
    const std::string fifo = folder.file("fifo.orx");
    // Nothing ever writes to this FIFO, so an ordinary open for reading would wait for a writer
    // without end. The two devices are the other extreme: they never run out of bytes.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/urandom")}) {
        SCOPED_TRACE(path);
        errors_.clear();
        const testing::HangGuard guard(5);
        EXPECT_FALSE(readFrom(path));
        EXPECT_EQ(messageTexts(), std::vector<std::string>{"Could not open file " + path +
                                                           ": it is not a regular file."});
    }
}

// A file that ends inside its version word is damaged, not of another version; another
// word alone, or a short version word followed by a header, is another version.
TEST_F(ScenarioTest, AFileCutInsideItsVersionWordIsDamagedAtLine1) {
    const char* cut =
        " is damaged at line 1: header: the file ends before all its values are given.";
    const char* other = " was not saved with Orbyx3D version 2.0.002...Sorry.";
    // What decides is whether the word is a beginning of the version and whether anything but
    // white space follows. 2.0.0 with a newline is cut off, while 2.0.0 before further values is
    // another version. The complete version word alone is cut off too, since its values are
    // missing.
    const std::pair<const char*, const char*> cases[] = {
        {"2", cut},
        {"2.0.0", cut},
        {"2.0.00", cut},
        {"2.0.0\n", cut},
        {"2.0.002", cut},
        {"3.0", other},
        {"2.0.0 0.001 0 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1", other},
    };
    TempFolder folder;
    const std::string path = folder.file("cut.orx");
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        errors_.clear();
        writeText(path, text);
        EXPECT_FALSE(readFrom(path));
        EXPECT_EQ(messageTexts(), std::vector<std::string>{path + message});
    }
}

TEST_F(ScenarioTest, WhatCannotBeReadGivesCouldNotOpen) {
    TempFolder folder;
    const std::string missing = folder.file("missing.orx");
    const std::string unreadable = folder.file("unreadable.orx");
    // The contents are a valid scenario, so only the file's mode can be the reason for refusing
    // it.
    writeText(unreadable, readText(fixture("example_two_digit_exponents.orx")));
    ::chmod(unreadable.c_str(), 0);
    std::vector<std::string> paths = {missing, folder.path().string()};
    if (::geteuid() != 0) {  // root reads a file whatever its mode
        paths.push_back(unreadable);
    }

    place(1, 2, 0.3, 4, 1, true);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        errors_.clear();
        const ListSnapshot before;
        EXPECT_FALSE(readFrom(path));
        EXPECT_EQ(messageTexts(), std::vector<std::string>{"Could not open file " + path});
        before.expectUnchanged();
    }
}

TEST_F(ScenarioTest, PathsLongerThan255BytesAreRefusedNotTruncated) {
    TempFolder folder;
    const std::string prefix = folder.path().string() + "/";
    // Keeps the subtractions below from wrapping round, as they are unsigned, and leaves room for
    // a file name.
    ASSERT_LT(prefix.size(), 200u);
    // Fills the path up to exactly 255 bytes: a prefix of 20 bytes gets 235 letters, and the next
    // path gets one more.
    const std::string fits = prefix + std::string(255 - prefix.size(), 'a');
    const std::string tooLong = prefix + std::string(256 - prefix.size(), 'a');
    const std::string tooLongMessage = "The path " + tooLong + " is longer than 255 bytes.";

    // The check returns an error or nothing, so false means that the path is accepted.
    EXPECT_FALSE(checkScenarioPath(fits));
    ASSERT_TRUE(checkScenarioPath(tooLong));
    EXPECT_EQ(checkScenarioPath(tooLong)->message, tooLongMessage);
    // The limit counts bytes: fewer than 255 characters of two bytes each do not fit.
    std::string accented = prefix;
    // Each round adds two bytes, so the loop ends at 256 or 257 bytes, depending on whether the
    // prefix has an even or an odd length.
    while (accented.size() <= 255) {
        accented += "\xc3\xa9";  // e with an acute accent in UTF-8
    }
    EXPECT_TRUE(checkScenarioPath(accented));

    // The reader and the writer check the path they are given too.
    place(1, 2, 0.3, 4, 1);
    EXPECT_FALSE(writeTo(tooLong));
    EXPECT_FALSE(readFrom(tooLong));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{tooLongMessage, tooLongMessage}));
    // A path cut to 255 bytes would have left a file under the shorter name, so an empty folder
    // shows that the writer refused before creating anything.
    EXPECT_TRUE(folder.entries().empty());

    // A path of exactly 255 bytes works.
    errors_.clear();
    EXPECT_TRUE(writeTo(fits));
    EXPECT_TRUE(readFrom(fits));
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ScenarioTest, FailedSaveShowsCouldNotCreateAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string old = folder.file("old.orx");
    const std::string oldText = "the old file\n";
    writeText(old, oldText);
    // Ten bodies make the text longer than the limit of 100 bytes set further down. The header
    // alone is about 60 bytes, so the list cannot be left empty.
    for (int i = 0; i < 10; ++i) {
        place(i, i, 0.3, 2, 1);
    }
    struct Case {
        const char* name;
        std::string path;
    };
    const std::string fifo = folder.file("fifo.orx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    std::vector<Case> cases = {
        {"folder does not exist", folder.file("no/such/folder/a.orx")},
        {"target is a folder", folder.path().string()},
        {"target is a FIFO", fifo},
        {"target is a device", "/dev/null"},
        {"no path", ""},
    };
    // This device takes an open but fails each write for lack of space. The case is added only
    // where the device exists and may be written.
    if (::access("/dev/full", W_OK) == 0) {
        cases.push_back({"full disk", "/dev/full"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        const testing::HangGuard guard(5);
        EXPECT_FALSE(writeTo(c.path));
        EXPECT_EQ(messageTexts(), std::vector<std::string>{"Could not create file " + c.path});
    }
    // Replacing the target by a rename could have put a regular file where the FIFO was, so its
    // type is checked as well as the message.
    EXPECT_TRUE(fs::is_directory(folder.path()));
    EXPECT_TRUE(fs::is_fifo(fifo));

    // A write that fails half-way (here at the file size limit) leaves the old file whole
    // and no temporary file behind.
    {
        errors_.clear();
        // The limit lives in this block only, so it no longer applies when the results are
        // checked.
        const testing::ScopedFileSizeLimit limit(100);
        EXPECT_FALSE(writeTo(old));
    }
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Could not create file " + old});
    EXPECT_EQ(readText(old), oldText);
    std::vector<std::string> names = folder.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo.orx", "old.orx"}));
}

// A value that is not finite would make a file the reader refuses: nothing is written.
TEST_F(ScenarioTest, AValueThatIsNotFiniteFailsTheSaveAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string old = folder.file("old.orx");
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row spoils one value through a function pointer. A lambda without captures converts to
    // one, and it can still reach settings because that is global. Rows that change a setting
    // ignore the body.
    const struct {
        const char* name;
        void (*spoil)(Body& body, double value);
        double value;
    } cases[] = {
        {"time step", [](Body&, double v) { settings.timeStep = v; }, infinity},
        {"fixed origin", [](Body&, double v) { settings.fixedOriginY = v; }, -infinity},
        {"camera rotation", [](Body&, double v) { settings.cameraRotate = float(v); }, nan},
        {"far plane", [](Body&, double v) { settings.farPlane = v; }, nan},
        {"maximum radius", [](Body&, double v) { settings.maxRadius = v; }, infinity},
        {"body position", [](Body& b, double v) { b.y = v; }, nan},
        {"body velocity", [](Body& b, double v) { b.vx = v; }, -infinity},
        {"body mass", [](Body& b, double v) { b.mass = v; }, infinity},
        {"body radius", [](Body& b, double v) { b.radius = v; }, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round left an infinity or a NaN in the process-wide state, which would make
        // the save fail for the wrong reason.
        resetProcessState();
        errors_.clear();
        writeText(old, "the old file\n");
        place(1, 2, 0.3, 4, 1);
        Body* body = place(3, 4, 0.2, 1, 2, true);
        c.spoil(*body, c.value);
        // The formatter itself gives no text for such a value, so the save fails with the old
        // contents intact and no other file in the folder.
        EXPECT_FALSE(formatScenario(settings, bodyList));
        EXPECT_FALSE(writeTo(old));
        EXPECT_EQ(messageTexts(), std::vector<std::string>{"Could not create file " + old});
        EXPECT_EQ(readText(old), "the old file\n");
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"old.orx"});
    }
}

// As an unprivileged user: a read-only file is refused and kept; a writable file in a folder
// that takes no new file is written in place, as a plain write would, and keeps its mode.
TEST_F(ScenarioTest, AReadOnlyFileIsKeptAndAFileInAReadOnlyFolderIsWrittenInPlace) {
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string readOnlyFile = folder.file("locked.orx");
    writeText(readOnlyFile, "locked\n");
    ::chmod(readOnlyFile.c_str(), 0444);
    testing::handToUnprivileged(readOnlyFile);
    const fs::path lockedFolder = folder.path() / "folder";
    fs::create_directory(lockedFolder);
    const std::string inLockedFolder = (lockedFolder / "old.orx").string();
    // Writing in place has to cut the file to its new length, or a tail of these letters would
    // remain after the scenario text.
    writeText(inLockedFolder, std::string(1000, 'x'));  // longer than the new text
    ::chmod(inLockedFolder.c_str(), 0640);
    testing::handToUnprivileged(inLockedFolder);
    // The folder is handed over and then made read-only last, since a process that is not root
    // could no longer create the file inside it afterwards.
    testing::handToUnprivileged(lockedFolder);
    ::chmod(lockedFolder.c_str(), 0555);
    place(1, 2, 0.3, 4, 1);
    const std::string text = formatScenario(settings, bodyList).value();

    // Both outcomes come back in one int: 1 for the refused read-only file and 2 for the file
    // written in place. A sum of 3 means both held, and any other value tells which one did not.
    const std::optional<int> saved = testing::runUnprivileged([&] {
        const std::optional<ScenarioError> locked = writeScenario(readOnlyFile, settings, bodyList);
        const bool refused = locked && locked->message == "Could not create file " + readOnlyFile;
        const bool inPlace = !writeScenario(inLockedFolder, settings, bodyList);
        return (refused ? 1 : 0) + (inPlace ? 2 : 0);
    });
    if (!saved) {
        GTEST_SKIP() << "the test runs as root and cannot become the unprivileged user nobody";
    }
    EXPECT_EQ(*saved, 1 + 2);
    EXPECT_EQ(readText(readOnlyFile), "locked\n");
    EXPECT_EQ(readText(inLockedFolder), text);
    struct stat status {};
    ASSERT_EQ(::stat(inLockedFolder.c_str(), &status), 0);
    // The mask drops the bits for the file type from st_mode and leaves the permission bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(lockedFolder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"old.orx"});
}

// A link whose target does not exist yet is written through, creating the target, as a plain
// open would; a target in a missing folder or a loop of links cannot be created.
TEST_F(ScenarioTest, ALinkToAMissingFileCreatesItsTarget) {
    TempFolder folder;
    // A relative target is looked up from the folder that holds the link, not from the working
    // directory. The save goes through chain.orx and then link.orx, so two links have to be
    // followed before the missing file is reached.
    fs::create_symlink("target.orx", folder.file("link.orx"));
    fs::create_symlink(folder.file("link.orx"), folder.file("chain.orx"));
    fs::create_symlink(folder.file("missing/target.orx"), folder.file("nowhere.orx"));
    fs::create_symlink("loop-b.orx", folder.file("loop-a.orx"));
    fs::create_symlink("loop-a.orx", folder.file("loop-b.orx"));
    place(1, 2, 0.3, 4, 1);

    ASSERT_TRUE(writeTo(folder.file("chain.orx")));
    // Both must still be links: a rename onto the name that was given would have put a regular
    // file in place of the first one.
    EXPECT_TRUE(fs::is_symlink(folder.file("chain.orx")));
    EXPECT_TRUE(fs::is_symlink(folder.file("link.orx")));
    EXPECT_EQ(readText(folder.file("target.orx")), formatScenario(settings, bodyList).value());

    EXPECT_FALSE(writeTo(folder.file("nowhere.orx")));
    EXPECT_FALSE(writeTo(folder.file("loop-a.orx")));
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Could not create file " + folder.file("nowhere.orx"),
                                        "Could not create file " + folder.file("loop-a.orx")}));
    std::vector<std::string> names = folder.entries();
    // Directory entries come in no fixed order. The list also shows that neither failed save left
    // a temporary file behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"chain.orx", "link.orx", "loop-a.orx", "loop-b.orx",
                                               "nowhere.orx", "target.orx"}));
}

// Only files of the save's own name pattern, older than a minute, are taken for leftovers.
TEST_F(ScenarioTest, ASaveRemovesTheTemporaryFilesOfSavesKilledOverAMinuteAgo) {
    TempFolder folder;
    const auto now = fs::file_time_type::clock::now();
    // A leftover has the prefix, eight lower-case hexadecimal digits and .tmp at the very end. The
    // rows that must survive each break one condition: age, upper case, four digits, something
    // after .tmp, or another prefix.
    const struct {
        const char* name;
        bool old;
        bool removed;
    } files[] = {
        {".orbyx-save-0000abcd.tmp", true, true},      {".orbyx-save-0123cdef.tmp", true, true},
        {".orbyx-save-0000abce.tmp", false, false},  // a save that may still be running
        {".orbyx-save-0000ABCD.tmp", true, false},     {".orbyx-save-abcd.tmp", true, false},
        {".orbyx-save-0000abcd.tmp.orx", true, false}, {"notes.tmp", true, false},
    };
    for (const auto& file : files) {
        writeText(folder.file(file.name), "left\n");
        // The time is set after the text is written, because writing would update it again. Two
        // minutes lies clearly beyond the limit of one.
        fs::last_write_time(folder.file(file.name), file.old ? now - std::chrono::minutes(2) : now);
    }
    place(1, 2, 0.3, 4, 1);
    ASSERT_TRUE(writeTo(folder.file("scene.orx")));
    for (const auto& file : files) {
        EXPECT_EQ(fs::exists(folder.file(file.name)), !file.removed) << file.name;
    }
    EXPECT_TRUE(fs::exists(folder.file("scene.orx")));
}

TEST_F(ScenarioTest, SaveReplacesTheFileButKeepsItsModeAndLinks) {
    TempFolder folder;
    const std::string real = folder.file("real.orx");
    const std::string link = folder.file("link.orx");
    writeText(real, "old\n");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, link);
    place(1, 2, 0.3, 4, 1);

    // Saving through the link must change the file behind it. Mode 0640 differs from the 0644 that
    // a new file gets below, so a mode that was not carried over would show.
    ASSERT_TRUE(writeTo(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(real), formatScenario(settings, bodyList).value());
    struct stat status {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A new file gets the usual mode: 0666 less the umask.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeTo(folder.file("new.orx")));
    ::umask(mask);
    ASSERT_EQ(::stat(folder.file("new.orx").c_str(), &status), 0);
    // 0666 with the bits of 022 removed is 0644. The umask is fixed for the save so that the
    // result does not depend on how the tests were started.
    EXPECT_EQ(status.st_mode & 07777, 0644u);

    std::vector<std::string> names = folder.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"link.orx", "new.orx", "real.orx"}));
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ScenarioTest, FilesUseADecimalPointInAnyLocale) {
    const char* const candidates[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
    const char* found = nullptr;
    for (const char* name : candidates) {
        // Asking newlocale for the locale shows whether it is installed without switching the
        // process to it.
        if (locale_t probe = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0))) {
            ::freelocale(probe);
            found = name;
            break;
        }
    }
    if (found == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // The name is copied into a string because a later setlocale call may overwrite the buffer
    // that this one returns.
    const std::string previous = ::setlocale(LC_ALL, nullptr);
    ::setlocale(LC_ALL, found);
    settings.timeStep = 0.25;
    const std::string text = formatScenario(settings, bodyList).value();
    TempFolder folder;
    writeText(folder.file("comma.orx"),
              "2.0.002 0.5 0 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n");
    // Under a locale with a decimal comma, a parser that follows the locale would stop at the
    // point in 0.5. The result is kept, and checked after the old locale is back.
    const bool read = readFrom(folder.file("comma.orx"));
    ::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(splitWords(text)[1], "0.25");
    EXPECT_TRUE(read);
    EXPECT_EQ(settings.timeStep, 0.5);
}

// Stars' light numbers 1..8 are the GL names 16384..16391 in a file and 0 is 0; every other
// int maps one to one, so that no light id a file holds is lost or overflows.
// Memory that runs out while a file is read takes the road of every allocation failure.
TEST(ScenarioAllocationDeathTest, RunningOutOfMemoryWhileReadingIsTheAllocationError) {
    TempFolder folder;
    const std::string path = folder.file("many.orx");
    std::string text = "2.0.002 0.001 500000 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n";
    for (int i = 0; i < 500000; ++i) {
        text += "0 0.1 0 0 0 0 1 0 0\n";
    }
    writeText(path, text);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit below allows";
#endif
    // The reading process may map 16 MB more than it has: the 32 MB of records, which grow
    // by doubling, need more.
    auto readWithLittleMemory = [&] {
        // The first number in this file is the process's total mapped size in pages. Multiplied by
        // the page size it gives bytes: 50000 pages of 4096 bytes are 204800000, and 16 << 20 adds
        // 16777216 to that. Measuring in the reading process counts what the test has already
        // mapped.
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (16 << 20);
        const rlimit lowered{limit, limit};
        ::setrlimit(RLIMIT_AS, &lowered);
        readScenario(path);
    };
    // The lambda runs in a child process, so the lowered limit does not reach the other tests. The
    // child has to exit with code 1 and print the message on standard error; if the read returned
    // normally, the test would fail.
    EXPECT_EXIT(readWithLittleMemory(), ::testing::ExitedWithCode(1), "Allocation error");
}

TEST(ScenarioLightsTest, LightIdsAndNumbersMapOneToOneOverEveryInt) {
    for (int number = 1; number <= 8; ++number) {
        EXPECT_EQ(fileLightId(number), glLight0 + number - 1);
        EXPECT_EQ(lightNumberFromFile(glLight0 + number - 1), number);
    }
    EXPECT_EQ(fileLightId(0), 0);
    EXPECT_EQ(lightNumberFromFile(0), 0);
    // The values lie around 0, the light names and both ends of int, where an offset could collide
    // or overflow. Number and id differ by 16383 for the real lights. Number -16383 would land on
    // 0 by that rule, but 0 already belongs to number 0, which leaves 16383 free for it.
    const int values[] = {0,
                          1,
                          -1,
                          99,
                          glLight0 - 1,
                          glLight0 - 2,
                          -glLight0,
                          -glLight0 + 1,
                          -glLight0 + 2,
                          INT_MAX,
                          INT_MIN,
                          INT_MAX - glLight0,
                          INT_MIN + glLight0};
    // Each value is taken first as a file id and then as a number. Getting it back both ways means
    // that no two ids share a number and no two numbers share an id.
    for (const int value : values) {
        EXPECT_EQ(fileLightId(lightNumberFromFile(value)), value) << value;
        EXPECT_EQ(lightNumberFromFile(fileLightId(value)), value) << value;
    }
    // The number whose id would wrap to 0 takes the id that no other number gives.
    EXPECT_EQ(fileLightId(1 - glLight0), glLight0 - 1);
}

// The body records keep whatever light id the file holds.
TEST(ScenarioLightsTest, BodyRecordsKeepTheFilesLightIds) {
    TempFolder folder;
    const std::string path = folder.file("ids.orx");
    // Includes both ends of int and the ids on either side of the first light name. The result is
    // examined before applyScenario, which would give the stars new light numbers.
    const int ids[] = {INT_MIN, -1, 16383, 16384, INT_MAX};
    std::string text = "2.0.002 0.001 5 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n";
    for (const int id : ids) {
        text += "0 0.1 0 0 0 0 1 " + std::to_string(id) + " 1\n";
    }
    writeText(path, text);
    const ScenarioRead read = readScenario(path);
    // The streamed message is evaluated only when the assertion fails, so the optional is not
    // dereferenced while it is empty.
    ASSERT_FALSE(read.error) << read.error->message;
    ASSERT_EQ(read.bodies.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(fileLightId(read.bodies[i].lightNumber), ids[i]);
    }
}

TEST(ScenarioNumbersTest, WholeWordsOnly) {
    // The whole word has to be an integer as written, so 1.0 and 1e3 are refused although their
    // values are whole. 2147483648 is one past the largest int. The lowest int is written as a
    // subtraction because 2147483648 is no int literal to put a minus before.
    const struct {
        const char* word;
        NumberStatus status;
        int value;
    } ints[] = {
        {"42", NumberStatus::Ok, 42},
        {"+7", NumberStatus::Ok, 7},
        {"-2147483648", NumberStatus::Ok, -2147483647 - 1},
        {"2147483647", NumberStatus::Ok, 2147483647},
        {"2147483648", NumberStatus::OutOfRange, 0},
        {"99999999999999999999999", NumberStatus::OutOfRange, 0},
        {"1.0", NumberStatus::NotANumber, 0},
        {"1e3", NumberStatus::NotANumber, 0},
        {"0x10", NumberStatus::NotANumber, 0},
        {"-", NumberStatus::NotANumber, 0},
        {"", NumberStatus::NotANumber, 0},
        {"12abc", NumberStatus::NotANumber, 0},
    };
    for (const auto& c : ints) {
        int value = 0;
        EXPECT_EQ(parseInt(c.word, value), c.status) << c.word;
        // The value is compared only after success; for a refused word just the status counts.
        if (c.status == NumberStatus::Ok) {
            EXPECT_EQ(value, c.value) << c.word;
        }
    }

    // Both exponent widths give the same double. 0x1p3 is hexadecimal, 1 times 2 to the power 3.
    // Spelled infinities and NaNs are recognised and reported as not finite, like 1e999, which
    // overflows, while a comma makes the word no number at all.
    const struct {
        const char* word;
        NumberStatus status;
        double value;
    } reals[] = {
        {"8.16701e+015", NumberStatus::Ok, 8.16701e15},
        {"8.16701e+15", NumberStatus::Ok, 8.16701e15},
        {"+0.5", NumberStatus::Ok, 0.5},
        {"-3", NumberStatus::Ok, -3.0},
        {"0x1p3", NumberStatus::Ok, 8.0},
        {"1e-400", NumberStatus::Ok, 0.0},  // underflow is a finite number
        {"1e999", NumberStatus::NotFinite, 0},
        {"inf", NumberStatus::NotFinite, 0},
        {"-nan", NumberStatus::NotFinite, 0},
        {"1.5.2", NumberStatus::NotANumber, 0},
        {"1,5", NumberStatus::NotANumber, 0},
        {"", NumberStatus::NotANumber, 0},
    };
    for (const auto& c : reals) {
        double value = 0;
        EXPECT_EQ(parseDouble(c.word, value), c.status) << c.word;
        if (c.status == NumberStatus::Ok) {
            EXPECT_EQ(value, c.value) << c.word;
        }
    }
    double value = 0;  // a word with a NUL byte inside is not a number
    // The length of 3 is needed because a string built from the pointer alone would end at the NUL
    // and hold just 1. The literal is split since \02 written together would be read as one octal
    // escape.
    EXPECT_EQ(parseDouble(std::string("1\0"
                                      "2",
                                      3),
                          value),
              NumberStatus::NotANumber);

    float single = 0;
    EXPECT_EQ(parseFloat("-85", single), NumberStatus::Ok);
    EXPECT_EQ(single, -85.0f);
    // A double holds 1e39 easily, but the largest float is about 3.4e38, so the range has to be
    // checked for the narrower type.
    EXPECT_EQ(parseFloat("1e39", single), NumberStatus::NotFinite);  // beyond float range
}

}  // namespace
}  // namespace orbyx
