// When ticks happen, against the simulated clock, and that the host is never left deaf.
#include "guard_fixture.h"

#include "guard/pacing.h"
#include "guard/scale.h"

#include <cmath>
#include <string>
#include <vector>

namespace pellavin {

inline std::ostream& operator<<(std::ostream& os, const TPace& p) {
    return os << "timer " << p.TimerMs << " ms, " << (p.Listen ? "listening" : "not listening");
}

namespace {

constexpr TPace Rest{0, true};
constexpr TPace Moving{MovingPollMs, false};
constexpr TPace Near{MovingPollMs, true};
constexpr TPace Polling{PollMs, false};
constexpr TPace MidEdgePolling{MidEdgePollMs, false};
constexpr TPace Renew{0, true, true};
constexpr TPace NearRenew{MovingPollMs, true, true};

enum class Event { Input, Timer, ListenFails, Wake };

// One event with the pointer at At and the clock at Ms: the pace it must give, and how many pointer
// reads (a tick each, unless the pacing only looked) and clock reads it makes: the pacing's own,
// and the tick's, which measures the pointer's speed when it moved with "instant" or "scale".
struct Step {
    Event event;
    std::int64_t ms;
    TPoint at;
    TPace pace;
    int ticks = 1;
    int clock = 0;
};

struct Script {
    const char* what;
    TOptions options;
    TPace start;
    std::vector<Step> steps;
};

class TickPacing : public GuardTest {
  protected:
    void Run(const Script& s) {
        SetUp();
        desktop = {};
        LayoutAB();
        Options = s.options;
        EXPECT_EQ(StartPacing(), s.start) << s.what;
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            desktop.Pointer = step.at;
            desktop.Clock = step.ms;
            desktop.Calls = {};
            const TPace pace = step.event == Event::Input   ? MouseInput(desktop)
                               : step.event == Event::Timer ? TimerTick(desktop)
                               : step.event == Event::Wake  ? HearAgain(desktop)
                                                            : ListenFailed();
            EXPECT_EQ(pace, step.pace) << s.what << ", step " << i;
            EXPECT_EQ(desktop.Calls.Cursor, step.ticks) << s.what << ", step " << i;
            EXPECT_EQ(desktop.Calls.Clock, step.clock) << s.what << ", step " << i;
        }
    }
};

TEST_F(TickPacing, WhenTicksHappen) {
    using enum Event;
    // Inside A, where no movement from one to the next (nor from the origin) predicts a crossing.
    const TPoint a{500, 500}, b{510, 500}, c{520, 500};
    const Script scripts[] = {
        {"without instant: the 100 ms timer, whatever the mouse does",
         {},
         Polling,
         {{Timer, 100, a, Polling},
          {Input, 110, b, Polling, 0},
          {Timer, 200, b, Polling},
          {Timer, 300, b, Polling},
          {Timer, 900, b, Polling}}},
        {"midedge without instant: the shortest timer",
         {.MidEdge = true},
         MidEdgePolling,
         {{Timer, 10, a, MidEdgePolling}, {Timer, 500, a, MidEdgePolling}}},
        {"instant: no timer at rest; input ticks at once, starts the moving timer, hears on",
         {.Instant = true},
         Rest,
         {{Input, 1000, a, Near, 1, 1},
          {Timer, 1010, b, Near, 1, 2},
          {Timer, 1020, c, Near, 1, 2},
          // Still from 1030: back at rest 200 ms later, not before.
          {Timer, 1030, c, Near, 1, 1},
          {Timer, 1130, c, Near, 1, 1},
          {Timer, 1229, c, Near, 1, 1},
          {Timer, 1230, c, Rest, 1, 1},
          // The next report wakes it again.
          {Input, 5000, a, Near, 1, 1},
          {Timer, 5010, a, Near, 1, 1}}},
        {"instant: a movement starts the 200 ms again",
         {.Instant = true},
         Rest,
         {{Input, 0, a, Near, 1, 1},
          {Timer, 10, a, Near, 1, 1},
          {Timer, 150, a, Near, 1, 1},
          {Timer, 160, b, Near, 1, 2},
          {Timer, 170, b, Near, 1, 1},
          {Timer, 360, b, Near, 1, 1},
          {Timer, 370, b, Rest, 1, 1}}},
        // Out of rest the reports run ticks until one has measured the pointer's speed; away from
        // the sides they run none after that, though they are heard on for a while.
        {"instant: reports after the speed is measured, away from the sides, make no tick",
         {.Instant = true},
         Rest,
         {{Input, 0, a, Near, 1, 1},
          {Input, 1, b, Near, 1, 2},
          {Input, 2, c, Near, 0},
          {Timer, 10, c, Near, 1, 2}}},
        {"instant, midedge: the same pacing",
         {.MidEdge = true, .Instant = true},
         Rest,
         {{Input, 0, a, Near, 1, 1},
          {Timer, 10, a, Near, 1, 1},
          {Timer, 210, a, Rest, 1, 1},
          {Input, 300, b, Near, 1, 1}}},
        {"instant: the mouse cannot be heard at the start, so it polls at 100 ms",
         {.Instant = true},
         Rest,
         {{ListenFails, 0, a, Polling, 0},
          {Timer, 100, a, Polling, 1, 1},
          {Input, 150, b, Polling, 0},
          {Timer, 200, b, Polling, 1, 1},
          {Timer, 900, b, Polling}}},
        {"instant, midedge: the mouse cannot be heard, so it polls as midedge does",
         {.MidEdge = true, .Instant = true},
         Rest,
         {{ListenFails, 0, a, MidEdgePolling, 0}, {Timer, 10, a, MidEdgePolling, 1, 1}}},
        {"instant: hearing the mouse again fails after a movement",
         {.Instant = true},
         Rest,
         {{Input, 0, a, Near, 1, 1},
          {Timer, 10, a, Near, 1, 1},
          {Timer, 210, a, Rest, 1, 1},
          {ListenFails, 210, a, Polling, 0},
          {Timer, 310, a, Polling},
          {Timer, 5000, a, Polling}}},
        {"without instant: a wake runs one tick and keeps the timer",
         {},
         Polling,
         {{Timer, 100, a, Polling}, {Wake, 150, b, Polling}, {Timer, 200, b, Polling}}},
        {"midedge without instant: a wake runs one tick and keeps the timer",
         {.MidEdge = true},
         MidEdgePolling,
         {{Wake, 5, b, MidEdgePolling}}},
        {"instant at rest: a wake runs one tick and registers the mouse again",
         {.Instant = true},
         Rest,
         {{Wake, 1000, a, Renew, 1, 1},
          {Wake, 2000, b, Renew, 1, 1},
          {Input, 3000, c, Near, 1, 1},
          {Timer, 3010, c, Near, 1, 1}}},
        {"instant, moving: a wake runs one tick and registers the mouse again",
         {.Instant = true},
         Rest,
         {{Input, 0, a, Near, 1, 1},
          {Wake, 5, b, NearRenew, 1, 1},
          {Timer, 10, b, Near, 1, 1},
          {Timer, 210, b, Rest, 1, 1}}},
        {"instant in the fallback: a wake tries the mouse again",
         {.Instant = true},
         Rest,
         {{ListenFails, 0, a, Polling, 0},
          {Timer, 100, a, Polling, 1, 1},
          {Wake, 150, b, Renew, 1, 1},
          {Input, 160, c, Near, 1, 1}}},
        {"scale without instant: paces as instant does",
         {.Scale = true},
         Rest,
         {{Input, 0, a, Near, 1, 1},
          {Timer, 10, b, Near, 1, 2},
          {Timer, 20, b, Near, 1, 1},
          {Timer, 220, b, Rest, 1, 1},
          {Wake, 300, c, Renew, 1, 1}}},
        {"scale: the mouse cannot be heard, so it polls at the shortest period",
         {.Scale = true},
         Rest,
         {{ListenFails, 0, a, Moving, 0}, {Timer, 10, a, Moving, 1, 1}, {Input, 15, b, Moving, 0}}},
        {"scale, midedge: the mouse cannot be heard, so it polls as midedge does",
         {.MidEdge = true, .Scale = true},
         Rest,
         {{ListenFails, 0, a, MidEdgePolling, 0}, {Timer, 10, a, MidEdgePolling, 1, 1}}},
        {"instant, midedge in the fallback: a wake tries the mouse again",
         {.MidEdge = true, .Instant = true},
         Rest,
         {{ListenFails, 0, a, MidEdgePolling, 0},
          {Wake, 5, b, Renew, 1, 1},
          {ListenFails, 5, b, MidEdgePolling, 0}}},
    };
    for (const Script& s : scripts)
        Run(s);
}

TEST_F(TickPacing, NearASideEveryReportRunsATick) {
    using enum Event;
    // A's right side has B beyond; ReachPx in from it is near.
    const TPoint far{1500, 500}, edge{1920 - ReachPx, 500};
    const Script scripts[] = {
        {"instant: near a side the reports run ticks; away, they are heard a second more",
         {.Instant = true},
         Rest,
         {// The first tick: near by ReachPx (a step from the origin is no speed).
          {Input, 0, edge, Near, 1, 1},
          // Away from the side: still heard, the second from 10 on, but the timer alone ticks.
          {Timer, 10, {1490, 500}, Near, 1, 2},
          {Input, 12, {1488, 500}, Near, 0, 0},
          {Timer, 1009, {1470, 500}, Near, 1, 2},
          {Timer, 1010, {1460, 500}, Moving, 1, 2},
          {Input, 1012, edge, Moving, 0}, // not heard: left to the timer
          {Timer, 1020, edge, Near, 1, 1},
          // Near again before the second runs out: it starts anew when the pointer leaves again.
          {Timer, 1030, {1400, 500}, Near, 1, 2},
          {Timer, 1040, {1800, 500}, Near, 1, 1},
          {Input, 1042, {1810, 500}, Near, 1, 2},
          {Timer, 1050, {1400, 500}, Near, 1, 2},
          {Timer, 2049, {1395, 500}, Near, 1, 2},
          {Timer, 2050, {1390, 500}, Moving, 1, 2},
          // Resting near the side: hearing the mouse alone, and its report ticks at once.
          {Timer, 2060, edge, Near, 1, 1},
          {Timer, 2070, edge, Near, 1, 1},
          {Timer, 2270, edge, Rest, 1, 1},
          {Input, 2300, {1910, 500}, Near, 1, 1},
          {Wake, 2305, {1900, 500}, NearRenew, 1, 1},
          {Input, 2306, {1901, 500}, Near, 1, 2},
          {Input, 2307, {1901, 500}, Near, 1, 1}}}, // a report that moved nothing: still a tick
        {"scale: the same",
         {.Scale = true},
         Rest,
         {{Input, 0, edge, Near, 1, 1},
          {Timer, 10, {1490, 500}, Near, 1, 2},
          {Timer, 1010, {1480, 500}, Moving, 1, 2},
          {Timer, 1020, edge, Near, 1, 1},
          {Input, 1022, {1800, 500}, Near, 1, 2}}},
        {"instant: at most one tick a millisecond, but at once for a report at an edge",
         {.Instant = true},
         Rest,
         {{Input, 0, {1800, 500}, Near, 1, 1},
          {Input, 10, {1810, 500}, Near, 1, 2},
          {Input, 10, {1812, 500}, Near, 1, 1}, // only the pointer read: off the edges
          {Input, 10, {1919, 500}, Near, 2, 1}, // on A's last column: the tick, and its jump
                                                // On B, a new millisecond: a tick; then the same
                                                // one, off B's edges: only the pointer.
          {Input, 11, {1930, 500}, Near, 1, 2},
          {Input, 11, {1935, 500}, Near, 1, 1},
          // Off the monitor the last tick left it on (as when Windows carried it across): at once.
          {Input, 11, {1919, 500}, Near, 2, 2}}},
        {"instant: the first tick has no speed to go by, 420 px off: heard on, the reports tick",
         {.Instant = true},
         Rest,
         {{Input, 0, far, Near, 1, 1}, {Input, 1, {1490, 500}, Near, 1, 2}}},
        {"instant: the first report near the side, and the next one that crosses it",
         {.Instant = true},
         Rest,
         {{Input, 0, {1915, 500}, Near, 1, 1},
          {Input, 5, {1919, 500}, Near, 1, 1},
          {Timer, 10, {1925, 500}, Near, 1, 1}}},
        {"instant: the sides with nothing beyond are not near",
         {.Instant = true},
         Rest,
         {{Input, 0, {100, 500}, Near, 1, 1},
          {Timer, 10, {100, 300}, Near, 1, 2},
          {Timer, 20, {300, 5}, Near, 1, 2},
          {Input, 21, {301, 5}, Near, 0}}}, // away: heard, but the timer alone ticks
        {"without instant or scale: nothing changes near a side",
         {},
         Polling,
         {{Timer, 100, edge, Polling}, {Input, 105, {1800, 500}, Polling, 0}}},
    };
    for (const Script& s : scripts)
        Run(s);
}

TEST_F(TickPacing, NearIsWhereAMonitorLiesBeyondASide) {
    Options.Instant = true;
    struct Row {
        const char* what;
        TPoint at;
        bool near;
        int lists;
        std::int32_t step = 1;           // rightwards, from the last tick...
        std::int64_t ms = TimerPeriodMs; // ...this long before
    };
    const auto run = [&](const char* layout, const std::vector<Row>& rows) {
        PointerState = {};
        for (const Row& r : rows) {
            PointerState.LastPos = {r.at.X - r.step, r.at.Y};
            desktop.Clock += r.ms;
            desktop.Pointer = r.at;
            desktop.Calls = {};
            CheckPointer(desktop);
            EXPECT_EQ(PointerState.Near, r.near) << layout << ": " << r.what;
            EXPECT_EQ(desktop.Calls.List, r.lists) << layout << ": " << r.what;
        }
    };
    LayoutAB();
    run("B right of A",
        {
            {"A's middle", {960, 540}, false, 0},
            {"ReachPx + 1 from A's right side", {1919 - ReachPx, 540}, false, 0},
            {"ReachPx from it: A's sides listed once", {1920 - ReachPx, 540}, true, 1},
            {"beside the stretch with nothing beyond", {1800, 100}, true, 0},
            {"near A's left, top and bottom sides, nothing beyond", {5, 1075}, false, 0},
            {"near B's left side", {2100, 600}, true, 1},
            {"near B's right side, nothing beyond", {3800, 600}, false, 0},
            // Faster: within twice the way to the next timer tick, 16 ms at the measured speed.
            {"600 px from A's right side, 300 px in 16 ms", {1320, 540}, true, 1, 300},
            {"601 px from it", {1319, 540}, false, 0, 300},
            {"600 px from it, moving away as fast", {1320, 540}, false, 0, -300},
            // A report's one step measures the same speed: 25 px in 1 ms, 800 px.
            {"800 px from it, 25 px in 1 ms", {1120, 540}, true, 0, 25, 1},
            {"801 px from it", {1119, 540}, false, 0, 25, 1},
            {"800 px from it, 25 px in 10 ms", {1120, 540}, false, 0, 25, 10},
        });
    desktop = {};
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({1920, 1080, 3840, 2160});
    run("D touches A only at its bottom-right corner",
        {
            {"near A's right side", {1800, 540}, true, 1},
            {"near A's bottom side", {900, 1000}, true, 0},
            {"near A's left side", {100, 540}, false, 0},
        });
    desktop.Monitors[0].Readable = false;
    run("A's rectangle unreadable", {{"anywhere on A", {960, 540}, true, 0}});
    desktop.Monitors[0].Readable = true;
    Options.Instant = false;
    run("without instant or scale", {{"near A's right side", {1800, 540}, false, 0}});
}

TEST_F(TickPacing, TheInputTickFreesAPointerPushedFromRest) {
    LayoutAB();
    Options.Instant = true;
    ASSERT_EQ(StartPacing(), Rest);
    PointerState.LastPos = {1915, 500};
    desktop.Pointer = {1919, 500};
    // Just across, the pointer is near the side it may cross back over.
    EXPECT_EQ(MouseInput(desktop), Near);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 500}));
    // Pointer unreadable or on no monitor: counts as still, so it rests rather than ticks on.
    desktop.PointerReadable = false;
    EXPECT_EQ(TimerTick(desktop), Near);
    desktop.Clock = 200;
    EXPECT_EQ(TimerTick(desktop), Rest);
    desktop.PointerReadable = true;
    desktop.Pointer = {3000, 100}; // the gap above B
    EXPECT_EQ(MouseInput(desktop), Near);
    EXPECT_EQ(TimerTick(desktop), Near);
    desktop.Clock = 400;
    EXPECT_EQ(TimerTick(desktop), Rest);
}

