// "scale": across a side that two monitors share, the same relative place, both ways.
#include "guard_fixture.h"

#include "guard/pacing.h"
#include "guard/scale.h"

#include <cstdint>
#include <limits>

namespace pellavin {
namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

// floor(n * h / d) by binary long division of the whole 128-bit product: slow, plain, and
// worked out apart from the guard's own arithmetic.
std::uint64_t SlowMulDiv(std::uint64_t n, std::uint64_t h, std::uint64_t d) {
    const std::uint64_t n0 = n & 0xFFFFFFFF, n1 = n >> 32, h0 = h & 0xFFFFFFFF, h1 = h >> 32;
    const std::uint64_t low = n0 * h0, mid1 = n1 * h0, mid2 = n0 * h1;
    std::uint64_t hi = n1 * h1 + (mid1 >> 32) + (mid2 >> 32);
    std::uint64_t lo = low;
    for (const std::uint64_t add : {mid1 << 32, mid2 << 32}) {
        lo += add;
        hi += lo < add ? 1 : 0;
    }
    std::uint64_t q = 0, r = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const std::uint64_t next = bit >= 64 ? (hi >> (bit - 64)) & 1 : (lo >> bit) & 1;
        const bool over = (r >> 63) != 0;
        r = (r << 1) | next;
        q <<= 1;
        if (over || r >= d) {
            r -= d;
            q |= 1;
        }
    }
    return q;
}

std::int64_t Expected(std::int64_t v, std::int64_t lo, std::int64_t hi, std::int64_t lo2,
                      std::int64_t hi2) {
    v = v < lo ? lo : v >= hi ? hi - 1 : v;
    const auto q = SlowMulDiv(static_cast<std::uint64_t>(2 * (v - lo) + 1),
                              static_cast<std::uint64_t>(hi2 - lo2),
                              static_cast<std::uint64_t>(2 * (hi - lo)));
    return lo2 + static_cast<std::int64_t>(q);
}

TEST(ScaleAlong, IsExactForEveryThirtyTwoBitRange) {
    struct Case {
        std::int32_t v, lo, hi, lo2, hi2, want;
    };
    // Worked out with exact integers; the products of the last rows need 65 bits and more.
    const Case cases[] = {
        {720, 0, 1440, 360, 1440, 900},
        {900, 360, 1440, 0, 1440, 720},
        {100, 0, 1440, 360, 1440, 435},
        {0, 0, 1440, 360, 1440, 360},
        {1439, 0, 1440, 360, 1440, 1439},
        {-50, 0, 1440, 360, 1440, 360},   // clamped to the first row
        {5000, 0, 1440, 360, 1440, 1439}, // and to the last
        {0, Min32, Max32, 0, 1, 0},
        {0, 0, 1, Min32, Max32, -1},
        {Max32 - 1, Min32, Max32, Min32 + 1, Max32, 2147483646},
        {Min32, Min32, Max32, Min32 + 1, Max32, -2147483647},
        {-1, Min32, Max32, Min32 + 1, Max32, 0},
        {12345, 0, Max32, Min32, Max32, -2147458957},
        {5, Min32, Min32 + 7, Max32 - 3, Max32, 2147483646},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleAlong(c.v, c.lo, c.hi, c.lo2, c.hi2), c.want)
            << c.v << " in [" << c.lo << ", " << c.hi << ") onto [" << c.lo2 << ", " << c.hi2
            << ")";

    // Every kind of size against the slow division, at and near both ends and the middle.
    const std::int32_t sizes[] = {1,      2,      3,       1080,  1440,     65535,
                                  131072, 131073, 1 << 30, Max32, Max32 - 1};
    const std::int32_t starts[] = {Min32, -1920, 0, 7};
    for (const std::int32_t from : sizes)
        for (const std::int32_t to : sizes)
            for (const std::int32_t lo : starts)
                for (const std::int32_t lo2 : starts) {
                    const std::int64_t hi = std::int64_t{lo} + from, hi2 = std::int64_t{lo2} + to;
                    if (hi > Max32 || hi2 > Max32)
                        continue;
                    for (const std::int64_t v :
                         {std::int64_t{lo}, std::int64_t{lo} + 1, (lo + hi) / 2, hi - 2, hi - 1}) {
                        if (v < lo || v >= hi)
                            continue;
                        ASSERT_EQ(ScaleAlong(static_cast<std::int32_t>(v), lo,
                                             static_cast<std::int32_t>(hi), lo2,
                                             static_cast<std::int32_t>(hi2)),
                                  Expected(v, lo, hi, lo2, hi2))
                            << v << " in [" << lo << ", " << hi << ") onto [" << lo2 << ", " << hi2
                            << ")";
                    }
                }
}

