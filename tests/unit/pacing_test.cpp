#include "guard_fixture.h"

#include "guard/pacing.h"

#include <vector>

namespace pellavin {

inline std::ostream& operator<<(std::ostream& os, const TPace& p) {
    return os << "timer " << p.TimerMs << " ms, " << (p.Listen ? "listening" : "not listening");
}

namespace {

constexpr TPace Rest{0, true};
constexpr TPace Moving{MovingPollMs, false};
constexpr TPace Polling{PollMs, false};
constexpr TPace MidEdgePolling{MidEdgePollMs, false};

enum class Event { Input, Timer, ListenFails };

// One event with the pointer at At and the clock at Ms: the pace it must give, and how many
// ticks (pointer reads) and clock reads of the pacing's own it makes.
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
        {"instant: no timer at rest; input ticks at once and starts the moving timer",
         {.Instant = true},
         Rest,
         {{Input, 1000, a, Moving},
          {Timer, 1010, b, Moving},
          {Timer, 1020, c, Moving},
          // Still from 1030: back at rest 200 ms later, not before.
          {Timer, 1030, c, Moving, 1, 1},
          {Timer, 1130, c, Moving, 1, 1},
          {Timer, 1229, c, Moving, 1, 1},
          {Timer, 1230, c, Rest, 1, 1},
          // The next report wakes it again.
          {Input, 5000, a, Moving},
          {Timer, 5010, a, Moving, 1, 1}}},
        {"instant: a movement starts the 200 ms again",
         {.Instant = true},
         Rest,
         {{Input, 0, a, Moving},
          {Timer, 10, a, Moving, 1, 1},
          {Timer, 150, a, Moving, 1, 1},
          {Timer, 160, b, Moving},
          {Timer, 170, b, Moving, 1, 1},
          {Timer, 360, b, Moving, 1, 1},
          {Timer, 370, b, Rest, 1, 1}}},
        {"instant: reports queued after the timer took over make no tick",
         {.Instant = true},
         Rest,
         {{Input, 0, a, Moving},
          {Input, 1, b, Moving, 0},
          {Input, 2, c, Moving, 0},
          {Timer, 10, c, Moving}}},
        {"instant, midedge: the same pacing",
         {.MidEdge = true, .Instant = true},
         Rest,
         {{Input, 0, a, Moving},
          {Timer, 10, a, Moving, 1, 1},
          {Timer, 210, a, Rest, 1, 1},
          {Input, 300, b, Moving}}},
        {"instant: the mouse cannot be heard at the start, so it polls at 100 ms",
         {.Instant = true},
         Rest,
         {{ListenFails, 0, a, Polling, 0},
          {Timer, 100, a, Polling},
          {Input, 150, b, Polling, 0},
          {Timer, 200, b, Polling},
          {Timer, 900, b, Polling}}},
        {"instant, midedge: the mouse cannot be heard, so it polls as midedge does",
         {.MidEdge = true, .Instant = true},
         Rest,
         {{ListenFails, 0, a, MidEdgePolling, 0}, {Timer, 10, a, MidEdgePolling}}},
        {"instant: hearing the mouse again fails after a movement",
         {.Instant = true},
         Rest,
         {{Input, 0, a, Moving},
          {Timer, 10, a, Moving, 1, 1},
          {Timer, 210, a, Rest, 1, 1},
          {ListenFails, 210, a, Polling, 0},
          {Timer, 310, a, Polling},
          {Timer, 5000, a, Polling}}},
    };
    for (const Script& s : scripts)
        Run(s);
}

TEST_F(TickPacing, TheInputTickFreesAPointerPushedFromRest) {
    LayoutAB();
    Options.Instant = true;
    ASSERT_EQ(StartPacing(), Rest);
    PointerState.LastPos = {1915, 500};
    desktop.Pointer = {1919, 500};
    EXPECT_EQ(MouseInput(desktop), Moving);
    EXPECT_EQ(desktop.Pointer, (TPoint{1920, 500}));
    // Pointer unreadable or on no monitor: counts as still, so it rests rather than ticks on.
    desktop.PointerReadable = false;
    EXPECT_EQ(TimerTick(desktop), Moving);
    desktop.Clock = 200;
    EXPECT_EQ(TimerTick(desktop), Rest);
    desktop.PointerReadable = true;
    desktop.Pointer = {3000, 100}; // the gap above B
    EXPECT_EQ(MouseInput(desktop), Moving);
    EXPECT_EQ(TimerTick(desktop), Moving);
    desktop.Clock = 400;
    EXPECT_EQ(TimerTick(desktop), Rest);
}

} // namespace
} // namespace pellavin