TEST_F(TickPacing, AWakeFreesAPointerPushedWhileNothingWasHeard) {
    LayoutAB();
    Options.Instant = true;
    ASSERT_EQ(StartPacing(), Rest);
    desktop.Pointer = {1920, 200}; // B's top-left corner: onto A diagonally
    EXPECT_EQ(HearAgain(desktop), Renew);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 199}));
}

// Paused, nothing runs a tick: not the mouse, not a timer tick still queued, not a wake. Resumed,
// it goes on with its own words from the pointer's place as it is then.
TEST_F(TickPacing, APausedGuardRunsNoTick) {
    constexpr TPace Nothing{0, false};
    for (const bool instant : {false, true}) {
        SetUp();
        desktop = {};
        LayoutAB();
        Options.Instant = instant;
        const TPace start = StartPacing();
        EXPECT_EQ(start, instant ? Rest : Polling);
        EXPECT_EQ(Pause(desktop), Nothing);
        EXPECT_TRUE(Paused());
        // The pointer pushed against A's right edge beside B, while paused.
        PointerState.LastPos = {1915, 500};
        desktop.Pointer = {1919, 500};
        desktop.Calls = {};
        EXPECT_EQ(MouseInput(desktop), Nothing);
        EXPECT_EQ(TimerTick(desktop), Nothing);
        EXPECT_EQ(HearAgain(desktop), Nothing);
        EXPECT_EQ(Pause(desktop), Nothing);
        EXPECT_EQ(desktop.Calls, DesktopCalls{}) << "instant " << instant;
        EXPECT_EQ(desktop.Pointer, (TPoint{1919, 500}));
        // Resumed where it rests: that place is no push.
        EXPECT_EQ(Resume(desktop), start);
        EXPECT_FALSE(Paused());
        EXPECT_EQ(PointerState.LastPos, (TPoint{1919, 500}));
        EXPECT_EQ(PointerState.LastMon, nullptr);
        EXPECT_EQ(CheckPointer(desktop), TickResult::Still);
        // A resume while running changes nothing.
        EXPECT_EQ(Resume(desktop), start);
        // The next push crosses.
        desktop.Pointer = {1915, 600};
        CheckPointer(desktop);
        desktop.Pointer = {1919, 600};
        EXPECT_EQ(CheckPointer(desktop), TickResult::Jump) << "instant " << instant;
    }
}

