// The whole work of one tick: read the pointer, put right a crossing Windows made ("scale"),
// search, leave alone or hold back, move.
#include "guard/guard.h"
#include "guard/left_alone.h"
#include "guard/monitors.h"
#include "guard/search.h"

namespace pellavin {

TPointerState PointerState;

void MonitorsChanged() noexcept {
    PointerState.LastMon = nullptr;
    PointerState.SidesOf = nullptr;
}

namespace {

double Days(std::int64_t ms) { return static_cast<double>(ms) / MsPerDay; }

// Clock readings are whole milliseconds; comparing with half a millisecond to spare keeps
// rounding in the days arithmetic from deciding a jump that falls exactly on the boundary.
constexpr double HalfMs = 0.5 / MsPerDay;

// Whether the pointer came from LastPos to P by a step of the mouse across side s of from: from
// within ReachPx of the side to within ReachPx beyond it. A program or a device that puts the
// pointer elsewhere on the other monitor makes no such step. The last place may lie on the first
// row beyond, where a held-back jump leaves it, but no farther: a place deeper beyond (monitors
// that overlap) is no step across.
bool StepAcross(TPoint P, const TRect& from, Side s) {
    const Coord in = -PastSide(PointerState.LastPos, from, s);
    return 0 <= in && in <= ReachPx && PastSide(P, from, s) < ReachPx;
}

// Windows 11's "Ease cursor movement between displays" carries a push against the stretch of the
// side with nothing beyond onto the partner's outermost row (or column) along the side: the last
// tick's place is then the one to map, as the jump from that stretch would have done.
TPoint MapSource(TPoint P, const TRect& to, Side s) {
    const TPoint last = PointerState.LastPos;
    const bool eased =
        Vertical(s)
            ? (P.Y == to.Top && last.Y < to.Top) || (P.Y == to.Bottom - 1 && last.Y >= to.Bottom)
            : (P.X == to.Left && last.X < to.Left) || (P.X == to.Right - 1 && last.X >= to.Right);
    return eased ? last : P;
}

// "scale": the mouse has moved the pointer from the previous monitor onto its partner across a
// side, and Windows kept its row or column. It is put at the mapped place instead; this corrects
// a crossing already made, so no cool-down holds it and it starts none. False when the pointer did
// not step across a shared side, or the last report put it at a place of its own.
bool CorrectCrossing(Desktop& desktop, Listing& listing, TPoint P, HMONITOR Mon, Report heard,
                     TPoint* target, TickResult& result) noexcept {
    const Layout& l = listing.Take();
    const std::size_t a = l.Find(PointerState.LastMon), b = l.Find(Mon);
    Side side;
    if (a == Layout::Capacity || b == Layout::Capacity || !SharedSide(l, a, b, P, side) ||
        heard == Report::Absolute || !StepAcross(P, l.Rects[a], side))
        return false;
    TPoint mapped = P;
    (Vertical(side) ? mapped.Y : mapped.X) =
        MapAcross(MapSource(P, l.Rects[b], side), l.Rects[a], l.Rects[b], side);
    PointerState.LastMon = Mon;
    PointerState.LastPos = P;
    result = TickResult::None;
    if (mapped == P)
        return true;
    if (target != nullptr)
        *target = mapped;
    // A window or a selection dragged across stays with the pointer where Windows put it.
    result = desktop.IsButtonDown() ? TickResult::Drag : LeftAlone(desktop, mapped);
    if (result != TickResult::None)
        return true;
    if (!desktop.SetCursorPos(mapped.X, mapped.Y)) {
        result = TickResult::Refused; // the pointer stays where Windows put it
        return true;
    }
    PointerState.LastPos = mapped;
    result = TickResult::Jump;
    return true;
}

// Which sides of Mon have a monitor beyond, kept until the pointer is on another monitor.
void NoteSides(const Layout& l, HMONITOR Mon) noexcept {
    PointerState.SidesBeyond = SidesWithNeighbours(l, l.Find(Mon));
    PointerState.SidesOf = Mon;
}

// From a listing this tick has taken anyway ("scale"'s), so that the next ticks on Mon need none.
void NoteSidesFromTheTick(const Listing& listing, HMONITOR Mon) noexcept {
    if (listing.layout && Mon != nullptr)
        NoteSides(*listing.layout, Mon);
}

// Whether the pointer, come from last to P on Mon (whose rectangle the search fetched, if it did),
// may reach a side of Mon with a monitor beyond before the next timer tick: within ReachPx of it,
// or, moving towards it faster than that, within twice its last step. The sides are listed once
// for each monitor the pointer comes to. Unknown counts as near: hearing more is the safe side.
bool NearASide(Listing& listing, const Search& search, TPoint last, TPoint P,
               HMONITOR Mon) noexcept {
    if (!search.fetched)
        return true;
    const Coord dx = Coord{P.X} - last.X, dy = Coord{P.Y} - last.Y;
    const Coord towards[4] = {dx, -dx, -dy, dy}; // right, left, top, bottom
    std::uint8_t within = 0;
    for (int i = 0; i < 4; ++i) {
        const Coord reach = 2 * towards[i] > ReachPx ? 2 * towards[i] : Coord{ReachPx};
        if (-PastSide(P, search.rect, Sides[i]) <= reach)
            within |= static_cast<std::uint8_t>(1 << i);
    }
    if (within == 0)
        return false;
    if (PointerState.SidesOf != Mon)
        NoteSides(listing.Take(), Mon);
    return (within & PointerState.SidesBeyond) != 0;
}

// The search's crossing, unless something leaves it alone, a cool-down holds it or the desktop
// refuses it. A pointer left at an edge is near it.
TickResult MakeCrossing(Desktop& desktop, const Search& search, TPoint seen, TPoint& P) noexcept {
    // The pointer's own position is kept, so that dropping the window, showing the pointer
    // or freeing it again makes no jump.
    PointerState.LastPos = seen;
    // "scale"'s jump from a stretch with nothing beyond is no jump while a window is dragged
    // against it (Windows' snap gesture) or a selection is made.
    if (search.fromStretch && desktop.IsButtonDown())
        return TickResult::Drag;
    if (const TickResult leftAlone = LeftAlone(desktop, P); leftAlone != TickResult::None)
        return leftAlone;
    bool allowed = true;
    const double lastJump = PointerState.LastJump;
    if (Options.Lag > 0) {
        const double now = Days(desktop.MonotonicMs());
        allowed = PointerState.LastJump + Options.Lag + HalfMs < now;
        if (allowed)
            PointerState.LastJump = Days(desktop.MonotonicMs());
    }
    if (allowed && !desktop.SetCursorPos(P.X, P.Y)) {
        // Not moved (a window of higher rights is in front): the pointer is where it was, on
        // its own monitor, and the next push tries again.
        PointerState.LastJump = lastJump;
        return TickResult::Refused;
    }
    if (allowed)
        PointerState.LastMon = search.accepted;
    // Also after a held-back jump: the next tick then measures movement from the target.
    PointerState.LastPos = P;
    return allowed ? TickResult::Jump : TickResult::Held;
}

} // namespace

TickResult CheckPointer(Desktop& desktop, TPoint* target, Report heard) noexcept {
    TPoint P;
    if (!desktop.GetCursorPos(P))
        return TickResult::Unread;
    if (P == PointerState.LastPos)
        return TickResult::Still;
    const HMONITOR Mon = desktop.MonitorFromPoint(P);
    if (Mon == nullptr)
        return TickResult::Offscreen;

    Listing listing{desktop, P, Mon};
    if (Options.Scale && PointerState.LastMon != nullptr && Mon != PointerState.LastMon) {
        if (TickResult corrected;
            CorrectCrossing(desktop, listing, P, Mon, heard, target, corrected)) {
            PointerState.Near = true;
            NoteSidesFromTheTick(listing, Mon);
            return corrected;
        }
    }

    const TPoint seen = P;
    Search search{desktop, listing};
    PointerState.LastMon = Mon;
    if (!Find(search, P, Mon)) {
        if (Options.Instant || Options.Scale)
            PointerState.Near = NearASide(listing, search, PointerState.LastPos, P, Mon);
        PointerState.LastPos = P;
        return TickResult::None;
    }
    if (target != nullptr)
        *target = P;
    PointerState.Near = true;
    const TickResult result = MakeCrossing(desktop, search, seen, P);
    NoteSidesFromTheTick(listing, PointerState.LastMon);
    return result;
}

} // namespace pellavin
