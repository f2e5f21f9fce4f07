#include "guard/push.h"

#include "guard/monitors.h"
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

// The counts of the reports' motion out through the sides, each less the way from last to the
// side's last row or column of rect (none without one); the larger for a corner, so that a push
// into it counts as one straight at either side would.
Coord PastTheEdge(THeard heard, std::uint8_t sides, TPoint last, const TRect* rect) {
    if (!heard.Counted)
        return 0;
    Coord most = 0;
    for (const Side s : Sides) {
        if ((sides & Bit(s)) == 0)
            continue;
        const Coord in = rect != nullptr ? -1 - PastSide(last, *rect, s) : 0;
        const Coord past = Towards(s, heard.DX, heard.DY) - (in > 0 ? in : 0);
        most = past > most ? past : most;
    }
    return most;
}

void Add(Coord counts) {
    TPush& push = PointerState.Push;
    // Capped: a mouse pushing on for hours must not wrap it round.
    push.Counts = push.Counts + counts > Options.Push ? Options.Push : push.Counts + counts;
}

} // namespace

bool WaitsForPush(const Search& search, TPoint seen, TPoint target, HMONITOR Mon,
                  THeard heard) noexcept {
    TPush& push = PointerState.Push;
    if (Options.Push == 0 || PointerState.Deaf) {
        push.Active = false;
        return false;
    }
    const std::uint8_t sides = SidesLeft(seen, target, search.rect);
    if (!push.Active || push.From != Mon || push.To != search.accepted || push.Sides != sides)
        push = {true, Mon, search.accepted, sides, 0, false, target, false, search.rect};
    push.Target = target;
    push.FromStretch = search.fromStretch;
    Add(PastTheEdge(heard, sides, PointerState.LastPos, &search.rect));
    push.Made = push.Counts >= Options.Push;
    return !push.Made;
}

bool PushedOn(THeard heard) noexcept {
    TPush& push = PointerState.Push;
    if (PointerState.Deaf) {
        push.Counts = Options.Push; // nothing can push on: the crossing is made as without it
        return true;
    }
    // The pointer is still at the edge: every count out through the sides is past it.
    Add(PastTheEdge(heard, push.Sides, PointerState.LastPos, nullptr));
    return push.Counts >= Options.Push;
}

bool MakePushed() noexcept {
    TPush& push = PointerState.Push;
    if (push.Counts < Options.Push)
        return false;
    push.Made = true;
    return true;
}

} // namespace pellavin
