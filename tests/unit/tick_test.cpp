// A tick: a pointer that has not moved costs one read; one on no monitor or unread changes
// nothing; a move the desktop refuses is no jump.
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

TEST_F(Tick, FirstTickMeasuresFromTheOrigin) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({-1920, 0, 0, 1080});
    EXPECT_EQ(TickAt({0, 0}, 0), TickResult::Still);
    // (0, 500) seen first: no horizontal movement from (0, 0), so the left column crosses.
    EXPECT_EQ(TickAt({0, 500}, 0), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{-1, 500}));
    EXPECT_EQ(PointerState.LastPos, (TPoint{-1, 500}));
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