// Stand-ins for the host's four calls, which note each call and fail when told to.
class Host final : public PaceHost {
  public:
    bool timerFails = false, listenFails = false, removalFails = false;
    std::string calls;

    bool SetTimer(std::uint32_t ms) noexcept override {
        Note("set" + std::to_string(ms));
        return !timerFails;
    }
    void KillTimer() noexcept override { Note("kill"); }
    bool Listen() noexcept override {
        Note("listen");
        return !listenFails;
    }
    bool StopListening() noexcept override {
        Note("stop");
        return !removalFails;
    }

  private:
    void Note(const std::string& call) { calls += (calls.empty() ? "" : " ") + call; }
};

TEST(ApplyPace, NeverLeavesTheGuardDeaf) {
    enum Fail { Nothing = 0, Timer = 1, Listening = 2, Removal = 4 };
    constexpr TPace None{0, false};
    constexpr PaceMode PollMode = PaceMode::Poll, RestMode = PaceMode::Rest,
                       MovingMode = PaceMode::Moving, NearMode = PaceMode::Near,
                       PausedMode = PaceMode::Paused;
    struct Case {
        const char* what;
        TPace running;
        PaceMode mode; // the pacing's, when want was asked for
        TPace want;
        int fail;
        bool midEdge;
        const char* calls;
        TPace after;
        PaceMode modeAfter;
        bool heard = true;
    };
    const Case cases[] = {
        {"start at rest", None, RestMode, Rest, Nothing, false, "listen", Rest, RestMode},
        {"start at rest, the mouse refused", None, RestMode, Rest, Listening, false,
         "listen set100", Polling, PollMode},
        {"start at rest, the mouse refused, midedge", None, RestMode, Rest, Listening, true,
         "listen set1", MidEdgePolling, PollMode},
        {"start polling", None, PollMode, Polling, Nothing, false, "set100", Polling, PollMode},
        {"start polling, the timer refused", None, PollMode, Polling, Timer, false, "set100", None,
         PollMode, false},
        {"start at rest, both refused", None, RestMode, Rest, Listening | Timer, false,
         "listen set100", None, PollMode, false},
        {"moving: the timer first, then the mouse removed", Rest, MovingMode, Moving, Nothing,
         false, "set10 stop", Moving, MovingMode},
        {"moving, the timer refused: the mouse kept, at rest", Rest, MovingMode, Moving, Timer,
         false, "set10", Rest, RestMode},
        {"moving, the removal refused: the timer runs", Rest, MovingMode, Moving, Removal, false,
         "set10 stop", Moving, MovingMode},
        {"resting: the mouse first, then the timer killed", Moving, RestMode, Rest, Nothing, false,
         "listen kill", Rest, RestMode},
        {"resting, the mouse refused: the fallback's timer", Moving, RestMode, Rest, Listening,
         false, "listen set100", Polling, PollMode},
        {"resting, both refused: the moving timer goes on", Moving, RestMode, Rest,
         Listening | Timer, false, "listen set100", Moving, PollMode},
        {"renewed at rest", Rest, RestMode, Renew, Nothing, false, "listen", Rest, RestMode},
        {"renewed at rest, refused: the fallback's timer", Rest, RestMode, Renew, Listening, false,
         "listen set100", Polling, PollMode},
        {"out of the fallback", Polling, RestMode, Renew, Nothing, false, "listen kill", Rest,
         RestMode},
        {"out of the fallback, refused again", Polling, RestMode, Renew, Listening, false, "listen",
         Polling, PollMode},
        {"nothing to change", Moving, MovingMode, Moving, Timer | Listening | Removal, false, "",
         Moving, MovingMode},
        {"near a side: the mouse heard beside the timer", Moving, NearMode, Near, Nothing, false,
         "listen", Near, NearMode},
        {"near a side, the mouse refused: the moving timer alone", Moving, NearMode, Near,
         Listening, false, "listen", Moving, MovingMode},
        {"near a side from rest: the timer set, the mouse kept", Rest, NearMode, Near, Nothing,
         false, "set10", Near, NearMode},
        {"near a side from rest, the timer refused: at rest", Rest, NearMode, Near, Timer, false,
         "set10", Rest, RestMode},
        {"farther in again: the mouse removed", Near, MovingMode, Moving, Nothing, false, "stop",
         Moving, MovingMode},
        {"resting near a side: the timer killed, the mouse kept", Near, RestMode, Rest, Nothing,
         false, "kill", Rest, RestMode},
        {"paused near a side: both stopped", Near, PausedMode, None, Nothing, false, "kill stop",
         None, PausedMode},
        {"paused while moving: the timer killed", Moving, PausedMode, None, Nothing, false, "kill",
         None, PausedMode},
        {"paused at rest: the mouse removed", Rest, PausedMode, None, Nothing, false, "stop", None,
         PausedMode},
        {"paused in the fallback", Polling, PausedMode, None, Nothing, false, "kill", None,
         PausedMode},
    };
    for (const Case& c : cases) {
        Options = {};
        Options.Instant = true;
        Options.MidEdge = c.midEdge;
        Pacing = {c.mode};
        Running = c.running;
        Host host;
        host.timerFails = (c.fail & Timer) != 0;
        host.listenFails = (c.fail & Listening) != 0;
        host.removalFails = (c.fail & Removal) != 0;
        EXPECT_EQ(ApplyPace(host, c.want), c.heard) << c.what;
        EXPECT_EQ(host.calls, c.calls) << c.what;
        EXPECT_EQ(Running.TimerMs, c.after.TimerMs) << c.what;
        EXPECT_EQ(Running.Listen, c.after.Listen) << c.what;
        EXPECT_EQ(Pacing.Mode, c.modeAfter) << c.what;
    }
}

} // namespace
} // namespace pellavin

