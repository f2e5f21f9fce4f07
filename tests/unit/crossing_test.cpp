// The search: which crossing a pointer at an edge or a corner finds, and which it does not.
#include "guard_fixture.h"

#include "guard/pacing.h"

#include <cstdint>
#include <limits>

namespace pellavin {
namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

using Crossing = GuardTest;

TEST_F(Crossing, TwoMonitorLayout) {
    LayoutAB();
    struct Case {
        TPoint p, previous;
        std::optional<TPoint> target;
    };
    const Case cases[] = {
        // B's top-left corner: the diagonal candidate lies on A, whatever the movement.
        {{1920, 200}, {1925, 200}, TPoint{1919, 199}},
        {{1920, 200}, {1915, 200}, TPoint{1919, 199}},
        // A's right column above B: nothing beyond.
        {{1919, 100}, {1915, 100}, std::nullopt},
        // A's right column beside B: across, unless moving left.
        {{1919, 500}, {1915, 500}, TPoint{1920, 500}},
        {{1919, 500}, {1925, 500}, std::nullopt},
        // Not moving counts as not moving left.
        {{1919, 500}, {1919, 400}, TPoint{1920, 500}},
        // B's left column beside A.
        {{1920, 700}, {1930, 700}, TPoint{1919, 700}},
        // A's bottom row: nothing below.
        {{1000, 1079}, {1000, 1070}, std::nullopt},
        // Inside a monitor.
        {{1000, 500}, {990, 500}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cross(c.p, c.previous), c.target) << "P " << c.p << " previous " << c.previous;
}

TEST_F(Crossing, ReturningLeftMovementTriesNothing) {
    LayoutAB();
    EXPECT_EQ(Cross({1919, 500}, {1925, 500}), std::nullopt);
    EXPECT_EQ(desktop.Calls.Monitor, 0);
    EXPECT_EQ(desktop.Calls.Info, 1);
}

TEST_F(Crossing, OneMonitorNeverJumps) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    const TPoint edges[] = {{0, 0},   {1919, 0},   {0, 1079}, {1919, 1079},
                            {500, 0}, {500, 1079}, {0, 500},  {1919, 500}};
    const TPoint moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {3, -2}};
    for (const TPoint p : edges)
        for (const TPoint v : moves)
            EXPECT_EQ(Cross(p, {p.X - v.X, p.Y - v.Y}), std::nullopt) << p;
}

// Every corner of C = (0, 0)-(100, 100), each candidate alone on a one-pixel monitor.
// A movement is given as the step that brought the pointer to the corner.
struct CornerCandidate {
    const char* name;
    TPoint corner, candidate;
    std::optional<TPoint> allowingStep, blockingStep; // none: the candidate has no test
};

const CornerCandidate cornerCandidates[] = {
    {"top-left 1", {0, 0}, {-1, -1}, std::nullopt, std::nullopt},
    {"top-left 2", {0, 0}, {-1, 1}, TPoint{-1, 0}, TPoint{1, 0}},
    {"top-left 3", {0, 0}, {1, -1}, TPoint{0, -1}, TPoint{0, 1}},
    {"top-right 1", {99, 0}, {100, -1}, std::nullopt, std::nullopt},
    {"top-right 2", {99, 0}, {100, 1}, TPoint{1, 0}, TPoint{-1, 0}},
    {"top-right 3", {99, 0}, {98, -1}, TPoint{0, -1}, TPoint{0, 1}},
    {"bottom-left 1", {0, 99}, {-1, 100}, std::nullopt, std::nullopt},
    {"bottom-left 2", {0, 99}, {-1, 98}, TPoint{-1, 0}, TPoint{1, 0}},
    {"bottom-left 3", {0, 99}, {1, 100}, TPoint{0, 1}, TPoint{0, -1}},
    {"bottom-right 1", {99, 99}, {100, 100}, std::nullopt, std::nullopt},
    {"bottom-right 2", {99, 99}, {100, 98}, TPoint{1, 0}, TPoint{-1, 0}},
    {"bottom-right 3", {99, 99}, {98, 100}, TPoint{0, 1}, TPoint{0, -1}},
};

