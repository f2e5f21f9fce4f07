// "wrap": the outer edges of the desktop, and where a press out of one lands.
#include "guard/wrap.h"

#include "guard/search.h"
#include "guard/where.h"

#include <utility>

namespace pellavin {

namespace {

// For each side pushed out of: whether a monitor holds the pointer's row (column) beyond it, and
// the outermost pixel of that row (column) at the other end of the desktop.
struct Across {
    TPoint P;
    TRect Rect;
    std::uint8_t Sides;
    bool Beyond[SideCount] = {};
    Coord Land[SideCount] = {};
};

void Visit(void* context, HMONITOR, const TRect& m) noexcept {
    Across& a = *static_cast<Across*>(context);
    if (!HoldsAPixel(m))
        return;
    const bool row = m.Top <= a.P.Y && a.P.Y < m.Bottom;
    const bool column = m.Left <= a.P.X && a.P.X < m.Right;
    const auto note = [&](Side s, bool holds, bool beyond, Coord land, bool further) {
        if ((a.Sides & Bit(s)) == 0 || !holds)
            return;
        a.Beyond[Index(s)] = a.Beyond[Index(s)] || beyond;
        if (further)
            a.Land[Index(s)] = land;
    };
    const Coord r = m.Right, b = m.Bottom;
    note(Side::Right, row, r > a.Rect.Right, m.Left, m.Left < a.Land[Index(Side::Right)]);
    note(Side::Left, row, m.Left<a.Rect.Left, r - 1, r - 1> a.Land[Index(Side::Left)]);
    note(Side::Top, column, m.Top<a.Rect.Top, b - 1, b - 1> a.Land[Index(Side::Top)]);
    note(Side::Bottom, column, b > a.Rect.Bottom, m.Top, m.Top < a.Land[Index(Side::Bottom)]);
}

TPoint Landing(const Across& a, Side s) {
    const auto at = static_cast<std::int32_t>(a.Land[Index(s)]);
    return Vertical(s) ? TPoint{at, a.P.Y} : TPoint{a.P.X, at};
}

} // namespace

bool TryWrap(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    // Nearly every tick that moves is inside its monitor, off the sides.
    if (P.X != rect.Left && P.X != Coord{rect.Right} - 1 && P.Y != rect.Top &&
        P.Y != Coord{rect.Bottom} - 1)
        return false;
    const std::uint8_t sides = PushedSides(P, search.motion, rect).Bits() & AllowedSides();
    if (sides == 0)
        return false;
    // The pointer's own monitor holds its row and column: the far ends start at its own sides.
    Across a{P, rect, sides};
    a.Land[Index(Side::Right)] = rect.Left;
    a.Land[Index(Side::Left)] = Coord{rect.Right} - 1;
    a.Land[Index(Side::Top)] = Coord{rect.Bottom} - 1;
    a.Land[Index(Side::Bottom)] = rect.Top;
    const Layout& l = search.listing.Take();
    if (l.Complete())
        for (std::size_t i = 0; i < l.Count; ++i)
            Visit(&a, l.Handles[i], l.Rects[i]);
    else
        search.desktop.ListMonitors(Visit, &a);

    // In the order of Sides, a corner's left or right side comes first: so it stays on a timer
    // tick, or a tie; else the side the reports push out through more.
    Side order[SideCount];
    std::size_t count = 0;
    for (const Side s : Sides)
        if ((sides & Bit(s)) != 0)
            order[count++] = s;
    if (count == 2 && search.motion.Heard &&
        search.motion.Towards(order[1]) > search.motion.Towards(order[0]))
        std::swap(order[0], order[1]);
    for (std::size_t k = 0; k < count; ++k) {
        const Side s = order[k];
        if (a.Beyond[Index(s)])
            continue;
        const TPoint target = Landing(a, s);
        const HMONITOR to = search.desktop.MonitorFromPoint(target);
        if (target == P || to == nullptr || !MayCross(search.listing, Mon, to, Bit(s)))
            continue;
        P = target;
        search.accepted = to;
        search.wrapped = Bit(s);
        return true;
    }
    return false;
}

} // namespace pellavin
