/*
 * Checks how body positions become display coordinates in the fixed, centre-of-mass, rotating,
 * moving and orbit reference frames. The fixture builds a run from a list of bodies, moves them by
 * writing into the arrays, and calls convertFrame, which fills the body points, the centre-of-mass
 * marker and the star lights of one DisplayFrame. The conversion reads the shared settings and
 * body list, so a test sets these before it converts. An output that a conversion skips keeps its
 * old value, which several tests use to prove that nothing was written.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "frames/reference_frames.h"
#include "frames/render_thread.h"
#include "model/colour_table.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

// Expected values are written as model distances times this factor, so the distances can be
// compared with the body positions by eye.
constexpr double k = displayScale;

struct BodySpec {
    double x, y, mass;
    bool star = false;
};

// Builds a run of the given bodies (listed in array order, index 0 first) with its
// positions published, as the SimulationThread leaves it before the first frame is taken.
class FrameTest : public testing::ModelTest {
protected:
    void build(const std::vector<BodySpec>& bodies) {
        // Bodies are added last first because a later addition comes earlier in the arrays; this
        // way index i in a test is the i-th entry of its list.
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
            addBody(it->x, it->y, it->mass, colourRed, it->star);
        }
        arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        displayed = std::make_unique<DisplayFrame>(*arrays);
        moveTo(bodies);
    }
    // Writes positions only: the masses and star marks keep the values given to build, whatever
    // this list says. The list must not be longer than the one built, as the indices are not
    // checked here.
    void moveTo(const std::vector<BodySpec>& bodies) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            arrays->bodyX[i] = bodies[i].x;
            arrays->bodyY[i] = bodies[i].y;
        }
    }
    PlanePoint display(int i) const { return {displayed->displayX[i], displayed->displayY[i]}; }
    PlanePoint marker() const { return {displayed->cmDisplayX, displayed->cmDisplayY}; }
    // j counts stars, not bodies; starIndices tells which body a light belongs to.
    PlanePoint light(int j) const {
        return {displayed->starLightPositions[j][0], displayed->starLightPositions[j][1]};
    }
    void convert(RenderVariant variant) { convertFrame(*arrays, *displayed, variant); }

    std::shared_ptr<BodyArrays> arrays;
    std::unique_ptr<DisplayFrame> displayed;
};

::testing::AssertionResult near(PlanePoint actual, PlanePoint expected, double tolerance) {
    // The tolerance applies to each axis and includes its limit, so 0.0 asks for exact equality. A
    // NaN coordinate fails, because comparisons with NaN are false.
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance << " of ("
           << expected.x << ", " << expected.y << ")";
}

// A heavy body and a light one at distance 3e6 from it, at several orbital phases.
std::vector<BodySpec> pairAtPhase(double phase) {
    const double r = 3.0e6;
    // Masses 1 and 0.5 put the centre of mass a third of the way along the line, 1e6 from body 0
    // and 2e6 from body 1 at any phase. The offset (1e5, -2e5) keeps it away from the origin, so a
    // transform that forgot to subtract it would fail.
    return {{1.0e5, -2.0e5, 1.0}, {1.0e5 + r * std::cos(phase), -2.0e5 + r * std::sin(phase), 0.5}};
}

TEST_F(FrameTest, RotatingFramePutsReferenceBodyOnPositiveXAndCentreOfMassAtOrigin) {
    build(pairAtPhase(0.0));
    settings.frameCommand = cmdFrameRotating;
    settings.frameBody = 1;
    // Without this the lit conversion leaves the marker untouched and the marker checks would read
    // an old value.
    settings.showCM = 1;
    for (double phase : {0.0, 0.7, std::numbers::pi / 2, 2.5, std::numbers::pi, 4.0, 5.9}) {
        SCOPED_TRACE(phase);
        moveTo(pairAtPhase(phase));
        convert(RenderVariant::Lit);
        // The reference body is 2e6 from the centre of mass (masses 1 : 0.5).
        EXPECT_TRUE(near(display(1), PlanePoint{2.0e6 * k, 0.0}, 1e-5));
        EXPECT_TRUE(near(display(0), PlanePoint{-1.0e6 * k, 0.0}, 1e-5));
        EXPECT_TRUE(near(marker(), PlanePoint{0.0, 0.0}, 1e-6));
    }
}

TEST_F(FrameTest, OrbitFramePutsReferenceBodyAtOriginAndMarkerAtMinusR) {
    build(pairAtPhase(0.0));
    settings.frameCommand = cmdFrameOrbit;
    settings.frameBody = 1;
    settings.showCM = 1;
    for (double phase : {0.3, 2.0, 3.6}) {
        SCOPED_TRACE(phase);
        moveTo(pairAtPhase(phase));
        convert(RenderVariant::Lit);
        EXPECT_TRUE(near(display(1), PlanePoint{0.0, 0.0}, 1e-5));
        // The turn is that of the rotating frame, but the origin moves from the centre of mass to
        // the reference body 2e6 further along x, so the centre falls at 0 - 2e6.
        EXPECT_TRUE(near(marker(), PlanePoint{-2.0e6 * k, 0.0}, 1e-5));
    }
}

TEST_F(FrameTest, MovingFrameFollowsReferenceBodyWithoutTurning) {
    build({{0.0, 0.0, 1.0}, {4.0e6, 1.0e6, 1.0}, {-2.0e6, 3.0e6, 2.0}});
    settings.frameCommand = cmdFrameMoving;
    settings.frameBody = 2;
    settings.showCM = 1;
    // All bodies move by the same shift, which cancels when the reference body is subtracted: body
    // 1 stays at 4e6 + 2e6 = 6e6 and 1e6 - 3e6 = -2e6.
    for (double shift : {0.0, 1.0e6, -7.5e6}) {
        SCOPED_TRACE(shift);
        moveTo({{shift, 0.0, 1.0}, {4.0e6 + shift, 1.0e6, 1.0}, {-2.0e6 + shift, 3.0e6, 2.0}});
        convert(RenderVariant::Lit);
        EXPECT_TRUE(near(display(2), PlanePoint{0.0, 0.0}, 0.0));
        EXPECT_TRUE(near(display(1), PlanePoint{6.0e6 * k, -2.0e6 * k}, 1e-5));
        // Centre of mass (shift, 1.75e6) relative to the reference body.
        EXPECT_TRUE(near(marker(), PlanePoint{2.0e6 * k, -1.25e6 * k}, 1e-5));
    }
}

TEST_F(FrameTest, CmFrameGivesMassWeightedMeanZero) {
    build({{1.0e6, 2.0e6, 1.0}, {-3.0e6, 5.0e5, 3.0}, {7.0e6, -4.0e6, 0.25}});
    settings.frameCommand = cmdFrameCm;
    convert(RenderVariant::Plain);
    double sumX = 0.0, sumY = 0.0;
    for (int i = 0; i < 3; ++i) {
        sumX += arrays->bodyMass[i] * displayed->displayX[i];
        sumY += arrays->bodyMass[i] * displayed->displayY[i];
    }
    // Dividing by the total mass turns the sum into a mean in display units, so the tolerance does
    // not depend on the masses chosen.
    EXPECT_NEAR(sumX / bodyList.totalMass, 0.0, 1e-6);
    EXPECT_NEAR(sumY / bodyList.totalMass, 0.0, 1e-6);
}

TEST_F(FrameTest, FixedFrameScalesPositionsFromTheOrigin) {
    build({{1234567.0, -7654321.0, 1.0}, {-1.0, 3.0e7, 1.0}});
    settings.frameCommand = cmdFrameFixed;
    convert(RenderVariant::Plain);
    // Exact equality is possible because the expected value takes the same steps: a double
    // product, then one rounding to float.
    EXPECT_EQ(displayed->displayX[0], static_cast<float>(1234567.0 * k));
    EXPECT_EQ(displayed->displayY[0], static_cast<float>(-7654321.0 * k));
    EXPECT_EQ(displayed->displayY[1], static_cast<float>(3.0e7 * k));

    // The origin is subtracted in model units before scaling, so a negative one adds: 3e7 - (-1e6)
    // = 3.1e7.
    settings.fixedOriginX = 1.0e6;
    settings.fixedOriginY = -1.0e6;
    convert(RenderVariant::Plain);
    EXPECT_EQ(displayed->displayX[0], static_cast<float>((1234567.0 - 1.0e6) * k));
    EXPECT_EQ(displayed->displayY[1], static_cast<float>((3.0e7 + 1.0e6) * k));
}

TEST_F(FrameTest, ReferenceBodyAtCentreOfMassGivesNoTurn) {
    // A single body is its own centre of mass. The distance r is then 0 and gives no direction, so
    // dividing by it would put NaN into the coordinates.
    build({{5.0e6, -1.0e6, 1.0}});
    settings.showCM = 1;
    for (int frame : {cmdFrameRotating, cmdFrameOrbit}) {
        SCOPED_TRACE(frame);
        settings.frameCommand = frame;
        convert(RenderVariant::Lit);
        EXPECT_EQ(display(0).x, 0.0);
        EXPECT_EQ(display(0).y, 0.0);
        EXPECT_EQ(marker().x, 0.0);
        EXPECT_EQ(marker().y, 0.0);
    }
    const ReferenceFrame* rotating = findReferenceFrame(cmdFrameRotating);
    ASSERT_TRUE(rotating);
    // The centre of mass and the reference body are the same point here, and the transform must
    // fall back to no turn: cosine 1, sine 0.
    const auto transform = makeFrameTransform(*rotating, {{1.0, 2.0}, {1.0, 2.0}, {}});
    EXPECT_EQ(transform.c, 1.0);
    EXPECT_EQ(transform.s, 0.0);
    EXPECT_EQ(transform.r, 0.0);
}

// The display coordinates of each frame to the last bit: the arithmetic and its order are
// part of what the view shows, so a reordered expression fails here even where the
// geometric tests above still pass.
TEST(FrameTransformTest, EachFrameGivesTheseDisplayCoordinatesExactly) {
    // The points are the centre of mass, the reference body and the fixed origin, in that order.
    // For inner, x before scaling is 3.3e6 + 7.5e5 = 4.05e6 in the fixed frame and 3.3e6 - 1.25e6
    // = 2.05e6 in the centre-of-mass frame.
    const FrameInputs inputs{{1.25e6, -3.5e5}, {4.2e6, 2.7e6}, {-7.5e5, 1.1e6}};
    const PlanePoint inner{3.3e6, -1.9e6};
    const PlanePoint outer{-6.1e6, 4.4e5};
    // The rotating and orbit rows have equal y values, and their x values differ by about 100.65.
    // That is the distance between the centre of mass and the reference body, about 4.24e6, times
    // the display scale.
    const struct {
        int frame;
        PlanePoint position;
        PlanePoint expected;
    } cases[] = {
        {cmdFrameFixed, inner, {96.064137636585016, -71.158620471544467}},
        {cmdFrameFixed, outer, {-126.89953984092095, -15.654896503739781}},
        {cmdFrameCm, inner, {48.625057322222048, -36.765287243631306}},
        {cmdFrameCm, outer, {-174.33862015528393, 18.738436724173376}},
        {cmdFrameRotating, inner, {7.3787642271725131, -60.511456635714026}},
        {cmdFrameRotating, outer, {-107.73554768961813, 138.34064931368596}},
        {cmdFrameMoving, inner, {-21.347586141463339, -109.10988472303484}},
        {cmdFrameMoving, outer, {-244.31126361896932, -53.606160755230157}},
        {cmdFrameOrbit, inner, {-93.268697826040494, -60.511456635714026}},
        {cmdFrameOrbit, outer, {-208.38300974283115, 138.34064931368596}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const ReferenceFrame* frame = findReferenceFrame(c.frame);
        ASSERT_TRUE(frame);
        const PlanePoint display = applyFrame(makeFrameTransform(*frame, inputs), c.position);
        // EXPECT_DOUBLE_EQ would accept values a few units in the last place apart and could let a
        // reordered expression pass.
        EXPECT_EQ(display.x, c.expected.x);
        EXPECT_EQ(display.y, c.expected.y);
    }
}

TEST_F(FrameTest, UnknownFrameLeavesEveryOutputAsItWas) {
    build({{1.0e6, 0.0, 1.0, true}, {2.0e6, 0.0, 1.0}});
    // The number of lights to write comes from this count and not from the star marks, so tests
    // with lights set it themselves.
    bodyList.starCount = 1;
    settings.showCM = 1;
    convert(RenderVariant::Lit);
    const PlanePoint before = display(1), markerBefore = marker(), lightBefore = light(0);
    // Both bodies move far from where the first conversion saw them, so a value written under an
    // unknown frame would differ from the one kept.
    moveTo({{9.0e6, 9.0e6, 1.0}, {8.0e6, 8.0e6, 1.0}});
    for (int frame : {0, 40004, 40010, -40005}) {
        settings.frameCommand = frame;
        convert(RenderVariant::Lit);
        EXPECT_TRUE(near(display(1), before, 0.0));
        EXPECT_TRUE(near(marker(), markerBefore, 0.0));
        EXPECT_TRUE(near(light(0), lightBefore, 0.0));
    }
}

TEST_F(FrameTest, StarLightsFollowTheirStarsInTheCurrentFrame) {
    // Array order: planet, star, planet, star.
    build({{0.0, 0.0, 1.0},
           {1.0e6, 2.0e6, 1.0, true},
           {3.0e6, 0.0, 1.0},
           {-4.0e6, 1.0e6, 1.0, true}});
    bodyList.starCount = 2;
    // starIndices holds the array positions of the stars in rising order. The light checks below
    // name bodies 1 and 3 directly, so they mean nothing unless this holds.
    ASSERT_EQ(arrays->starIndices[0], 1);
    ASSERT_EQ(arrays->starIndices[1], 3);
    for (int frame : {cmdFrameFixed, cmdFrameCm, cmdFrameRotating, cmdFrameMoving, cmdFrameOrbit}) {
        SCOPED_TRACE(frame);
        settings.frameCommand = frame;
        // The reference body is a planet, so in the moving and orbit frames the stars stay away
        // from the origin and a light left at zero is noticed.
        settings.frameBody = 2;
        convert(RenderVariant::Lit);
        EXPECT_TRUE(near(light(0), display(1), 0.0));
        EXPECT_TRUE(near(light(1), display(3), 0.0));
        EXPECT_EQ(displayed->starLightPositions[0][2], 0.0f);
        // Lights are homogeneous points: with the fourth component 1 the first three are a
        // position, whereas 0 would make them a direction.
        EXPECT_EQ(displayed->starLightPositions[0][3], 1.0f);
    }
}

TEST_F(FrameTest, LitOutputsAreWrittenOnlyWhenAskedFor) {
    build({{1.0e6, 2.0e6, 1.0, true}, {3.0e6, 0.0, 1.0}});
    // Planted values that the conversion would not produce from these bodies; finding them again
    // means that the output was not written.
    displayed->cmDisplayX = 42.0f;
    displayed->cmDisplayY = -42.0f;
    displayed->starLightPositions[0][0] = 7.0f;
    displayed->starLightPositions[0][1] = 8.0f;

    // starCount 0 writes no light; showCM off leaves the marker.
    bodyList.starCount = 0;
    convert(RenderVariant::Lit);
    EXPECT_TRUE(near(light(0), PlanePoint{7.0, 8.0}, 0.0));
    EXPECT_TRUE(near(marker(), PlanePoint{42.0, -42.0}, 0.0));

    // The plain variant writes neither, whatever showCM and starCount hold.
    bodyList.starCount = 1;
    settings.showCM = 1;
    convert(RenderVariant::Plain);
    EXPECT_TRUE(near(light(0), PlanePoint{7.0, 8.0}, 0.0));
    EXPECT_TRUE(near(marker(), PlanePoint{42.0, -42.0}, 0.0));

    // Nothing but the variant changes here, so it alone held both outputs back in the plain
    // conversion. The equal masses put the centre at ((1e6 + 3e6) / 2, 2e6 / 2).
    convert(RenderVariant::Lit);
    EXPECT_TRUE(near(light(0), display(0), 0.0));
    EXPECT_TRUE(near(marker(), PlanePoint{2.0e6 * k, 1.0e6 * k}, 1e-5));
}

TEST_F(FrameTest, FrameChangeAppliesToBodiesMarkerAndLightsInTheNextCycle) {
    build({{1.0e6, 2.0e6, 1.0, true}, {3.0e6, 0.0, 1.0}});
    bodyList.starCount = 1;
    settings.showCM = 1;
    convert(RenderVariant::Lit);
    EXPECT_TRUE(near(display(0), PlanePoint{1.0e6 * k, 2.0e6 * k}, 1e-5));

    // The frame changes between two conversions, and all three outputs must follow together;
    // otherwise a light or the marker would be drawn apart from its bodies for one frame.
    settings.frameCommand = cmdFrameMoving;
    settings.frameBody = 0;
    convert(RenderVariant::Lit);
    EXPECT_TRUE(near(display(0), PlanePoint{0.0, 0.0}, 0.0));
    EXPECT_TRUE(near(light(0), PlanePoint{0.0, 0.0}, 0.0));
    // The centre of mass (2e6, 1e6) minus the reference body (1e6, 2e6).
    EXPECT_TRUE(near(marker(), PlanePoint{1.0e6 * k, -1.0e6 * k}, 1e-5));
}

TEST_F(FrameTest, OutOfRangeIndicesReadNothingOutsideTheArrays) {
    build({{1.0e6, 0.0, 1.0, true}, {3.0e6, 0.0, 1.0}});
    settings.frameCommand = cmdFrameMoving;
    // With two bodies, index 2 is the first one past the end. Body 0 lands on the origin for each
    // bad index, so it is the reference used in their place.
    for (int frameBody : {-1, 2, 1000000}) {
        SCOPED_TRACE(frameBody);
        settings.frameBody = frameBody;
        convert(RenderVariant::Lit);
        EXPECT_TRUE(near(display(0), PlanePoint{0.0, 0.0}, 0.0));
    }
    // A star count beyond the listed stars (a stale table entry) is skipped.
    arrays->starIndices[1] = 5;
    displayed->starLightPositions[1][0] = 3.0f;
    // The count is far above the one star present, and slot 1 names body 5 of a run with two
    // bodies. The planted 3.0 must survive.
    bodyList.starCount = 12;
    convert(RenderVariant::Lit);
    EXPECT_EQ(displayed->starLightPositions[1][0], 3.0f);
}

}  // namespace
}  // namespace orbyx