TEST_F(Crossing, CornerCandidatesAndTheirDirectionTests) {
    const TPoint anySteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}};
    for (const CornerCandidate& c : cornerCandidates) {
        desktop.Monitors.clear();
        desktop.AddMonitor({0, 0, 100, 100});
        desktop.AddMonitor({c.candidate.X, c.candidate.Y, c.candidate.X + 1, c.candidate.Y + 1});
        const auto from = [&](TPoint step) {
            return TPoint{c.corner.X - step.X, c.corner.Y - step.Y};
        };
        if (!c.allowingStep) {
            for (const TPoint step : anySteps)
                EXPECT_EQ(Cross(c.corner, from(step)), c.candidate) << c.name;
        } else {
            EXPECT_EQ(Cross(c.corner, from(*c.allowingStep)), c.candidate) << c.name;
            EXPECT_EQ(Cross(c.corner, from(*c.blockingStep)), std::nullopt) << c.name;
        }
    }
}

TEST_F(Crossing, CornerCandidatesAreTriedInOrder) {
    // Neighbours at all three candidates of the top-left corner.
    desktop.AddMonitor({0, 0, 100, 100});
    desktop.AddMonitor({-1, -1, 0, 0});
    desktop.AddMonitor({-1, 1, 0, 2});
    desktop.AddMonitor({1, -1, 2, 0});
    EXPECT_EQ(Cross({0, 0}, {1, 1}), (TPoint{-1, -1}));
    EXPECT_EQ(desktop.Calls.Monitor, 1);

    desktop.Monitors.erase(desktop.Monitors.begin() + 1);
    EXPECT_EQ(Cross({0, 0}, {1, 1}), (TPoint{-1, 1}));
    EXPECT_EQ(desktop.Calls.Monitor, 2);
    // Moving right skips candidate 2 and goes on to candidate 3.
    EXPECT_EQ(Cross({0, 0}, {-1, 1}), (TPoint{1, -1}));
    EXPECT_EQ(desktop.Calls.Monitor, 2);
}

TEST_F(Crossing, CornerGivesUpAtOnceWhenTheThirdTestFails) {
    desktop.AddMonitor({0, 0, 100, 100});
    // Moving down into the top-left corner: candidates 1 and 2 are tried, 3 is not.
    EXPECT_EQ(Cross({0, 0}, {0, -1}), std::nullopt);
    EXPECT_EQ(desktop.Calls.Monitor, 2);
    // Moving right and down: only candidate 1.
    EXPECT_EQ(Cross({0, 0}, {-1, -1}), std::nullopt);
    EXPECT_EQ(desktop.Calls.Monitor, 1);
}

TEST_F(Crossing, CornersTakePrecedenceOverPlainEdges) {
    // Beyond the top edge at the corner's column, and beyond the left edge at its row.
    desktop.AddMonitor({0, 0, 100, 100});
    desktop.AddMonitor({0, -10, 100, 0});
    desktop.AddMonitor({-10, 0, 0, 100});
    // Corner: candidate 1 (-1, -1) is nowhere; candidate 2 (-1, 1) is on the left monitor.
    EXPECT_EQ(Cross({0, 0}, {5, 5}), (TPoint{-1, 1}));
    // Top row elsewhere: straight up, unless moving down.
    EXPECT_EQ(Cross({50, 0}, {50, 5}), (TPoint{50, -1}));
    EXPECT_EQ(Cross({50, 0}, {50, -5}), std::nullopt);
    // Moving right into the corner skips the side candidate and goes one pixel in, above.
    EXPECT_EQ(Cross({0, 0}, {-1, 5}), (TPoint{1, -1}));
}

TEST_F(Crossing, LastColumnMovingLeftFallsThrough) {
    // One pixel wide: the last column is also the left column.
    desktop.AddMonitor({0, 0, 1, 100});
    desktop.AddMonitor({-100, 0, 0, 100});
    desktop.AddMonitor({1, 0, 100, 100});
    EXPECT_EQ(Cross({0, 50}, {5, 50}), (TPoint{-1, 50}));
    EXPECT_EQ(Cross({0, 50}, {-5, 50}), (TPoint{1, 50}));
    // Still, vertically: the right column's test passes first.
    EXPECT_EQ(Cross({0, 50}, {0, 40}), (TPoint{1, 50}));
}

