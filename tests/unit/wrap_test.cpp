// "wrap": the outer edges of the desktop, on layouts with rows and columns only some monitors hold.
#include "guard_fixture.h"

#include <optional>

namespace pellavin {
namespace {

class Wrap : public GuardTest {
  protected:
    // L left of P and shorter, R right of P and 360 lower.
    void ThreeHeights() {
        desktop.AddMonitor({-1280, 0, 0, 720});
        desktop.AddMonitor({0, 0, 2560, 1440});
        desktop.AddMonitor({2560, 360, 4480, 1440});
    }
};

TEST_F(Wrap, OntoTheOutermostPixelOfTheSameRowOrColumn) {
    struct Case {
        const char* what;
        TPoint from, at;
        std::optional<TPoint> target; // none: a crossing of another kind, or nothing
    };
    const Case cases[] = {
        {"P's right, a row R does not hold", {2550, 100}, {2559, 100}, TPoint{-1280, 100}},
        {"R's right, a row L does not hold", {4470, 1000}, {4479, 1000}, TPoint{0, 1000}},
        {"R's right, a row all hold", {4470, 400}, {4479, 400}, TPoint{-1280, 400}},
        {"L's left, a row R does not hold", {-1270, 100}, {-1280, 100}, TPoint{2559, 100}},
        {"L's left, a row all hold", {-1270, 500}, {-1280, 500}, TPoint{4479, 500}},
        {"P's left below L: an outer edge at that row", {10, 1000}, {0, 1000}, TPoint{4479, 1000}},
        {"P's top, a column only P holds", {100, 10}, {100, 0}, TPoint{100, 1439}},
        {"P's bottom", {100, 1430}, {100, 1439}, TPoint{100, 0}},
        {"R's top, with P's column beside it", {3000, 370}, {3000, 360}, TPoint{3000, 1439}},
        {"R's bottom", {3000, 1430}, {3000, 1439}, TPoint{3000, 360}},
        {"L's bottom", {-500, 710}, {-500, 719}, TPoint{-500, 0}},
        {"P's right with R beyond: a plain crossing", {2550, 500}, {2559, 500}, std::nullopt},
        {"along P's right column: no push out", {2559, 150}, {2559, 100}, std::nullopt},
        {"going back in from P's right column", {2559, 100}, {2558, 100}, std::nullopt},
    };
    for (const Case& c : cases) {
        SetUp();
        desktop = {};
        ThreeHeights();
        Options.Wrap = true;
        const std::optional<TPoint> got = Cross(c.at, c.from);
        // Without the word, none of these wraps: only a wrap may differ.
        Options.Wrap = false;
        const std::optional<TPoint> plain = Cross(c.at, c.from);
        EXPECT_EQ(got, c.target ? c.target : plain) << c.what;
        EXPECT_TRUE(!c.target || !plain) << c.what << ": crossed without wrap";
    }
}

// A monitor anywhere beyond the side at that row, even one not right against it, makes it no
// outer edge.
TEST_F(Wrap, NotWhereAMonitorFartherOnHoldsTheRow) {
    desktop.AddMonitor({0, 0, 2560, 1440});
    desktop.AddMonitor({2560, 360, 4480, 1440});
    desktop.AddMonitor({4480, 0, 6400, 1080}); // beyond R, higher
    Options.Wrap = true;
    EXPECT_EQ(Cross({2559, 100}, {2550, 100}), std::nullopt);
    EXPECT_EQ(Cross({4480, 100}, {4490, 100}), std::nullopt);
    EXPECT_EQ(Cross({6399, 100}, {6390, 100}), (TPoint{0, 100}));
}

// With "nearest", a wall's nearest point comes first: a monitor lies beyond that side, only not
// at that row.
TEST_F(Wrap, AWallComesFirst) {
    ThreeHeights();
    Options.Wrap = true;
    EXPECT_EQ(Cross({0, 1000}, {10, 1000}), (TPoint{4479, 1000}));
    Options.Nearest = true;
    EXPECT_EQ(Cross({0, 1000}, {10, 1000}), (TPoint{-1, 719}));
}

// A pointer that wraps lands on the edge pixel: resting there, or pushing on the way it went,
// does nothing; pushing back the other way wraps it back.
TEST_F(Wrap, TheEdgePixelAndBack) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    Options.Wrap = true;
    PointerState.LastPos = {1910, 500};
    EXPECT_EQ(TickAt({1919, 500}, 0), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{0, 500}));
    EXPECT_EQ(TickAt({0, 500}, 10), TickResult::Still);
    EXPECT_EQ(TickAt({4, 500}, 20), TickResult::None);
    EXPECT_EQ(TickAt({0, 500}, 30), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 500}));
}

// Held back by the cool-down, a wrap leaves the pointer resting where it is: it does not wrap
// once the cool-down has passed, only at the next push. The next tick measures from the target,
// as after every held-back crossing, but that step is none the pointer made.
TEST_F(Wrap, AHeldBackWrapWaitsForTheNextPush) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    Options.Wrap = true;
    SetLag(500);
    PointerState.LastJump = 0;
    PointerState.LastPos = {1910, 500};
    EXPECT_EQ(TickAt({1919, 500}, 100), TickResult::Held);
    EXPECT_EQ(PointerState.LastPos, (TPoint{0, 500}));
    EXPECT_EQ(TickAt({1919, 500}, 200), TickResult::None);
    EXPECT_EQ(TickAt({1919, 500}, 1000), TickResult::Still);
    EXPECT_EQ(TickAt({1915, 500}, 1010), TickResult::None);
    EXPECT_EQ(TickAt({1919, 500}, 1020), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{0, 500}));
}

