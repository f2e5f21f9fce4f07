// Where Pellavin acts: the monitors' numbers by place, and "skip", "horizontal" and "vertical" on
// every kind of crossing.
#include "guard/monitors.h"
#include "guard/numbering.h"
#include "guard_fixture.h"

#include <string>
#include <vector>

namespace pellavin {
namespace {

TEST(Numbering, ByLeftEdgeThenTopEdgeThenTheListing) {
    // In the listing's order, with the number each must have.
    const std::vector<std::pair<TRect, std::size_t>> monitors = {
        {{0, 0, 2560, 1440}, 5},         // holds (0,0)
        {{-1920, 360, 0, 1440}, 3},      // left of it, lower
        {{-1920, -720, 0, 360}, 2},      // the same left edge, higher: before it
        {{2560, -1080, 4480, 0}, 6},     // right, above
        {{-3000, 5000, -2999, 5001}, 1}, // far below: a pixel, but the leftmost of all
        {{-1920, 360, 0, 1440}, 4},      // the same place as the second: after it
    };
    std::vector<TRect> rects;
    for (const auto& [rect, number] : monitors)
        rects.push_back(rect);
    for (std::size_t i = 0; i < rects.size(); ++i)
        EXPECT_EQ(PlaceNumber(rects.data(), rects.size(), i), monitors[i].second)
            << "monitor " << i;
    EXPECT_TRUE(IsPrimary(rects[0]));
    EXPECT_FALSE(IsPrimary(rects[3])); // (0,0) is just below its bottom row
}

// A crossing of each kind on the layout P (0,0)-(2560,1440), L left of it and 360 lower,
// Q right of it and above: by place L is 1, P 2 (the primary), Q 3.
struct Kind {
    const char* what;
    TOptions options;
    TPoint from, at, target;
    int leaves, lands; // the monitors' numbers
    std::uint8_t sides;
};

const std::uint8_t Left = Bit(Side::Left), Right = Bit(Side::Right), Top = Bit(Side::Top);

const Kind Kinds[] = {
    {"plain edge", {}, {5, 800}, {0, 800}, {-1, 800}, 2, 1, Left},
    {"corner, diagonal", {}, {2550, 5}, {2559, 0}, {2560, -1}, 2, 3, Right | Top},
    {"midedge prediction", {.MidEdge = true}, {10, 800}, {4, 800}, {-2, 900}, 2, 1, Left},
    {"nearest wall", {.Nearest = true}, {5, 100}, {0, 100}, {-1, 360}, 2, 1, Left},
    {"scale's jump", {.Scale = true}, {5, 100}, {0, 100}, {-1, 435}, 2, 1, Left},
    {"scale's correction", {.Scale = true}, {100, 720}, {-3, 720}, {-3, 900}, 2, 1, Left},
    {"wrap", {.Wrap = true}, {-1910, 800}, {-1920, 800}, {2559, 800}, 1, 2, Left},
    {"wrap, a column", {.Wrap = true}, {100, 5}, {100, 0}, {100, 1439}, 2, 2, Top},
};

class Where : public GuardTest {
  protected:
    // Whether the crossing of kind k is made with these words besides its own.
    bool Crosses(const Kind& k, void (*words)(TOptions&)) {
        SetUp();
        desktop = {};
        desktop.AddMonitor({0, 0, 2560, 1440});
        desktop.AddMonitor({-1920, 360, 0, 1440});
        desktop.AddMonitor({2560, -1080, 4480, 0});
        Options = k.options;
        words(Options);
        PointerState.LastPos = k.from;
        PointerState.LastMon = desktop.MonitorFromPoint(k.from);
        desktop.Pointer = k.at;
        TPoint target;
        const TickResult result = CheckPointer(desktop, &target);
        if (result == TickResult::Jump) {
            EXPECT_EQ(desktop.Pointer, k.target) << k.what;
            return true;
        }
        EXPECT_EQ(desktop.Pointer, k.at) << k.what << ": not crossed, yet moved";
        return false;
    }
};

void Skip(TOptions& o, std::int32_t monitor) { o.Skip.At[o.Skip.Count++] = monitor; }

TEST_F(Where, SkipAndTheDirectionsNarrowEveryKindOfCrossing) {
    static int number; // the monitor the words below skip
    for (const Kind& k : Kinds) {
        EXPECT_TRUE(Crosses(k, [](TOptions&) {})) << k.what;
        for (const int n : {1, 2, 3}) {
            number = n;
            EXPECT_EQ(Crosses(k, [](TOptions& o) { Skip(o, number); }),
                      n != k.leaves && n != k.lands)
                << k.what << ", skip " << n;
        }
        EXPECT_EQ(Crosses(k, [](TOptions& o) { Skip(o, PrimaryMonitor); }),
                  k.leaves != 2 && k.lands != 2)
            << k.what << ", skip primary";
        EXPECT_TRUE(Crosses(k, [](TOptions& o) { Skip(o, 4), Skip(o, 0); })) << k.what;
        const bool across = (k.sides & (Left | Right)) != 0, upDown = (k.sides & Top) != 0;
        EXPECT_EQ(Crosses(k, [](TOptions& o) { o.Horizontal = true; }), across) << k.what;
        EXPECT_EQ(Crosses(k, [](TOptions& o) { o.Vertical = true; }), upDown) << k.what;
        EXPECT_TRUE(Crosses(k, [](TOptions& o) { o.Horizontal = o.Vertical = true; })) << k.what;
    }
}

// The search goes on past a skipped diagonal, and "nearest" past a skipped monitor's nearest
// point, to the nearest of the others.
TEST_F(Where, TheSearchGoesOnPastASkippedMonitor) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({1920, 0, 3840, 1080});
    desktop.AddMonitor({1920, -1080, 3840, 0}); // 2: above B, the same left edge
    Skip(Options, 2);
    PointerState.LastPos = {1915, 5};
    EXPECT_EQ(TickAt({1919, 0}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 1})); // beyond the side, onto B

    SetUp();
    desktop = {};
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({1920, 150, 3840, 1280}); // 3: the nearest point, 50 below
    desktop.AddMonitor({1920, -1000, 3840, 40}); // 2: higher, its nearest point 61 above
    Options.Nearest = true;
    Skip(Options, 3);
    PointerState.LastPos = {1915, 100};
    EXPECT_EQ(TickAt({1919, 100}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 39}));
}

// Past the 64 monitors a listing keeps, they cannot be numbered: nothing is skipped, and the
// crossing is made as without the word.
TEST_F(Where, MoreMonitorsThanAListingKeepsSkipNothing) {
    for (std::int32_t i = 0; i < 70; ++i)
        desktop.AddMonitor({i * 100, 0, i * 100 + 100, 100});
    Skip(Options, 1);
    Skip(Options, 2);
    PointerState.LastPos = {95, 50};
    EXPECT_EQ(TickAt({99, 50}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{100, 50}));
}

} // namespace
} // namespace pellavin