TEST_F(Crossing, CornerZoneBoundsAreExclusive) {
    Options.Corners = true;
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({1920, 0, 3840, 1080});
    // Rows T, T + 1 and B - 1 and columns L, L + 1 and Rt - 1 are in the zone.
    EXPECT_EQ(Cross({1919, 1}, {1915, 1}), (TPoint{1920, 1}));
    EXPECT_EQ(Cross({1919, 1079}, {1915, 1079}), (TPoint{1920, 1078})); // corner, candidate 2
    EXPECT_EQ(Cross({1920, 1}, {1925, 1}), (TPoint{1919, 1}));
    EXPECT_EQ(Cross({1921, 1}, {1925, 1}), std::nullopt); // column L + 1: in, but no edge
    EXPECT_EQ(desktop.Calls.Monitor, 0);
    // Outside: row T + 2 and B - 2, column Rt - 2; refused without a look-up.
    for (const TPoint p :
         {TPoint{1919, 2}, TPoint{1919, 1078}, TPoint{1919, 500}, TPoint{1918, 1}}) {
        EXPECT_EQ(Cross(p, {p.X - 4, p.Y}), std::nullopt) << p;
        EXPECT_EQ(desktop.Calls.Monitor, 0) << p;
        EXPECT_EQ(desktop.Calls.Info, 1) << p;
    }
}

TEST_F(Crossing, MidEdgePredictionLandsOnTheMiddle) {
    Options.MidEdge = true;
    LayoutAB();
    // Predicted (1925, 500) lies on B: y is centred to (200 + 1280) / 2.
    EXPECT_EQ(Cross({1915, 500}, {1905, 500}), (TPoint{1925, 740}));
    EXPECT_EQ(desktop.Calls.Monitor, 1);
    EXPECT_EQ(desktop.Calls.Info, 2) << "A's, to see the prediction leaves it; B's, for its middle";
    // A plain right-column candidate is centred vertically too.
    EXPECT_EQ(Cross({1919, 500}, {1919, 499}), (TPoint{1920, 740}));
    // B's top-left corner diagonal: x differs, so y is centred on A (x kept).
    EXPECT_EQ(Cross({1920, 200}, {1920, 201}), (TPoint{1919, 540}));
}

TEST_F(Crossing, MidEdgeCentresAcrossTopAndBottomHorizontally) {
    Options.MidEdge = true;
    desktop.AddMonitor({0, 0, 1000, 1000});
    desktop.AddMonitor({100, -600, 701, 0}); // above, odd width
    EXPECT_EQ(Cross({300, 0}, {300, 0 + 1}), (TPoint{400, -1}));
    EXPECT_EQ(Cross({300, -1}, {300, -2}), (TPoint{500, 0}));
}

TEST_F(Crossing, MidEdgeHalvingTruncatesTowardsZero) {
    Options.MidEdge = true;
    desktop.AddMonitor({0, -100, 100, 100});
    desktop.AddMonitor({100, -1281, 200, 0}); // Top + Bottom = -1281
    EXPECT_EQ(Cross({99, -50}, {98, -50}), (TPoint{100, -640}));
}

TEST_F(Crossing, MidEdgePredictionOnOwnMonitorFallsBackToTheEdge) {
    Options.MidEdge = true;
    LayoutAB();
    // Moving along A's right column: the prediction stays on A; the edge candidate is used.
    EXPECT_EQ(Cross({1919, 500}, {1919, 490}), (TPoint{1920, 740}));
    EXPECT_EQ(desktop.Calls.Monitor, 1) << "the prediction inside A needs no look-up";
    EXPECT_EQ(desktop.Calls.Info, 2);
}

TEST_F(Crossing, CornersAndMidEdgeTogether) {
    Options.Corners = true;
    Options.MidEdge = true;
    LayoutAB();
    // Outside the zone the prediction is never tried.
    EXPECT_EQ(Cross({1915, 500}, {1905, 500}), std::nullopt);
    EXPECT_EQ(desktop.Calls.Monitor, 0);
    // In the zone: B's top-left corner, R fetched once for both steps.
    EXPECT_EQ(Cross({1920, 200}, {1921, 201}), (TPoint{1919, 540}));
    EXPECT_EQ(desktop.Calls.Info, 2);
}

