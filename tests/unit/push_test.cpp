// "push": a crossing at an edge or a corner waits for the mouse to push on by so many counts of
// its own reports; what counts, what starts it again, and what comes after.
#include "guard_fixture.h"

#include "guard/pacing.h"

#include <vector>

namespace pellavin {
namespace {

class Pushing : public GuardTest {
  protected:
    // One tick with the pointer at p, run by reports of that motion (none: a timer tick).
    TickResult Report(TPoint p, THeard heard, std::int64_t ms = 0) {
        desktop.Pointer = p;
        desktop.Clock = ms;
        desktop.Calls = {};
        return CheckPointer(desktop, &target, heard);
    }
    TPoint target;
};

// Each kind of crossing that waits: where the pointer is caught, the step that brings it there
// (with the reports' motion), the target and the push from there that frees it.
TEST_F(Pushing, EveryCrossingAtAnEdgeWaitsForThePush) {
    struct Case {
        const char* what;
        TOptions options;
        bool scaleLayout;
        TPoint from, at;
        THeard arriving; // the report that brings the pointer to the edge
        TPoint target;
        THeard pushed; // the motion of each report while it is caught
    };
    const Case cases[] = {
        {"edge", {}, false, {1915, 500}, {1919, 500}, {4, 0}, {1920, 500}, {10, 0}},
        {"corner, diagonal", {}, false, {1915, 1075}, {1919, 1079}, {4, 4}, {1920, 1080}, {10, 10}},
        {"corner, beyond the side",
         {},
         false,
         {1925, 205},
         {1920, 200},
         {-5, -5},
         {1919, 199},
         {-10, -10}},
        {"nearest's wall",
         {.Nearest = true},
         false,
         {1915, 100},
         {1919, 100},
         {4, 0},
         {1920, 200},
         {10, 0}},
        {"scale's stretch",
         {.Scale = true},
         true,
         {5, 100},
         {0, 100},
         {-5, 0},
         {-1, 435},
         {-10, 0}},
        {"midedge: no prediction, the middle after the push",
         {.MidEdge = true},
         false,
         {1905, 500},
         {1915, 500},
         {10, 0},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        desktop = {};
        if (c.scaleLayout) {
            desktop.AddMonitor({0, 0, 2560, 1440});
            desktop.AddMonitor({-1920, 360, 0, 1440});
        } else {
            LayoutAB();
        }
        Options = c.options;
        Options.Push = 50;
        PointerState.LastPos = c.from;
        if (c.options.MidEdge) {
            // Where the prediction alone would have jumped, nothing is found before the edge.
            EXPECT_EQ(Report(c.at, c.arriving), TickResult::None) << c.what;
            EXPECT_EQ(Report({1919, 500}, THeard{4, 0}), TickResult::Pushing) << c.what;
            EXPECT_EQ(target, (TPoint{1920, 740})) << c.what;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(Report({1919, 500}, THeard{10, 0}), TickResult::Pushing) << c.what;
            EXPECT_EQ(Report({1919, 500}, THeard{10, 0}), TickResult::Jump) << c.what;
            EXPECT_EQ(desktop.Pointer, (TPoint{1920, 740})) << c.what;
            continue;
        }
        // The arriving report's push ends at the edge: it counts nothing.
        EXPECT_EQ(Report(c.at, c.arriving), TickResult::Pushing) << c.what;
        EXPECT_EQ(target, c.target) << c.what;
        EXPECT_EQ(desktop.Pointer, c.at) << c.what;
        EXPECT_EQ(PointerState.LastPos, c.at) << c.what;
        // A timer tick there adds nothing.
        EXPECT_EQ(Report(c.at, {}, 10), TickResult::Still) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Report(c.at, c.pushed, 20 + i), TickResult::Pushing) << c.what << ", " << i;
        EXPECT_EQ(PointerState.Push.Counts, 40) << c.what;
        EXPECT_EQ(Report(c.at, c.pushed, 30), TickResult::Jump) << c.what;
        EXPECT_EQ(desktop.Pointer, c.target) << c.what;
        EXPECT_FALSE(PointerState.Push.Active) << c.what;
    }
}

TEST_F(Pushing, OnlyTheMotionOutThroughTheSidesLeftByCounts) {
    LayoutAB();
    Options.Push = 1000;
    struct Case {
        const char* what;
        TPoint at; // where the pointer is caught: A's right edge, or its bottom-right corner
        THeard heard;
        TickResult result;
        std::int64_t counts;
    };
    const Case cases[] = {
        {"straight across", {1919, 500}, {30, 0}, TickResult::Pushing, 30},
        {"along the edge", {1919, 500}, {0, 30}, TickResult::Pushing, 0},
        {"away from it", {1919, 500}, {-30, 0}, TickResult::Pushing, 0},
        {"slanting across", {1919, 500}, {20, -35}, TickResult::Pushing, 20},
        {"a click: the motion unknown", {1919, 500}, Report::Relative, TickResult::Still, 0},
        {"a pen's place", {1919, 500}, Report::Absolute, TickResult::Still, 0},
        {"a timer tick", {1919, 500}, Report::None, TickResult::Still, 0},
        {"a corner: the larger component", {1919, 1079}, {12, 30}, TickResult::Pushing, 30},
        {"a corner, straight out of one side", {1919, 1079}, {25, 0}, TickResult::Pushing, 25},
        {"a corner, one side away", {1919, 1079}, {-40, 10}, TickResult::Pushing, 10},
    };
    for (const Case& c : cases) {
        PointerState = {};
        PointerState.LastPos = {c.at.X - 1, c.at.Y - 1};
        ASSERT_EQ(Report(c.at, {}), TickResult::Pushing) << c.what;
        EXPECT_EQ(Report(c.at, c.heard), c.result) << c.what;
        EXPECT_EQ(PointerState.Push.Counts, c.counts) << c.what;
    }
}

TEST_F(Pushing, TheReportThatBringsItToTheEdgeCountsOnlyItsPushPast) {
    LayoutAB();
    Options.Push = 50;
    struct Case {
        const char* what;
        TPoint from;
        THeard heard;
        std::int64_t counts;
    };
    const Case cases[] = {
        {"19 px to go, 50 counts", {1900, 500}, {50, 0}, 31},
        {"just enough to reach it", {1900, 500}, {19, 0}, 0},
        {"slanting: only across counts", {1900, 450}, {30, 50}, 11},
        {"the whole push in one report", {1900, 500}, {69, 0}, 50},
        {"already on the edge, sliding along", {1919, 480}, {8, 20}, 8},
        // Acceleration moved the pointer farther than its counts: nothing is past.
        {"accelerated", {1800, 500}, {60, 0}, 0},
    };
    for (const Case& c : cases) {
        PointerState = {};
        PointerState.LastPos = c.from;
        const TickResult result = Report({1919, 500}, c.heard);
        EXPECT_EQ(result, c.counts >= 50 ? TickResult::Jump : TickResult::Pushing) << c.what;
        if (result == TickResult::Pushing) {
            EXPECT_EQ(PointerState.Push.Counts, c.counts) << c.what;
        }
    }
}

TEST_F(Pushing, LeavingThePlaceStartsAgain) {
    LayoutAB();
    // B below A's right part as well, so that A's right edge and its bottom lead to two monitors.
    desktop.AddMonitor({0, 1080, 1920, 2160});
    Options.Push = 50;
    PointerState.LastPos = {1915, 500};
    EXPECT_EQ(Report({1919, 500}, THeard{4, 0}), TickResult::Pushing);
    EXPECT_EQ(Report({1919, 500}, THeard{30, 0}), TickResult::Pushing);
    // Sliding along the same edge onto the same monitor stays at the place: the push goes on.
    EXPECT_EQ(Report({1919, 520}, THeard{10, 20}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 40);
    EXPECT_EQ(target, (TPoint{1920, 520}));
    // A tick that sees it inside: from nothing again.
    EXPECT_EQ(Report({1910, 520}, THeard{-9, 0}), TickResult::None);
    EXPECT_FALSE(PointerState.Push.Active);
    EXPECT_EQ(Report({1919, 520}, THeard{9, 0}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 0);
    EXPECT_EQ(Report({1919, 520}, THeard{45, 0}), TickResult::Pushing);
    // Along the edge into the corner: another place (two sides), from nothing again. Out of the
    // bottom, 559 of the 600 counts took it there; the 41 past count.
    EXPECT_EQ(Report({1919, 1079}, THeard{10, 600}), TickResult::Pushing);
    EXPECT_EQ(target, (TPoint{1920, 1080}));
    EXPECT_EQ(PointerState.Push.Counts, 41);
    // Along the bottom edge: the crossing now leads onto the monitor below, from nothing again.
    EXPECT_EQ(Report({1000, 1079}, THeard{-900, 20}), TickResult::Pushing);
    EXPECT_EQ(target, (TPoint{1000, 1080}));
    EXPECT_EQ(PointerState.Push.Counts, 20);
    // The monitors changed: whatever was pushed is forgotten; the next push there starts anew,
    // with only its own counts.
    ForgetThePlace(desktop);
    EXPECT_EQ(Report({1000, 1079}, THeard{0, 40}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 40);
}

TEST_F(Pushing, AfterThePushEveryQuestionAndTheLagAsWithoutIt) {
    LayoutAB();
    Options.Push = 20;
    Options.Hold = HoldKey::Ctrl;
    SetLag(500);
    PointerState.LastPos = {1915, 500};
    ASSERT_EQ(Report({1919, 500}, THeard{4, 0}, 1000), TickResult::Pushing);
    // While it waits, a report's tick reads the pointer and nothing else.
    EXPECT_EQ(Report({1919, 500}, THeard{10, 0}, 1001), TickResult::Pushing);
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1}));
    // The push done, the hold key is asked: kept, at every report that pushes on, while the key
    // is down; a timer tick there is a rest...
    desktop.KeyDown = true;
    EXPECT_EQ(Report({1919, 500}, THeard{10, 0}, 1002), TickResult::Kept);
    EXPECT_EQ(Report({1919, 500}, THeard{10, 0}, 1003), TickResult::Kept);
    EXPECT_EQ(Report({1919, 500}, {}, 1004), TickResult::Still);
    // ...and once it is let go, the next push goes with no new count.
    desktop.KeyDown = false;
    EXPECT_EQ(Report({1919, 500}, THeard{1, 0}, 1005), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 500}));
    // Back on A within the cool-down: the push comes first, then the lag holds the jump...
    PointerState.LastPos = {1915, 500};
    EXPECT_EQ(Report({1919, 500}, THeard{4, 0}, 1100), TickResult::Pushing);
    EXPECT_EQ(Report({1919, 500}, THeard{25, 0}, 1101), TickResult::Held);
    // ...and the next report that pushes on there tries again, with the push standing: held
    // within the cool-down, made after it.
    EXPECT_EQ(Report({1919, 500}, THeard{1, 0}, 1300), TickResult::Held);
    EXPECT_EQ(Report({1919, 500}, THeard{1, 0}, 1600), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 500}));
}

