// "sticky" under fuzzed reports of the mouse, on two monitors side by side (B right of A, at an
// offset), with Windows moving the pointer as it does: by the report, kept inside a
// confinement, never off every monitor; now and then a click elsewhere drops the confinement.
// Properties: no crossing of the side A shares with B comes before its count, and once the
// mouse has pressed on out by the count with the pointer pinned at the side, it is across.
#include "desktop/simulated_desktop.h"
#include "fuzz_check.h"
#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/physical.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace pellavin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    SimulatedDesktop d;
    Options = {};
    PointerState = {};
    Sizes = TSizes{};
    Keep = {};
    Options.Instant = true;
    Options.Sticky = in.ConsumeIntegralInRange(1, 120);
    Options.Push = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 60) : 0;
    Options.Nearest = in.ConsumeBool();
    const TRect a{0, 0, in.ConsumeIntegralInRange(300, 2000), in.ConsumeIntegralInRange(300, 2000)};
    const std::int32_t offset = in.ConsumeIntegralInRange(-(a.Bottom - 1), a.Bottom - 1);
    const TRect b{a.Right, offset, a.Right + in.ConsumeIntegralInRange(300, 2000),
                  offset + in.ConsumeIntegralInRange(300, 2000)};
    d.AddMonitor(a);
    d.AddMonitor(b);
    d.Pointer = {a.Right / 2, a.Bottom / 2};
    ReadSizes(d);
    PointerState.LastPos = d.Pointer;

    // Whether Windows itself crosses from p through A's right side: the pixel beyond is B's.
    const auto shared = [&](TPoint p) {
        return p.X == a.Right - 1 && Contains(b, TPoint{a.Right, p.Y});
    };
    // An upper bound on what any push can have counted: every count of motion since the pointer
    // was last farther in from A's right side than a push keeps.
    std::int64_t moved = 0;
    // The counts pressed out with the pointer pinned on one row at the shared side, reports
    // straight out only, nothing else in between; -1: no such run.
    std::int64_t pinned = -1;
    while (in.remaining_bytes() > 0) {
        const TPoint was = d.Pointer;
        const bool straight = in.ConsumeBool();
        const std::int32_t dx = in.ConsumeIntegralInRange(-8, 30);
        const std::int32_t dy = straight ? 0 : in.ConsumeIntegralInRange(-30, 30);
        const bool dropped = in.ConsumeIntegralInRange(0, 15) == 0;
        if (dropped) { // a click on another window: Windows drops the confinement
            d.Clip.reset();
            ++d.FrontId;
        }
        // Windows moves the pointer by the report, inside the confinement, and onto a monitor.
        // It passes from one monitor to the other only along the rows they share, as Windows
        // lets it; a corner catches it.
        const auto sharedRow = [&](std::int32_t y) {
            return y >= (a.Top > b.Top ? a.Top : b.Top) &&
                   y < (a.Bottom < b.Bottom ? a.Bottom : b.Bottom);
        };
        TPoint p{was.X + dx, was.Y + dy};
        if (d.Clip)
            p = NearestIn(*d.Clip, p);
        const HMONITOR from = d.MonitorFromPoint(was), to = d.MonitorFromPoint(p);
        if (to == nullptr || (to != from && !(sharedRow(was.Y) && sharedRow(p.Y))))
            p = NearestIn(Contains(a, was) ? a : b, p);
        d.Pointer = p;
        d.Clock += in.ConsumeIntegralInRange(1, 30);

        if (!Contains(a, was) || was.X < a.Right - 1 - 4)
            moved = 0;
        moved += (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
        const bool pinnedReport = shared(was) && straight && dx > 0 && !dropped;
        pinned = pinnedReport ? (pinned < 0 ? 0 : pinned) + dx : -1;

        TPoint target;
        CheckPointer(d, &target, THeard{dx, dy});
        // Windows' crossing let stand, or Pellavin's at Windows' place: from the side where the
        // tick saw the pointer, on its row. Pellavin's own crossings (a wall's, "nearest") go by
        // "push".
        const bool windows = Contains(a, was) && Contains(b, p) && Contains(b, d.Pointer);
        const bool atItsPlace =
            Contains(a, was) && shared(p) && Contains(b, d.Pointer) && d.Pointer.Y == p.Y;
        if (windows || atItsPlace)
            Check(moved >= Options.Sticky, "no crossing of a shared side before its count");
        if (pinned >= Options.Sticky)
            Check(Contains(b, d.Pointer), "across once the count is pressed on at the side");
        if (!Contains(a, d.Pointer))
            pinned = -1;
    }
    // Only Pellavin confines the pointer here: once it lets go, nothing may be left.
    LetGo(d);
    Check(!d.Clip.has_value(), "no confinement of Pellavin's own outlives it");
    return 0;
}
