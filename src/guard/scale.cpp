// "scale" and "physical": the map across a side two monitors share, the jumps onto the partner,
// and the correction of a crossing Windows made.
#include "guard/scale.h"

#include "guard/left_alone.h"
#include "guard/monitors.h"
#include "guard/physical.h"
#include "guard/search.h"
#include "guard/where.h"

namespace pellavin {

namespace {

// floor(a * b / d), exactly, for b and d below 2^34 and a < d (so the result is below b). The
// product can need 68 bits: b is split at bit 17, so that each partial product and remainder
// fits in 52.
std::uint64_t MulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t d) {
    const std::uint64_t high = a * (b >> 17), low = a * (b & 0x1FFFF);
    return (high / d << 17) + (((high % d) << 17) + low) / d;
}

// How a crossing from monitor a onto b across a's side s is mapped: in millimetres when
// "physical" knows both sizes, else by share with "scale" when the sides are not of the same
// length (monitors of one size keep the placement the user gave them).
enum class Map { None, Share, Physical };
Map MapOf(const Layout& l, std::size_t a, std::size_t b, Side s) {
    const TRect &from = l.Rects[a], &to = l.Rects[b];
    if (Options.Physical && SizeOf(l.Handles[a], from) != nullptr &&
        SizeOf(l.Handles[b], to) != nullptr)
        return Map::Physical;
    if (Options.Scale &&
        (LeftOrRight(s) ? Coord{from.Bottom} - from.Top != Coord{to.Bottom} - to.Top
                        : Coord{from.Right} - from.Left != Coord{to.Right} - to.Left))
        return Map::Share;
    return Map::None;
}

// The partner of monitor a across its side s, or Capacity: the only monitor that touches that
// side, when a is the only one that touches the partner's opposite side, and the crossing between
// them is mapped.
std::size_t Partner(const Layout& l, std::size_t a, Side s) {
    constexpr std::size_t None = Layout::Capacity;
    if (!l.Complete() || a >= l.Count || !HoldsAPixel(l.Rects[a]))
        return None;
    std::size_t found = None;
    for (std::size_t j = 0; j < l.Count; ++j)
        if (j != a && LiesAgainst(l.Rects[a], s, l.Rects[j])) {
            if (found != None)
                return None;
            found = j;
        }
    if (found == None || MapOf(l, a, found, s) == Map::None)
        return None;
    for (std::size_t k = 0; k < l.Count; ++k)
        if (k != a && k != found && LiesAgainst(l.Rects[found], Opposite(s), l.Rects[k]))
            return None;
    return found;
}

// The point's place along the side s of monitor a, mapped onto the same side of its partner b.
std::int32_t MapAcross(TPoint p, const Layout& l, std::size_t a, std::size_t b, Side s) {
    const TRect &from = l.Rects[a], &to = l.Rects[b];
    if (MapOf(l, a, b, s) == Map::Physical) {
        const TMonitorSize &A = *SizeOf(l.Handles[a], from), &B = *SizeOf(l.Handles[b], to);
        return LeftOrRight(s) ? PhysicalAlong(p.Y, from.Top, from.Bottom, A.HeightMm, to.Top,
                                              to.Bottom, B.HeightMm, Options.Alignment.SideBySide)
                              : PhysicalAlong(p.X, from.Left, from.Right, A.WidthMm, to.Left,
                                              to.Right, B.WidthMm, Options.Alignment.Stacked);
    }
    return LeftOrRight(s) ? ScaleAlong(p.Y, from.Top, from.Bottom, to.Top, to.Bottom)
                          : ScaleAlong(p.X, from.Left, from.Right, to.Left, to.Right);
}

// The side of monitor a across which b is its partner and beyond which P lies; false if none.
bool SharedSide(const Layout& l, std::size_t a, std::size_t b, TPoint P, Side& side) {
    for (const Side s : Sides)
        if (PastSide(P, l.Rects[a], s) >= 0 && Partner(l, a, s) == b) { // the cheap one first
            side = s;
            return true;
        }
    return false;
}

// Whether the pointer came from LastPos to P by a step of the mouse across side s of from onto
// to: from within ReachPx of the side to within ReachPx beyond it, and at most ReachPx along it
// from the nearest place of to (Windows 11's "Ease" carries a push at a stretch with nothing
// beyond onto to's outermost row). A program, a touch or a pen that puts the pointer elsewhere on
// the other monitor makes no such step. Nor does one after a rest (RestMs since the last tick
// that saw the pointer near the sides) that no report of the mouse made: the last place is then
// too old to tell a step from a placement. The last place may lie on the
// first row beyond, where a held-back jump leaves it, but no farther: a place deeper beyond
// (monitors that overlap) is no step across. When reports ran the tick, their motion must point
// across the side: a click or a wheel turn is no step. Acceleration can make the pointer move
// several times the counts, so only the direction is asked.
bool StepAcross(Desktop& desktop, TPoint P, const TRect& from, const TRect& to, Side s,
                const TMotion& motion) {
    const TPoint last = PointerState.LastPos;
    const Coord in = -PastSide(last, from, s), beyond = PastSide(P, from, s);
    if (in < 0 || in > ReachPx || beyond >= ReachPx)
        return false;
    const auto along = [](Coord p, Coord low, Coord high, Coord was) {
        const Coord nearest = was < low ? low : was >= high ? high - 1 : was;
        return p > nearest ? p - nearest : nearest - p;
    };
    const Coord moved = LeftOrRight(s) ? along(P.Y, to.Top, to.Bottom, last.Y)
                                       : along(P.X, to.Left, to.Right, last.X);
    if (moved > ReachPx)
        return false;
    if (motion.Heard)
        return Presses(motion, s, Press::Out);
    // The clock is read only for a step no report made. TimedMs is when a tick last measured
    // the pointer near the sides, which the tick before any step across did.
    return desktop.MonotonicMs() - PointerState.TimedMs < RestMs;
}

// Windows 11's "Ease cursor movement between displays" carries a push against the stretch of the
// side with nothing beyond onto the partner's outermost row (or column) along the side: the last
// tick's place is then the one to map, as the jump from that stretch would have done.
TPoint MapSource(TPoint P, const TRect& to, Side s) {
    const TPoint last = PointerState.LastPos;
    const bool eased =
        LeftOrRight(s)
            ? (P.Y == to.Top && last.Y < to.Top) || (P.Y == to.Bottom - 1 && last.Y >= to.Bottom)
            : (P.X == to.Left && last.X < to.Left) || (P.X == to.Right - 1 && last.X >= to.Right);
    return eased ? last : P;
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

void MapOntoPartner(Search& search, TPoint& P, TPoint pointer, HMONITOR Mon) noexcept {
    const Layout& l = search.listing.Take();
    const std::size_t a = l.Find(Mon), b = l.Find(search.accepted);
    Side side;
    if (a != Layout::Capacity && b != Layout::Capacity && SharedSide(l, a, b, P, side))
        (LeftOrRight(side) ? P.Y : P.X) = MapAcross(pointer, l, a, b, side);
}

bool TryPartnerBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Pushed pushed = PushedSides(P, search.motion, rect);
    if (!pushed.Any())
        return false;
    const Layout& l = search.listing.Take();
    const std::size_t a = l.Find(Mon);
    if (a == Layout::Capacity || !l.Complete())
        return false;
    const Coord X = P.X, Y = P.Y;
    for (const Side side : Sides) {
        if (!pushed[side] || (AllowedSides() & Bit(side)) == 0)
            continue;
        const Coord bx = side == Side::Right ? Coord{rect.Right} : side == Side::Left ? X - 1 : X;
        const Coord by = side == Side::Bottom ? Coord{rect.Bottom} : side == Side::Top ? Y - 1 : Y;
        bool beyond = false;
        for (std::size_t j = 0; j < l.Count && !beyond; ++j)
            beyond = Contains(l.Rects[j], bx, by);
        const std::size_t b = Partner(l, a, side);
        if (beyond || b == Layout::Capacity || IsSkipped(l, a) || IsSkipped(l, b))
            continue;
        const TRect& to = l.Rects[b];
        const std::int32_t along = MapAcross(P, l, a, b, side);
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

std::size_t MappedPartner(const Layout& l, std::size_t a, Side s) noexcept {
    return Partner(l, a, s);
}

std::size_t PhysicalPartner(const Layout& l, std::size_t a, Side s) noexcept {
    const std::size_t b = Partner(l, a, s);
    return b != Layout::Capacity && MapOf(l, a, b, s) == Map::Physical ? b : Layout::Capacity;
}

bool CorrectCrossing(Desktop& desktop, Listing& listing, TPoint P, HMONITOR Mon,
                     const TMotion& motion, TPoint* target, TickResult& result) noexcept {
    const Layout& l = listing.Take();
    const std::size_t a = l.Find(PointerState.LastMon), b = l.Find(Mon);
    Side side;
    // Windows' own crossing stays where "skip" or the direction words keep Pellavin out; asked
    // before the step, which may read the clock.
    if (a == Layout::Capacity || b == Layout::Capacity || !SharedSide(l, a, b, P, side) ||
        (AllowedSides() & Bit(side)) == 0 || IsSkipped(l, a) || IsSkipped(l, b) || motion.Placed ||
        !StepAcross(desktop, P, l.Rects[a], l.Rects[b], side, motion))
        return false;
    TPoint mapped = P;
    (LeftOrRight(side) ? mapped.Y : mapped.X) =
        MapAcross(MapSource(P, l.Rects[b], side), l, a, b, side);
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

} // namespace pellavin
