// The monitors as one listing gives them, their sides, and the map across a side that two of
// them share ("scale").
#pragma once

#include "desktop/desktop.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace pellavin {

// Coordinates are widened so that no sum, difference or halving can overflow; a point
// outside the 32-bit range lies on no monitor.
using Coord = std::int64_t;

inline bool FitsInt32(Coord v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// The monitors as one listing gives them. Nothing is allocated. A desktop with more monitors than
// it holds has no partners; past Capacity, overflow (when given) is handed every monitor, the kept
// ones first, so that whatever must see them all needs no second listing.
struct Layout {
    static constexpr std::size_t Capacity = 64;
    std::size_t Count = 0;
    HMONITOR Handles[Capacity];
    TRect Rects[Capacity];
    MonitorVisit Overflow;
    void* OverflowContext;

    // Lists the monitors.
    Layout(Desktop& desktop, MonitorVisit overflow, void* overflowContext) noexcept;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    bool Complete() const { return Count <= Capacity; }
    std::size_t Kept() const { return Count < Capacity ? Count : Capacity; }

    // Its index, or Capacity when it is not listed.
    std::size_t Find(HMONITOR monitor) const;
};

enum class Side { Right, Left, Top, Bottom };
constexpr Side Sides[] = {Side::Right, Side::Left, Side::Top, Side::Bottom}; // the order tried

bool Vertical(Side s);

// The partner of monitor a across its side s, or Capacity: the only monitor that touches that
// side, when a is the only one that touches the partner's opposite side, and the two sides are
// not of the same length (monitors of one size keep the placement the user gave them).
std::size_t Partner(const Layout& l, std::size_t a, Side s);

// How far p lies beyond a's side s: 0 on the first row or column beyond, -1 on a's own last one.
Coord PastSide(TPoint p, const TRect& a, Side s);

// Bit i set when another monitor lies against a's side Sides[i], along it or only at one of its
// ends (where a corner leads on). Every bit when a is not listed or the listing is incomplete.
std::uint8_t SidesWithNeighbours(const Layout& l, std::size_t a);

// The point's place along the side s of from, mapped onto the same side of to.
std::int32_t MapAcross(TPoint p, const TRect& from, const TRect& to, Side s);

// The side of monitor a across which b is its partner and beyond which P lies; false if none.
bool SharedSide(const Layout& l, std::size_t a, std::size_t b, TPoint P, Side& side);

// When P lies beyond a side of monitor a across which b is its partner, P's place along that
// side becomes source's, mapped from a onto b, and the answer is true.
bool MapOntoSharedSide(const Layout& l, std::size_t a, std::size_t b, TPoint source, TPoint& P);

} // namespace pellavin
