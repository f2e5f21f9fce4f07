#include "guard/near_side.h"

#include "guard/guard.h"
#include "guard/monitors.h"
#include "guard/search.h"

namespace pellavin {

namespace {

// Kept until the pointer is on another monitor.
void NoteSides(const Layout& l, HMONITOR Mon) noexcept {
    PointerState.SidesBeyond = SidesWithNeighbours(l, l.Find(Mon));
    PointerState.SidesOf = Mon;
}

} // namespace

void NoteSidesFromTheTick(const Listing& listing, HMONITOR Mon) noexcept {
    if (listing.layout && Mon != nullptr)
        NoteSides(*listing.layout, Mon);
}

bool NearASide(Listing& listing, const Search& search, TPoint last, TPoint P,
               HMONITOR Mon) noexcept {
    if (!search.fetched)
        return true;
    const Coord dx = Coord{P.X} - last.X, dy = Coord{P.Y} - last.Y;
    std::uint8_t within = 0;
    for (const Side s : Sides) {
        const Coord step = 2 * Towards(s, dx, dy);
        const Coord reach = step > ReachPx ? step : Coord{ReachPx};
        if (-PastSide(P, search.rect, s) <= reach)
            within |= Bit(s);
    }
    if (within == 0)
        return false;
    if (PointerState.SidesOf != Mon)
        NoteSides(listing.Take(), Mon);
    return (within & PointerState.SidesBeyond) != 0;
}

} // namespace pellavin
