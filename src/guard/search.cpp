#include "guard/search.h"

#include "guard/guard.h"

namespace pellavin {

namespace {

Pushed PushedSides(TPoint P, const TRect& rect) {
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    return {{X == Coord{rect.Right} - 1 && X > PX, X == rect.Left && X < PX,
             Y == rect.Top && Y < PY, Y == Coord{rect.Bottom} - 1 && Y > PY}};
}

WallSearch StartWalls(TPoint P, HMONITOR Mon, const TRect& rect, const Pushed& pushed) {
    WallSearch s;
    s.Mon = Mon;
    s.X = P.X, s.Y = P.Y;
    s.L = rect.Left, s.T = rect.Top, s.Rt = rect.Right, s.B = rect.Bottom;
    for (int i = 0; i < 4; ++i)
        s.Walls[i].Pushed = pushed.On[i];
    return s;
}

Coord Clamp(Coord v, Coord low, Coord high) { return v < low ? low : v > high ? high : v; }
Coord Distance(Coord a, Coord b) { return a < b ? b - a : a - b; }

void Offer(Wall& wall, Coord x, Coord y, Coord distance) {
    // Strictly nearer: on a tie the monitor listed first keeps it.
    if (wall.Pushed && (!wall.Found || distance < wall.Distance))
        wall = {true, true, x, y, distance};
}

void VisitBeyond(void* context, HMONITOR monitor, const TRect& m) noexcept {
    WallSearch& s = *static_cast<WallSearch*>(context);
    if (monitor == s.Mon)
        return;
    // Sharing a stretch of the edge, not only a corner point.
    if (m.Top < s.B && m.Bottom > s.T) {
        const Coord y = Clamp(s.Y, m.Top, Coord{m.Bottom} - 1);
        if (m.Left == s.Rt)
            Offer(s.Walls[0], s.Rt, y, Distance(y, s.Y));
        if (m.Right == s.L)
            Offer(s.Walls[1], s.L - 1, y, Distance(y, s.Y));
    }
    if (m.Left < s.Rt && m.Right > s.L) {
        const Coord x = Clamp(s.X, m.Left, Coord{m.Right} - 1);
        if (m.Bottom == s.T)
            Offer(s.Walls[2], x, s.T - 1, Distance(x, s.X));
        if (m.Top == s.B)
            Offer(s.Walls[3], x, s.B, Distance(x, s.X));
    }
}

// Each monitor of a listing too long to keep: the walls start, from the pointer's monitor's
// rectangle, at the first.
void FeedWalls(void* context, HMONITOR monitor, const TRect& rect) noexcept {
    OverflowWalls& w = *static_cast<OverflowWalls*>(context);
    if (!w.Started) {
        w.Started = true;
        TRect r;
        if (!w.desktop.GetMonitorRect(w.Mon, r))
            return; // nothing is found without the pointer's monitor, as in the search itself
        w.Walls = StartWalls(w.P, w.Mon, r, PushedSides(w.P, r));
    }
    if (w.Walls)
        VisitBeyond(&*w.Walls, monitor, rect);
}

bool Accept(Search& s, TPoint& P, HMONITOR Mon, Coord x, Coord y) noexcept {
    if (!FitsInt32(x) || !FitsInt32(y))
        return false;
    const HMONITOR target =
        s.desktop.MonitorFromPoint({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    if (target == nullptr || target == Mon)
        return false;

    if (Options.MidEdge) {
        TRect r;
        if (!s.desktop.GetMonitorRect(target, r))
            return false;
        // Land on the middle of the crossed edge; a horizontal crossing takes precedence.
        if (x != P.X)
            y = (Coord{r.Top} + r.Bottom) / 2;
        else if (y != P.Y)
            x = (Coord{r.Left} + r.Right) / 2;
    }

    P = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    s.accepted = target;
    return true;
}

// The edge and corner candidates for the pointer at P on monitor Mon with rectangle rect.
bool TryEdgesAndCorners(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    const Coord M = EdgeMargin;
    const Coord L = rect.Left, T = rect.Top, Rt = rect.Right, B = rect.Bottom;

    // Equality counts as not moving, in either direction.
    const bool notRight = X <= PX, notLeft = X >= PX, notDown = Y <= PY, notUp = Y >= PY;
    const auto Try = [&](Coord x, Coord y) { return Accept(search, P, Mon, x, y); };

    // At a corner: the diagonal neighbour, then beyond the side edge, then beyond the
    // top or bottom edge, each one pixel inward from the corner.
    if (Y == T && X == L)
        return Try(L - M, T - M) || (notRight && Try(L - M, T + M)) ||
               (notDown && Try(L + M, T - M));
    if (Y == T && X == Rt - 1)
        return Try(Rt - 1 + M, T - M) || (notLeft && Try(Rt - 1 + M, T + M)) ||
               (notDown && Try(Rt - 1 - M, T - M));
    if (Y == T)
        return notDown && Try(X, T - M);
    if (Y == B - 1 && X == L)
        return Try(L - M, B - 1 + M) || (notRight && Try(L - M, B - 1 - M)) ||
               (notUp && Try(L + M, B - 1 + M));
    if (Y == B - 1 && X == Rt - 1)
        return Try(Rt - 1 + M, B - 1 + M) || (notLeft && Try(Rt - 1 + M, B - 1 - M)) ||
               (notUp && Try(Rt - 1 - M, B - 1 + M));
    if (Y == B - 1)
        return notUp && Try(X, B - 1 + M);
    // A last-column pointer moving left falls through to the next rows.
    if (X == Rt - 1 && notLeft)
        return Try(Rt - 1 + M, Y);
    if (X == L && notRight)
        return Try(L - M, Y);
    return false;
}

// From a stretch of edge with no monitor right beyond it, onto the nearest point of a monitor
// further along that edge.
bool TryNearestBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Pushed pushed = PushedSides(P, rect);
    if (!pushed.Any())
        return false;

    // The tick's one listing, which "scale" or the pacing's sides may use as well.
    const Layout& l = search.listing.Take();
    WallSearch s = StartWalls(P, Mon, rect, pushed);
    if (l.Complete())
        for (std::size_t i = 0; i < l.Count; ++i)
            VisitBeyond(&s, l.Handles[i], l.Rects[i]);
    else if (search.listing.walls.Walls)
        s = *search.listing.walls.Walls;
    else
        return false;
    for (const Wall& wall : s.Walls)
        if (wall.Found && Accept(search, P, Mon, wall.X, wall.Y))
            return true;
    return false;
}

// "scale": a target the corner and edge candidates found beyond a side of the pointer's monitor,
// on its partner across that side, takes the pointer's own place along the side, mapped.
void MapOntoPartner(Search& search, TPoint& P, TPoint pointer, HMONITOR Mon) noexcept {
    const Layout& l = search.listing.Take();
    const std::size_t a = l.Find(Mon), t = l.Find(search.accepted);
    if (a != Layout::Capacity && t != Layout::Capacity)
        MapOntoSharedSide(l, a, t, pointer, P);
}

// "scale": from a stretch of a side with nothing right beyond it, onto the first column or row
// of the partner across that side, at the mapped place.
bool TryPartnerBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Pushed pushed = PushedSides(P, rect);
    if (!pushed.Any())
        return false;
    const Layout& l = search.listing.Take();
    const std::size_t a = l.Find(Mon);
    if (a == Layout::Capacity || !l.Complete())
        return false;
    const Coord X = P.X, Y = P.Y;
    for (int i = 0; i < 4; ++i) {
        const Side side = Sides[i];
        if (!pushed.On[i])
            continue;
        const Coord bx = side == Side::Right ? Coord{rect.Right} : side == Side::Left ? X - 1 : X;
        const Coord by = side == Side::Bottom ? Coord{rect.Bottom} : side == Side::Top ? Y - 1 : Y;
        bool beyond = false;
        for (std::size_t j = 0; j < l.Count && !beyond; ++j) {
            const TRect& m = l.Rects[j];
            beyond = m.Left <= bx && bx < m.Right && m.Top <= by && by < m.Bottom;
        }
        const std::size_t b = Partner(l, a, side);
        if (beyond || b == Layout::Capacity)
            continue;
        const TRect& to = l.Rects[b];
        const std::int32_t along = MapAcross(P, rect, to, side);
        const TPoint target = side == Side::Right  ? TPoint{to.Left, along}
                              : side == Side::Left ? TPoint{to.Right - 1, along}
                              : side == Side::Top  ? TPoint{along, to.Bottom - 1}
                                                   : TPoint{along, to.Top};
        // Where monitors overlap, the point may belong to another one: it must be the partner's.
        if (search.desktop.MonitorFromPoint(target) != l.Handles[b])
            continue;
        P = target;
        search.accepted = l.Handles[b];
        search.fromStretch = true;
        return true;
    }
    return false;
}

} // namespace

Listing::Listing(Desktop& desktop, TPoint P, HMONITOR Mon) noexcept
    : walls{desktop, P, Mon, false, std::nullopt} {}

Layout& Listing::Take() noexcept {
    if (!layout)
        layout.emplace(walls.desktop, Options.Nearest ? FeedWalls : nullptr, &walls);
    return *layout;
}

bool Find(Search& search, TPoint& P, HMONITOR Mon) noexcept {
    Desktop& desktop = search.desktop;
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    const Coord M = EdgeMargin;

    TRect& rect = search.rect;
    bool& fetched = search.fetched;
    if (Options.Corners) {
        if (!desktop.GetMonitorRect(Mon, rect))
            return false;
        fetched = true;
        const Coord L = rect.Left, T = rect.Top, Rt = rect.Right, B = rect.Bottom;
        const bool nearRow = (T - M <= Y && Y <= T + M) || (B - M <= Y && Y <= B + M);
        const bool nearColumn = (L - M <= X && X <= L + M) || (Rt - M <= X && X <= Rt + M);
        if (!nearRow || !nearColumn)
            return false;
    }

    // Where the pointer would be if it repeated its last movement.
    if (Options.MidEdge && Accept(search, P, Mon, 2 * X - PX, 2 * Y - PY))
        return true;

    if (!fetched && !(fetched = desktop.GetMonitorRect(Mon, rect)))
        return false;
    const TPoint pointer = P;
    if (TryEdgesAndCorners(search, P, Mon, rect)) {
        if (Options.Scale && !Options.MidEdge)
            MapOntoPartner(search, P, pointer, Mon);
        return true;
    }
    return (Options.Scale && TryPartnerBeyond(search, P, Mon, rect)) ||
           (Options.Nearest && TryNearestBeyond(search, P, Mon, rect));
}

bool TryTarget(Desktop& desktop, TPoint& P, HMONITOR Mon, Coord x, Coord y) noexcept {
    Listing listing{desktop, P, Mon};
    Search search{desktop, listing};
    return Accept(search, P, Mon, x, y);
}

bool FindCrossing(Desktop& desktop, TPoint& P, HMONITOR Mon) noexcept {
    Listing listing{desktop, P, Mon};
    Search search{desktop, listing};
    return Find(search, P, Mon);
}

} // namespace pellavin
