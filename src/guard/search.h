// The search: whether the pointer is due to cross and to which point, from the corner and edge
// candidates and the "midedge" prediction, then the partners of "scale" and the walls of
// "nearest".
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"
#include "guard/monitors.h"
#include "guard/walls.h"

#include <optional>

namespace pellavin {

// One tick's listing of the monitors, taken at most once and only when something needs it (so a
// tick that needs none builds no Layout), with the walls that "nearest" finds in it should it
// outgrow what a Layout keeps.
struct Listing {
    std::optional<Layout> layout; // once taken
    OverflowWalls walls;
    Listing(Desktop& desktop, TPoint P, HMONITOR Mon, const TMotion& motion) noexcept;
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    // The monitors, listed now unless they were already this tick.
    Layout& Take() noexcept;
};

// What the search works with besides the pointer: the tick's listing and the way the pointer is
// pushed; what it found: the monitor of the candidate it accepted, whether that is "scale"'s jump
// from a stretch with nothing beyond or a wrap, and the rectangle of the pointer's monitor once it
// was fetched.
struct Search {
    Desktop& desktop;
    Listing& listing;
    TMotion motion;
    HMONITOR accepted = nullptr;
    bool fromStretch = false;
    std::uint8_t wrapped = 0; // "wrap"'s crossing: the Bit of the side it wraps across...
    // ...or, with "push" at a corner that may go either way, both; pointed at, so that a tick
    // that finds none clears no more than a pointer.
    const TWrapWays* ways = nullptr;
    bool fetched = false;
    TRect rect{};
};

// Whether the pointer at P, on monitor Mon, is due to cross; if so P becomes the target.
bool FindCrossing(Search& search, TPoint& P, HMONITOR Mon) noexcept;

// As TryTarget, for a candidate of the search from P on Mon (rect: its rectangle, null when it
// could not be read), and only where "skip" and the direction words let the crossing be made
// (where.h), asked before the target's rectangle is.
bool TryAllowed(Search& search, TPoint& P, HMONITOR Mon, const TRect* rect, Coord x,
                Coord y) noexcept;

} // namespace pellavin
