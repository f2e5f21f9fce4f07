// "push": when a crossing at an edge waits, and what the reports add to the push or take away.
#include "guard/push.h"

#include "guard/keep.h"
#include "guard/search.h"

#include <algorithm>

namespace pellavin {

namespace {

// What the reports' motion adds through side s, come from last: out through it, what is left past
// its last row or column of rect once the way there is gone (none without a rect: the pointer was
// on it already; acceleration makes this count no more than was pushed past); back in, all of it,
// taken away. atEdge: the pointer reached the sides; away from them, only what goes back in
// counts.
Coord Through(const TMotion& motion, Side s, TPoint last, const TRect* rect, bool atEdge) {
    const Coord towards = motion.Towards(s);
    const Coord in = rect != nullptr ? -1 - PastSide(last, *rect, s) : 0;
    const Coord past = towards - (in > 0 ? in : 0);
    return towards <= 0 ? towards : !atEdge ? 0 : past > 0 ? past : 0;
}

// Capped both ways: a mouse pushing on for hours must not wrap it round, and what goes back in
// never digs below the edge.
std::int64_t Capped(std::int64_t sum) {
    const std::int64_t need = PointerState.Push.Need;
    return sum > need ? need : sum < 0 ? 0 : sum;
}

// What the reports add to the push. Through a corner, the larger of its two sides, so that a push
// into it counts as one straight at either side would; a wrap that may go either way counts each
// side on its own, and the push is the larger.
void Add(const TMotion& motion, TPoint last, const TRect* rect, bool atEdge) {
    TPush& push = PointerState.Push;
    if (!motion.Heard || !motion.Counts)
        return;
    TWrapWays& ways = push.Ways;
    bool any = false;
    Coord most = 0;
    for (const Side s : Sides) {
        if ((push.Sides & Bit(s)) == 0)
            continue;
        const Coord add = Through(motion, s, last, rect, atEdge);
        for (std::size_t k = 0; k < ways.Count; ++k)
            if (ways.Side[k] == Bit(s))
                ways.Counts[k] = Capped(ways.Counts[k] + add);
        most = !any || add > most ? add : most;
        any = true;
    }
    push.Counts =
        ways.Count == 2 ? std::max(ways.Counts[0], ways.Counts[1]) : Capped(push.Counts + most);
}

// The push is done: made, and a wrap that may go either way goes across the side pushed through
// more (a tie: the left or right one, as on a timer tick).
void Done() {
    TPush& push = PointerState.Push;
    push.Made = true;
    const TWrapWays& ways = push.Ways;
    if (ways.Count != 2)
        return;
    const bool second =
        ways.Counts[1] > ways.Counts[0] ||
        (ways.Counts[1] == ways.Counts[0] && (ways.Side[1] & (Bit(Side::Right) | Bit(Side::Left))));
    push.Target = ways.Target[second ? 1 : 0];
    push.To = ways.To[second ? 1 : 0];
}

} // namespace

bool WaitsForPush(Search& search, TPoint seen, TPoint& target, HMONITOR Mon) noexcept {
    TPush& push = PointerState.Push;
    if ((Options.Push == 0 && Options.Sticky == 0) || PointerState.Deaf) {
        push.Active = false;
        return false;
    }
    // A wrap lands beyond the opposite side: it leaves by the side it wraps across.
    const std::uint8_t sides = search.wrapped != 0
                                   ? search.wrapped
                                   : SidesOn(seen, search.rect) & SidesBeyond(target, search.rect);
    // Where Windows itself crosses (the pointer held there by "sticky"), "sticky"'s count;
    // elsewhere "push"'s. Sticky's push goes on through a corner of the side it holds, and from
    // the corner along the side.
    const bool windows = Options.Sticky > 0 && search.wrapped == 0 &&
                         WindowsCrosses(search.desktop, seen, Mon, sides);
    const std::int32_t need = windows ? Options.Sticky : Options.Push;
    const bool goesOn = push.Active && push.From == Mon && push.Need == need &&
                        (push.Sides == sides || (windows && (push.Sides & sides) != 0));
    if (!goesOn) {
        if (need == 0) {
            push.Active = false;
            return false;
        }
        push = TPush{};
        push.Active = true;
        push.From = Mon;
        push.Need = need;
        if (search.ways != nullptr)
            push.Ways = *search.ways;
    }
    push.Sides = sides;
    push.To = search.accepted;
    push.Target = target;
    push.FromStretch = search.fromStretch;
    push.Rect = search.rect;
    push.AtEdge = true;
    Add(search.motion, PointerState.LastPos, &search.rect, true);
    if (push.Counts < push.Need) {
        push.Made = false; // less than done again: it waits anew
        return true;
    }
    Done();
    target = push.Target;
    search.accepted = push.To;
    return false;
}

bool PushedOn(const TMotion& motion) noexcept {
    TPush& push = PointerState.Push;
    if (PointerState.Deaf) {
        push.Counts = push.Need; // nothing can push on: the crossing is made as without it
        return true;
    }
    Add(motion, PointerState.LastPos, nullptr, true);
    return push.Counts >= push.Need;
}

bool PushedAcross(HMONITOR from, const TRect& rect, std::uint8_t sides, const TMotion& motion,
                  TPoint P) noexcept {
    TPush& push = PointerState.Push;
    if (PointerState.Deaf)
        return true; // nothing can push on: as without "sticky"
    if (!push.Active || push.From != from || push.Need != Options.Sticky ||
        (push.Sides & sides) == 0) {
        push = TPush{};
        push.Active = true;
        push.From = from;
        push.Sides = sides;
        push.Need = Options.Sticky;
        push.Rect = rect;
    }
    // The reports' motion when they were heard, else how far beyond the side the step went.
    Coord most = 0;
    for (const Side s : Sides)
        if ((sides & Bit(s)) != 0) {
            const Coord out = motion.Heard ? motion.Towards(s) : PastSide(P, rect, s) + 1;
            most = out > most ? out : most;
        }
    push.Counts = Capped(push.Counts + most);
    // No crossing of Pellavin's waits at the place it is put back at: a report there searches,
    // and the search goes on with this push.
    push.AtEdge = false;
    if (push.Counts < push.Need)
        return false;
    push.Active = false;
    return true;
}

bool MakePushed() noexcept {
    if (PointerState.Push.Counts < PointerState.Push.Need)
        return false;
    Done();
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
    Add(motion, PointerState.LastPos, &push.Rect, false);
}

} // namespace pellavin
