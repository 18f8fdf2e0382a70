/*
 * Drives the placement builder with commands and clicks and checks the results in three places:
 * the shared bodyList, the builder's PlacementState and the log of recorded effects. A command
 * picks a mode, size, colour or type; the clicks after it move the mode's sequence on, from the
 * anchor to the bodies with orbital velocities. Commands the builder executes itself are fed back
 * to it by Window, so a finished sequence really returns to Unassisted. Other tests call the
 * velocity, ring, random number and nearest-body functions directly. Since bodyList and settings
 * are shared with the builder, several looping tests clear the bodies or the log between cases.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "builder/builder_commands.h"
#include "builder/builder_effects.h"
#include "builder/orbit_velocities.h"
#include "builder/place_ring.h"
#include "builder/placement_builder.h"
#include "builder/placement_state.h"
#include "model/colour_table.h"
#include "model/nearest_body.h"
#include "scenario/scenario_lights.h"
#include "support/model_fixture.h"
#include "support/recording_effects.h"

namespace orbyx {
namespace {

using namespace orbyx::testing;

// A window's builder together with its recorded effects.
struct Window {
    // Declared before builder because members are constructed in order of declaration and builder
    // is given this object when it is made.
    RecordingEffects effects;
    PlacementBuilder builder{effects};

    Window() {
        // Closes the loop from effect to command: when the builder asks for cmdReflective or
        // cmdUnassisted to be executed, the command runs on the same builder and changes its
        // state. Without this the log would still show the request, but glowing and mode would
        // keep their old values. Ids that are not placement commands are left alone.
        effects.onExecute = [this](int id) {
            if (isPlacementCommand(id)) {
                executePlacementCommand(builder, id);
            }
        };
    }
    // The callback holds this window's address and the builder uses this window's effects, so a
    // copy would act on the original. Declaring the copy constructor also suppresses the implicit
    // move.
    Window(const Window&) = delete;

    PlacementState& state() { return builder.state; }
    void command(int id) { executePlacementCommand(builder, id); }
    void clickAt(double x, double y) { click(builder, x, y); }
};

constexpr double unitMass = massScale;                // mass of a body of mass class 1
constexpr double distance = 632390.0;                 // half the view's height
// The speed of a circular orbit is sqrt(mass / distance), with no separate gravitational constant.
// For mass class 100 that is sqrt(8.16701e17 / 632390), about 1136420.
constexpr double circularSpeed = 1136420.4669607775;  // about mass class 100 at distance

// Expected both after choosing the mode and after a sequence has ended, since the return to
// Unassisted goes through the same command.
const char* const unassistedPrompt = "Unassisted - left click to place body at cursor position";

class BuilderTest : public testing::ModelTest {
protected:
    Window window;

    std::vector<Effect>& log() { return window.effects.log; }
    PlacementState& state() { return window.state(); }

    // The bodies in creation order, oldest first.
    static std::vector<Body*> bodiesOldestFirst() {
        std::vector<Body*> bodies;
        Body* body = bodyList.head;
        for (int i = 0; i < bodyList.bodyCount; ++i) {
            // The list is circular with the newest body at head, so head's prev is the oldest.
            // Stepping before storing starts there and ends on head itself. An empty list has
            // count 0 and is never followed.
            body = body->prev;
            bodies.push_back(body);
        }
        return bodies;
    }
};

// Checks the state as well as the effects, since the state changes only if the executed command
// was fed back. The effects are searched for in the whole log, so a caller that has already
// finished one sequence must clear the log before the next, or the old entries would satisfy the
// check.
void expectReturnedToUnassisted(Window& w) {
    EXPECT_EQ(w.state().mode, cmdUnassisted);
    EXPECT_EQ(w.state().step, 0);
    EXPECT_TRUE(w.effects.contains(executed(cmdUnassisted)));
    EXPECT_TRUE(w.effects.contains(checked(cmdUnassisted)));
    EXPECT_TRUE(w.effects.contains(status(unassistedPrompt)));
}

TEST_F(BuilderTest, NewWindowStartsUnassistedMediumRedGlowing) {
    // Set before the new window is made because the starting radius is worked out at construction:
    // medium is 0.6 of the maximum, so 0.6 * 2.0 = 1.2. The fixture's own window already exists
    // and is not used here.
    settings.maxRadius = 2.0;
    Window fresh;
    const PlacementState& s = fresh.state();
    EXPECT_EQ(s.mode, cmdUnassisted);
    EXPECT_EQ(s.step, 0);
    EXPECT_FALSE(s.anchor);
    EXPECT_FALSE(s.lastPlaced);
    EXPECT_DOUBLE_EQ(s.newRadius, 1.2);
    EXPECT_EQ(s.newMass, 100.0);
    EXPECT_EQ(s.newColourIndex, colourRed);
    EXPECT_EQ(s.newColour, colourTable[colourRed].colour);
    EXPECT_EQ(s.newEmission, colourTable[colourRed].emission);
    EXPECT_EQ(s.glowing, 1);
    EXPECT_EQ(s.ringRandom.state, 1u);
}

TEST_F(BuilderTest, ModeCommandsResetTheSequenceAndShowTheirPromptWordForWord) {
    const struct {
        int id;
        const char* prompt;
    } modes[] = {
        {cmdUnassisted, unassistedPrompt},
        {cmdCircle, "Circle mode - left click on body at center of circle"},
        {cmdCircles, "Circles mode - left click on body at center of circle"},
        {cmdBinary, "Binary mode - left click to place first member of binary system."},
        {cmdRing, "Ring mode - left click on body at center of ring."},
        {cmdEllipse, "Ellipse mode - left click on center body at one focus."},
    };
    for (const auto& m : modes) {
        // Put in the middle of a sequence by hand, so that the 0 expected below can only come from
        // the command's reset.
        state().step = 2;
        log().clear();
        window.command(m.id);
        EXPECT_EQ(state().mode, m.id);
        EXPECT_EQ(state().step, 0);
        // Compares the whole log, so a mode command may cause no effect besides its prompt.
        EXPECT_EQ(log(), std::vector<Effect>{status(m.prompt)}) << m.id;
    }
}

TEST_F(BuilderTest, LaterPromptsOfEachSequenceWordForWord) {
    addBody(0, 0, 100);
    const struct {
        int mode;
        std::vector<std::string>
            prompts;  // after the first and, for Ring and Ellipse, the second click
    } sequences[] = {
        {cmdCircle, {"Circle mode - left click to place body in circular orbit"}},
        {cmdCircles, {"Circles mode - left click to place body in circular orbit"}},
        {cmdBinary, {"Binary mode - left click to place second member of binary pair"}},
        {cmdRing,
         {"Ring Mode - left click to define inner radius of ring",
          "Ring Mode - left click to define outer radius of ring"}},
        {cmdEllipse,
         {"Ellipse Mode - left click to place body at closest approach",
          "Ellipse Mode - left click to define the furthest distance"}},
    };
    for (const auto& sequence : sequences) {
        window.command(sequence.mode);
        // Cleared after the mode command, so the mode's first prompt, checked in the test above,
        // is not counted again.
        log().clear();
        for (std::size_t i = 0; i < sequence.prompts.size(); ++i) {
            // The points lie at distance, 2 * distance and so on, apart from one another, so no
            // placement falls on the anchor. The last click of a sequence is not made, which keeps
            // the Unassisted prompt out of the list. The next mode command then drops the
            // half-finished sequence, while a body placed by it stays in the list and may become
            // the next anchor.
            window.clickAt(distance * (i + 1), 0.0);
        }
        std::vector<Effect> expected;
        for (const auto& prompt : sequence.prompts) {
            expected.push_back(status(prompt));
        }
        EXPECT_EQ(window.effects.statuses(), expected) << sequence.mode;
    }
}

TEST_F(BuilderTest, SizeCommandsTakeTheRadiusFromTheMaxRadiusOfThatMoment) {
    const struct {
        int id;
        double radius;
        double mass;
    } sizes[] = {
        {cmdLargest, 2.0, 10000.0}, {cmdLarge, 1.6, 1000.0}, {cmdMedium, 1.2, 100.0},
        {cmdSmall, 0.8, 10.0},      {cmdSmallest, 0.4, 1.0},
    };
    for (const auto& size : sizes) {
        settings.maxRadius = 2.0;
        window.command(size.id);
        // Changed after the command to show that the radius was computed once and stored: large
        // stays at 0.8 * 2.0 = 1.6 and does not become 5.6.
        settings.maxRadius = 7.0;
        EXPECT_DOUBLE_EQ(state().newRadius, size.radius) << size.id;
        EXPECT_EQ(state().newMass, size.mass) << size.id;
    }
    // Size commands alter the state and nothing else; they give no prompt and leave the mode's
    // sequence alone.
    EXPECT_TRUE(log().empty());
}

TEST_F(BuilderTest, ColourCommandsSetTheIndexAndBothColourReferences) {
    const struct {
        int id;
        int index;
    } colours[] = {
        {cmdWhite, 0}, {cmdCyan, 1},    {cmdRed, 2},    {cmdGreen, 3},
        {cmdBlue, 4},  {cmdMagenta, 5}, {cmdYellow, 6},
    };
    for (const auto& colour : colours) {
        window.command(colour.id);
        EXPECT_EQ(state().newColourIndex, colour.index) << colour.id;
        EXPECT_EQ(state().newColour, colourTable[colour.index].colour) << colour.id;
        EXPECT_EQ(state().newEmission, colourTable[colour.index].emission) << colour.id;
    }
}

TEST_F(BuilderTest, ReflectiveKeepsTheColoursAndGlowingRestoresTheEmissionOfTheIndex) {
    window.command(cmdBlue);
    window.command(cmdReflective);
    EXPECT_EQ(state().glowing, 0);
    EXPECT_EQ(state().newEmission, colourTable[4].emission);

    // Makes the emission disagree with the colour index, so the check after cmdGlowing shows that
    // it is looked up again from the index rather than left as it was.
    state().newEmission = colourTable[0].emission;
    window.command(cmdGlowing);
    EXPECT_EQ(state().glowing, 1);
    EXPECT_EQ(state().newEmission, colourTable[4].emission);
    EXPECT_EQ(state().newColour, colourTable[4].colour);
}

TEST(BuilderCommandsTest, PlacementCommandsAreTheToolbarIdsButRunAndStop) {
    // Written as numbers rather than by their constants, so a constant whose value changes, or an
    // id that drops out of the range test, shows up here.
    const int builderIds[] = {40012, 40013, 40014, 40015, 40018, 40020, 40021, 40022, 40023, 40024,
                              40025, 40026, 40027, 40028, 40029, 40030, 40031, 40047, 40048, 40054};
    for (const int id : builderIds) {
        EXPECT_TRUE(isPlacementCommand(id)) << id;
    }
    // Includes numbers directly beside and between the accepted ones, such as 40011, 40019 and
    // 40032, so a test for one continuous range would fail.
    const int otherIds[] = {cmdStop, cmdRun, 40011, 40016, 40017, 40019,
                            40032,   40046,  40049, 40053, 40055, 1402};
    for (const int id : otherIds) {
        EXPECT_FALSE(isPlacementCommand(id)) << id;
    }
}

TEST(RingRandomTest, EveryGeneratorStartsWithTheSameSequence) {
    // Each generator has its own state, so drawing from first must not move second on. Ring
    // positions depend on this sequence, and the exact coordinates expected in the ring tests
    // change if it does.
    RingRandom first;
    RingRandom second;
    const int expected[] = {41, 18467, 6334, 26500};
    for (const int value : expected) {
        EXPECT_EQ(nextRingRandom(first), value);
    }
    for (const int value : expected) {
        EXPECT_EQ(nextRingRandom(second), value);
    }
    for (int i = 0; i < 100000; ++i) {
        const int value = nextRingRandom(first);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, ringRandomMax);
    }
}

TEST_F(BuilderTest, FirstClickPlacesAGlowingRedStarAtRestThenTheTypeIsReflective) {
    window.clickAt(0.0, 0.0);
    ASSERT_EQ(bodyList.bodyCount, 1);
    const Body* star = bodyList.head;
    EXPECT_EQ(star->x, 0.0);
    EXPECT_EQ(star->y, 0.0);
    EXPECT_EQ(star->vx, 0.0);
    EXPECT_EQ(star->vy, 0.0);
    // Medium is 0.6 of the maximum radius, so 0.3 means a maximum of 0.5 in this fixture.
    EXPECT_DOUBLE_EQ(star->radius, 0.3);
    EXPECT_EQ(star->mass, 8.16701e17);
    EXPECT_EQ(star->colourIndex, colourRed);
    EXPECT_EQ(star->colour, colourTable[colourRed].colour);
    EXPECT_EQ(star->isStar, 1);
    EXPECT_EQ(star->emission, colourTable[colourRed].emission);
    EXPECT_EQ(fileLightId(star->lightNumber), glLight0);
    EXPECT_EQ(bodyList.starCount, 1);
    EXPECT_EQ(state().lastPlaced, star->handle);
    EXPECT_EQ(state().step, 0);
    EXPECT_EQ(state().glowing, 0);
    // The order counts here: the repaint comes first, then glowing is switched off, then the modes
    // that need an existing body as centre become available. Binary is not among them because its
    // first click places a body of its own.
    EXPECT_EQ(log(),
              (std::vector<Effect>{repainted(), executed(cmdReflective), checked(cmdReflective),
                                   enabled(cmdCircle), enabled(cmdCircles), enabled(cmdRing),
                                   enabled(cmdEllipse)}));

    log().clear();
    window.clickAt(1000.0, 0.0);
    ASSERT_EQ(bodyList.bodyCount, 2);
    EXPECT_EQ(bodyList.head.get()->isStar, 0);
    EXPECT_EQ(bodyList.starCount, 1);
    // The builder is already reflective, so the second click has nothing to switch off.
    EXPECT_FALSE(window.effects.contains(executed(cmdReflective)));
}

TEST_F(BuilderTest, AfterClickWithoutBodiesOnlyRepaintsAndTurnsGlowingOff) {
    afterClick(window.builder);
    // No mode is enabled because there is still no body to serve as a centre. Glowing was on at
    // the start, so the first call turns it off and the second is left with the repaint alone.
    EXPECT_EQ(log(),
              (std::vector<Effect>{repainted(), executed(cmdReflective), checked(cmdReflective)}));
    log().clear();
    afterClick(window.builder);
    EXPECT_EQ(log(), std::vector<Effect>{repainted()});
}

TEST_F(BuilderTest, CircleReturnsToUnassistedAfterOneBody) {
    Body* centre = addBody(0, 0, 100);
    window.command(cmdCircle);
    window.clickAt(50000.0, 30000.0);  // nearest body: the centre
    EXPECT_EQ(state().anchor, centre->handle);
    EXPECT_EQ(state().step, 1);
    EXPECT_EQ(bodyList.bodyCount, 1);

    window.clickAt(distance, 0.0);
    ASSERT_EQ(bodyList.bodyCount, 2);
    const Body* orbiting = bodyList.head;
    EXPECT_EQ(orbiting->vx, 0.0);
    EXPECT_DOUBLE_EQ(orbiting->vy, circularSpeed);
    expectReturnedToUnassisted(window);

    // The sequence is over, so this click neither uses the old centre nor gives the body a
    // velocity.
    window.clickAt(0.0, distance);
    EXPECT_EQ(bodyList.head.get()->vx, 0.0);  // an Unassisted body at rest
}

TEST_F(BuilderTest, CirclesKeepsAddingBodiesAboutTheSameCentre) {
    Body* centre = addBody(0, 0, 100);
    window.command(cmdCircles);
    window.clickAt(1.0, 1.0);
    // The velocity is at right angles to the line from the centre, counter-clockwise: a body on
    // the positive x axis moves up, one on the positive y axis moves left. Speed falls with the
    // square root of the distance, so at 4 * distance it is circularSpeed / 2.
    const struct {
        double x, y, vx, vy;
    } clicks[] = {
        {distance, 0.0, 0.0, circularSpeed},
        {0.0, distance, -circularSpeed, 0.0},
        {-4.0 * distance, 0.0, 0.0, -circularSpeed / 2.0},
    };
    for (const auto& c : clicks) {
        window.clickAt(c.x, c.y);
        const Body* orbiting = bodyList.head;
        // An absolute tolerance, since the component that should be 0 may carry a rounding
        // remainder and a relative comparison with 0 would then fail.
        EXPECT_NEAR(orbiting->vx, c.vx, 1e-6);
        EXPECT_NEAR(orbiting->vy, c.vy, 1e-6);
        EXPECT_EQ(state().mode, cmdCircles);
        EXPECT_EQ(state().step, 1);
        EXPECT_EQ(state().anchor, centre->handle);
    }
    EXPECT_EQ(bodyList.bodyCount, 4);
    EXPECT_FALSE(window.effects.contains(executed(cmdUnassisted)));
}

TEST_F(BuilderTest, CircularVelocityUsesTheCentreMassAndAddsItsVelocity) {
    Body* centre = addBody(100.0, 200.0, 100);
    centre->vx = 3.0;
    centre->vy = -4.0;
    // Given another mass class than the centre to show that the orbiting body's own mass plays no
    // part: the speed is still the one for class 100.
    Body* p = addBody(100.0 + distance, 200.0, 5);
    circularVelocity(*p, *centre);
    EXPECT_DOUBLE_EQ(p->vx, 3.0);
    EXPECT_DOUBLE_EQ(p->vy, -4.0 + circularSpeed);
}

// The speed at the closest point r with furthest distance R is sqrt(mass * 2R / (r * (r + R))).
// With r = distance and R = 3 * distance that is circularSpeed * sqrt(6 / 4), about 1391825; with
// R = r the root is 1 and the orbit is a circle. The far click's direction is ignored, so points
// on the same side as the body or at right angles to it work too.
TEST_F(BuilderTest, EllipseUsesOnlyTheDistanceOfTheFarPoint) {
    const struct {
        double farX, farY;
        double speed;
    } cases[] = {
        {0.0, -1897170.0, 1391825.1386546472},
        {1897170.0, 0.0, 1391825.1386546472},
        {-distance, 0.0, circularSpeed},  // far point as near as the near point
    };
    for (const auto& c : cases) {
        clearBodies(bodyList);
        Body* centre = addBody(0, 0, 100);
        window.command(cmdEllipse);
        window.clickAt(0.0, 0.0);
        EXPECT_EQ(state().anchor, centre->handle);
        window.clickAt(distance, 0.0);
        ASSERT_EQ(bodyList.bodyCount, 2);
        Body* near = bodyList.head;
        EXPECT_EQ(near->vy, 0.0);  // at rest until the far point is given
        EXPECT_EQ(state().step, 2);
        log().clear();
        window.clickAt(c.farX, c.farY);
        EXPECT_EQ(bodyList.bodyCount, 2);
        EXPECT_EQ(near->vx, 0.0);
        EXPECT_DOUBLE_EQ(near->vy, c.speed);
        expectReturnedToUnassisted(window);
    }
}

TEST_F(BuilderTest, BinaryMembersGetOppositeCircularSpeeds) {
    window.command(cmdBinary);
    window.clickAt(0.0, 0.0);
    Body* first = bodyList.head;
    EXPECT_EQ(state().anchor, first->handle);
    EXPECT_EQ(state().step, 1);
    window.clickAt(distance, 0.0);
    ASSERT_EQ(bodyList.bodyCount, 2);
    const Body* second = bodyList.head;
    EXPECT_EQ(second->vx, 0.0);
    // Two members of class 100 have a relative speed of sqrt(2 * mass / distance), circularSpeed *
    // sqrt(2). Each takes half of it, about 803570, in opposite directions.
    EXPECT_DOUBLE_EQ(second->vy, 803570.6184671487);
    EXPECT_EQ(first->vx, 0.0);
    EXPECT_DOUBLE_EQ(first->vy, -803570.6184671487);
    expectReturnedToUnassisted(window);
}

TEST_F(BuilderTest, BinaryVelocitiesGiveEqualAndOppositeMomentaForUnequalMasses) {
    Body* q = addBody(10.0, 20.0, 1);
    q->vx = 99.0;  // replaced, not added to
    // The offset of 300000 and 400000 makes the separation exactly 500000, the figure used in the
    // relative speed below.
    Body* p = addBody(10.0 + 300000.0, 20.0 + 400000.0, 3);
    binaryVelocities(*p, *q);
    // The tolerance is scaled by the mass because the two momenta are huge; what is allowed is an
    // error of 1e-6 in p's velocity.
    EXPECT_NEAR(p->mass * p->vx + q->mass * q->vx, 0.0, 1e-6 * p->mass);
    EXPECT_NEAR(p->mass * p->vy + q->mass * q->vy, 0.0, 1e-6 * p->mass);
    const double relativeSpeed = std::hypot(p->vx - q->vx, p->vy - q->vy);
    EXPECT_DOUBLE_EQ(relativeSpeed, std::sqrt((p->mass + q->mass) / 500000.0));
    // Perpendicular to the line joining them, counter-clockwise for p.
    EXPECT_NEAR(p->vx * 300000.0 + p->vy * 400000.0, 0.0, 1e-3);
    EXPECT_LT(p->vx, 0.0);
}

TEST_F(BuilderTest, BinaryFirstMemberIsTheNewBodyEvenOnAnOlderOneAtTheSamePoint) {
    Body* older = addBody(5000.0, 5000.0, 100);
    window.command(cmdBinary);
    window.clickAt(5000.0, 5000.0);
    Body* first = bodyList.head;
    ASSERT_NE(first, older);
    EXPECT_EQ(state().anchor, first->handle);
    window.clickAt(5000.0 + distance, 5000.0);
    // The older body is under the same point and must not be taken for the first member, so it
    // stays at rest while the new body gets the orbital speed.
    EXPECT_EQ(older->vx, 0.0);
    EXPECT_EQ(older->vy, 0.0);
    EXPECT_DOUBLE_EQ(first->vy, -803570.6184671487);
}

TEST_F(BuilderTest, GlowingLastsOneClickAlsoWhenTheClickOnlyPicksTheCentre) {
    addBody(0, 0, 100);
    window.command(cmdCircle);
    log().clear();
    window.clickAt(0.0, 0.0);
    EXPECT_EQ(bodyList.bodyCount, 1);
    EXPECT_EQ(state().glowing, 0);
    EXPECT_TRUE(window.effects.contains(executed(cmdReflective)));
    EXPECT_TRUE(window.effects.contains(checked(cmdReflective)));

    window.clickAt(distance, 0.0);
    // The click that chose the centre already used up glowing, so the first body placed after it
    // is not a star.
    EXPECT_EQ(bodyList.head.get()->isStar, 0);
    EXPECT_EQ(bodyList.starCount, 0);
}

TEST_F(BuilderTest, TypeButtonsAreDisabledFromTheEighthStarOn) {
    for (int star = 1; star <= 8; ++star) {
        // Needed on every round because the previous click switched the type back to reflective;
        // without it only the first body would be a star.
        window.command(cmdGlowing);
        log().clear();
        window.clickAt(1000.0 * star, 0.0);
        EXPECT_EQ(fileLightId(bodyList.head.get()->lightNumber), glLight0 + star - 1);
        const bool limitReached = star == 8;
        EXPECT_EQ(window.effects.contains(disabled(cmdReflective)), limitReached) << star;
        EXPECT_EQ(window.effects.contains(disabled(cmdGlowing)), limitReached) << star;
    }
    EXPECT_EQ(bodyList.starCount, 8);
    EXPECT_EQ(state().glowing, 0);

    // Later clicks, of any kind, keep them disabled.
    log().clear();
    window.clickAt(-1000.0, 0.0);
    EXPECT_EQ(bodyList.head.get()->isStar, 0);
    EXPECT_TRUE(window.effects.contains(disabled(cmdReflective)));
    EXPECT_TRUE(window.effects.contains(disabled(cmdGlowing)));
}

TEST_F(BuilderTest, ModeCommandAbandonsTheSequenceAndKeepsItsBodies) {
    addBody(0, 0, 100);
    window.command(cmdEllipse);
    window.clickAt(0.0, 0.0);
    window.clickAt(distance, 0.0);
    Body* near = bodyList.head;
    window.command(cmdEllipse);
    EXPECT_EQ(state().step, 0);
    // Starts a second ellipse about the same centre. The earlier body would have got its velocity
    // from the far click of its own sequence, which never came, so it must stay at rest even
    // though the new sequence is in progress.
    window.clickAt(0.0, 0.0);
    window.clickAt(-distance, 0.0);
    EXPECT_EQ(bodyList.bodyCount, 3);
    EXPECT_EQ(near->vx, 0.0);
    EXPECT_EQ(near->vy, 0.0);
}

// With an empty list there is no centre body: the first click is ignored.
TEST_F(BuilderTest, FirstClickOfACentreBodyModeWithNoBodiesIsIgnored) {
    for (const int mode : {cmdCircle, cmdCircles, cmdRing, cmdEllipse}) {
        window.command(mode);
        log().clear();
        window.clickAt(0.0, 0.0);
        EXPECT_EQ(state().step, 0) << mode;
        EXPECT_FALSE(state().anchor) << mode;
        EXPECT_EQ(bodyList.bodyCount, 0) << mode;
        EXPECT_TRUE(window.effects.statuses().empty()) << mode;
        // Only the first entry is compared: the first round also switches glowing off, which adds
        // entries after the repaint that later rounds do not have.
        EXPECT_EQ(log().front(), repainted()) << mode;
    }
}

// A body may not be placed on the anchor itself: the click is refused and the sequence
// keeps waiting for a usable point.
TEST_F(BuilderTest, PlacementClickOnTheAnchorIsRefused) {
    for (const int mode : {cmdCircle, cmdCircles, cmdBinary, cmdEllipse}) {
        clearBodies(bodyList);
        // Binary places its first member with the first click, so a body added beforehand would
        // make the anchor one of two bodies at the same point. Either way one body exists when the
        // refused click comes.
        if (mode != cmdBinary) {
            addBody(12345.0, -678.0, 100);
        }
        window.command(mode);
        window.clickAt(12345.0, -678.0);
        const int countAfterFirstClick = bodyList.bodyCount;
        window.clickAt(12345.0, -678.0);
        EXPECT_EQ(bodyList.bodyCount, countAfterFirstClick) << mode;
        EXPECT_EQ(state().step, 1) << mode;
        EXPECT_EQ(state().mode, mode);

        window.clickAt(12345.0 + distance, -678.0);
        EXPECT_EQ(bodyList.bodyCount, countAfterFirstClick + 1) << mode;
        // At distance 0 the orbital speed would be a division by zero, so a finite velocity shows
        // that the accepted click was measured from the anchor to a different point.
        EXPECT_TRUE(std::isfinite(bodyList.head.get()->vx)) << mode;
        EXPECT_TRUE(std::isfinite(bodyList.head.get()->vy)) << mode;
    }
}

TEST_F(BuilderTest, EllipseFarPointOnTheCentreGivesAFiniteVelocity) {
    addBody(0, 0, 100);
    window.command(cmdEllipse);
    window.clickAt(0.0, 0.0);
    window.clickAt(distance, 0.0);
    // With a furthest distance of 0 the ellipse speed becomes the root of 0, so the body stays at
    // rest and the sequence still ends normally.
    window.clickAt(0.0, 0.0);
    EXPECT_EQ(bodyList.head.get()->vx, 0.0);
    EXPECT_EQ(bodyList.head.get()->vy, 0.0);
    expectReturnedToUnassisted(window);
}

// Clicks centre, first radius point, second radius point in Ring mode.
void clickRing(Window& w, double firstX, double firstY, double secondX, double secondY) {
    w.command(cmdRing);
    w.clickAt(0.0, 0.0);
    w.clickAt(firstX, firstY);
    w.clickAt(secondX, secondY);
}

TEST_F(BuilderTest, RingPlacesRingCountBodiesOnCircularOrbitsInTheAnnulus) {
    Body* centre = addBody(0, 0, 100);
    window.command(cmdSmall);
    window.command(cmdGreen);
    window.command(cmdRing);
    window.clickAt(0.0, 0.0);
    EXPECT_EQ(state().anchor, centre->handle);
    window.clickAt(distance / 2.0, 0.0);
    EXPECT_EQ(state().firstRadius, distance / 2.0);
    EXPECT_EQ(state().step, 2);
    window.command(cmdGlowing);  // ring bodies never glow
    window.clickAt(0.0, distance);
    EXPECT_EQ(state().secondRadius, distance);

    const std::vector<Body*> bodies = bodiesOldestFirst();
    // The centre, which is the oldest and so at index 0, plus ten ring bodies.
    ASSERT_EQ(bodies.size(), 11u);
    // Fits the third and fourth random numbers, 6334 and 26500, as distance * (1 - 2 * n / 32767):
    // about 387902.66 and -390488.81. The first pair, 41 and 18467, gives a point about 1.006 *
    // distance from the centre, outside the outer radius, so it is not used.
    EXPECT_NEAR(bodies[1]->x, 387902.66, 0.01);
    EXPECT_NEAR(bodies[1]->y, -390488.81, 0.01);
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        const Body* b = bodies[i];
        const double d = std::hypot(b->x, b->y);
        EXPECT_GE(d, distance / 2.0);
        EXPECT_LE(d, distance);
        EXPECT_NEAR(std::hypot(b->vx, b->vy), std::sqrt(centre->mass / d), 1e-6);
        // Position and velocity are at right angles when their dot product is 0. The tolerance
        // grows with d because the product does.
        EXPECT_NEAR(b->x * b->vx + b->y * b->vy, 0.0, 1e-3 * d);
        EXPECT_EQ(b->isStar, 0);
        EXPECT_EQ(b->mass, 10.0 * unitMass);
        EXPECT_DOUBLE_EQ(b->radius, 0.2);
        EXPECT_EQ(b->colour, colourTable[3].colour);
    }
    EXPECT_EQ(bodyList.starCount, 0);
    // A ring leaves no single last placed body, unlike an Unassisted click.
    EXPECT_FALSE(state().lastPlaced);
    expectReturnedToUnassisted(window);
}

TEST_F(BuilderTest, EachNewWindowRepeatsTheRingWhicheverRadiusComesFirst) {
    addBody(0, 0, 100);
    clickRing(window, distance / 2.0, 0.0, 0.0, distance);
    const std::vector<Body*> firstRing = bodiesOldestFirst();

    clearBodies(bodyList);
    addBody(0, 0, 100);
    // A new window brings a fresh generator, which is what makes the ring repeat; a second ring in
    // the same window would go on from where the sequence stood.
    Window next;
    clickRing(next, 0.0, -distance, -distance / 2.0, 0.0);
    const std::vector<Body*> secondRing = bodiesOldestFirst();

    // Only the size of firstRing is used, because its pointers belong to bodies that were cleared
    // from the list above. The positions are compared with known numbers instead.
    ASSERT_EQ(firstRing.size(), secondRing.size());
    EXPECT_NEAR(secondRing[1]->x, 387902.66457106237, 1e-6);
    EXPECT_NEAR(secondRing[1]->y, -390488.8109988708, 1e-6);
}

TEST_F(BuilderTest, RingCountZeroOrLessPlacesNothingAndStillReturnsToUnassisted) {
    for (const int count : {0, -3}) {
        clearBodies(bodyList);
        addBody(0, 0, 100);
        settings.ringCount = count;
        log().clear();
        clickRing(window, distance / 2.0, 0.0, distance, 0.0);
        EXPECT_EQ(bodyList.bodyCount, 1) << count;
        expectReturnedToUnassisted(window);
    }
}

// Equal radii leave almost nothing to rejection sampling; such rings are drawn directly on
// the annulus and still end.
TEST_F(BuilderTest, RingWithEqualOrNearlyEqualRadiiEndsWithBodiesOnTheAnnulus) {
    const struct {
        // The second ring is about 0.0006 wide at a radius of 632390, so random points from the
        // surrounding square would almost never fall inside it.
        double rMin, rMax;
    } rings[] = {{distance, distance}, {distance * (1.0 - 1e-9), distance}};
    settings.ringCount = 25;
    for (const auto& ring : rings) {
        clearBodies(bodyList);
        Body* centre = addBody(-1000.0, 2000.0, 100);
        placeRing(state(), *centre, ring.rMin, ring.rMax);
        const std::vector<Body*> bodies = bodiesOldestFirst();
        ASSERT_EQ(bodies.size(), 26u);
        for (std::size_t i = 1; i < bodies.size(); ++i) {
            const double d = std::hypot(bodies[i]->x - centre->x, bodies[i]->y - centre->y);
            // The slack of 1e-12 allows for rounding when a position is stored relative to a
            // centre away from the origin and the distance is then recovered from it.
            EXPECT_GE(d, ring.rMin * (1.0 - 1e-12));
            EXPECT_LE(d, ring.rMax * (1.0 + 1e-12));
            EXPECT_TRUE(std::isfinite(bodies[i]->vx));
            EXPECT_TRUE(std::isfinite(bodies[i]->vy));
        }
        // Not all on one point.
        EXPECT_NE(bodies[1]->x, bodies[2]->x);
    }
}

TEST_F(BuilderTest, RingClicksAtTheSamePointGiveACircleOfThatRadius) {
    Body* centre = addBody(0, 0, 100);
    clickRing(window, 300000.0, 400000.0, 300000.0, 400000.0);
    ASSERT_EQ(bodyList.bodyCount, 11);
    for (Body* b : bodiesOldestFirst()) {
        if (b != centre) {
            // 300000 and 400000 give a radius of 500000 for both clicks, so the annulus has no
            // width and the bodies lie on one circle.
            EXPECT_NEAR(std::hypot(b->x, b->y), 500000.0, 1e-6);
        }
    }
    expectReturnedToUnassisted(window);
}

// With both radii 0 every point is the centre itself, which has no orbit: no body is made.
TEST_F(BuilderTest, RingWithBothRadiiZeroPlacesNoBody) {
    addBody(7.0, 8.0, 100);
    window.command(cmdRing);
    window.clickAt(7.0, 8.0);
    window.clickAt(7.0, 8.0);
    window.clickAt(7.0, 8.0);
    EXPECT_EQ(bodyList.bodyCount, 1);
    expectReturnedToUnassisted(window);
}

TEST_F(BuilderTest, NearestBodyPicksTheNewestOnTiesAndSomeBodyHoweverFar) {
    EXPECT_EQ(nearestBody(0.0, 0.0), nullptr);
    Body* far = addBody(1e6, 0.0, 1);
    EXPECT_EQ(nearestBody(-5e6, 3e6), far);
    Body* older = addBody(10.0, 10.0, 1);
    Body* newer = addBody(10.0, 10.0, 1);
    EXPECT_EQ(nearestBody(11.0, 11.0), newer);
    EXPECT_NE(nearestBody(11.0, 11.0), older);
    // The point is 1e5 from far and nearly 9e5 from the pair, so neither age nor list order
    // outweighs a shorter distance.
    EXPECT_EQ(nearestBody(9e5, 1.0), far);
}

TEST_F(BuilderTest, NearestIndexReadsCurrentPositionsAndPrefersTheLowestIndex) {
    for (int i = 0; i < 4; ++i) {
        addBody(0, 0, 1);  // list positions play no part
    }
    auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    const double positions[4][2] = {{500.0, 0.0}, {-100.0, 0.0}, {100.0, 0.0}, {-100.0, 0.0}};
    for (int i = 0; i < 4; ++i) {
        // Written to the arrays and not to the bodies, which all stay at the origin; an answer
        // based on the list could not tell them apart.
        storeRelaxed(arrays->bodyX[i], positions[i][0]);
        storeRelaxed(arrays->bodyY[i], positions[i][1]);
    }
    EXPECT_EQ(nearestIndex(*arrays, 0.0, 0.0), 1);  // 1, 2 and 3 tie
    EXPECT_EQ(nearestIndex(*arrays, -120.0, 5.0), 1);
    EXPECT_EQ(nearestIndex(*arrays, 450.0, 0.0), 0);
    EXPECT_EQ(nearestIndex(*arrays, 90.0, 0.0), 2);

    bodyList.bodyCount = 0;  // the run's end sequence empties the count first
    // With the arrays unchanged the same point gave 2 above, so the count in bodyList is consulted
    // too. An empty run yields 0, which a caller cannot tell from a real index 0.
    EXPECT_EQ(nearestIndex(*arrays, 90.0, 0.0), 0);
    bodyList.bodyCount = 4;  // so that the fixture releases the bodies
    // Here the count is 4 but the arrays are empty, and the answer is again 0.
    EXPECT_EQ(nearestIndex(BodyArrays{}, 90.0, 0.0), 0);
}

}  // namespace
}  // namespace orbyx