TEST(ScaleAlong, ARoundTripDoesNotDrift) {
    // From the smaller and back: the same row. From the larger and back: within
    // ceil(larger / smaller) rows.
    const std::int32_t sizes[] = {1, 2, 3, 7, 768, 1080, 1200, 1440, 2160};
    for (const std::int32_t a : sizes)
        for (const std::int32_t b : sizes) {
            const std::int32_t aTop = -a / 3, bTop = 360;
            for (std::int32_t y = aTop; y < aTop + a; ++y) {
                const std::int32_t there = ScaleAlong(y, aTop, aTop + a, bTop, bTop + b);
                const std::int32_t back = ScaleAlong(there, bTop, bTop + b, aTop, aTop + a);
                if (a <= b)
                    ASSERT_EQ(back, y) << a << " rows onto " << b << ", row " << y;
                else
                    ASSERT_LE(std::abs(back - y), (a + b - 1) / b)
                        << a << " rows onto " << b << ", row " << y;
            }
        }
}

// The three-head desktop: the primary P, 1440 rows; L on its left, 1080 rows, bottom-aligned;
// U up-right of P, touching it only at a corner.
class Scale : public GuardTest {
  protected:
    void SetUp() override {
        GuardTest::SetUp();
        Options.Scale = true;
        desktop.AddMonitor({0, 0, 2560, 1440});
        desktop.AddMonitor({-1920, 360, 0, 1440});
        desktop.AddMonitor({2560, -1080, 4480, 0});
    }

    static HMONITOR Mon(std::size_t i) { return SimulatedDesktop::Handle(i); }
};

TEST_F(Scale, ThePreviousMonitorIsWhereTheLastTickLeftThePointer) {
    struct Step {
        const char* what;
        TPoint at;
        TickResult result;
        HMONITOR previous;
    };
    const Step steps[] = {
        {"first seen on P", {100, 720}, TickResult::None, Mon(0)},
        {"at rest", {100, 720}, TickResult::Still, Mon(0)},
        {"off every monitor", {-100, 100}, TickResult::Offscreen, Mon(0)},
        {"a wall jump onto L", {0, 100}, TickResult::Jump, Mon(1)},
        {"moving on L", {-150, 800}, TickResult::None, Mon(1)},
        {"Windows' crossing back onto P, corrected", {3, 800}, TickResult::Jump, Mon(0)},
        {"a corner jump onto U", {2559, 0}, TickResult::Jump, Mon(2)},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(TickAt(s.at), s.result) << s.what;
        EXPECT_EQ(PointerState.LastMon, s.previous) << s.what;
    }
    EXPECT_EQ(desktop.Pointer, (TPoint{2560, -1}));

    // Unreadable: unchanged. Held, dragged, hidden, confined: the pointer's own.
    desktop.PointerReadable = false;
    EXPECT_EQ(TickAt({100, 720}), TickResult::Unread);
    EXPECT_EQ(PointerState.LastMon, Mon(2));
    desktop.PointerReadable = true;
    const auto leftAlone = [&](const char* what, TickResult result) {
        PointerState.LastMon = Mon(2); // no shared side with P: the search runs

        PointerState.LastPos = {5, 800};
        EXPECT_EQ(TickAt({0, 800}, 100), result) << what;
        EXPECT_EQ(PointerState.LastMon, Mon(0)) << what;
    };
    Options.Lag = 500 / MsPerDay;
    PointerState.LastJump = 0;
    leftAlone("held", TickResult::Held);
    Options.Lag = 0;
    Options.Snap = true;
    desktop.Dragging = true;
    leftAlone("drag", TickResult::Drag);
    desktop.Dragging = false;
    desktop.Show = CursorShow::Hidden;
    leftAlone("hidden", TickResult::Hidden);
    desktop.Show = CursorShow::Shown;
    desktop.Clip = TRect{0, 0, 2560, 1440};
    leftAlone("confined", TickResult::Confined);

    ForgetThePlace(desktop);
    EXPECT_EQ(PointerState.LastMon, nullptr);
}

