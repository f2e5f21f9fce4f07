// No tick allocates, whatever the words, the layout and the answers of the desktop.
#include "guard_fixture.h"

#include "counting_allocator.h"
#include "guard/pacing.h"
#include "guard/trace.h"

#include <optional>

namespace pellavin {
namespace {

class Allocation : public GuardTest {
  protected:
    // Every word that changes what a tick does, on a path past edges, walls and a partner, with
    // the desktop's answers changing as it goes; answers the allocations counted.
    int RunThePath();
};

int Allocation::RunThePath() {
    Options.MidEdge = true;
    Options.Nearest = true;
    Options.Snap = true;
    Options.Lag = 1 / MsPerDay;
    Options.Instant = true;
    Options.Hold = HoldKey::Ctrl;
    Options.Scale = true;
    LayoutAB();
    desktop.AddMonitor({-1280, 300, 0, 1020}); // a partner of A's left side, for "scale"
    StartPacing();
    const TPoint path[] = {{500, 500},  {1919, 500},  {1920, 500}, {1920, 200}, {1920, 200},
                           {3000, 100}, {1000, 1079}, {1915, 100}, {1919, 100}, {1915, 500},
                           {100, 500},  {-3, 500},    {5, 100},    {0, 100},    {-600, 700}};
    StartCounting();
    std::int64_t ms = 0;
    for (int round = 0; round < 50; ++round)
        for (const TPoint p : path) {
            desktop.Dragging = round % 2 == 1;
            desktop.Show = round % 3 == 1   ? CursorShow::Hidden
                           : round % 5 == 2 ? CursorShow::Taken
                                            : CursorShow::Shown;
            desktop.Clip =
                round % 7 == 3 ? std::optional<TRect>(TRect{0, 0, 1920, 1080}) : std::nullopt;
            desktop.KeyDown = round % 11 == 4;
            desktop.ButtonDown = round % 13 == 6;
            desktop.Pointer = p;
            desktop.Clock = ms += 3;
            // Through the pacing, as the host runs it: a report or a timer tick.
            if (ms % 2 == 0)
                MouseInput(desktop, round % 4 == 1 ? Report::Absolute : Report::Relative);
            else
                TimerTick(desktop);
        }
    return StopCounting();
}

TEST_F(Allocation, TicksAllocateNothing) {
    EXPECT_EQ(RunThePath(), 0);
    // The counter does see allocations.
    StartCounting();
    int* volatile seen = new int(1);
    delete seen;
    EXPECT_EQ(StopCounting(), 1);
}

// With "debug", the trace's lines are built and handed on without an allocation either.
TEST_F(Allocation, TracedTicksAllocateNothing) {
    Options.Debug = true;
    static long lines = 0;
    SetTraceSink([](void*, const char16_t*) noexcept { ++lines; }, nullptr);
    EXPECT_EQ(RunThePath(), 0);
    SetTraceSink(nullptr, nullptr);
    EXPECT_GT(lines, 500) << "the ticks were traced";
}
} // namespace
} // namespace pellavin
