// For the pacing: whether a tick left the pointer near a side of its monitor that has a monitor
// beyond, where every report of the mouse runs a tick ("instant", "scale").
#pragma once

#include "desktop/desktop.h"

namespace pellavin {

struct Listing;
struct Search;

// Whether the pointer, come from last to P on Mon (whose rectangle the search fetched, if it did),
// may reach a side of Mon with a monitor beyond before the next timer tick: within ReachPx of it,
// or, moving towards it faster, within twice the way it goes in TimerPeriodMs at its speed, in
// pixels a millisecond on the monotonic clock since the last tick that measured it (the first
// tick has none). So the band holds whether a report or a timer tick
// measured the step, and whatever the timer's period. The sides are listed once for each monitor
// the pointer comes to. Unknown counts as near: hearing more is the safe side.
bool NearASide(Listing& listing, const Search& search, TPoint last, TPoint P,
               HMONITOR Mon) noexcept;

// Which sides of Mon have a monitor beyond, from a listing this tick has taken anyway, so that the
// next ticks on Mon need none.
void NoteSidesFromTheTick(const Listing& listing, HMONITOR Mon) noexcept;

// Whether the pointer lies off the outermost rows and columns of the monitor the previous tick
// found no crossing on, where no tick can find one (with "midedge" a prediction may, anywhere).
// Reads the pointer; false when it cannot tell.
bool FarFromTheEdges(Desktop& desktop) noexcept;

} // namespace pellavin
