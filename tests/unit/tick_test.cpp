// A tick: a pointer that has not moved costs one read; one on no monitor or unread changes
// nothing; a move the desktop refuses is no jump.
#include "guard/pacing.h"
#include "guard_fixture.h"

namespace pellavin {
namespace {

using Tick = GuardTest;

TEST_F(Tick, UnmovedPointerCostsOneReadAndChangesNothing) {
    LayoutAB();
    ASSERT_EQ(TickAt({1919, 500}, 0), TickResult::Jump);
    const TPointerState before = PointerState;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TickAt({1920, 500}, 100 + i), TickResult::Still);
        EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1}));
        EXPECT_EQ(PointerState.LastPos, before.LastPos);
        EXPECT_EQ(PointerState.LastJump, before.LastJump);
    }
}

// A pointer that moves inside the last tick's monitor, off its outermost rows and columns, costs
// one read: that monitor and its rectangle are kept. At a side Windows is asked again, so a
// display change nobody announced is seen there.
TEST_F(Tick, MovingInsideItsMonitorCostsOneRead) {
    LayoutAB();
    EXPECT_EQ(TickAt({500, 500}, 0), TickResult::None);
    for (const TPoint p : {TPoint{600, 500}, TPoint{1918, 1}, TPoint{1, 1078}}) {
        EXPECT_EQ(TickAt(p, 10), TickResult::None) << p;
        EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1})) << p;
    }
    // B moved up to A's level: at A's right side, Windows' monitors again.
    desktop.Monitors[1].Rect = {1920, 0, 3840, 1080};
    EXPECT_EQ(TickAt({1000, 100}, 20), TickResult::None);
    EXPECT_EQ(TickAt({1919, 100}, 30), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 100}));
    EXPECT_GE(desktop.Calls.Monitor, 1);
}

// A display change, a pause and a resume forget the same things, and read the pointer's place
// afresh: the next tick measures no step from a place that may now name another pixel.
TEST_F(Tick, ADisplayChangeAPauseAndAResumeForgetTheSame) {
    LayoutAB();
    const auto dirty = [&] {
        PointerState.LastPos = {10, 10};
        PointerState.HeldBack = true;
        PointerState.LastMon = desktop.MonitorFromPoint({10, 10});
        PointerState.Push.Active = true;
        PointerState.SidesOf = PointerState.LastMon;
        PointerState.RectKnown = true;
        PointerState.NoCrossing = 3;
        desktop.Pointer = {1000, 600};
    };
    const auto forgotten = [&](const char* what) {
        EXPECT_EQ(PointerState.LastPos, (TPoint{1000, 600})) << what;
        EXPECT_FALSE(PointerState.HeldBack) << what;
        EXPECT_EQ(PointerState.LastMon, nullptr) << what;
        EXPECT_FALSE(PointerState.Push.Active) << what;
        EXPECT_EQ(PointerState.SidesOf, nullptr) << what;
        EXPECT_FALSE(PointerState.RectKnown) << what;
        EXPECT_EQ(PointerState.NoCrossing, 0) << what;
    };
    dirty();
    ForgetThePlace(desktop);
    forgotten("display change");
    dirty();
    Pause(desktop);
    forgotten("pause");
    dirty();
    Resume(desktop);
    forgotten("resume");
    // Unreadable, the place stays; the rest is forgotten all the same.
    dirty();
    desktop.PointerReadable = false;
    ForgetThePlace(desktop);
    EXPECT_EQ(PointerState.LastPos, (TPoint{10, 10}));
    EXPECT_EQ(PointerState.LastMon, nullptr);
}

