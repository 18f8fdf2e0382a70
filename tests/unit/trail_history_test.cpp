/*
 * Checks the ring of recent body positions that trails are read from. Frames are appended whose
 * coordinates encode their own frame and body number, then read back through an extent, so a wrong
 * slot, order or body shows up as a wrong number. Every read takes a new extent, because the
 * points held change with each append. The last tests cover how long a history may be and when a
 * shared slot is given a new one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "frames/trail_history.h"

namespace orbyx {
namespace {

// Appends one frame in which body b is at (frame * 10 + b, -frame).
void appendFrame(TrailHistory& trail, int frame) {
    // Frame 3 with two bodies gives xs {30, 31} and ys {-3, -3}. An x value names one frame and
    // one body only while there are at most ten bodies.
    std::vector<float> xs, ys;
    for (int b = 0; b < trail.bodies; ++b) {
        xs.push_back(static_cast<float>(frame * 10 + b));
        ys.push_back(static_cast<float>(-frame));
    }
    appendTrailPoints(trail, xs.data(), ys.data());
}

// The frames whose points body b's trail holds within its extent, oldest first, checking that
// each point is that frame's position of b.
std::vector<int> framesOf(const TrailHistory& trail, int body, int newestAtMost = maxTrailLength) {
    // k = 0 is the oldest point of the extent, which is not the oldest one held when newestAtMost
    // cuts the extent short.
    const TrailExtent extent = trailExtent(trail, newestAtMost);
    std::vector<int> frames;
    for (int k = 0; k < extent.count; ++k) {
        const TrailPoint point = trailPoint(trail, extent, body, k);
        const int frame = static_cast<int>(-point.y);
        // The frame number comes from y alone and x is checked against it, so a point mixing two
        // frames or bodies fails. EXPECT is used because ASSERT cannot return from a function that
        // has a value to give back.
        EXPECT_EQ(point.x, static_cast<float>(frame * 10 + body)) << "body " << body << " k " << k;
        frames.push_back(frame);
    }
    return frames;
}

using Frames = std::vector<int>;

TEST(TrailHistoryTest, AFreshHistoryHoldsNothing) {
    const TrailHistory trail(2, 4);
    EXPECT_EQ(trailExtent(trail, 4).count, 0);
    EXPECT_EQ(framesOf(trail, 0), Frames{});
}

TEST(TrailHistoryTest, PointsComeOldestFirstAndTheOldestGoesWhenFull) {
    TrailHistory trail(2, 3);
    const struct {
        int appended;
        Frames held;
    } cases[] = {
        {1, {0}},       {2, {0, 1}},    {3, {0, 1, 2}}, {4, {1, 2, 3}},
        {5, {2, 3, 4}}, {7, {4, 5, 6}}, {9, {6, 7, 8}},  // the head has gone round the ring three
                                                         // times
    };
    // The count runs on from case to case, so the cases must stay in order of rising appended: one
    // ring is checked at successive fill levels.
    int frame = 0;
    for (const auto& c : cases) {
        while (frame < c.appended) {
            appendFrame(trail, frame++);
        }
        EXPECT_EQ(framesOf(trail, 0), c.held) << c.appended;
        EXPECT_EQ(framesOf(trail, 1), c.held) << c.appended;
    }
}

TEST(TrailHistoryTest, AReaderMayAskForOnlyTheNewestPoints) {
    TrailHistory trail(1, 4);
    for (int frame = 0; frame < 6; ++frame) {
        appendFrame(trail, frame);
    }
    // Six appends into four slots leave frames 2 to 5. Asking for nine gives just those four, and
    // zero or a negative number gives an empty extent.
    EXPECT_EQ(framesOf(trail, 0, 4), (Frames{2, 3, 4, 5}));
    EXPECT_EQ(framesOf(trail, 0, 2), (Frames{4, 5}));
    EXPECT_EQ(framesOf(trail, 0, 9), (Frames{2, 3, 4, 5}));
    EXPECT_EQ(framesOf(trail, 0, 0), Frames{});
    EXPECT_EQ(framesOf(trail, 0, -3), Frames{});
}

TEST(TrailHistoryTest, ClearStartsTheTrailsAfresh) {
    TrailHistory trail(2, 3);
    for (int frame = 0; frame < 5; ++frame) {
        appendFrame(trail, frame);
    }
    clearTrail(trail);
    EXPECT_EQ(framesOf(trail, 0), Frames{});
    // Two appends are fewer than the capacity of 3, so a point left from frames 2 to 4 would show
    // up as a third entry.
    appendFrame(trail, 7);
    appendFrame(trail, 8);
    EXPECT_EQ(framesOf(trail, 0), (Frames{7, 8}));
    EXPECT_EQ(framesOf(trail, 1), (Frames{7, 8}));
}

TEST(TrailHistoryTest, EndsAtOnlyWhenEveryBodysNewestPointMatches) {
    TrailHistory trail(2, 3);
    // These are the positions appendFrame gives two bodies in frame 1.
    const float xs[] = {10.0f, 11.0f};
    const float ys[] = {-1.0f, -1.0f};
    EXPECT_FALSE(trailEndsAt(trail, xs, ys)) << "an empty history ends nowhere";
    appendFrame(trail, 1);
    EXPECT_TRUE(trailEndsAt(trail, xs, ys));
    // Body 0 still matches and body 1 does not, so a comparison that stopped at the first body
    // would fail here.
    const float otherXs[] = {10.0f, 12.0f};
    EXPECT_FALSE(trailEndsAt(trail, otherXs, ys));
    // Frame 1 is still held after this append but is no longer the newest, and only the newest
    // point of each body counts.
    appendFrame(trail, 2);
    EXPECT_FALSE(trailEndsAt(trail, xs, ys));
}

TEST(TrailHistoryTest, CapacityIsTheSettingBoundedAndShortenedForManyBodies) {
    // The rows fit a shared total of 1,000,000 points divided in whole numbers: 4000 bodies get
    // 250 each and 2,000,000 bodies get 0. With no bodies the result is 0 as well, so the count
    // must not be divided by unchecked.
    const struct {
        int trailLength;
        int bodies;
        int capacity;
    } cases[] = {
        {0, 2, 0},
        {-5, 2, 0},
        {50, 2, 50},
        {maxTrailLength, 1, maxTrailLength},
        {maxTrailLength + 1, 1, maxTrailLength},
        {2147483647, 3, maxTrailLength},
        {1000, 1000, 1000},
        {1000, 4000, 250},  // all bodies together keep maxTrailPoints
        {1000, 2000000, 0},
        {50, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trailCapacity(c.trailLength, c.bodies), c.capacity)
            << c.trailLength << " frames, " << c.bodies << " bodies";
    }
}

TEST(TrailHistoryTest, ANewLengthReplacesTheHistoryAndTheSameLengthKeepsIt) {
    SharedSlot<TrailHistory> slot;
    auto held = keepTrailCapacity(slot, nullptr, 2, 0);
    EXPECT_EQ(held, nullptr) << "length 0 keeps no history";
    EXPECT_EQ(slot.take(), nullptr);

    held = keepTrailCapacity(slot, held, 2, 3);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(slot.take(), held);
    EXPECT_EQ(held->bodies, 2);
    EXPECT_EQ(held->capacity, 3);
    appendFrame(*held, 0);
    appendFrame(*held, 1);

    // The address is compared, since an equal copy in a new object would not do: readers and the
    // slot must go on sharing one history.
    const TrailHistory* before = held.get();
    held = keepTrailCapacity(slot, held, 2, 3);
    EXPECT_EQ(held.get(), before);
    EXPECT_EQ(framesOf(*held, 1), (Frames{0, 1})) << "the points stay";

    // A reader may still hold the old history; the slot gives the new, empty one.
    const auto reader = slot.take();
    held = keepTrailCapacity(slot, held, 2, 5);
    EXPECT_EQ(slot.take(), held);
    EXPECT_EQ(held->capacity, 5);
    EXPECT_EQ(framesOf(*held, 0), Frames{});
    // The reader's shared pointer keeps the replaced history alive with its points unchanged.
    EXPECT_EQ(framesOf(*reader, 0), (Frames{0, 1}));

    held = keepTrailCapacity(slot, held, 2, 0);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(slot.take(), nullptr);
}

}  // namespace
}  // namespace orbyx
