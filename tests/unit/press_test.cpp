// Whether a tick's motion presses out through a side: the one rule every crossing asks, in its
// three readings, on a heard tick (the reports' motion) and on a timer tick (the step).
#include "guard/monitors.h"
#include "guard_fixture.h"

namespace pellavin {
namespace {

TEST(Press, TheThreeReadingsOnHeardAndTimerTicks) {
    struct Case {
        Coord dx, dy;
        bool heard;
        Side side;
        bool toward, out, squarely;
    };
    const Case cases[] = {
        // Straight out through the right side.
        {5, 0, true, Side::Right, true, true, true},
        {5, 0, false, Side::Right, true, true, true},
        // No motion across it: a timer's step counts it (equality is not moving), reports do not.
        {0, 0, false, Side::Right, true, false, false},
        {0, 0, true, Side::Right, false, false, false},
        {0, 7, false, Side::Right, true, false, false},
        // Out by as much as along, or less: out, but no square press.
        {1, 1, true, Side::Right, true, true, false},
        {1, -3, false, Side::Right, true, true, false},
        {2, 1, true, Side::Right, true, true, true},
        // Going back in.
        {-1, 0, false, Side::Right, false, false, false},
        {-1, 0, true, Side::Left, true, true, true},
        // The top and bottom sides, along the columns.
        {3, -4, true, Side::Top, true, true, true},
        {4, -4, true, Side::Top, true, true, false},
        {0, 2, false, Side::Bottom, true, true, true},
        {0, 2, false, Side::Top, false, false, false},
    };
    for (const Case& c : cases) {
        TMotion m;
        m.DX = c.dx;
        m.DY = c.dy;
        m.Heard = c.heard;
        const auto shown = [&] {
            return ::testing::Message()
                   << "(" << c.dx << "," << c.dy << ") " << (c.heard ? "heard" : "timer")
                   << " side " << static_cast<int>(c.side);
        };
        EXPECT_EQ(Presses(m, c.side, Press::Toward), c.toward) << shown();
        EXPECT_EQ(Presses(m, c.side, Press::Out), c.out) << shown();
        EXPECT_EQ(Presses(m, c.side, Press::Squarely), c.squarely) << shown();
    }
}

// The sides a point is on and the sides it lies beyond, for a corner's diagonal too.
TEST(Press, SidesOnAndBeyond) {
    const TRect r{0, 0, 1920, 1080};
    EXPECT_EQ(SidesOn({1919, 0}, r), Bit(Side::Right) | Bit(Side::Top));
    EXPECT_EQ(SidesOn({500, 500}, r), 0);
    EXPECT_EQ(SidesOn({0, 1079}, r), Bit(Side::Left) | Bit(Side::Bottom));
    EXPECT_EQ(SidesBeyond({1920, -1}, r), Bit(Side::Right) | Bit(Side::Top));
    EXPECT_EQ(SidesBeyond({1919, 1080}, r), Bit(Side::Bottom));
    EXPECT_EQ(SidesBeyond({1919, 1079}, r), 0);
}

} // namespace
} // namespace pellavin