TEST_F(Tick, TheFirstTickMeasuresFromWhereThePointerRestedAtTheStart) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({-1920, 0, 0, 1080});
    // Resting on the left column as the guard starts: not moved, so nothing.
    desktop.Pointer = {0, 500};
    ReadOptions(desktop);
    EXPECT_EQ(PointerState.LastPos, (TPoint{0, 500}));
    EXPECT_EQ(TickAt({0, 500}, 0), TickResult::Still);
    // Pushed on along it, as from anywhere else.
    EXPECT_EQ(TickAt({0, 510}, 10), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{-1, 510}));
    // A pointer that cannot be read at the start leaves the origin.
    SetUp();
    desktop.PointerReadable = false;
    ReadOptions(desktop);
    EXPECT_EQ(PointerState.LastPos, (TPoint{0, 0}));
}

// With "midedge", resting where it was when the guard started, and after a program placed it: the
// prediction repeats only a step the pointer could have made between two ticks.
TEST_F(Tick, MidedgePredictsNoPlacement) {
    LayoutAB();
    struct Case {
        const char* what;
        TPoint from, at;
        TickResult result;
    };
    const Case cases[] = {
        {"resting near A's right edge at the start", {0, 0}, {1915, 500}, TickResult::None},
        {"resting in A's middle at the start", {0, 0}, {960, 540}, TickResult::None},
        {"placed by a program 300 px left of the edge", {1615, 500}, {1915, 500}, TickResult::None},
        {"a step of 250 px is a movement", {1665, 500}, {1915, 500}, TickResult::Jump},
        {"a step of 251 px down is not", {1905, 249}, {1915, 500}, TickResult::None},
    };
    for (const Case& c : cases) {
        SetUp();
        Options.MidEdge = true;
        PointerState.LastPos = c.from;
        EXPECT_EQ(TickAt(c.at), c.result) << c.what;
        if (c.result == TickResult::None) {
            EXPECT_EQ(desktop.Pointer, c.at) << c.what;
        }
    }
}

TEST_F(Tick, OffscreenAndUnreadablePointerKeepTheLastPosition) {
    LayoutAB();
    EXPECT_EQ(TickAt({1000, 500}, 0), TickResult::None);
    EXPECT_EQ(PointerState.LastPos, (TPoint{1000, 500}));
    EXPECT_EQ(TickAt({3000, 100}, 0), TickResult::Offscreen); // the gap above B
    EXPECT_EQ(PointerState.LastPos, (TPoint{1000, 500}));

    desktop.PointerReadable = false;
    EXPECT_EQ(TickAt({1919, 500}, 0), TickResult::Unread);
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1}));
    EXPECT_EQ(PointerState.LastPos, (TPoint{1000, 500}));
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 500}));
}

TEST_F(Tick, ARefusedMoveIsNoJump) {
    for (const KindOfCrossing& c : CrossingKinds) {
        SetUp();
        desktop = {};
        LayoutAB();
        Options = c.options;
        SetLag(500); // a refusal must start no cool-down, in every case
        PointerState.LastPos = c.from;
        desktop.Pointer = c.at;
        desktop.MovesAllowed = false;
        desktop.Clock = 1000;
        TPoint target;
        EXPECT_EQ(CheckPointer(desktop, &target), TickResult::Refused) << c.what;
        EXPECT_EQ(target, c.target) << c.what;
        EXPECT_EQ(desktop.Calls.Moves, 1) << c.what;
        // The pointer's own place and monitor, and no cool-down.
        EXPECT_EQ(desktop.Pointer, c.at) << c.what;
        EXPECT_EQ(PointerState.LastPos, c.at) << c.what;
        EXPECT_EQ(PointerState.LastMon, desktop.MonitorFromPoint(c.at)) << c.what;
        EXPECT_EQ(PointerState.LastJump, NoJumpYet) << c.what;
        // Where it is, nothing; the next push tries again, and is not held.
        desktop.MovesAllowed = true;
        EXPECT_EQ(TickAt(c.at, 1010), TickResult::Still) << c.what;
        PointerState.LastPos = c.from;
        EXPECT_EQ(TickAt(c.at, 1020), TickResult::Jump) << c.what;
        EXPECT_EQ(desktop.Pointer, c.target) << c.what;
    }
}
} // namespace
} // namespace pellavin