TEST_F(Scale, TheMonitorsAreListedOnlyWhenTheyMatter) {
    struct Step {
        const char* what;
        TPoint from, at;
        HMONITOR previous;
        TickResult result;
        DesktopCalls calls; // a tick that finds nothing reads the clock, for the speed
    };
    const Step steps[] = {
        {"at rest", {100, 720}, {100, 720}, Mon(0), TickResult::Still, {.Cursor = 1}},
        {"near P's left side, the sides with a monitor beyond not yet known",
         {90, 720},
         {100, 720},
         Mon(0),
         TickResult::None,
         {.Cursor = 1, .Monitor = 1, .Info = 1, .Clock = 1, .List = 1}},
        {"moving inside the previous monitor: its rectangle kept",
         {90, 720},
         {110, 720},
         Mon(0),
         TickResult::None,
         {.Cursor = 1, .Clock = 1}},
        {"sliding along P's left side",
         {0, 110},
         {0, 100},
         Mon(0),
         TickResult::None,
         {.Cursor = 1, .Monitor = 2, .Info = 1, .Clock = 1}},
        {"pushed against P's top side, nothing beyond and no partner",
         {1000, 5},
         {1000, 0},
         Mon(0),
         TickResult::None,
         {.Cursor = 1, .Monitor = 2, .Info = 1, .Clock = 1, .List = 1}},
        {"pushed against P's left side, nothing beyond: onto L",
         {5, 100},
         {0, 100},
         Mon(0),
         TickResult::Jump,
         {.Cursor = 1,
          .Moves = 1,
          .Monitor = 3,
          .Info = 1,
          .List = 1,
          .Shown = 1,
          .Window = 1,
          .Clip = 1,
          .Button = 1}},
        {"the search finds L beside P",
         {5, 800},
         {0, 800},
         Mon(0),
         TickResult::Jump,
         {.Cursor = 1,
          .Moves = 1,
          .Monitor = 2,
          .Info = 1,
          .List = 1,
          .Shown = 1,
          .Window = 1,
          .Clip = 1}},
        {"Windows crossed onto L: corrected, no search",
         {5, 720},
         {-3, 720},
         Mon(0),
         TickResult::Jump,
         {.Cursor = 1,
          .Moves = 1,
          .Monitor = 1,
          .Clock = 1,
          .List = 1,
          .Shown = 1,
          .Clip = 1,
          .Button = 1}},
        {"Windows crossed onto L where the map leaves it",
         {5, 1439},
         {-3, 1439},
         Mon(0),
         TickResult::None,
         {.Cursor = 1, .Monitor = 1, .Clock = 1, .List = 1}},
        {"onto U, no shared side: the search runs on the same listing",
         {2550, 5},
         {2600, -5},
         Mon(0),
         TickResult::None,
         {.Cursor = 1, .Monitor = 1, .Info = 1, .Clock = 1, .List = 1}},
    };
    for (const Step& s : steps) {
        PointerState.LastPos = s.from;
        PointerState.LastMon = s.previous;
        EXPECT_EQ(TickAt(s.at), s.result) << s.what;
        EXPECT_EQ(desktop.Calls, s.calls) << s.what;
    }
}