TEST_F(Crossing, NoOverflowAtTheLimitsOfTheCoordinateSpace) {
    Options.MidEdge = true;
    // Far right, and a monitor where a wrapped-around prediction would land.
    desktop.AddMonitor({1999999000, 0, 2000001000, 100});
    desktop.AddMonitor({705032000, 0, 705033000, 100});
    // 2 * 2000000000 + 1000000000 = 5e9: outside the 32-bit range, so on no monitor.
    EXPECT_EQ(Cross({2000000000, 50}, {-1000000000, 50}), std::nullopt);

    // Left edge at the minimum: the candidate beyond it cannot exist.
    desktop.Monitors.clear();
    desktop.AddMonitor({Min32, 0, Min32 + 100, 100});
    desktop.AddMonitor({Max32 - 100, 0, Max32, 100});
    EXPECT_EQ(Cross({Min32, 50}, {Min32 + 1, 50}), std::nullopt);
    // No monitor can hold column Max32, where Min32 - 1 would wrap to: only the look-ups show it.
    EXPECT_EQ(desktop.Calls.Monitor, 0);

    // A centring sum beyond the 32-bit range still gives the true middle.
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 2147483000, 100, Max32});
    desktop.AddMonitor({100, 2147483000, 200, Max32});
    EXPECT_EQ(Cross({99, 2147483500}, {98, 2147483500}), (TPoint{100, 2147483323}));
}

TEST_F(Crossing, UnreadableRectangles) {
    LayoutAB();
    desktop.Monitors[0].Readable = false;
    EXPECT_EQ(Cross({1919, 500}, {1915, 500}), std::nullopt);
    EXPECT_EQ(desktop.Calls.Monitor, 0);

    // In mid-edge mode an unreadable target is refused and the next candidate tried.
    Options.MidEdge = true;
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 100, 100});
    desktop.AddMonitor({-1, -1, 0, 0});
    desktop.AddMonitor({-50, 1, 0, 51});
    desktop.Monitors[1].Readable = false;
    EXPECT_EQ(Cross({0, 0}, {1, 1}), (TPoint{-1, 26}));
}

// On a tick the mouse's reports ran, their motion is the push, not the step from the last place:
// a pointer pinned at an edge shows none, and Windows may have carried it onto the other monitor
// already. Timer ticks keep the step.
TEST_F(Crossing, OnAHeardTickTheReportsMotionDecides) {
    LayoutAB();
    struct Case {
        const char* what;
        TPoint last, at;
        THeard heard;
        TickResult result;
        TPoint target = {};
    };
    const Case cases[] = {
        {"straight down A's last column beside B",
         {1919, 500},
         {1919, 520},
         {0, 20},
         TickResult::None},
        {"the same as a timer sees it: not moving left",
         {1919, 500},
         {1919, 520},
         {},
         TickResult::Jump,
         {1920, 520}},
        {"pushed right, though the pointer went left",
         {1921, 500},
         {1919, 500},
         {5, 0},
         TickResult::Jump,
         {1920, 500}},
        {"moved right, though the reports went left",
         {1915, 500},
         {1919, 500},
         {-6, 0},
         TickResult::None},
        {"B's top-left corner, carried there by Windows: inward across B's left side",
         {1917, 200},
         {1920, 200},
         {3, 0},
         TickResult::None},
        {"the same on a timer tick: the diagonal whatever the step",
         {1917, 200},
         {1920, 200},
         {},
         TickResult::Jump,
         {1919, 199}},
        {"B's top-left corner pushed up and left",
         {1925, 205},
         {1920, 200},
         {-5, -5},
         TickResult::Jump,
         {1919, 199}},
        {"B's top-left corner pushed straight left",
         {1925, 200},
         {1920, 200},
         {-5, 0},
         TickResult::Jump,
         {1919, 199}},
        {"B's top-left corner pushed left and down: back in across the top",
         {1925, 195},
         {1920, 200},
         {-5, 5},
         TickResult::Jump,
         {1919, 201}},
        {"A's top row: pushed up, nothing above", {1000, 5}, {1000, 0}, {0, -5}, TickResult::None},
        {"a report of unknown motion (a click) keeps the step",
         {1915, 500},
         {1919, 500},
         Report::Relative,
         TickResult::Jump,
         {1920, 500}},
    };
    for (const Case& c : cases) {
        PointerState = {};
        PointerState.LastPos = c.last;
        desktop.Pointer = c.at;
        TPoint target;
        EXPECT_EQ(CheckPointer(desktop, &target, c.heard), c.result) << c.what;
        if (c.result == TickResult::Jump) {
            EXPECT_EQ(target, c.target) << c.what;
        }
    }
}

