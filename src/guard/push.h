// "push": a crossing at an edge or a corner waits until the mouse has pushed on against it by so
// many counts of its own reports, so that the edge can still be hit (a close button, the Start
// button, a game that pans its map). A distance, not a delay: it does not depend on how fast the
// mouse reports or how long the hand rests there. An invisible wall that many counts deep.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"
#include "guard/monitors.h"

namespace pellavin {

struct Search;

// How far in from the sides a crossing leaves by the pointer may go and still keep its push.
constexpr Coord PushKeptPx = 4;

// Whether the crossing the search found, from seen to target, waits for the push. The push starts
// at the first tick that finds a crossing at this place (the pointer's monitor and the sides the
// crossing leaves by); motion from before never counts. Each report adds its motion through
// those sides (the larger for a corner): out, only what goes past the side's last row or column;
// back in, all of it, taken away. Once done, a wrap that may go either way (*search.ways) goes
// across the side pushed through more: target and search.accepted become that way's.
bool WaitsForPush(Search& search, TPoint seen, TPoint& target, HMONITOR Mon) noexcept;

// The pointer is still where a crossing waits: whether the reports pushed it on to the full
// push now.
bool PushedOn(const TMotion& motion) noexcept;

// Whether the push is done, so that the crossing is to be made now; marks it made and, for a wrap
// that may go either way, chooses the way.
bool MakePushed() noexcept;

// Whether P lies on the push's own monitor rectangle, at most px in from each side its crossing
// leaves by (0: on their last row or column).
bool NearThePushsSides(TPoint P, Coord px) noexcept;

// The tick found no crossing at P on Mon: the push is kept, less what the reports took back in,
// while the pointer stays within PushKeptPx of each side it leaves by, and starts again from
// nothing otherwise.
void KeepPushNear(HMONITOR Mon, TPoint P, const TMotion& motion) noexcept;

// Windows took the pointer from rect on from through these sides to P before "sticky"'s count:
// the step's motion out through them is added to the push at that side (begun here when none
// is), and whether that brings it to the count. Done, the push ends.
bool PushedAcross(HMONITOR from, const TRect& rect, std::uint8_t sides, const TMotion& motion,
                  TPoint P) noexcept;

// Whether a crossing waits at the pointer's place: for the push, or pushed on (past a wall, see
// CheckPointer) but not yet made.
inline bool PushWaiting() noexcept {
    const TPush& push = PointerState.Push;
    return push.Active && push.AtEdge && (push.Counts < push.Need || !push.Made);
}

} // namespace pellavin
