#include "guard/monitors.h"

#include "guard/guard.h"

namespace pellavin {

namespace {

// floor(a * b / d), exactly, for b and d below 2^34 and a < d (so the result is below b). The
// product can need 68 bits: b is split at bit 17, so that each partial product and remainder
// fits in 52.
std::uint64_t MulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t d) {
    const std::uint64_t high = a * (b >> 17), low = a * (b & 0x1FFFF);
    return (high / d << 17) + (((high % d) << 17) + low) / d;
}

} // namespace

std::int32_t ScaleAlong(std::int32_t v, std::int32_t fromLow, std::int32_t fromHigh,
                        std::int32_t toLow, std::int32_t toHigh) noexcept {
    const Coord clamped = v < fromLow ? fromLow : v >= fromHigh ? Coord{fromHigh} - 1 : v;
    const auto offset = static_cast<std::uint64_t>(clamped - fromLow);
    const auto from = static_cast<std::uint64_t>(Coord{fromHigh} - fromLow);
    const auto to = static_cast<std::uint64_t>(Coord{toHigh} - toLow);
    return static_cast<std::int32_t>(toLow +
                                     static_cast<Coord>(MulDiv(2 * offset + 1, to, 2 * from)));
}

Layout::Layout(Desktop& desktop, MonitorVisit overflow, void* overflowContext) noexcept
    : Overflow(overflow), OverflowContext(overflowContext) {
    desktop.ListMonitors(
        [](void* context, HMONITOR monitor, const TRect& rect) noexcept {
            Layout& l = *static_cast<Layout*>(context);
            if (l.Count < Capacity) {
                l.Handles[l.Count] = monitor;
                l.Rects[l.Count] = rect;
            } else if (l.Overflow != nullptr) {
                if (l.Count == Capacity)
                    for (std::size_t i = 0; i < Capacity; ++i)
                        l.Overflow(l.OverflowContext, l.Handles[i], l.Rects[i]);
                l.Overflow(l.OverflowContext, monitor, rect);
            }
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

bool Vertical(Side s) { return s == Side::Right || s == Side::Left; }

namespace {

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

bool HoldsAPixel(const TRect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

// Whether b lies right against a's side s and shares a stretch of it, not only a corner point.
// Only a monitor that holds a pixel touches anything.
bool Touches(const TRect& a, Side s, const TRect& b) {
    if (!HoldsAPixel(b))
        return false;
    const bool rows = a.Top < b.Bottom && b.Top < a.Bottom;
    const bool columns = a.Left < b.Right && b.Left < a.Right;
    switch (s) {
    case Side::Right:
        return b.Left == a.Right && rows;
    case Side::Left:
        return b.Right == a.Left && rows;
    case Side::Top:
        return b.Bottom == a.Top && columns;
    case Side::Bottom:
        break;
    }
    return b.Top == a.Bottom && columns;
}

} // namespace

std::size_t Partner(const Layout& l, std::size_t a, Side s) {
    constexpr std::size_t None = Layout::Capacity;
    if (!l.Complete() || a >= l.Count || !HoldsAPixel(l.Rects[a]))
        return None;
    std::size_t found = None;
    for (std::size_t j = 0; j < l.Count; ++j)
        if (j != a && Touches(l.Rects[a], s, l.Rects[j])) {
            if (found != None)
                return None;
            found = j;
        }
    if (found == None)
        return None;
    const TRect &from = l.Rects[a], &to = l.Rects[found];
    if (Vertical(s) ? Coord{from.Bottom} - from.Top == Coord{to.Bottom} - to.Top
                    : Coord{from.Right} - from.Left == Coord{to.Right} - to.Left)
        return None;
    for (std::size_t k = 0; k < l.Count; ++k)
        if (k != a && k != found && Touches(l.Rects[found], Opposite(s), l.Rects[k]))
            return None;
    return found;
}

std::int32_t MapAcross(TPoint p, const TRect& from, const TRect& to, Side s) {
    return Vertical(s) ? ScaleAlong(p.Y, from.Top, from.Bottom, to.Top, to.Bottom)
                       : ScaleAlong(p.X, from.Left, from.Right, to.Left, to.Right);
}

Coord PastSide(TPoint p, const TRect& a, Side s) {
    switch (s) {
    case Side::Right:
        return Coord{p.X} - a.Right;
    case Side::Left:
        return Coord{a.Left} - 1 - p.X;
    case Side::Top:
        return Coord{a.Top} - 1 - p.Y;
    case Side::Bottom:
        break;
    }
    return Coord{p.Y} - a.Bottom;
}

std::uint8_t SidesWithNeighbours(const Layout& l, std::size_t a) {
    if (!l.Complete() || a >= l.Count)
        return 0xF;
    const TRect& r = l.Rects[a];
    std::uint8_t sides = 0;
    for (std::size_t j = 0; j < l.Count; ++j) {
        const TRect& m = l.Rects[j];
        if (j == a || !HoldsAPixel(m))
            continue;
        // Rows or columns that meet a's, or touch them at a corner point.
        const bool rows = m.Top <= r.Bottom && r.Top <= m.Bottom;
        const bool columns = m.Left <= r.Right && r.Left <= m.Right;
        sides |= (m.Left == r.Right && rows ? 1 : 0) | (m.Right == r.Left && rows ? 2 : 0) |
                 (m.Bottom == r.Top && columns ? 4 : 0) | (m.Top == r.Bottom && columns ? 8 : 0);
    }
    return sides;
}

bool SharedSide(const Layout& l, std::size_t a, std::size_t b, TPoint P, Side& side) {
    for (const Side s : Sides)
        if (Partner(l, a, s) == b && PastSide(P, l.Rects[a], s) >= 0) {
            side = s;
            return true;
        }
    return false;
}

bool MapOntoSharedSide(const Layout& l, std::size_t a, std::size_t b, TPoint source, TPoint& P) {
    Side side;
    if (!SharedSide(l, a, b, P, side))
        return false;
    (Vertical(side) ? P.Y : P.X) = MapAcross(source, l.Rects[a], l.Rects[b], side);
    return true;
}

} // namespace pellavin
