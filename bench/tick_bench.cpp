// The cost of one tick against the simulated desktop, beside the floor: a loop that only
// reads the simulated pointer. Prints a table of time per tick and the ratio to the floor.
#include "desktop/simulated_desktop.h"
#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/pacing.h"
#include "guard/physical.h"
#include "guard/trace.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using namespace pellavin;

namespace {

struct Scenario {
    const char* name;
    std::vector<TRect> monitors;
    bool corners = false, midedge = false;
    TPoint from, at; // the previous position and the pointer's, before every tick
    bool nearest = false, snap = false, dragging = false;
    bool hidden = false;  // the pointer is not shown
    bool taken = false;   // it has no cursor, a window in front
    bool clipped = false; // confined to the first monitor
    bool held = false;    // "hold ctrl", with Ctrl down
    bool scale = false;
    bool physical = false;   // "physical", the monitors with the sizes of PLUSizes from their EDIDs
    bool instant = false;    // also tells whether the pointer is near a side with a monitor beyond
    bool fullScreen = false; // a window with no caption in front covers the first monitor
    bool pushing = false;    // "push": caught at the edge, each tick a report pushing on
    // "sticky": with pushing, caught at a side Windows crosses; else moving near it
    bool sticky = false;
    bool locked = false; // "lock", set before the first tick
    bool except = false; // "except mstsc", with mstsc.exe in front
    // Pinned at the edge it came to, each tick a report pushing on out of it (dx, dy), a
    // millisecond apart.
    bool pinned = false;
    std::int32_t dx = 0, dy = 0;
    int previous =
        -1; // the monitor the previous tick left the pointer on; -1: as the tick leaves it
    // "debug": each tick traced, its lines copied to a buffer in place of OutputDebugStringW.
    bool debug = false;
    bool wrap = false;
    std::int32_t skip = 0; // "skip" of that monitor's number, 0: none
};

const std::vector<TRect> AB = {{0, 0, 1920, 1080}, {1920, 200, 3840, 1280}};
// Neighbours beside and above the top-left corner, one pixel in from it.
const std::vector<TRect> Corner = {{0, 0, 100, 100}, {-100, 1, 0, 100}, {1, -100, 100, 0}};
// The primary, 1440 rows; 1080 rows on its left, bottom-aligned; one up-right of it.
const std::vector<TRect> PLU = {{0, 0, 2560, 1440}, {-1920, 360, 0, 1440}, {2560, -1080, 4480, 0}};
// Their EDIDs' sizes, a 27" and a 24" monitor; none for the third.
const std::uint16_t PLUSizes[][2] = {{597, 336}, {531, 299}, {0, 0}};

const Scenario scenarios[] = {
    {"at rest", AB, false, false, {1000, 500}, {1000, 500}},
    {"moving inside a monitor", AB, false, false, {990, 500}, {1000, 500}},
    {.name = "instant: moving inside a monitor",
     .monitors = AB,
     .from = {990, 500},
     .at = {1000, 500},
     .instant = true},
    {.name = "instant: moving near a side with a monitor beyond",
     .monitors = AB,
     .from = {1790, 500},
     .at = {1800, 500},
     .instant = true},
    {"edge with no neighbour", AB, false, false, {1915, 100}, {1919, 100}},
    {"corner with no neighbour", AB, false, false, {1915, 5}, {1919, 0}},
    {"plain edge crossing", AB, false, false, {1915, 500}, {1919, 500}},
    {"corner, diagonal crossing", AB, false, false, {1925, 205}, {1920, 200}},
    {"corner, crossing beside", Corner, false, false, {5, 5}, {0, 0}},
    {"corner, crossing above", Corner, false, false, {-5, 5}, {0, 0}},
    {"corners: plain edge left alone", AB, true, false, {1915, 500}, {1919, 500}},
    {"corners: diagonal crossing", AB, true, false, {1925, 205}, {1920, 200}},
    {"midedge: predicted crossing", AB, false, true, {1905, 500}, {1915, 500}},
    {"midedge: edge crossing", AB, false, true, {1919, 490}, {1919, 500}},
    {.name = "nearest: wall crossing",
     .monitors = AB,
     .from = {1915, 100},
     .at = {1919, 100},
     .nearest = true},
    {.name = "nearest: slide along a wall",
     .monitors = AB,
     .from = {1919, 150},
     .at = {1919, 100},
     .nearest = true},
    {.name = "snap: crossing left to a drag",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .snap = true,
     .dragging = true},
    {.name = "hidden: crossing not made",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .hidden = true},
    {.name = "taken: crossing not made",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .taken = true},
    {.name = "hold: crossing kept while the key is down",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .held = true},
    {.name = "confined: crossing not made",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .clipped = true},
    {.name = "full screen: crossing not made",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .fullScreen = true},
    {.name = "push: a report pushing on at the edge",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .pushing = true},
    {.name = "sticky: a report pushing on at a shared side",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .pushing = true,
     .sticky = true},
    {.name = "sticky: moving near a shared side",
     .monitors = AB,
     .from = {1790, 500},
     .at = {1800, 500},
     .sticky = true},
    {.name = "lock: moving inside a monitor",
     .monitors = AB,
     .from = {990, 500},
     .at = {1000, 500},
     .locked = true},
    {.name = "except: moving inside a monitor",
     .monitors = AB,
     .from = {990, 500},
     .at = {1000, 500},
     .except = true},
    {.name = "except: diagonal crossing, its program in front",
     .monitors = AB,
     .from = {1925, 205},
     .at = {1920, 200},
     .except = true},
    {.name = "pinned: a report pushing at the desktop's outer edge",
     .monitors = AB,
     .from = {5, 500},
     .at = {0, 500},
     .pinned = true,
     .dx = -1},
    {.name = "pinned: a report pushing on, held by the hold key",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .held = true,
     .pinned = true,
     .dx = 1},
    {.name = "scale: moving on the previous monitor",
     .monitors = PLU,
     .from = {990, 720},
     .at = {1000, 720},
     .scale = true,
     .previous = 0},
    {.name = "scale: a crossing Windows made, put right",
     .monitors = PLU,
     .from = {5, 720},
     .at = {-3, 720},
     .scale = true,
     .previous = 0},
    {.name = "scale: edge crossing onto the partner",
     .monitors = PLU,
     .from = {5, 800},
     .at = {0, 800},
     .scale = true,
     .previous = 0},
    {.name = "scale: wall onto the partner",
     .monitors = PLU,
     .from = {5, 100},
     .at = {0, 100},
     .scale = true,
     .previous = 0},
    {.name = "physical: moving on the previous monitor",
     .monitors = PLU,
     .from = {990, 720},
     .at = {1000, 720},
     .physical = true,
     .previous = 0},
    {.name = "physical: a crossing Windows made, put right",
     .monitors = PLU,
     .from = {5, 720},
     .at = {-3, 720},
     .physical = true,
     .previous = 0},
    {.name = "physical: edge crossing onto the partner",
     .monitors = PLU,
     .from = {5, 800},
     .at = {0, 800},
     .physical = true,
     .previous = 0},
    {.name = "physical: wall onto the partner",
     .monitors = PLU,
     .from = {5, 100},
     .at = {0, 100},
     .physical = true,
     .previous = 0},
    {.name = "wrap: at rest", .monitors = AB, .from = {1000, 500}, .at = {1000, 500}, .wrap = true},
    {.name = "wrap: moving inside a monitor",
     .monitors = AB,
     .from = {990, 500},
     .at = {1000, 500},
     .wrap = true},
    {.name = "wrap: plain edge crossing",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .wrap = true},
    {.name = "wrap: at the desktop's outer edge",
     .monitors = AB,
     .from = {3830, 500},
     .at = {3839, 500},
     .wrap = true},
    {.name = "wrap: above B, after nearest's wall",
     .monitors = AB,
     .from = {1915, 100},
     .at = {1919, 100},
     .nearest = true,
     .wrap = true},
    {.name = "skip: crossing onto a monitor not skipped",
     .monitors = PLU,
     .from = {2550, 5},
     .at = {2559, 0},
     .skip = 1},
    {.name = "skip: crossing onto a skipped monitor, not made",
     .monitors = PLU,
     .from = {5, 800},
     .at = {0, 800},
     .skip = 1},
    {.name = "debug: at rest",
     .monitors = AB,
     .from = {1000, 500},
     .at = {1000, 500},
     .debug = true},
    {.name = "debug: moving inside a monitor",
     .monitors = AB,
     .from = {990, 500},
     .at = {1000, 500},
     .debug = true},
    {.name = "debug: plain edge crossing",
     .monitors = AB,
     .from = {1915, 500},
     .at = {1919, 500},
     .debug = true},
};

// Where "debug"'s lines go in the benchmark: copied, as OutputDebugStringW copies them; what
// Windows does with them after that is not measured here.
char16_t traced[TText::Capacity + 1];
void CopyLine(void*, const char16_t* line) noexcept {
    std::size_t i = 0;
    for (; line[i] != 0 && i < TText::Capacity; ++i)
        traced[i] = line[i];
    traced[i] = 0;
    benchmark::DoNotOptimize(traced);
}

// Every desktop call made, of whatever kind.
int AllCalls(const DesktopCalls& c) {
    return c.Cursor + c.Moves + c.Monitor + c.Info + c.Clock + c.List + c.Drag + c.Shown + c.Front +
           c.Window + c.Clip + c.Key + c.Button + c.Edid + c.Confine + c.Tag + c.Program;
}

void Floor(benchmark::State& state) {
    SimulatedDesktop sim;
    Desktop& desktop = sim;
    for (auto _ : state) {
        TPoint p;
        benchmark::DoNotOptimize(desktop.GetCursorPos(p));
        benchmark::DoNotOptimize(p);
    }
    state.counters["calls"] = benchmark::Counter(static_cast<double>(sim.Calls.Cursor),
                                                 benchmark::Counter::kAvgIterations);
}

void Tick(benchmark::State& state, const Scenario& s) {
    SimulatedDesktop desktop;
    for (std::size_t i = 0; i < s.monitors.size(); ++i)
        if (s.physical && PLUSizes[i][0] != 0)
            desktop.AddMonitor(s.monitors[i], PLUSizes[i][0], PLUSizes[i][1]);
        else
            desktop.AddMonitor(s.monitors[i]);
    Options = {};
    Options.Corners = s.corners;
    Options.MidEdge = s.midedge;
    Options.Nearest = s.nearest;
    Options.Snap = s.snap;
    Options.Scale = s.scale;
    Options.Instant = s.instant;
    desktop.Dragging = s.dragging;
    desktop.Show = s.hidden ? CursorShow::Hidden : s.taken ? CursorShow::Taken : CursorShow::Shown;
    if (s.clipped)
        desktop.Clip = s.monitors[0];
    if (s.held) {
        Options.Hold = HoldKey::Ctrl;
        desktop.KeyDown = true;
    }
    if (s.fullScreen) {
        desktop.FrontRect = s.monitors[0];
        desktop.FrontCaptioned = false;
    }
    Options.Debug = s.debug;
    Options.Wrap = s.wrap;
    Options.Physical = s.physical;
    ReadSizes(desktop); // as at the start: the EDIDs are read before the ticks, not on them
    desktop.Calls = {};
    if (s.skip > 0)
        Options.Skip.At[Options.Skip.Count++] = s.skip;
    SetTraceSink(CopyLine, nullptr);
    PointerState = {};
    PointerState.LastPos = s.from;
    desktop.Pointer = s.at;
    // Caught at the edge by a push no mouse ends; then every tick is a report pushing on.
    THeard heard;
    Keep = {};
    if (s.sticky)
        Options.Sticky = std::numeric_limits<std::int32_t>::max();
    if (s.except) {
        constexpr std::u16string_view named = u"mstsc";
        std::copy(named.begin(), named.end(), Options.Except.Names[0]);
        Options.Except.Lengths[0] = static_cast<std::uint8_t>(named.size());
        Options.Except.Count = 1;
        desktop.FrontProgram = u"mstsc.exe";
    }
    if (s.locked) {
        ToggleLock();
        CheckPointer(desktop); // the tick that sets it
        desktop.Calls = {};
    }
    if (s.sticky && !s.pushing) {
        // Near the side, confined already: each tick a report moving on.
        CheckPointer(desktop, nullptr, THeard{s.at.X - s.from.X, s.at.Y - s.from.Y});
        desktop.Calls = {};
        heard = THeard{s.at.X - s.from.X, s.at.Y - s.from.Y};
    }
    if (s.pushing) {
        if (!s.sticky)
            Options.Push = std::numeric_limits<std::int32_t>::max();
        CheckPointer(desktop, nullptr, THeard{4, 0});
        desktop.Calls = {};
        heard = THeard{1, 0};
    }
    // Brought to the edge by a report; then every tick is a report pushing on, pinned there.
    if (s.pinned) {
        CheckPointer(desktop, nullptr, THeard{s.at.X - s.from.X, s.at.Y - s.from.Y});
        desktop.Calls = {};
        heard = THeard{s.dx, s.dy};
    }
    const bool atRest = s.from == s.at || s.pushing || s.pinned;
    for (auto _ : state) {
        if (!atRest) {
            PointerState.LastPos = s.from;
            desktop.Pointer = s.at;
        }
        if (s.previous >= 0)
            PointerState.LastMon = SimulatedDesktop::Handle(static_cast<std::size_t>(s.previous));
        if (s.pinned)
            ++desktop.Clock;
        benchmark::DoNotOptimize(s.debug ? TracedTick(desktop, heard)
                                         : CheckPointer(desktop, nullptr, heard));
    }
    const DesktopCalls& c = desktop.Calls;
    const auto perTick = benchmark::Counter::kAvgIterations;
    state.counters["calls"] = benchmark::Counter(AllCalls(c), perTick);
    state.counters["cursor"] = benchmark::Counter(c.Cursor, perTick);
    state.counters["monitor"] = benchmark::Counter(c.Monitor, perTick);
    state.counters["info"] = benchmark::Counter(c.Info, perTick);
    state.counters["moves"] = benchmark::Counter(c.Moves, perTick);
    state.counters["list"] = benchmark::Counter(c.List, perTick);
    state.counters["drag"] = benchmark::Counter(c.Drag, perTick);
    state.counters["shown"] = benchmark::Counter(c.Shown, perTick);
    state.counters["front"] = benchmark::Counter(c.Front, perTick);
    state.counters["window"] = benchmark::Counter(c.Window, perTick);
    state.counters["clip"] = benchmark::Counter(c.Clip, perTick);
    state.counters["edid"] = benchmark::Counter(c.Edid, perTick); // 0: never on a tick
    state.counters["confine"] = benchmark::Counter(c.Confine, perTick);
    state.counters["tag"] = benchmark::Counter(c.Tag, perTick);
    state.counters["program"] = benchmark::Counter(c.Program, perTick); // once a window
}

// A mouse sending 8,000 reports a second while the pointer moves along a side with a monitor
// beyond, 120 px in from it (at a scroll bar by the shared side, say): one report an iteration,
// the clock a millisecond on every eight. "ticks" is the ticks run a report, counted by their
// monitor look-ups; a report that runs none reads only the clock and the pointer.
void ReportsNearASide(benchmark::State& state) {
    SimulatedDesktop desktop;
    for (const TRect& r : AB)
        desktop.AddMonitor(r);
    Options = {};
    Options.Instant = true;
    PointerState = {};
    StartPacing();
    desktop.Pointer = {1800, 300};
    MouseInput(desktop, THeard{0, 1}); // from rest: near the side
    desktop.Calls = {};
    std::int64_t reports = 0;
    for (auto _ : state) {
        ++reports;
        desktop.Clock = 1 + reports / 8;
        desktop.Pointer = {1800, 300 + static_cast<std::int32_t>(reports % 512)};
        benchmark::DoNotOptimize(MouseInput(desktop, THeard{0, 1}));
    }
    const DesktopCalls& c = desktop.Calls;
    const auto perReport = benchmark::Counter::kAvgIterations;
    state.counters["calls"] = benchmark::Counter(AllCalls(c), perReport);
    state.counters["ticks"] = benchmark::Counter(c.Monitor, perReport);
    state.counters["cursor"] = benchmark::Counter(c.Cursor, perReport);
    state.counters["clock"] = benchmark::Counter(c.Clock, perReport);
}

// The usual console output, then each tick beside the floor, with its desktop calls.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One run, or the median of its repetitions.
        for (const Run& run : runs)
            if ((run.run_type == Run::RT_Iteration && run.repetitions <= 1) ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                times_.push_back({run.run_name.function_name, run.GetAdjustedCPUTime(),
                                  double(run.counters.at("calls"))});
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.empty() || times_[0].name != "floor")
            return;
        const double floor = times_[0].ns;
        std::printf("\n%-56s %10s %8s %6s\n", "tick", "ns/tick", "x floor", "calls");
        for (const Time& t : times_)
            std::printf("%-56s %10.2f %8.2f %6.0f\n", t.name.c_str(), t.ns, t.ns / floor, t.calls);
    }

  private:
    struct Time {
        std::string name;
        double ns;
        double calls;
    };
    std::vector<Time> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("floor", Floor);
    for (const Scenario& s : scenarios)
        benchmark::RegisterBenchmark(s.name, [&s](benchmark::State& state) { Tick(state, s); });
    benchmark::RegisterBenchmark("instant: 8,000 reports a second near a side, a report",
                                 ReportsNearASide);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
