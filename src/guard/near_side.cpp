// For the pacing: whether a tick left the pointer near a side with a monitor beyond, and how far
// in it may start to reach one by the next timer tick.
#include "guard/near_side.h"

#include "guard/guard.h"
#include "guard/monitors.h"
#include "guard/search.h"
#include "guard/where.h"

namespace pellavin {

namespace {

// Kept until the pointer is on another monitor. With "wrap" any side may lead on (the outer
// edges do), which needs no listing.
void NoteSides(const Layout* l, HMONITOR Mon) noexcept {
    PointerState.SidesBeyond = l == nullptr ? EverySide : SidesWithNeighbours(*l, l->Find(Mon));
    PointerState.SidesOf = Mon;
}

} // namespace

void NoteSidesFromTheTick(const Listing& listing, HMONITOR Mon) noexcept {
    if ((listing.layout || Options.Wrap) && Mon != nullptr)
        NoteSides(Options.Wrap ? nullptr : &*listing.layout, Mon);
}

bool NearASide(Listing& listing, const Search& search, TPoint last, TPoint P,
               HMONITOR Mon) noexcept {
    if (!search.fetched)
        return true;
    // The first tick has no speed to go by: a step from the origin is none.
    const std::int64_t now = search.desktop.MonotonicMs();
    const bool timed = PointerState.Timed;
    const std::int64_t ms = now > PointerState.TimedMs ? now - PointerState.TimedMs : 1;
    PointerState.Timed = true;
    PointerState.TimedMs = now;
    PointerState.Measured = timed;
    const Coord dx = Coord{P.X} - last.X, dy = Coord{P.Y} - last.Y;
    std::uint8_t within = 0;
    for (const Side s : Sides) {
        // Twice the way to the next timer tick; divided last, so that nothing rounds to 0.
        const Coord way = timed ? 2 * Towards(s, dx, dy) * TimerPeriodMs / ms : 0;
        const Coord reach = way > ReachPx ? way : Coord{ReachPx};
        if (-PastSide(P, search.rect, s) <= reach)
            within |= Bit(s);
    }
    if (within == 0)
        return false;
    if (PointerState.SidesOf != Mon)
        NoteSides(Options.Wrap ? nullptr : &listing.Take(), Mon);
    return (within & PointerState.SidesBeyond) != 0;
}

bool FarFromTheEdges(Desktop& desktop) noexcept {
    TPoint p;
    if (!PointerState.RectKnown || Options.MidEdge || !desktop.GetCursorPos(p))
        return false;
    return StrictlyInside(p, PointerState.Rect);
}

} // namespace pellavin
