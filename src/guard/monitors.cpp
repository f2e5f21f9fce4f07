// A tick's listing of the monitors, and the four sides of a monitor: their order, the sides
// pushed against, the sides with a monitor beyond.
#include "guard/monitors.h"

namespace pellavin {

// Copies one listing of the monitors into fixed arrays and works out, from rectangles alone, how a
// point, a motion or another monitor stands to each side. MotionOf settles the tick's motion
// first; PushedSides then joins it with the pointer's distance past each side. Right and Bottom
// are one past the last pixel, and the distances rest on that.
Layout::Layout(Desktop& desktop, MonitorVisit overflow, void* overflowContext) noexcept
    : Overflow(overflow), OverflowContext(overflowContext) {
    desktop.ListMonitors(
        [](void* context, HMONITOR monitor, const TRect& rect) noexcept {
            Layout& l = *static_cast<Layout*>(context);
            if (l.Count < Capacity) {
                l.Handles[l.Count] = monitor;
                l.Rects[l.Count] = rect;
            } else if (l.Overflow != nullptr) {
                // Count equals Capacity only once, at the 65th monitor, so the 64 kept ones are
                // handed over a single time, ahead of it.
                if (l.Count == Capacity)
                    for (std::size_t i = 0; i < Capacity; ++i)
                        l.Overflow(l.OverflowContext, l.Handles[i], l.Rects[i]);
                l.Overflow(l.OverflowContext, monitor, rect);
            }
            // Counts monitors that were not stored too: that is how Complete() turns false, and
            // why loops over the arrays must stop at Kept().
            ++l.Count;
        },
        this);
}

std::size_t Layout::Find(HMONITOR monitor) const {
    for (std::size_t i = 0; i < Kept(); ++i)
        if (Handles[i] == monitor)
            return i;
    return Capacity;
}

Side Opposite(Side s) {
    switch (s) {
    case Side::Right:
        return Side::Left;
    case Side::Left:
        return Side::Right;
    case Side::Top:
        return Side::Bottom;
    case Side::Bottom:
        break;
    }
    return Side::Top;
}

Coord PastSide(TPoint p, const TRect& a, Side s) {
    switch (s) {
    case Side::Right:
        return Coord{p.X} - a.Right;
    case Side::Left:
        // Left is itself inside, hence the extra 1: with Left 0, X 0 gives -1 and X -1 gives 0.
        return Coord{a.Left} - 1 - p.X;
    case Side::Top:
        return Coord{a.Top} - 1 - p.Y;
    case Side::Bottom:
        break;
    }
    return Coord{p.Y} - a.Bottom;
}

Coord Towards(Side s, Coord dx, Coord dy) {
    switch (s) {
    case Side::Right:
        return dx;
    case Side::Left:
        return -dx;
    case Side::Top:
        return -dy;
    case Side::Bottom:
        break;
    }
    return dy;
}

TMotion MotionOf(THeard heard, TPoint P, TPoint last) {
    TMotion m;
    m.Placed = heard.Kind == Report::Absolute;
    m.Heard = heard.Kind == Report::Relative && heard.Counted;
    // A relative report that was not counted falls back to the step from last, as an absolute one
    // does.
    m.DX = m.Heard ? Coord{heard.DX} : Coord{P.X} - last.X;
    m.DY = m.Heard ? Coord{heard.DY} : Coord{P.Y} - last.Y;
    return m;
}

std::uint8_t Pushed::Bits() const {
    std::uint8_t bits = 0;
    for (const Side s : Sides)
        if (On[Index(s)])
            bits |= Bit(s);
    return bits;
}

Pushed PushedSides(TPoint P, const TMotion& motion, const TRect& rect) {
    Pushed pushed{};
    const std::uint8_t on = SidesOn(P, rect);
    for (const Side s : Sides)
        pushed.On[Index(s)] = (on & Bit(s)) != 0 && Presses(motion, s, Press::Out);
    return pushed;
}

std::uint8_t SidesWithNeighbours(const Layout& l, std::size_t a) {
    // Also guards the index: Find answers Capacity for an unlisted monitor, which is never below
    // Count here.
    if (!l.Complete() || a >= l.Count)
        return Bit(Side::Right) | Bit(Side::Left) | Bit(Side::Top) | Bit(Side::Bottom);
    std::uint8_t sides = 0;
    for (std::size_t j = 0; j < l.Count; ++j)
        for (const Side s : Sides)
            if (j != a && LiesAgainst(l.Rects[a], s, l.Rects[j], Touch::Corner))
                sides |= Bit(s);
    return sides;
}

} // namespace pellavin