TEST_F(Pushing, AReportThatCarriesThePointerPastAWallCounts) {
    // Under Wine a push at a wall moves the pointer off every monitor for one report, and the
    // next puts it back.
    LayoutAB();
    Options.Nearest = true;
    Options.Push = 100;
    PointerState.LastPos = {1915, 100};
    ASSERT_EQ(Report({1919, 100}, THeard{4, 0}), TickResult::Pushing);
    EXPECT_EQ(Report({1979, 100}, THeard{60, 0}), TickResult::Offscreen);
    EXPECT_EQ(Report({1919, 100}, THeard{-60, 0}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 60);
    EXPECT_EQ(Report({1979, 100}, THeard{60, 0}), TickResult::Offscreen);
    EXPECT_EQ(Report({1919, 100}, THeard{-60, 0}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 200}));
    // Wine 8 may carry it past for two reports, then put it back for both: both count.
    PointerState = {};
    PointerState.LastPos = {1915, 100};
    ASSERT_EQ(Report({1919, 100}, THeard{4, 0}), TickResult::Pushing);
    EXPECT_EQ(Report({1979, 100}, THeard{40, 0}), TickResult::Offscreen);
    EXPECT_EQ(Report({2019, 100}, THeard{40, 0}), TickResult::Offscreen);
    EXPECT_EQ(Report({1919, 100}, THeard{-80, 0}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 80);
    // Sliding down the wall as it pushes: put back a row lower each time, the push goes on.
    PointerState = {};
    PointerState.LastPos = {1915, 100};
    ASSERT_EQ(Report({1919, 100}, THeard{4, 0}), TickResult::Pushing);
    EXPECT_EQ(Report({1979, 101}, THeard{60, 1}), TickResult::Offscreen);
    EXPECT_EQ(Report({1979, 101}, {}), TickResult::Offscreen); // a timer tick meanwhile
    EXPECT_EQ(Report({1919, 101}, THeard{-60, 0}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 60);
    EXPECT_EQ(Report({1979, 102}, THeard{60, 1}), TickResult::Offscreen);
    EXPECT_EQ(Report({1919, 102}, THeard{-60, 0}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 200}));
    // Off every monitor with no push waiting, nothing is counted.
    PointerState = {};
    PointerState.LastPos = {1915, 100};
    EXPECT_EQ(Report({1979, 100}, THeard{60, 0}), TickResult::Offscreen);
    EXPECT_FALSE(PointerState.Push.Active);
}

TEST_F(Pushing, DeafTheCrossingIsMadeAsWithoutTheWord) {
    LayoutAB();
    Options.Push = 50;
    Options.Instant = true;
    PointerState.LastPos = {1915, 500};
    // Waiting for a push when the raw input is lost: the next tick frees it.
    EXPECT_EQ(Report({1919, 500}, THeard{4, 0}), TickResult::Pushing);
    EXPECT_EQ(ListenFailed(), (TPace{PollMs, false}));
    EXPECT_EQ(Report({1919, 500}, {}), TickResult::Jump);
    // In the fallback, no crossing waits at all.
    PointerState.LastPos = {1915, 600};
    EXPECT_EQ(Report({1919, 600}, {}), TickResult::Jump);
    // Heard again: the push is back.
    StartPacing();
    PointerState.LastPos = {1915, 700};
    EXPECT_EQ(Report({1919, 700}, {}), TickResult::Pushing);
}

TEST_F(Pushing, ScaleCorrectionsNeverWait) {
    desktop.AddMonitor({0, 0, 2560, 1440});
    desktop.AddMonitor({-1920, 360, 0, 1440});
    Options.Scale = true;
    Options.Push = 50;
    PointerState.LastPos = {5, 800};
    PointerState.LastMon = desktop.MonitorFromPoint({5, 800});
    // Windows let the pointer across at its own row: put right at once.
    EXPECT_EQ(Report({-3, 800}, THeard{-8, 0}), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer.X, -3);
    EXPECT_NE(desktop.Pointer.Y, 800);
}

TEST_F(Pushing, APinnedPointersReportsAreCountedOnce) {
    // Through the pacing: a report whose tick finds the pointer where it was is not counted
    // again with the next one's.
    LayoutAB();
    Options.Push = 50;
    EXPECT_EQ(StartPacing(), (TPace{0, true}));
    desktop.Pointer = {1915, 500};
    desktop.Clock = 0;
    MouseInput(desktop, THeard{5, 0});
    desktop.Pointer = {1919, 500};
    for (int i = 1; i <= 5; ++i) {
        desktop.Clock = i;
        desktop.Calls = {};
        EXPECT_TRUE(TicksOnReports()) << i;
        MouseInput(desktop, THeard{i == 1 ? 4 : 10, 0});
        EXPECT_EQ(desktop.Pointer, (TPoint{1919, 500})) << i;
    }
    EXPECT_EQ(PointerState.Push.Counts, 40);
    desktop.Clock = 6;
    MouseInput(desktop, THeard{10, 0});
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 500}));
}

