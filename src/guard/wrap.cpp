// "wrap": the outer edges of the desktop, and where a press out of one lands.
#include "guard/wrap.h"

#include "guard/search.h"
#include "guard/where.h"

#include <utility>

namespace pellavin {

namespace {

// How far m reaches past r's side s: 0 up to it, negative short of it.
Coord Reach(const TRect& m, const TRect& r, Side s) {
    switch (s) {
    case Side::Right:
        return Coord{m.Right} - r.Right;
    case Side::Left:
        return Coord{r.Left} - m.Left;
    case Side::Top:
        return Coord{r.Top} - m.Top;
    case Side::Bottom:
        break;
    }
    return Coord{m.Bottom} - r.Bottom;
}

// For each side pushed out of: whether a monitor holds the pointer's row (column) beyond it, and
// how far the desktop reaches on that row (column) past the opposite side of the pointer's own
// monitor, which holds it up to there.
struct Across {
    TPoint P;
    TRect Rect;
    std::uint8_t Sides;
    bool Beyond[SideCount] = {};
    Coord Far[SideCount] = {};
};

void Visit(void* context, HMONITOR, const TRect& m) noexcept {
    Across& a = *static_cast<Across*>(context);
    if (!HoldsAPixel(m))
        return;
    for (const Side s : Sides) {
        const bool holds = LeftOrRight(s) ? m.Top <= a.P.Y && a.P.Y < m.Bottom
                                          : m.Left <= a.P.X && a.P.X < m.Right;
        if ((a.Sides & Bit(s)) == 0 || !holds)
            continue;
        a.Beyond[Index(s)] = a.Beyond[Index(s)] || Reach(m, a.Rect, s) > 0;
        const Coord far = Reach(m, a.Rect, Opposite(s));
        a.Far[Index(s)] = far > a.Far[Index(s)] ? far : a.Far[Index(s)];
    }
}

// The outermost pixel of the row (column) at the other end: the edge pixel of the opposite side,
// as far out as the desktop reaches.
TPoint Landing(const Across& a, Side s) {
    const Coord far = a.Far[Index(s)];
    const TRect& r = a.Rect;
    switch (s) {
    case Side::Right:
        return {static_cast<std::int32_t>(r.Left - far), a.P.Y};
    case Side::Left:
        return {static_cast<std::int32_t>(Coord{r.Right} - 1 + far), a.P.Y};
    case Side::Top:
        return {a.P.X, static_cast<std::int32_t>(Coord{r.Bottom} - 1 + far)};
    case Side::Bottom:
        break;
    }
    return {a.P.X, static_cast<std::int32_t>(r.Top - far)};
}

} // namespace

bool TryWrap(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    // Nearly every tick that moves is inside its monitor, off the sides.
    const std::uint8_t on = SidesOn(P, rect) & AllowedSides();
    if (on == 0)
        return false;
    // A press out of a side, not a slide along it; into a corner, out of both sides at once.
    const TMotion& m = search.motion;
    std::uint8_t sides = 0, out = 0;
    for (const Side s : Sides) {
        if ((on & Bit(s)) == 0)
            continue;
        if (Presses(m, s, Press::Squarely))
            sides |= Bit(s);
        if (Presses(m, s, Press::Out))
            out |= Bit(s);
    }
    const bool corner = (on & (on - 1)) != 0;
    if (corner && out == on)
        sides = on;
    // With "push" the push decides at a corner: each side it is on counts from the first press,
    // unless the press goes back in across it.
    if (corner && sides != 0 && Options.Push > 0)
        for (const Side s : Sides)
            if ((on & Bit(s)) != 0 && !Presses(m, Opposite(s), Press::Out))
                sides |= Bit(s);
    if (sides == 0)
        return false;
    Across a{P, rect, sides};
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
    if (count == 2 && m.Heard && m.Towards(order[1]) > m.Towards(order[0]))
        std::swap(order[0], order[1]);
    TWrapWays ways;
    for (std::size_t k = 0; k < count && ways.Count < 2; ++k) {
        const Side s = order[k];
        if (a.Beyond[Index(s)])
            continue;
        const TPoint target = Landing(a, s);
        const HMONITOR to = search.desktop.MonitorFromPoint(target);
        if (target == P || to == nullptr || !MayCross(search.listing, Mon, to, Bit(s)))
            continue;
        ways.Side[ways.Count] = Bit(s);
        ways.Target[ways.Count] = target;
        ways.To[ways.Count++] = to;
        if (Options.Push == 0)
            break; // the first way goes
    }
    if (ways.Count == 0)
        return false;
    P = ways.Target[0];
    search.accepted = ways.To[0];
    search.wrapped = ways.Count == 2 ? ways.Side[0] | ways.Side[1] : ways.Side[0];
    if (ways.Count == 2) {
        static TWrapWays found; // the tick's own, read before the next tick searches
        found = ways;
        search.ways = &found;
    }
    return true;
}

} // namespace pellavin
