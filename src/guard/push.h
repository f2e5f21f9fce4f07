// "push": a crossing at an edge or a corner waits until the mouse has pushed on against it by so
// many counts of its own reports, so that the edge can still be hit (a close button, the Start
// button, a game that pans its map). A distance, not a delay: it does not depend on how fast the
// mouse reports or how long the hand rests there.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"

namespace pellavin {

struct Search;

// Whether the crossing the search found, from seen to target, waits for the push. Counts what the
// mouse reported (heard) past the edge: only its motion out through the sides the crossing leaves
// by, less the way it took to reach the edge from the last place; for a corner, the larger of the
// two. A crossing from another place starts again from nothing.
bool WaitsForPush(const Search& search, TPoint seen, TPoint target, HMONITOR Mon,
                  THeard heard) noexcept;

// The pointer is still where the last tick left it: whether the mouse's reports pushed a waiting
// crossing on to the full push now. Adds their motion out through its sides.
bool PushedOn(THeard heard) noexcept;

// Whether the push is done, so that the crossing is to be made now; marks it made.
bool MakePushed() noexcept;

// Whether a crossing waits at the pointer's place: for the push, or pushed on (past a wall, see
// CheckPointer) but not yet made.
inline bool PushWaiting() noexcept {
    const TPush& push = PointerState.Push;
    return push.Active && (push.Counts < Options.Push || !push.Made);
}

} // namespace pellavin