TEST_F(Scale, ACorrectionIsNeverHeldAndStartsNoCoolDown) {
    Options.Lag = 500 / MsPerDay;
    EXPECT_EQ(TickAt({100, 720}, 0), TickResult::None);
    EXPECT_EQ(TickAt({-3, 720}, 10), TickResult::Jump); // corrected to row 900
    EXPECT_EQ(desktop.Pointer, (TPoint{-3, 900}));
    EXPECT_EQ(desktop.Calls.Clock, 1) << "only to tell a step from a placement";
    EXPECT_EQ(PointerState.LastJump, NoJumpYet);
    EXPECT_EQ(TickAt({5, 900}, 20), TickResult::Jump); // and back to 720
    EXPECT_EQ(desktop.Pointer, (TPoint{5, 720}));
    // A wall jump starts the cool-down; the next one within it is held, a correction is not.
    EXPECT_EQ(TickAt({5, 100}, 1000), TickResult::None);
    EXPECT_EQ(TickAt({0, 100}, 1010), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{-1, 435}));
    EXPECT_EQ(TickAt({-5, 800}, 1050), TickResult::None);
    EXPECT_EQ(TickAt({3, 900}, 1100), TickResult::Jump); // back across, corrected
    EXPECT_EQ(desktop.Pointer, (TPoint{3, 720}));
    EXPECT_EQ(TickAt({5, 100}, 1200), TickResult::None);
    EXPECT_EQ(TickAt({0, 100}, 1300), TickResult::Held);
    EXPECT_EQ(TickAt({5, 700}, 1350), TickResult::None);
    EXPECT_EQ(TickAt({-3, 720}, 1400), TickResult::Jump); // Windows' crossing, corrected
    EXPECT_EQ(desktop.Pointer, (TPoint{-3, 900}));
}

// A refused move leaves the previous monitor the pointer's own: a jump onto the partner that
// Windows refused is no crossing back on the next tick, and a refused correction is not tried
// again on the monitor Windows put the pointer on.
TEST_F(Scale, ARefusedMoveKeepsThePointersOwnMonitor) {
    desktop.MovesAllowed = false;
    EXPECT_EQ(TickAt({5, 100}, 0), TickResult::None);
    EXPECT_EQ(TickAt({0, 100}, 10), TickResult::Refused); // onto L at row 435, refused
    EXPECT_EQ(PointerState.LastMon, Mon(0));
    EXPECT_EQ(TickAt({3, 700}, 20), TickResult::None);
    EXPECT_EQ(desktop.Pointer, (TPoint{3, 700}));

    EXPECT_EQ(TickAt({-3, 720}, 30), TickResult::Refused); // Windows' crossing, to row 900
    EXPECT_EQ(desktop.Pointer, (TPoint{-3, 720}));
    EXPECT_EQ(PointerState.LastPos, (TPoint{-3, 720}));
    EXPECT_EQ(PointerState.LastMon, Mon(1));
    EXPECT_EQ(TickAt({-10, 720}, 40), TickResult::None);
    EXPECT_EQ(desktop.Calls.Moves, 0);

    desktop.MovesAllowed = true;
    EXPECT_EQ(TickAt({3, 900}, 50), TickResult::Jump); // back across, corrected
    EXPECT_EQ(desktop.Pointer, (TPoint{3, 720}));
}

