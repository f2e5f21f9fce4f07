// "next", "previous" and "goto N": which monitor, where on it, and the pointer moved there.
#include "guard/goto.h"

#include "guard/keep.h"
#include "guard/monitors.h"
#include "guard/numbering.h"
#include "guard/where.h"

namespace pellavin {

TPlaces Places;

void RememberPlace(HMONITOR mon, TPoint p) noexcept {
    if (mon == nullptr)
        return;
    std::size_t i = 0;
    while (i < Places.Count && Places.Mon[i] != mon)
        ++i;
    if (i == TPlaces::Most)
        return;
    Places.Count += i == Places.Count;
    Places.Mon[i] = mon, Places.At[i] = p;
}

void ForgetPlaces() noexcept { Places.Count = 0; }

namespace {

TPoint Centre(const TRect& r) {
    return {static_cast<std::int32_t>((Coord{r.Left} + r.Right) / 2),
            static_cast<std::int32_t>((Coord{r.Top} + r.Bottom) / 2)};
}

// Where the pointer lands on mon: the place it last left there, while that lies on it still (a
// display change Windows did not announce); else its centre.
TPoint Landing(Desktop& desktop, HMONITOR mon, const TRect& rect, bool& remembered) {
    for (std::size_t i = 0; i < Places.Count; ++i)
        if (Places.Mon[i] == mon && Contains(rect, Places.At[i]) &&
            desktop.MonitorFromPoint(Places.At[i]) == mon) {
            remembered = true;
            return Places.At[i];
        }
    remembered = false;
    return Centre(rect);
}

} // namespace

TWent GoToMonitor(Desktop& desktop, TAction action, std::int32_t monitor) noexcept {
    TWent went;
    TPoint p;
    if (!desktop.GetCursorPos(p))
        return went;
    const Layout l(desktop, nullptr, nullptr);
    const std::size_t count = l.Kept();
    went.Count = count;
    // The listing's index of each number by place, and the pointer's place among them.
    std::size_t byPlace[Layout::Capacity];
    for (std::size_t i = 0; i < count; ++i)
        byPlace[PlaceNumber(l.Rects, count, i) - 1] = i;
    const HMONITOR on = desktop.MonitorFromPoint(p);
    std::size_t from = count; // the pointer on none: "next" goes to 1, "previous" to the last
    for (std::size_t n = 0; n < count; ++n)
        if (l.Handles[byPlace[n]] == on)
            from = n;
    if (from < count)
        RememberPlace(on, p);

    std::size_t to = count;
    if (action == TAction::Goto) {
        for (std::size_t n = 0; n < count; ++n)
            if (monitor == PrimaryMonitor
                    ? IsPrimary(l.Rects[byPlace[n]])
                    : monitor > 0 && static_cast<std::size_t>(monitor) == n + 1)
                to = n;
        if (to == count) {
            went.What = Went::NoMonitor;
            went.Monitor = monitor;
            return went;
        }
    } else {
        // By place, round, past the monitors "skip" names; from none, the first (or the last).
        const bool back = action == TAction::Previous;
        const std::size_t start = from < count ? from : back ? 0 : count - 1;
        const std::size_t tries = from < count ? count - 1 : count;
        for (std::size_t step = 1; step <= tries && to == count; ++step) {
            const std::size_t n = back ? (start + count - step) % count : (start + step) % count;
            if (!IsSkipped(l, byPlace[n]))
                to = n;
        }
        if (to == count) {
            went.What = Went::Stayed;
            went.Monitor = static_cast<std::int32_t>(from + 1);
            went.At = p;
            return went;
        }
    }
    const std::size_t i = byPlace[to];
    went.Monitor = static_cast<std::int32_t>(to + 1);
    went.At = to == from ? Centre(l.Rects[i])
                         : Landing(desktop, l.Handles[i], l.Rects[i], went.Remembered);
    if (Holding())
        KeepNothing(desktop); // its own confinement would stop the pointer at the side
    if (!desktop.SetCursorPos(went.At.X, went.At.Y)) {
        went.What = Went::Refused;
        return went;
    }
    went.What = Went::Moved;
    // The next tick measures from here, on this monitor: no step across to put right.
    PointerState.LastPos = went.At;
    PointerState.LastMon = l.Handles[i];
    PointerState.HeldBack = false;
    PointerState.RectKnown = false;
    PointerState.Push.Active = false;
    if (Keep.Locked)
        Keep.Pending = true; // the lock goes with the pointer
    return went;
}

} // namespace pellavin