// Scripts of ticks as a hand pushes, each tick run by reports of that motion (none: a timer
// tick), and what each must give. In a comment, what 1.6.0 gave where it differs.
struct PushStep {
    TPoint at;
    THeard heard;
    TickResult result;
};
struct PushScript {
    const char* what;
    TOptions options;
    std::vector<TRect> monitors;
    TPoint from;
    std::vector<PushStep> steps;
};

const std::vector<TRect> AB = {{0, 0, 1920, 1080}, {1920, 200, 3840, 1280}};
// U is up-right of P: P's top-right corner crosses only diagonally.
const std::vector<TRect> PU = {{0, 0, 2560, 1440}, {2560, -1080, 4480, 0}};
// L is left of P and lower: P's left side is a stretch with nothing beyond in rows 0 to 359.
const std::vector<TRect> PL = {{0, 0, 2560, 1440}, {-1920, 360, 0, 1440}};

constexpr TickResult None = TickResult::None, Waits = TickResult::Pushing, Jump = TickResult::Jump,
                     Still = TickResult::Still, Held = TickResult::Held, Kept = TickResult::Kept;

TEST_F(Pushing, ThePushIsWhatTheReportsSay) {
    const PushScript scripts[] = {
        {"sliding along a wall keeps pushing (1.6.0: none, then still for good)",
         {.Nearest = true, .Push = 50},
         AB,
         {1900, 100},
         {{{1919, 100}, {25, 0}, Waits},
          {{1919, 100}, {20, 0}, Waits},
          {{1919, 101}, {10, 1}, Waits},
          {{1919, 101}, {20, 0}, Jump}}},
        {"sliding along scale's stretch keeps pushing",
         {.Scale = true, .Push = 50},
         PL,
         {5, 100},
         {{{0, 100}, {-25, 0}, Waits},
          {{0, 100}, {-20, 0}, Waits},
          {{0, 101}, {-5, 1}, Waits},
          {{0, 101}, {-5, 0}, Jump}}},
        {"motion from before the crossing waits never counts",
         {.Push = 50},
         PU,
         {2540, 10},
         {{{2550, 0}, {10, -10}, None},
          {{2550, 0}, {0, -60}, None},
          {{2550, 0}, {0, -60}, None},
          {{2559, 0}, {9, 0}, Waits},
          {{2559, 0}, {10, -10}, Waits},
          {{2559, 0}, {0, -40}, Jump}}},
        {"a 1 px ease-off keeps the push, less what went back (1.6.0: never crosses)",
         {.Nearest = true, .Push = 50},
         AB,
         {1900, 100},
         {{{1919, 100}, {19, 0}, Waits},
          {{1919, 100}, {40, 0}, Waits},
          {{1918, 100}, {-1, 0}, None},
          {{1919, 100}, {11, 0}, Waits},
          {{1919, 100}, {1, 0}, Jump}}},
        {"inward motion takes away; 5 px in restarts",
         {.Push = 50},
         AB,
         {1915, 500},
         {{{1919, 500}, {4, 0}, Waits},
          {{1919, 500}, {45, 0}, Waits},
          {{1919, 500}, {-30, 0}, Waits},
          {{1919, 500}, {34, 0}, Waits},
          {{1919, 500}, {1, 0}, Jump},
          {{1915, 600}, {-5, 0}, None},
          {{1919, 600}, {4, 0}, Waits},
          {{1919, 600}, {45, 0}, Waits},
          {{1914, 600}, {-5, 0}, None},
          {{1919, 600}, {5, 0}, Waits},
          {{1919, 600}, {5, 0}, Waits}}},
        {"hold at P's pinned corner: let go, the next push goes (1.6.0: kept, then still)",
         {.Hold = HoldKey::Ctrl, .Push = 20},
         PU,
         {2550, 10},
         {{{2559, 0}, {9, -10}, Waits},
          {{2559, 0}, {10, -10}, Waits},
          {{2559, 0}, {10, -10}, Kept}, // the key is down for this one only
          {{2559, 0}, {1, -1}, Jump}}},
        {"lag at a wall: the next push tries again (1.6.0: none, then still)",
         {.Nearest = true, .Lag = 500 / MsPerDay},
         AB,
         {1915, 500},
         {{{1919, 500}, {4, 0}, Jump},
          {{1915, 100}, {-5, 0}, None},
          {{1919, 100}, {4, 0}, Held},
          {{1919, 100}, {2, 0}, Held},
          {{1919, 100}, {2, 0}, Jump}}},
        {"lag at a corner: the same rule",
         {.Lag = 500 / MsPerDay},
         AB,
         {1915, 500},
         {{{1919, 500}, {4, 0}, Jump},
          {{1915, 1075}, {-5, 0}, None},
          {{1919, 1079}, {4, 4}, Held},
          {{1919, 1079}, {2, 2}, Held},
          {{1919, 1079}, {2, 2}, Jump}}},
        {"timer ticks at a wall after lag: the pointer must leave, as ever",
         {.Nearest = true, .Lag = 500 / MsPerDay},
         AB,
         {1915, 500},
         {{{1919, 500}, {}, Jump},
          {{1915, 100}, {}, None},
          {{1919, 100}, {}, Held},
          {{1919, 100}, {}, None},
          {{1919, 100}, {}, Still}}},
    };
    for (const PushScript& script : scripts) {
        SetUp();
        desktop = {};
        for (const TRect& r : script.monitors)
            desktop.AddMonitor(r);
        Options = script.options;
        PointerState.LastPos = script.from;
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const PushStep& step = script.steps[i];
            desktop.KeyDown = script.options.Hold != HoldKey::None && i == 2;
            // The cool-down's steps 250 ms apart: the third and fourth within it, the fifth not.
            const std::int64_t ms =
                1000 + 250 * static_cast<std::int64_t>(i == 0 ? 0 : i - 1) + (i >= 4 ? 300 : 0);
            EXPECT_EQ(Report(step.at, step.heard, ms), step.result)
                << script.what << ", step " << i;
        }
    }
}