// Only the mouse's own step across the shared side is put right: a pointer that a program or a
// device put on the other monitor, one moved by an absolute report, and one that drags a window
// or a selection across stay where Windows put them, and L is then their monitor.
TEST_F(Scale, OnlyTheMouseOwnStepAcrossIsPutRight) {
    constexpr Report Rel = Report::Relative, Abs = Report::Absolute, Unheard = Report::None;
    struct Row {
        const char* what;
        TPoint from, at;
        THeard heard;
        bool button;
        TickResult result;
        TPoint pointer;
        bool lastOnP = false; // the previous monitor P, wherever the last place lies
    };
    const Row rows[] = {
        {"a step across, relative", {100, 720}, {-3, 720}, Rel, false, TickResult::Jump, {-3, 900}},
        {"a step, no report heard",
         {100, 720},
         {-3, 720},
         Unheard,
         false,
         TickResult::Jump,
         {-3, 900}},
        {"the longest step: from ReachPx in to ReachPx beyond",
         {ReachPx - 1, 720},
         {-ReachPx, 720},
         Rel,
         false,
         TickResult::Jump,
         {-ReachPx, 900}},
        {"from one pixel farther in",
         {ReachPx, 720},
         {-3, 720},
         Rel,
         false,
         TickResult::None,
         {-3, 720}},
        {"to one pixel farther beyond",
         {100, 720},
         {-ReachPx - 1, 720},
         Rel,
         false,
         TickResult::None,
         {-ReachPx - 1, 720}},
        {"put on a dialog's button by a program",
         {1280, 700},
         {-960, 500},
         Rel,
         false,
         TickResult::None,
         {-960, 500}},
        {"2,500 px from the side",
         {2400, 700},
         {-100, 700},
         Rel,
         false,
         TickResult::None,
         {-100, 700}},
        {"the last place already beyond the side, P's (monitors that overlap)",
         {-200, 720},
         {-3, 720},
         Rel,
         false,
         TickResult::None,
         {-3, 720},
         true},
        {"an absolute report", {100, 720}, {-3, 720}, Abs, false, TickResult::None, {-3, 720}},
        {"a button down: a window dragged across",
         {100, 720},
         {-3, 720},
         Rel,
         true,
         TickResult::Drag,
         {-3, 720}},
        {"a button down where the map leaves it: no question",
         {100, 1439},
         {-3, 1439},
         Rel,
         true,
         TickResult::None,
         {-3, 1439}},
        {"back onto P, a step", {-100, 900}, {3, 900}, Rel, false, TickResult::Jump, {3, 720}},
        {"back onto P, an absolute report",
         {-100, 900},
         {3, 900},
         Abs,
         false,
         TickResult::None,
         {3, 900}},
        // At most ReachPx along the side, from the nearest row of the monitor it lands on.
        {"ReachPx along",
         {100, 720},
         {-3, 720 + ReachPx},
         Rel,
         false,
         TickResult::Jump,
         {-3, 1087}},
        {"a row more", {100, 720}, {-3, 721 + ReachPx}, Rel, false, TickResult::None, {-3, 971}},
        {"a stale place after a rest, a touch puts it on L",
         {100, 500},
         {-97, 901},
         THeard{-3, 0},
         false,
         TickResult::None,
         {-97, 901}},
        {"a program moves it 640 rows along",
         {50, 60},
         {-50, 700},
         Unheard,
         false,
         TickResult::None,
         {-50, 700}},
        {"from L far along onto rows L does not have",
         {-97, 901},
         {100, 50},
         Rel,
         false,
         TickResult::None,
         {100, 50}},
        // The reports' own motion: its direction, not its size.
        {"counts across", {100, 720}, {-3, 720}, THeard{-2, 1}, false, TickResult::Jump, {-3, 900}},
        {"accelerated: one count, 400 px",
         {200, 720},
         {-200, 720},
         THeard{-1, 0},
         false,
         TickResult::Jump,
         {-200, 900}},
        {"a click: no motion",
         {100, 720},
         {-3, 720},
         THeard{0, 0},
         false,
         TickResult::None,
         {-3, 720}},
        {"motion along the side only",
         {100, 720},
         {-3, 720},
         THeard{0, 9},
         false,
         TickResult::None,
         {-3, 720}},
        {"motion away from the side",
         {100, 720},
         {-3, 720},
         THeard{4, -9},
         false,
         TickResult::None,
         {-3, 720}},
        {"back onto P, counts across",
         {-100, 900},
         {3, 900},
         THeard{5, 0},
         false,
         TickResult::Jump,
         {3, 720}},
        {"back onto P, counts the other way",
         {-100, 900},
         {3, 900},
         THeard{-5, 0},
         false,
         TickResult::None,
         {3, 900}},
        // Rule 2 with a button down: a window pushed against the stretch with nothing beyond.
        {"pushed at the stretch with nothing beyond, a button down",
         {5, 100},
         {0, 100},
         Rel,
         true,
         TickResult::Drag,
         {0, 100}},
        {"pushed there, no button", {5, 100}, {0, 100}, Rel, false, TickResult::Jump, {-1, 435}},
    };
    for (const Row& r : rows) {
        PointerState = {};
        PointerState.LastPos = r.from;
        PointerState.LastMon = r.lastOnP ? Mon(0) : desktop.MonitorFromPoint(r.from);
        desktop.ButtonDown = r.button;
        desktop.Pointer = r.at;
        desktop.Calls = {};
        EXPECT_EQ(CheckPointer(desktop, nullptr, r.heard), r.result) << r.what;
        EXPECT_EQ(desktop.Pointer, r.pointer) << r.what;
        EXPECT_EQ(PointerState.LastMon, desktop.MonitorFromPoint(r.pointer)) << r.what;
        if (r.result == TickResult::Drag) {
            EXPECT_EQ(PointerState.LastPos, r.at) << r.what;
        }
        // The button is asked only once there is something to put right or a jump to make.
        EXPECT_EQ(desktop.Calls.Button,
                  r.result == TickResult::Jump || r.result == TickResult::Drag ? 1 : 0)
            << r.what;
    }
    // After the jump onto L, the pointer moving on L is not put right later.
    desktop.ButtonDown = false;
    EXPECT_EQ(TickAt({-10, 720}), TickResult::None);
    EXPECT_EQ(desktop.Pointer, (TPoint{-10, 720}));
}