namespace pellavin {
namespace {

// The host's calls on the simulated clock: a timer that fires at Windows' resolution (any
// period asked for, rounded up to a whole number of the system timer's ticks), and a count of
// the raw input's registrations and removals.
class ClockHost final : public PaceHost {
  public:
    explicit ClockHost(std::int64_t resolutionMs) : resolution_(resolutionMs) {}
    std::int64_t periodMs = 0, dueMs = 0, now = 0;
    bool listening = false;
    int registrations = 0, removals = 0;

    bool SetTimer(std::uint32_t ms) noexcept override {
        periodMs = (ms + resolution_ - 1) / resolution_ * resolution_;
        dueMs = now + periodMs;
        return true;
    }
    void KillTimer() noexcept override { periodMs = 0; }
    bool Listen() noexcept override {
        registrations += listening ? 0 : 1;
        listening = true;
        return true;
    }
    bool StopListening() noexcept override {
        removals += listening ? 1 : 0;
        listening = false;
        return true;
    }

  private:
    std::int64_t resolution_;
};

// Runs the pacing from the millisecond from to the one before to: at each one the pointer is
// where place puts it, the mouse reports its motion (dx, dy) while it is heard and the hand
// moves, and the timer ticks when it is due. Answers the millisecond of the first jump, or -1.
template <typename Place>
std::int64_t RunOnTheClock(SimulatedDesktop& desktop, ClockHost& host, std::int64_t from,
                           std::int64_t to, Place place) {
    for (std::int64_t t = from; t < to; ++t) {
        host.now = desktop.Clock = t;
        const auto [at, dx, dy] = place(t);
        desktop.Pointer = at;
        if (host.listening && (dx != 0 || dy != 0))
            ApplyPace(host, MouseInput(desktop, THeard{dx, dy}));
        if (host.periodMs != 0 && t >= host.dueMs) {
            host.dueMs = t + host.periodMs;
            ApplyPace(host, TimerTick(desktop));
        }
        if (desktop.Calls.Moves > 0)
            return t;
    }
    return -1;
}

struct Place {
    TPoint at;
    std::int32_t dx, dy;
};

class OnTheClock : public GuardTest {};

// A fast approach to A's wall above B ("nearest"), 25 px/ms with a 1 kHz mouse, the pointer
// caught on A's last column: it is freed by the report that brings it there, whatever the
// timer's period and wherever the approach starts.
TEST_F(OnTheClock, TheBandHoldsWhateverTheTimersPeriod) {
    for (const std::int64_t resolution : {10, 16}) {
        for (std::int32_t start = 100; start < 500; start += 7) {
            SetUp();
            desktop = {};
            LayoutAB();
            Options.Instant = Options.Nearest = true;
            Running = {};
            ClockHost host(resolution);
            ApplyPace(host, StartPacing());
            const std::int64_t arrives = (1919 - start + 24) / 25;
            const std::int64_t freed = RunOnTheClock(desktop, host, 0, 400, [&](std::int64_t t) {
                const std::int32_t x = start + 25 * static_cast<std::int32_t>(t);
                return Place{{x < 1919 ? x : 1919, 100}, 25, 0};
            });
            EXPECT_EQ(freed, arrives) << resolution << " ms timer, from x = " << start;
            EXPECT_EQ(desktop.Pointer, (TPoint{1920, 200}));
        }
    }
}

// A hand circling at the band's edge, in and out of it every few hundred milliseconds: the raw
// input is registered once, and removed only once the pointer has been away for a while.
TEST_F(OnTheClock, HearingNearASideDoesNotChurn) {
    desktop = {};
    LayoutAB();
    Options.Instant = true;
    Running = {};
    ClockHost host(16);
    TPoint last{1920 - ReachPx - 100, 540};
    const auto circle = [&](std::int64_t t) {
        // Around a point ReachPx from A's right side, 150 px across, once every 300 ms, for 10 s;
        // then from 20 px off the side straight into A at 1 px/ms, out of the band from 10231 on.
        const double turn = 2 * 3.14159265358979 * static_cast<double>(t) / 300;
        const auto x = static_cast<std::int32_t>(1920 - ReachPx + 150 * std::cos(turn));
        const auto y = static_cast<std::int32_t>(540 + 150 * std::sin(turn));
        const TPoint at =
            t < 10000 ? TPoint{x, y} : TPoint{1900 - static_cast<std::int32_t>(t - 10000), 540};
        const Place p{at, at.X - last.X, at.Y - last.Y};
        last = at;
        return p;
    };
    ApplyPace(host, StartPacing());
    EXPECT_EQ(RunOnTheClock(desktop, host, 0, 10000, circle), -1);
    EXPECT_EQ(host.registrations, 1); // at rest, and heard on near the side, never again
    EXPECT_EQ(host.removals, 0);
    EXPECT_EQ(host.periodMs, 16);
    // Away from every side, a report every millisecond: the reports stop being heard after
    // KeepHearingReports of them, and run no tick meanwhile.
    const std::int64_t away = 10231, end = away + KeepHearingReports;
    EXPECT_EQ(RunOnTheClock(desktop, host, 10000, away + 1, circle), -1);
    const int reads = desktop.Calls.Cursor;
    EXPECT_EQ(RunOnTheClock(desktop, host, away + 1, end, circle), -1);
    EXPECT_EQ(host.removals, 0);
    EXPECT_LE(desktop.Calls.Cursor - reads, (end - away) / 16 + 1); // the timer's ticks alone
    EXPECT_EQ(RunOnTheClock(desktop, host, end, end + 1, circle), -1);
    EXPECT_EQ(host.removals, 1);
    EXPECT_FALSE(host.listening);
}

// The benchmark's random places: a new place anywhere in A every 50 ms for 10 s, one report each.
// Near a side now and then, never away for KeepHearingMs: registered once, at rest, and heard on
// from the first report (1.6.0 removed it there, and registered it again near the side).
TEST_F(OnTheClock, RandomPlacesRegisterOnce) {
    desktop = {};
    LayoutAB();
    Options.Instant = true;
    Running = {};
    ClockHost host(16);
    ApplyPace(host, StartPacing());
    std::uint32_t seed = 1;
    const auto random = [&](std::uint32_t n) {
        seed = seed * 1664525 + 1013904223;
        return static_cast<std::int32_t>((seed >> 8) % n);
    };
    TPoint at{960, 540}, last = at;
    int nearPlaces = 0;
    const auto places = [&](std::int64_t t) {
        if (t % 50 == 0) {
            at = {100 + random(1700), 100 + random(880)};
            nearPlaces += at.X >= 1920 - ReachPx ? 1 : 0;
        }
        const Place p{at, at.X - last.X, at.Y - last.Y};
        last = at;
        return p;
    };
    EXPECT_EQ(RunOnTheClock(desktop, host, 0, 10000, places), -1);
    EXPECT_GT(nearPlaces, 10);
    EXPECT_EQ(host.registrations, 1);
    EXPECT_EQ(host.removals, 0);
}

// "scale" after a rest: a flick from rest straight across P's left side onto L, at 10, 25 and 40
// px/ms with a 1 kHz mouse, from anywhere 260 to 1000 px in, under a 10 and a 16 ms timer. The
// first report has no speed to go by; the reports are heard on until a tick has measured it, so
// Windows' row is always put right (1.6.0 fell back to the timer, whose tick then found too long a
// step: at 25 px/ms with a 16 ms timer, from 300 px in, say).
TEST_F(OnTheClock, AFlickFromRestIsPutRight) {
    for (const std::int64_t resolution : {10, 16}) {
        for (const std::int32_t speed : {10, 25, 40}) {
            for (std::int32_t start = 260; start <= 1000; start += 37) {
                SetUp();
                desktop = {};
                desktop.AddMonitor({0, 0, 2560, 1440});
                desktop.AddMonitor({-1920, 360, 0, 1440});
                Options.Scale = true;
                Running = {};
                desktop.Pointer = {start, 800};
                ReadOptions(desktop);
                Options.Scale = true;
                ClockHost host(resolution);
                ApplyPace(host, StartPacing());
                // The first report that takes it onto or past P's left column: a jump from the
                // column, or the correction of Windows' crossing.
                const std::int64_t reaches = (start + speed - 1) / speed - 1;
                const std::int64_t put = RunOnTheClock(desktop, host, 0, 400, [&](std::int64_t t) {
                    return Place{
                        {start - speed * static_cast<std::int32_t>(t + 1), 800}, -speed, 0};
                });
                const std::string what = std::to_string(resolution) + " ms timer, " +
                                         std::to_string(speed) +
                                         " px/ms from x = " + std::to_string(start);
                EXPECT_EQ(put, reaches) << what;
                EXPECT_EQ(desktop.Pointer.Y, ScaleAlong(800, 0, 1440, 360, 1440)) << what;
                EXPECT_EQ(host.removals, 0) << what;
            }
        }
    }
}

} // namespace
} // namespace pellavin