// Through the pacing, which keeps a still tick's reports for the next: pushed up at P's top row, 9
// px from the corner where no crossing waits, then nudged into the corner, the pointer stays
// caught (1.6.0 threw it onto U at once: the push up was carried into the corner's count).
TEST_F(Pushing, MotionFromBeforeTheCrossingWaitsNeverCounts) {
    for (const TRect& r : PU)
        desktop.AddMonitor(r);
    Options.Push = 50;
    StartPacing();
    desktop.Pointer = {2540, 10};
    MouseInput(desktop, THeard{1, 0});
    desktop.Pointer = {2550, 0};
    for (int i = 1; i <= 3; ++i) {
        desktop.Clock = i;
        MouseInput(desktop, THeard{i == 1 ? 10 : 0, i == 1 ? -10 : -60});
    }
    desktop.Pointer = {2559, 0};
    desktop.Clock = 4;
    MouseInput(desktop, THeard{9, 0});
    EXPECT_EQ(desktop.Pointer, (TPoint{2559, 0}));
    EXPECT_TRUE(PointerState.Push.Active);
    EXPECT_EQ(PointerState.Push.Counts, 0);
}

// Through the pacing: a pen's absolute report, and Wine 10's empty ones.
TEST_F(Pushing, AnAbsoluteReportFreezesNoPushAndAnEmptyOneDoesNothing) {
    LayoutAB();
    Options.Push = 30;
    EXPECT_EQ(StartPacing(), (TPace{0, true}));
    desktop.Pointer = {1915, 500};
    MouseInput(desktop, THeard{5, 0});
    desktop.Pointer = {1919, 500};
    desktop.Clock = 1;
    MouseInput(desktop, THeard{4, 0});
    ASSERT_TRUE(PointerState.Push.Active);
    // An absolute report: no push, but the relative ones after it count (1.6.0: frozen).
    desktop.Clock = 2;
    MouseInput(desktop, Report::Absolute);
    desktop.Clock = 3;
    MouseInput(desktop, THeard{20, 0});
    EXPECT_EQ(PointerState.Push.Counts, 20);
    // An empty report runs no tick and changes no pace.
    desktop.Calls = {};
    const TPace before = Running;
    desktop.Clock = 4;
    EXPECT_EQ(MouseInput(desktop, Report::Empty), (TPace{MovingPollMs, true}));
    EXPECT_EQ(desktop.Calls, DesktopCalls{});
    EXPECT_EQ(Running, before);
    desktop.Clock = 5;
    MouseInput(desktop, THeard{10, 0});
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 500}));
    // At rest, an empty report wakes nothing.
    PointerState = {};
    StartPacing();
    desktop.Calls = {};
    EXPECT_EQ(MouseInput(desktop, Report::Empty), (TPace{0, true}));
    EXPECT_EQ(desktop.Calls, DesktopCalls{});
    EXPECT_TRUE(TicksOnReports());
}

} // namespace
} // namespace pellavin