// A pointer pinned at an edge does not move, but the reports push on: the tick looks for a
// crossing as if it had moved. At the desktop's outer edge, where the last tick found none, it
// costs the one pointer read; elsewhere at most one search a millisecond.
TEST_F(Crossing, APinnedPointerPushedOutLooksAgain) {
    LayoutAB();
    Options.Hold = HoldKey::Ctrl;
    const auto tick = [&](TPoint at, std::int64_t ms, THeard heard) {
        desktop.Pointer = at;
        desktop.Clock = ms;
        desktop.Calls = {};
        return CheckPointer(desktop, nullptr, heard);
    };
    PointerState.LastPos = {1915, 500};
    desktop.KeyDown = true;
    EXPECT_EQ(tick({1919, 500}, 0, THeard{4, 0}), TickResult::Kept);
    // Pushed on while the key is down: asked again; in the same millisecond, not.
    EXPECT_EQ(tick({1919, 500}, 1, THeard{3, 0}), TickResult::Kept);
    EXPECT_EQ(tick({1919, 500}, 1, THeard{3, 0}), TickResult::Still);
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1, .Clock = 1}));
    // Along the edge, or back in, the pinned pointer is at rest: one read.
    EXPECT_EQ(tick({1919, 500}, 2, THeard{0, 3}), TickResult::Still);
    EXPECT_EQ(tick({1919, 500}, 3, THeard{-3, 0}), TickResult::Still);
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1}));
    // Let go: the next push crosses, without moving the pointer away first.
    desktop.KeyDown = false;
    EXPECT_EQ(tick({1919, 500}, 4, THeard{3, 0}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 500}));

    // A's left side is the desktop's outer edge: the first push there searches, the next ones
    // cost one read.
    PointerState.LastPos = {5, 500};
    EXPECT_EQ(tick({0, 500}, 10, THeard{-5, 0}), TickResult::None);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tick({0, 500}, 11, THeard{-5, 0}), TickResult::None);
        EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1})) << i;
    }
    // Into the corner with a push up as well: a side not yet tried, searched once.
    PointerState.LastPos = {0, 5};
    EXPECT_EQ(tick({0, 0}, 20, THeard{-3, -5}), TickResult::None);
    EXPECT_EQ(tick({0, 0}, 21, THeard{-3, 0}), TickResult::None);
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1}));
    EXPECT_EQ(tick({0, 0}, 22, THeard{0, -3}), TickResult::None);
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1}));
    // A timer tick, pinned, is at rest as ever.
    EXPECT_EQ(tick({0, 0}, 30, {}), TickResult::Still);
}

// Resumed elsewhere, the pointer is not judged by the place it was paused at: pinned on A's left
// side where nothing lies beyond, then paused, moved beside L and resumed, a push crosses.
TEST_F(Crossing, AResumedPointerForgetsTheSidesThatLedNowhere) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({-100, 600, 0, 1080}); // L: beside A's left side from row 600 down
    const auto tick = [&](TPoint at, std::int64_t ms, THeard heard) {
        desktop.Pointer = at;
        desktop.Clock = ms;
        return CheckPointer(desktop, nullptr, heard);
    };
    PointerState.LastPos = {5, 100};
    EXPECT_EQ(tick({0, 100}, 0, THeard{-5, 0}), TickResult::None);
    EXPECT_EQ(tick({0, 100}, 1, THeard{-5, 0}), TickResult::None);
    Pause(desktop);
    desktop.Pointer = {0, 700};
    Resume(desktop);
    EXPECT_EQ(tick({0, 700}, 2, THeard{-5, 0}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{-1, 700}));
}

} // namespace
} // namespace pellavin
