// "push": when a crossing at an edge waits, and what the reports add to the push or take away.
#include "guard/push.h"

#include "guard/search.h"

namespace pellavin {

namespace {

// The sides of rect that the pointer at seen is on and target lies beyond.
std::uint8_t SidesLeft(TPoint seen, TPoint target, const TRect& rect) {
    std::uint8_t sides = 0;
    for (const Side s : Sides)
        if (PastSide(seen, rect, s) == -1 && PastSide(target, rect, s) >= 0)
            sides |= Bit(s);
    return sides;
}

// What the reports' motion adds through the sides, come from last: out through a side, what is
// left past its last row or column of rect once the way there is gone (none without a rect: the
// pointer was on it already; acceleration makes this count no more than was pushed past); back
// in, all of it, taken away. For a corner, the larger of the two, so that a push into it counts
// as one straight at either side would. atEdge: the pointer reached the sides; away from them,
// only what goes back in counts.
Coord Adds(const TMotion& motion, std::uint8_t sides, TPoint last, const TRect* rect, bool atEdge) {
    if (!motion.Heard || !motion.Counts)
        return 0;
    bool any = false;
    Coord most = 0;
    for (const Side s : Sides) {
        if ((sides & Bit(s)) == 0)
            continue;
        const Coord towards = motion.Towards(s);
        const Coord in = rect != nullptr ? -1 - PastSide(last, *rect, s) : 0;
        const Coord past = towards - (in > 0 ? in : 0);
        const Coord add = towards <= 0 ? towards : !atEdge ? 0 : past > 0 ? past : 0;
        most = !any || add > most ? add : most;
        any = true;
    }
    return most;
}

void Add(Coord counts) {
    TPush& push = PointerState.Push;
    // Capped both ways: a mouse pushing on for hours must not wrap it round, and what goes back
    // in never digs below the edge.
    const Coord sum = push.Counts + counts;
    push.Counts = sum > Options.Push ? Options.Push : sum < 0 ? 0 : sum;
}

} // namespace

bool WaitsForPush(const Search& search, TPoint seen, TPoint target, HMONITOR Mon) noexcept {
    TPush& push = PointerState.Push;
    if (Options.Push == 0 || PointerState.Deaf) {
        push.Active = false;
        return false;
    }
    // A wrap lands beyond the opposite side: it leaves by the side it wraps across.
    const std::uint8_t sides =
        search.wrapped != 0 ? search.wrapped : SidesLeft(seen, target, search.rect);
    if (!push.Active || push.From != Mon || push.Sides != sides) {
        push = TPush{};
        push.Active = true;
        push.From = Mon;
        push.Sides = sides;
    }
    push.To = search.accepted;
    push.Target = target;
    push.FromStretch = search.fromStretch;
    push.Wrapped = search.wrapped != 0;
    push.Rect = search.rect;
    push.AtEdge = true;
    Add(Adds(search.motion, sides, PointerState.LastPos, &search.rect, true));
    push.Made = push.Counts >= Options.Push;
    return !push.Made;
}

bool PushedOn(const TMotion& motion) noexcept {
    TPush& push = PointerState.Push;
    if (PointerState.Deaf) {
        push.Counts = Options.Push; // nothing can push on: the crossing is made as without it
        return true;
    }
    Add(Adds(motion, push.Sides, PointerState.LastPos, nullptr, true));
    return push.Counts >= Options.Push;
}

bool MakePushed() noexcept {
    TPush& push = PointerState.Push;
    if (push.Counts < Options.Push)
        return false;
    push.Made = true;
    return true;
}

bool NearThePushsSides(TPoint P, Coord px) noexcept {
    const TPush& push = PointerState.Push;
    for (const Side s : Sides)
        if (const Coord in = -1 - PastSide(P, push.Rect, s);
            (push.Sides & Bit(s)) != 0 && (in < 0 || in > px))
            return false;
    return true;
}

void KeepPushNear(HMONITOR Mon, TPoint P, const TMotion& motion) noexcept {
    TPush& push = PointerState.Push;
    if (!push.Active)
        return;
    if (push.From != Mon || !NearThePushsSides(P, PushKeptPx)) {
        push.Active = false;
        return;
    }
    // Away from the edge: nothing waits here, so whether the push was made is asked again there.
    push.AtEdge = false;
    Add(Adds(motion, push.Sides, PointerState.LastPos, &push.Rect, false));
}

} // namespace pellavin
