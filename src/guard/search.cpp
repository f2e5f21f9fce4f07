// The search for a crossing: the corner and edge candidates and the "midedge" prediction, then
// "scale"'s partners, "nearest"'s walls and "wrap"'s outer edges.
#include "guard/search.h"

#include "guard/scale.h"
#include "guard/walls.h"
#include "guard/where.h"
#include "guard/wrap.h"

namespace pellavin {

namespace {

// The edge and corner candidates for the pointer at P on monitor Mon with rectangle rect.
bool TryEdgesAndCorners(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Coord X = P.X, Y = P.Y;
    const Coord M = EdgeMargin;
    const Coord L = rect.Left, T = rect.Top, Rt = rect.Right, B = rect.Bottom;

    // Beyond a side only while the pointer goes not away from it (a timer's step: equality
    // counts), or the reports push out through it. Asked only where the pointer is on a side.
    const TMotion& m = search.motion;
    const auto left = [&] { return Presses(m, Side::Left, Press::Toward); };
    const auto right = [&] { return Presses(m, Side::Right, Press::Toward); };
    const auto up = [&] { return Presses(m, Side::Top, Press::Toward); };
    const auto down = [&] { return Presses(m, Side::Bottom, Press::Toward); };
    // The diagonal whatever the step; from the reports, unless they point back in across
    // either side of the corner (Windows has just carried the pointer onto this corner).
    const auto diagonal = [&](Side a, Side b) {
        return !m.Heard ||
               !(Presses(m, Opposite(a), Press::Out) || Presses(m, Opposite(b), Press::Out));
    };
    const auto Try = [&](Coord x, Coord y) { return TryAllowed(search, P, Mon, &rect, x, y); };

    // At a corner: the diagonal neighbour, then beyond the side edge, then beyond the
    // top or bottom edge, each one pixel inward from the corner.
    if (Y == T && X == L)
        return (diagonal(Side::Left, Side::Top) && Try(L - M, T - M)) ||
               (left() && Try(L - M, T + M)) || (up() && Try(L + M, T - M));
    if (Y == T && X == Rt - 1)
        return (diagonal(Side::Right, Side::Top) && Try(Rt - 1 + M, T - M)) ||
               (right() && Try(Rt - 1 + M, T + M)) || (up() && Try(Rt - 1 - M, T - M));
    if (Y == T)
        return up() && Try(X, T - M);
    if (Y == B - 1 && X == L)
        return (diagonal(Side::Left, Side::Bottom) && Try(L - M, B - 1 + M)) ||
               (left() && Try(L - M, B - 1 - M)) || (down() && Try(L + M, B - 1 + M));
    if (Y == B - 1 && X == Rt - 1)
        return (diagonal(Side::Right, Side::Bottom) && Try(Rt - 1 + M, B - 1 + M)) ||
               (right() && Try(Rt - 1 + M, B - 1 - M)) || (down() && Try(Rt - 1 - M, B - 1 + M));
    if (Y == B - 1)
        return down() && Try(X, B - 1 + M);
    // A last-column pointer moving left falls through to the next rows.
    if (X == Rt - 1 && right())
        return Try(Rt - 1 + M, Y);
    if (X == L && left())
        return Try(L - M, Y);
    return false;
}

} // namespace

Listing::Listing(Desktop& desktop, TPoint P, HMONITOR Mon, const TMotion& motion) noexcept
    : walls{desktop, P, Mon, motion, false, std::nullopt} {}

Layout& Listing::Take() noexcept {
    if (!layout)
        layout.emplace(walls.desktop, Options.Nearest ? FeedWalls : nullptr, &walls);
    return *layout;
}

bool FindCrossing(Search& search, TPoint& P, HMONITOR Mon) noexcept {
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

    // Where the pointer would be if it repeated its last movement; with "push" every crossing
    // waits at the edge, so none is foreseen. A longer step than the pointer makes between two
    // ticks is a placement (the start, a program, a touch), not a movement to repeat.
    const auto step = [](Coord d) { return d <= ReachPx && -d <= ReachPx; };
    // Which sides the prediction passes is asked of the rectangle, read once for the whole search
    // (which reads it next in any case); a prediction that stays on it needs no look-up.
    if (Options.MidEdge && !fetched)
        fetched = desktop.GetMonitorRect(Mon, rect);
    if (Options.MidEdge && Options.Push == 0 && step(X - PX) && step(Y - PY) &&
        !(fetched && Contains(rect, 2 * X - PX, 2 * Y - PY)) &&
        TryAllowed(search, P, Mon, fetched ? &rect : nullptr, 2 * X - PX, 2 * Y - PY))
        return true;

    if (!fetched && !(fetched = desktop.GetMonitorRect(Mon, rect)))
        return false;
    const TPoint pointer = P;
    if (TryEdgesAndCorners(search, P, Mon, rect)) {
        if (MapsPartners() && !Options.MidEdge)
            MapOntoPartner(search, P, pointer, Mon);
        return true;
    }
    // The crossings of the words beyond the corners and edges go by no step the pointer did not
    // make: after a held-back crossing, by the step from where the pointer was on that tick, not
    // from the target, from which a pointer at rest would seem to press on.
    if (!search.motion.Made)
        search.motion = MotionOf(THeard{}, P, PointerState.HeldFrom);
    // A wall leads to a monitor beyond the side, only not at this row: it comes before a wrap.
    return (MapsPartners() && TryPartnerBeyond(search, P, Mon, rect)) ||
           (Options.Nearest && TryNearestBeyond(search, P, Mon, rect)) ||
           (Options.Wrap && TryWrap(search, P, Mon, rect));
}

namespace {

// TryTarget, with allowed(target) asked of the monitor found before anything else is.
template <typename Allowed>
bool Accept(Desktop& desktop, TPoint& P, HMONITOR Mon, Coord x, Coord y, HMONITOR* accepted,
            Allowed allowed) noexcept {
    if (!FitsInt32(x) || !FitsInt32(y))
        return false;
    const HMONITOR target =
        desktop.MonitorFromPoint({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    if (target == nullptr || target == Mon || !allowed(target))
        return false;

    if (Options.MidEdge) {
        TRect r;
        if (!desktop.GetMonitorRect(target, r))
            return false;
        // Land on the middle of the crossed edge; a horizontal crossing takes precedence.
        if (x != P.X)
            y = (Coord{r.Top} + r.Bottom) / 2;
        else if (y != P.Y)
            x = (Coord{r.Left} + r.Right) / 2;
    }

    P = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    if (accepted != nullptr)
        *accepted = target;
    return true;
}

} // namespace

bool TryTarget(Desktop& desktop, TPoint& P, HMONITOR Mon, Coord x, Coord y,
               HMONITOR* accepted) noexcept {
    return Accept(desktop, P, Mon, x, y, accepted, [](HMONITOR) { return true; });
}

bool TryAllowed(Search& search, TPoint& P, HMONITOR Mon, const TRect* rect, Coord x,
                Coord y) noexcept {
    if (!Narrowed())
        return TryTarget(search.desktop, P, Mon, x, y, &search.accepted);
    // Unread, the sides cannot be told: the crossing goes ahead.
    const std::uint8_t sides =
        rect != nullptr && FitsInt32(x) && FitsInt32(y)
            ? SidesBeyond({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, *rect)
            : EverySide;
    return Accept(search.desktop, P, Mon, x, y, &search.accepted,
                  [&](HMONITOR target) { return MayCross(search.listing, Mon, target, sides); });
}

bool FindCrossing(Desktop& desktop, TPoint& P, HMONITOR Mon) noexcept {
    const TMotion motion = MotionOf({}, P, PointerState.LastPos);
    Listing listing{desktop, P, Mon, motion};
    Search search{desktop, listing, motion};
    return FindCrossing(search, P, Mon);
}

} // namespace pellavin
