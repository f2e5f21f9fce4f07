// The search: whether the pointer is due to cross and to which point, from the corner and edge
// candidates, the "midedge" prediction, the walls of "nearest" and the partners of "scale".
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"
#include "guard/monitors.h"

#include <optional>

namespace pellavin {

// The sides of its monitor that the pointer pushes strictly outwards against, in the order
// right, left, top, bottom. Only a push counts: sliding along the last column (to a scroll bar
// or a close button) must never jump.
struct Pushed {
    bool On[4];
    bool Any() const { return On[0] || On[1] || On[2] || On[3]; }
};

// A side of the pointer's monitor that it pushes against, and the nearest point found so far
// on a monitor right beyond it.
struct Wall {
    bool Pushed = false;
    bool Found = false;
    Coord X = 0, Y = 0;
    Coord Distance = 0; // along the edge, from the pointer
};

struct WallSearch {
    HMONITOR Mon = nullptr;
    Coord X = 0, Y = 0;                // the pointer
    Coord L = 0, T = 0, Rt = 0, B = 0; // its monitor
    Wall Walls[4];                     // right, left, top, bottom: the order they are tried in
};

// "nearest" over a listing longer than a Layout keeps: the walls, found as the listing goes.
struct OverflowWalls {
    Desktop& desktop;
    TPoint P;
    HMONITOR Mon;
    bool Started = false;
    std::optional<WallSearch> Walls; // set once started: every monitor listed went by it
};

// One tick's listing of the monitors, taken at most once and only when "scale" needs it (so a
// tick that needs none builds no Layout), with the walls that "nearest" finds in it should it
// outgrow what a Layout keeps.
struct Listing {
    std::optional<Layout> layout; // once taken
    OverflowWalls walls;
    Listing(Desktop& desktop, TPoint P, HMONITOR Mon) noexcept;
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    // The monitors, listed now unless they were already this tick.
    Layout& Take() noexcept;
};

// What the search works with besides the pointer: the tick's listing; what it found: the
// monitor of the candidate it accepted, whether that is "scale"'s jump from a stretch with
// nothing beyond, and the rectangle of the pointer's monitor once it was fetched.
struct Search {
    Desktop& desktop;
    Listing& listing;
    HMONITOR accepted = nullptr;
    bool fromStretch = false;
    bool fetched = false;
    TRect rect{};
};

// Whether the pointer at P, on monitor Mon, is due to cross; if so P becomes the target.
bool Find(Search& search, TPoint& P, HMONITOR Mon) noexcept;

} // namespace pellavin