// A step across is at most ReachPx on either side, however fast the pointer came and however late
// the tick: a longer one is a placement. After a rest of RestMs, a step that no report of the
// mouse made is a placement too; one the reports made is still the mouse's, and is put right.
TEST_F(Scale, AStepAcrossIsShortAndRecent) {
    EXPECT_EQ(TickAt({697, 720}, 0), TickResult::None);
    EXPECT_EQ(TickAt({394, 720}, 10), TickResult::None); // 30 px/ms
    EXPECT_EQ(TickAt({-10, 720}, 32), TickResult::None); // 394 px in: no step
    EXPECT_EQ(desktop.Pointer, (TPoint{-10, 720}));
    EXPECT_EQ(TickAt({-500, 720}, 240), TickResult::None);
    EXPECT_EQ(TickAt({-260, 720}, 241), TickResult::None); // 240 px/ms towards P
    EXPECT_EQ(TickAt({2, 720}, 242), TickResult::None);    // 260 px in
    EXPECT_EQ(TickAt({-250, 480}, 243), TickResult::Jump); // 250 px in to 3 beyond: a step
    EXPECT_EQ(desktop.Pointer, (TPoint{-250, 720}));

    // A rest, then the pointer across with no report: a placement, five seconds or one later.
    for (const std::int64_t rested : {RestMs, std::int64_t{5000}}) {
        EXPECT_EQ(TickAt({300, 700}, 1000), TickResult::None);
        EXPECT_EQ(TickAt({100, 700}, 1010), TickResult::None);
        EXPECT_EQ(TickAt({-3, 700}, 1010 + rested), TickResult::None);
        EXPECT_EQ(desktop.Pointer, (TPoint{-3, 700})) << rested;
        EXPECT_EQ(TickAt({100, 700}, 8000), TickResult::None);
    }
    // Just before the rest ends it is a step still; after one, a report that moves across is.
    EXPECT_EQ(TickAt({110, 700}, 9010), TickResult::None);
    EXPECT_EQ(TickAt({-3, 700}, 9010 + RestMs - 1), TickResult::Jump);
    EXPECT_EQ(TickAt({300, 700}, 20000), TickResult::None);
    EXPECT_EQ(TickAt({100, 700}, 20010), TickResult::None);
    EXPECT_EQ(TickAt({-3, 700}, 30000, THeard{-4, 0}), TickResult::Jump);
    EXPECT_NE(desktop.Pointer, (TPoint{-3, 700}));
}

// Windows 11's "Ease cursor movement between displays" carries a push against the stretch with
// nothing beyond onto the partner's outermost row or column; the map starts from where the last
// tick saw the pointer, as the jump from that stretch would have.
TEST_F(Scale, AnEasedLandingIsMappedFromTheLastPlace) {
    struct Row {
        const char* what;
        TPoint from, at, pointer;
    };
    const auto run = [&](const char* layout, std::initializer_list<Row> rows) {
        for (const Row& r : rows) {
            PointerState = {};
            PointerState.LastPos = r.from;
            PointerState.LastMon = desktop.MonitorFromPoint(r.from);
            desktop.Pointer = r.at;
            CheckPointer(desktop);
            EXPECT_EQ(desktop.Pointer, r.pointer) << layout << ": " << r.what;
        }
    };
    run("L left of P, 360 rows lower",
        {
            {"row 100 carried onto L's top row", {5, 100}, {-1, 360}, {-1, 435}},
            {"row 359 carried there", {5, 359}, {-1, 360}, {-1, 629}},
            {"L's top row reached from beside L: mapped from itself",
             {5, 400},
             {-1, 360},
             {-1, 630}},
            {"L's second row: no Ease", {5, 100}, {-1, 361}, {-1, 631}},
        });
    desktop = {};
    desktop.AddMonitor({0, 0, 2560, 1440});
    desktop.AddMonitor({640, 1440, 2560, 2520});
    run("B below P, right-aligned",
        {
            {"column 100 carried onto B's first column", {100, 1435}, {640, 1440}, {715, 1440}},
            {"column 1000 steps straight down", {1000, 1435}, {1000, 1440}, {1390, 1440}},
        });
}

