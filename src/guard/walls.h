// The walls of "nearest": where a neighbouring monitor is smaller or offset, a stretch of an edge
// has no monitor right beyond it; pushed against it, the pointer goes to the nearest point of a
// monitor further along that edge.
#pragma once

#include "desktop/desktop.h"
#include "guard/monitors.h"

#include <optional>

namespace pellavin {

struct Search;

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
    TRect Rect;                        // its monitor...
    Coord L = 0, T = 0, Rt = 0, B = 0; // ...widened
    Wall Walls[SideCount];             // at each side's Index
};

// The walls over a listing longer than a Layout keeps, found as the listing goes.
struct OverflowWalls {
    Desktop& desktop;
    TPoint P;
    HMONITOR Mon;
    TMotion Motion;
    bool Started = false;
    std::optional<WallSearch> Walls; // set once started: every monitor listed went by it
};

// Each monitor of a listing too long to keep (context: an OverflowWalls); the walls start, from
// the pointer's monitor's rectangle, at the first.
void FeedWalls(void* context, HMONITOR monitor, const TRect& rect) noexcept;

// From a stretch of edge with no monitor right beyond it, onto the nearest point of a monitor
// further along that edge.
bool TryNearestBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept;

// How many walls a layout has: the stretches of a side, of those the direction words allow, with
// no monitor right beyond them, where another monitor lies right beyond the rest of that side.
// For "status", which tells a user whose monitors are offset what "nearest" would free. crossed,
// when given, holds for each monitor the Bits of the sides "scale" or "physical" crosses to a
// partner: their stretches are no walls.
std::size_t CountWalls(const TRect* rects, std::size_t count,
                       const std::uint8_t* crossed = nullptr) noexcept;

} // namespace pellavin
