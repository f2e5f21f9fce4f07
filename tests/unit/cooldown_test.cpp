// The cool-down of "lag": after a jump, further jumps are held back for that long.
#include "guard_fixture.h"

namespace pellavin {
namespace {

using CoolDown = GuardTest;

TEST_F(CoolDown, CoolDownHoldsTheSecondOfTwoQuickJumps) {
    SetLag(500);
    LayoutAB();
    EXPECT_EQ(TickAt({1919, 500}, 10000), TickResult::Jump);
    EXPECT_EQ(desktop.Calls.Clock, 1); // the check, whose reading is the jump's own time
    EXPECT_EQ(TickAt({1921, 600}, 10100), TickResult::None);
    EXPECT_EQ(TickAt({1920, 600}, 10200), TickResult::Held);
    EXPECT_EQ(desktop.Calls.Clock, 1);
    EXPECT_EQ(desktop.Calls.Moves, 0);
    // The target is remembered although the pointer stayed.
    EXPECT_EQ(PointerState.LastPos, (TPoint{1919, 600}));
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 600}));
    // The next tick sees it one pixel right of the target: moving right, nothing tried.
    EXPECT_EQ(TickAt({1920, 600}, 20000), TickResult::None);
    EXPECT_EQ(desktop.Calls.Monitor, 1);
    // Then it has not moved at all, and stays until the user moves it.
    EXPECT_EQ(TickAt({1920, 600}, 20100), TickResult::Still);
}

TEST_F(CoolDown, HeldDiagonalJumpIsPerformedOnceTheCoolDownHasPassed) {
    SetLag(500);
    LayoutAB();
    EXPECT_EQ(TickAt({1919, 500}, 1000), TickResult::Jump);
    EXPECT_EQ(TickAt({1920, 200}, 1100), TickResult::Held); // B's corner, diagonal onto A
    EXPECT_EQ(TickAt({1920, 200}, 1300), TickResult::Held);
    EXPECT_EQ(TickAt({1920, 200}, 1500), TickResult::Held); // exactly 500 ms: still held
    EXPECT_EQ(TickAt({1920, 200}, 1501), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 199}));
}

TEST_F(CoolDown, CoolDownBoundaryIsExactInMilliseconds) {
    LayoutAB();
    // A left-right shuttle across A|B; each crossing is a jump unless held.
    for (int lag : {1, 7, 35, 250, 500, 1000, 86400000}) {
        for (std::int64_t start : {0LL, 1LL, 999LL, 123457LL, 3600000LL, 2592000123LL}) {
            SetUp();
            SetLag(lag);
            ASSERT_EQ(TickAt({1919, 500}, start), TickResult::Jump);
            EXPECT_EQ(TickAt({1921, 500}, start), TickResult::None);
            EXPECT_EQ(TickAt({1920, 500}, start + lag), TickResult::Held)
                << "lag " << lag << " from " << start;
            EXPECT_EQ(TickAt({1921, 500}, start + lag), TickResult::None);
            EXPECT_EQ(TickAt({1920, 500}, start + lag + 1), TickResult::Jump)
                << "lag " << lag << " from " << start;
        }
    }
}

TEST_F(CoolDown, FirstJumpIsNeverHeld) {
    LayoutAB();
    for (std::int64_t now : {0LL, 1LL, 499LL}) {
        SetUp();
        Options.Lag = 2147483647 / MsPerDay;
        EXPECT_EQ(TickAt({1919, 500}, now), TickResult::Jump) << now;
    }
}

TEST_F(CoolDown, CoolDownCountsFromThePerformedJump) {
    SetLag(500);
    LayoutAB();
    EXPECT_EQ(TickAt({1919, 500}, 0), TickResult::Jump);
    EXPECT_EQ(TickAt({1921, 500}, 0), TickResult::None);
    EXPECT_EQ(TickAt({1920, 500}, 400), TickResult::Held); // found, not performed
    EXPECT_EQ(TickAt({1918, 500}, 450), TickResult::None);
    EXPECT_EQ(TickAt({1919, 500}, 600), TickResult::Jump); // 600 ms after the performed one
}
} // namespace
} // namespace pellavin