// Two monitors of the same size keep the placement the user gave them: no side of theirs has a
// partner, so crossings and walls behave as without the word.
using ScalePartners = GuardTest;

TEST_F(ScalePartners, SidesOfTheSameLengthAreNotPartners) {
    LayoutAB(); // B right of A, the same size, 200 rows lower
    Options.Scale = true;
    struct Row {
        const char* what;
        bool nearest;
        TPoint from, at;
        TickResult result;
        TPoint pointer;
    };
    const Row rows[] = {
        {"Windows' crossing at row 500 stands",
         false,
         {1900, 500},
         {1925, 500},
         TickResult::None,
         {1925, 500}},
        {"a push above B, nothing beyond: no jump",
         false,
         {1915, 100},
         {1919, 100},
         TickResult::None,
         {1919, 100}},
        {"with nearest, onto B's nearest point",
         true,
         {1915, 100},
         {1919, 100},
         TickResult::Jump,
         {1920, 200}},
        {"the plain edge crossing as ever",
         false,
         {1915, 500},
         {1919, 500},
         TickResult::Jump,
         {1920, 500}},
    };
    for (const Row& r : rows) {
        Options.Nearest = r.nearest;
        PointerState = {};
        PointerState.LastPos = r.from;
        PointerState.LastMon = desktop.MonitorFromPoint(r.from);
        desktop.Pointer = r.at;
        EXPECT_EQ(CheckPointer(desktop), r.result) << r.what;
        EXPECT_EQ(desktop.Pointer, r.pointer) << r.what;
    }
}

} // namespace
} // namespace pellavin

namespace pellavin {
namespace {

// A report a tick did not run on (it came within the millisecond of the last one, off the
// edges) counts in the next tick's motion: a step across followed by a click is still a step.
TEST_F(Scale, TheReportsATickDidNotRunOnCountInTheNext) {
    struct Row {
        const char* what;
        bool skipped; // the report across came in the millisecond of the last tick
    };
    for (const Row& r : {Row{"the click alone", false}, Row{"the step, then the click", true}}) {
        PointerState = {};
        desktop.Clock = 0;
        ASSERT_EQ(StartPacing(), (TPace{0, true}));
        desktop.Pointer = {100, 720};
        ASSERT_EQ(MouseInput(desktop, THeard{-5, 0}), (TPace{MovingPollMs, true})) << r.what;
        desktop.Clock = 1;
        desktop.Pointer = {95, 720};
        MouseInput(desktop, THeard{-5, 0});
        if (r.skipped) {
            desktop.Pointer = {5, 720};
            desktop.Calls = {};
            MouseInput(desktop, THeard{-90, 0});
            EXPECT_EQ(desktop.Calls.Monitor, 0) << "no tick";
        }
        desktop.Clock = 2;
        desktop.Pointer = {-3, 720};
        desktop.Calls = {};
        MouseInput(desktop, THeard{0, 0});
        EXPECT_EQ(desktop.Calls.Moves, r.skipped ? 1 : 0) << r.what;
        EXPECT_EQ(desktop.Pointer, r.skipped ? (TPoint{-3, 900}) : (TPoint{-3, 720})) << r.what;
    }
}

// A report whose tick finds the pointer still where it was (Wine moves it after the report)
// keeps its motion for the next tick, which sees the pointer across.
TEST_F(Scale, AReportThePointerDoesNotShowYetCountsInTheNext) {
    ASSERT_EQ(StartPacing(), (TPace{0, true}));
    desktop.Pointer = {100, 720};
    MouseInput(desktop, THeard{-5, 0});
    desktop.Clock = 1;
    MouseInput(desktop, THeard{-103, 0}); // the pointer not moved yet: a still tick
    desktop.Clock = 2;
    desktop.Pointer = {-3, 720};
    MouseInput(desktop, THeard{0, 0});
    EXPECT_EQ(desktop.Pointer, (TPoint{-3, 900}));
}

} // namespace
} // namespace pellavin