// A wrap needs a press out of the side, by more than the motion runs along it: a slide down a
// scroll bar on the outer column with a count of jitter outward wraps nothing. The reports' motion
// on a heard tick, the step on a timer tick.
TEST_F(Wrap, APressNotASlide) {
    struct Case {
        const char* what;
        TPoint last;
        THeard heard;
        bool wraps;
    };
    const Case cases[] = {
        {"report (1,1)", {1919, 400}, THeard{1, 1}, false},
        {"report (1,3)", {1919, 400}, THeard{1, 3}, false},
        {"report (2,1)", {1919, 400}, THeard{2, 1}, true},
        {"report (2,-1)", {1919, 400}, THeard{2, -1}, true},
        {"report (5,0)", {1919, 400}, THeard{5, 0}, true},
        {"step (1,1)", {1918, 499}, THeard{}, false},
        {"step (3,2)", {1916, 498}, THeard{}, true},
        {"step (0,5) along the column", {1919, 495}, THeard{}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        desktop = {};
        desktop.AddMonitor({0, 0, 1920, 1080});
        Options.Wrap = true;
        Options.Instant = true;
        PointerState.LastPos = c.last;
        desktop.Pointer = {1919, 500};
        TPoint target;
        const TickResult result = CheckPointer(desktop, &target, c.heard);
        EXPECT_EQ(result, c.wraps ? TickResult::Jump : TickResult::None) << c.what;
        if (c.wraps) {
            EXPECT_EQ(target, (TPoint{0, 500})) << c.what;
        }
    }
}

// With "push", at a corner where both sides are outer edges, the push counts through each side
// from its first report on, and the side pushed through more when it is done is the one wrapped
// across; a tie goes left or right, as on a timer tick.
TEST_F(Wrap, WithPushACornerGoesTheWayPushedMore) {
    struct Case {
        const char* what;
        THeard first, then;
        TPoint target;
    };
    const Case cases[] = {
        {"up first, then right", THeard{19, -20}, THeard{40, 0}, TPoint{0, 0}},
        {"right first, then up", THeard{20, -19}, THeard{0, -40}, TPoint{1919, 1079}},
        {"up, then up", THeard{19, -20}, THeard{0, -40}, TPoint{1919, 1079}},
        {"a tie", THeard{20, -20}, THeard{30, -30}, TPoint{0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        desktop = {};
        desktop.AddMonitor({0, 0, 1920, 1080});
        Options.Wrap = true;
        Options.Push = 20;
        PointerState.LastPos = {1900, 20};
        desktop.Pointer = {1919, 0};
        TPoint target;
        EXPECT_EQ(CheckPointer(desktop, &target, c.first), TickResult::Pushing) << c.what;
        EXPECT_EQ(CheckPointer(desktop, &target, c.then), TickResult::Jump) << c.what;
        EXPECT_EQ(target, c.target) << c.what;
        EXPECT_EQ(desktop.Pointer, c.target) << c.what;
    }
}

// A crossing held back leaves its target as the place the next tick measures from; the timer's
// step from there is none the pointer made, so no wrap (nor wall) follows from it once the
// cool-down has run out. The wall's crossing is made at the next real press.
TEST_F(Wrap, NoWrapFromAStepThePointerNeverMade) {
    LayoutAB();
    Options.Nearest = true;
    Options.Wrap = true;
    SetLag(300);
    PointerState.LastPos = {1910, 500};
    EXPECT_EQ(TickAt({1919, 500}, 10), TickResult::Jump);
    EXPECT_EQ(TickAt({1900, 5}, 100), TickResult::None);
    EXPECT_EQ(TickAt({1919, 0}, 150), TickResult::Held);
    EXPECT_EQ(PointerState.LastPos, (TPoint{1920, 200}));
    EXPECT_EQ(TickAt({1919, 0}, 400), TickResult::None);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 0}));
    EXPECT_EQ(TickAt({1919, 0}, 500), TickResult::Still);
    EXPECT_EQ(TickAt({1915, 3}, 600), TickResult::None);
    EXPECT_EQ(TickAt({1919, 0}, 700), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 200}));
}

// The left monitor made primary: the pixel the pointer rests on is now 1920 pixels further right.
// Read afresh, that is no step, so no wrap.
TEST_F(Wrap, ADisplayChangeTakesThePlaceAfresh) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({-1920, 0, 0, 1080});
    Options.Wrap = true;
    PointerState.LastPos = {1919, 400};
    EXPECT_EQ(TickAt({1919, 500}, 0), TickResult::None);
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({1920, 0, 3840, 1080});
    desktop.Pointer = {3839, 500};
    ForgetThePlace(desktop);
    EXPECT_EQ(TickAt({3839, 500}, 100), TickResult::Still);
    EXPECT_EQ(desktop.Pointer, (TPoint{3839, 500}));
}

// For the pacing, an outer edge leads on: with "wrap", a pointer near the side of a monitor with
// nothing beyond is near a side, and the reports are heard there.
TEST_F(Wrap, AnOuterEdgeIsASideThatLeadsOn) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    for (const bool wrap : {false, true}) {
        SetUp();
        Options.Instant = true;
        Options.Wrap = wrap;
        PointerState.LastPos = {1790, 500};
        EXPECT_EQ(TickAt({1800, 500}), TickResult::None);
        EXPECT_EQ(PointerState.Near, wrap) << (wrap ? "wrap" : "without wrap");
    }
}

} // namespace
} // namespace pellavin
