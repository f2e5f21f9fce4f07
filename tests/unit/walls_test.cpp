// "nearest": from a stretch of edge with no monitor right beyond it (a wall), onto the
// nearest point of the monitor further along that edge.
#include "guard_fixture.h"

namespace pellavin {
namespace {

class Nearest : public GuardTest {
  protected:
    void SetUp() override {
        GuardTest::SetUp();
        Options.Nearest = true;
    }
};

TEST_F(Nearest, EachSidePushedSlidAlongAndLeft) {
    // C = (0, 0)-(100, 100), with a neighbour on each side that covers only part of it.
    desktop.AddMonitor({0, 0, 100, 100});
    desktop.AddMonitor({100, 50, 200, 150}); // right, from row 50 down
    desktop.AddMonitor({-100, 60, 0, 160});  // left, from row 60 down
    desktop.AddMonitor({40, -100, 140, 0});  // above, from column 40 on
    desktop.AddMonitor({-60, 100, 30, 200}); // below, up to column 29
    struct Case {
        const char* side;
        TPoint p, pushed, slid, target;
    };
    const Case cases[] = {
        {"right", {99, 10}, {95, 10}, {99, 20}, {100, 50}},
        {"left", {0, 10}, {5, 10}, {0, 20}, {-1, 60}},
        {"top", {10, 0}, {10, 5}, {20, 0}, {40, -1}},
        {"bottom", {80, 99}, {80, 95}, {70, 99}, {29, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cross(c.p, c.pushed), c.target) << c.side;
        EXPECT_EQ(desktop.Calls.List, 1) << c.side;
        EXPECT_EQ(Cross(c.p, c.slid), std::nullopt) << c.side << ": sliding along the edge";
        EXPECT_EQ(desktop.Calls.List, 0) << c.side << ": no side applies, no listing";
    }
    // Coming back from beyond the edge (where a held jump's target lies): moving away from it.
    EXPECT_EQ(Cross({99, 10}, {103, 10}), std::nullopt);
    EXPECT_EQ(Cross({0, 10}, {-3, 10}), std::nullopt);
    EXPECT_EQ(Cross({10, 0}, {10, -3}), std::nullopt);
    EXPECT_EQ(Cross({80, 99}, {80, 103}), std::nullopt);
    EXPECT_EQ(desktop.Calls.List, 0);
}

TEST_F(Nearest, RunsOnlyWhenTheTableFindsNothing) {
    LayoutAB();
    // A's right column beside B: the plain crossing, no listing.
    EXPECT_EQ(Cross({1919, 500}, {1915, 500}), (TPoint{1920, 500}));
    EXPECT_EQ(desktop.Calls.List, 0);
    // Inside a monitor: nothing applies.
    EXPECT_EQ(Cross({1000, 500}, {990, 500}), std::nullopt);
    EXPECT_EQ(desktop.Calls.List, 0);
    // Without the word, the wall stays a wall and nothing is listed.
    Options.Nearest = false;
    EXPECT_EQ(Cross({1919, 100}, {1915, 100}), std::nullopt);
    EXPECT_EQ(desktop.Calls.List, 0);
}

TEST_F(Nearest, WallsOfTheTwoMonitorLayout) {
    LayoutAB();
    // A's right column above B.
    EXPECT_EQ(Cross({1919, 100}, {1915, 100}), (TPoint{1920, 200}));
    EXPECT_EQ(desktop.Calls.List, 1);
    EXPECT_EQ(Cross({1919, 100}, {1919, 150}), std::nullopt);
    // B's left column below A.
    EXPECT_EQ(Cross({1920, 1200}, {1925, 1200}), (TPoint{1919, 1079}));
    // A's bottom row, B's top row: nothing lies beyond either.
    EXPECT_EQ(Cross({1000, 1079}, {1000, 1070}), std::nullopt);
    EXPECT_EQ(Cross({3000, 200}, {3000, 210}), std::nullopt);
}

TEST_F(Nearest, NearestMonitorBeyondWinsAndATieGoesToTheFirstListed) {
    desktop.AddMonitor({0, 0, 100, 100});
    desktop.AddMonitor({100, 60, 200, 100});                 // beyond the right side, from row 60
    desktop.AddMonitor({100, -50, 200, 5});                  // beyond it too, down to row 4
    EXPECT_EQ(Cross({99, 30}, {95, 30}), (TPoint{100, 4}));  // 26 rows off against 30
    EXPECT_EQ(Cross({99, 32}, {95, 32}), (TPoint{100, 60})); // 28 and 28: listed first
    std::swap(desktop.Monitors[1], desktop.Monitors[2]);
    EXPECT_EQ(Cross({99, 32}, {95, 32}), (TPoint{100, 4}));
    EXPECT_EQ(desktop.Calls.List, 1);
}

TEST_F(Nearest, SidesAreTriedInOrderAndARefusedOneGivesWayToTheNext) {
    desktop.AddMonitor({0, 0, 100, 100});
    desktop.AddMonitor({100, 50, 200, 150}); // right, from row 50
    desktop.AddMonitor({-50, -100, 50, 0});  // above, up to column 49
    // Top-right corner, pushed right and up: the right side comes first.
    EXPECT_EQ(Cross({99, 0}, {95, 5}), (TPoint{100, 50}));
    EXPECT_EQ(desktop.Calls.List, 1);
    // Pushed up only: the top side.
    EXPECT_EQ(Cross({99, 0}, {99, 5}), (TPoint{49, -1}));
    // In mid-edge mode an unreadable target is refused, and the top side is tried next;
    // its x differs from the pointer's, so y is centred.
    Options.MidEdge = true;
    desktop.Monitors[1].Readable = false;
    EXPECT_EQ(Cross({99, 0}, {95, 5}), (TPoint{49, -50}));
    EXPECT_EQ(desktop.Calls.List, 1);
}

TEST_F(Nearest, AMonitorTouchingOnlyAtACornerIsNotBeyond) {
    desktop.AddMonitor({0, 0, 100, 100});
    desktop.AddMonitor({100, 100, 200, 200}); // diagonally below-right
    desktop.AddMonitor({-100, -100, 0, 0});   // diagonally above-left
    for (const auto& [p, previous] :
         {std::pair{TPoint{99, 50}, TPoint{95, 50}}, std::pair{TPoint{50, 99}, TPoint{50, 95}},
          std::pair{TPoint{0, 50}, TPoint{5, 50}}, std::pair{TPoint{50, 0}, TPoint{50, 5}}}) {
        EXPECT_EQ(Cross(p, previous), std::nullopt) << p;
        EXPECT_EQ(desktop.Calls.List, 1) << p;
    }
    // The corner itself crosses by the diagonal candidate, without any listing.
    EXPECT_EQ(Cross({99, 99}, {95, 95}), (TPoint{100, 100}));
    EXPECT_EQ(desktop.Calls.List, 0);
}

TEST_F(Nearest, WithMidEdge) {
    Options.MidEdge = true;
    LayoutAB();
    // The prediction (1923, 100) and the plain candidate (1920, 100) lie on no monitor; the
    // wall's point (1920, 200) is centred vertically on B.
    EXPECT_EQ(Cross({1919, 100}, {1915, 100}), (TPoint{1920, 740}));
    EXPECT_EQ(desktop.Calls.Monitor, 3);
    EXPECT_EQ(desktop.Calls.Info, 2);
}

TEST_F(Nearest, WithCornersOnlyInsideTheZone) {
    Options.Corners = true;
    LayoutAB();
    EXPECT_EQ(Cross({1919, 100}, {1915, 100}), std::nullopt);
    EXPECT_EQ(desktop.Calls.List, 0);
    EXPECT_EQ(Cross({1919, 0}, {1915, 5}), (TPoint{1920, 200}));
    // Row T + 1 is in the zone too, but a pointer there is on no side's line but the right.
    EXPECT_EQ(Cross({1919, 1}, {1915, 1}), (TPoint{1920, 200}));
}

TEST_F(Nearest, EdgesAtTheLimitsOfTheCoordinateSpace) {
    constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
    // A monitor whose left edge is the smallest coordinate, with one "beyond" it that ends
    // there beside the pushed rows: its point would lie left of every possible coordinate.
    desktop.AddMonitor({Min32, 0, Min32 + 100, 100});
    desktop.AddMonitor({Min32 + 50, 0, Min32, 100}); // Right = L, empty
    EXPECT_EQ(Cross({Min32, 50}, {Min32 + 5, 50}), std::nullopt);
    EXPECT_EQ(desktop.Calls.List, 1);
    // Column Max32, where the point would wrap to, lies on no monitor: only the look-ups show it.
    EXPECT_EQ(desktop.Calls.Monitor, 0);
}

// More monitors than the guard keeps from one listing: with "scale", which takes that listing,
// "nearest" still sees every monitor, wherever the pointer's own and the one beyond it are
// listed, and the monitors are listed once a tick.
TEST_F(Nearest, ManyMonitorsAreListedOnceAndAllSeen) {
    struct Case {
        const char* what;
        std::size_t a, b; // where A and B are listed
        bool arrived;     // the pointer has just come onto A from another monitor
    };
    const Case cases[] = {
        {"A first, B last", 0, 69, false},
        {"B first, A last", 69, 0, false},
        {"both far down the listing", 66, 68, false},
        {"just arrived on A, B last", 0, 69, true},
    };
    for (const Case& c : cases) {
        SetUp();
        desktop = {};
        Options.Scale = true;
        // 70 monitors: A and B, and small ones far above, touching nothing.
        for (std::int32_t i = 0; i < 70; ++i)
            desktop.AddMonitor({i * 20, -100000, i * 20 + 10, -99990});
        desktop.Monitors[c.a].Rect = {0, 0, 1920, 1080};
        desktop.Monitors[c.b].Rect = {1920, 200, 3840, 1280};
        desktop.Pointer = {1919, 100};
        PointerState.LastPos = {1915, 100};
        PointerState.LastMon =
            c.arrived ? SimulatedDesktop::Handle(5) : desktop.MonitorFromPoint({1919, 100});
        desktop.Calls = {};
        EXPECT_EQ(CheckPointer(desktop), TickResult::Jump) << c.what;
        EXPECT_EQ(desktop.Pointer, (TPoint{1920, 200})) << c.what;
        EXPECT_EQ(desktop.Calls.List, 1) << c.what;
    }
}

} // namespace
} // namespace pellavin
