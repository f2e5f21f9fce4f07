// The walls of "nearest": from a stretch of edge with nothing beyond, the nearest point of the
// monitor further along.
#include "guard/walls.h"

#include "guard/guard.h"
#include "guard/search.h"
#include "guard/where.h"

namespace pellavin {

namespace {

// Only the sides the direction words allow are walls.
WallSearch StartWalls(TPoint P, HMONITOR Mon, const TRect& rect, const Pushed& pushed) {
    WallSearch s;
    s.Mon = Mon;
    s.X = P.X, s.Y = P.Y;
    s.Rect = rect;
    s.L = rect.Left, s.T = rect.Top, s.Rt = rect.Right, s.B = rect.Bottom;
    for (const Side side : Sides)
        s.Walls[Index(side)].Pushed = pushed[side] && (AllowedSides() & Bit(side)) != 0;
    return s;
}

Coord Clamp(Coord v, Coord low, Coord high) { return v < low ? low : v > high ? high : v; }
Coord Distance(Coord a, Coord b) { return a < b ? b - a : a - b; }

void Offer(WallSearch& s, Side side, Coord x, Coord y, Coord distance) {
    Wall& wall = s.Walls[Index(side)];
    // Strictly nearer: on a tie the monitor listed first keeps it.
    if (wall.Pushed && (!wall.Found || distance < wall.Distance))
        wall = {true, true, x, y, distance};
}

void VisitBeyond(void* context, HMONITOR monitor, const TRect& m) noexcept {
    WallSearch& s = *static_cast<WallSearch*>(context);
    if (monitor == s.Mon)
        return;
    // Sharing a stretch of the edge, not only a corner point.
    const Coord y = Clamp(s.Y, m.Top, Coord{m.Bottom} - 1);
    const Coord x = Clamp(s.X, m.Left, Coord{m.Right} - 1);
    if (LiesAgainst(s.Rect, Side::Right, m))
        Offer(s, Side::Right, s.Rt, y, Distance(y, s.Y));
    if (LiesAgainst(s.Rect, Side::Left, m))
        Offer(s, Side::Left, s.L - 1, y, Distance(y, s.Y));
    if (LiesAgainst(s.Rect, Side::Top, m))
        Offer(s, Side::Top, x, s.T - 1, Distance(x, s.X));
    if (LiesAgainst(s.Rect, Side::Bottom, m))
        Offer(s, Side::Bottom, x, s.B, Distance(x, s.X));
}

} // namespace

void FeedWalls(void* context, HMONITOR monitor, const TRect& rect) noexcept {
    OverflowWalls& w = *static_cast<OverflowWalls*>(context);
    if (!w.Started) {
        w.Started = true;
        TRect r;
        if (!w.desktop.GetMonitorRect(w.Mon, r))
            return; // nothing is found without the pointer's monitor, as in the search itself
        w.Walls = StartWalls(w.P, w.Mon, r, PushedSides(w.P, w.Motion, r));
    }
    if (w.Walls)
        VisitBeyond(&*w.Walls, monitor, rect);
}

std::size_t CountWalls(const TRect* rects, std::size_t count,
                       const std::uint8_t* crossed) noexcept {
    std::size_t walls = 0;
    for (std::size_t a = 0; a < count; ++a)
        for (const Side side : Sides) {
            if ((AllowedSides() & Bit(side)) == 0 || !HoldsAPixel(rects[a]) ||
                (crossed != nullptr && (crossed[a] & Bit(side)) != 0))
                continue;
            const TRect& r = rects[a];
            const bool rows = LeftOrRight(side);
            const Coord low = rows ? r.Top : r.Left, high = rows ? r.Bottom : r.Right;
            // Walked along the side: each stretch no neighbour covers, once a neighbour is there.
            bool neighbour = false;
            std::size_t gaps = 0;
            for (Coord at = low; at < high;) {
                Coord reach = at, next = high;
                for (std::size_t b = 0; b < count; ++b) {
                    if (b == a || !LiesAgainst(r, side, rects[b]))
                        continue;
                    neighbour = true;
                    const Coord from = rows ? rects[b].Top : rects[b].Left;
                    const Coord to = rows ? rects[b].Bottom : rects[b].Right;
                    if (from <= at && at < to)
                        reach = to > reach ? to : reach;
                    else if (from > at)
                        next = from < next ? from : next;
                }
                if (reach > at) {
                    at = reach;
                } else {
                    ++gaps;
                    at = next;
                }
            }
            walls += neighbour ? gaps : 0;
        }
    return walls;
}

bool TryNearestBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Pushed pushed = PushedSides(P, search.motion, rect);
    if (!pushed.Any())
        return false;

    // The tick's one listing, which "scale" or the pacing's sides may use as well.
    const Layout& l = search.listing.Take();
    WallSearch s = StartWalls(P, Mon, rect, pushed);
    // A skipped monitor offers no point: the nearest of the others is taken.
    if (l.Complete()) {
        for (std::size_t i = 0; i < l.Count; ++i)
            if (!IsSkipped(l, i))
                VisitBeyond(&s, l.Handles[i], l.Rects[i]);
    } else if (search.listing.walls.Walls) {
        s = *search.listing.walls.Walls;
    } else {
        return false;
    }
    for (const Wall& wall : s.Walls)
        if (wall.Found && TryAllowed(search, P, Mon, &rect, wall.X, wall.Y))
            return true;
    return false;
}

} // namespace pellavin
