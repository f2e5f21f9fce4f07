// The monitors as one listing gives them, and the four sides of a monitor.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"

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
    static constexpr std::size_t Capacity = MostMonitors;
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

// The four sides, in the order they are tried. Whatever is kept for each side is kept at the
// side's Index, and a set of sides has the side's Bit.
enum class Side { Right, Left, Top, Bottom };
constexpr Side Sides[] = {Side::Right, Side::Left, Side::Top, Side::Bottom};
constexpr std::size_t SideCount = 4;
constexpr std::size_t Index(Side s) { return static_cast<std::size_t>(s); }
constexpr std::uint8_t Bit(Side s) { return static_cast<std::uint8_t>(1u << Index(s)); }

// The sides "horizontal" crosses: they run down the rows, so that a place along them is a row.
constexpr bool LeftOrRight(Side s) { return s == Side::Right || s == Side::Left; }
Side Opposite(Side s);

// How far p lies beyond a's side s: 0 on the first row or column beyond, -1 on a's own last one.
Coord PastSide(TPoint p, const TRect& a, Side s);

// How far the step (dx, dy) goes out through side s; negative when it goes in.
Coord Towards(Side s, Coord dx, Coord dy);

// Only a monitor that holds a pixel touches anything.
inline bool HoldsAPixel(const TRect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

// How much of a side two monitors must share to lie against each other.
enum class Touch {
    Stretch, // a stretch of it, more than a corner point
    Corner,  // at least a corner point
};

// Whether b lies right against a's side s; an empty rectangle lies against nothing. Inline: the
// walls ask it of every monitor for each side.
inline bool LiesAgainst(const TRect& a, Side s, const TRect& b, Touch touch = Touch::Stretch) {
    if (!HoldsAPixel(b))
        return false;
    // Rows or columns that meet a's: overlap, or with Corner, touch at a point.
    const bool corner = touch == Touch::Corner;
    const bool rows =
        corner ? b.Top <= a.Bottom && a.Top <= b.Bottom : b.Top < a.Bottom && a.Top < b.Bottom;
    const bool columns =
        corner ? b.Left <= a.Right && a.Left <= b.Right : b.Left < a.Right && a.Left < b.Right;
    switch (s) {
    case Side::Right:
        return b.Left == a.Right && rows;
    case Side::Left:
        return b.Right == a.Left && rows;
    case Side::Top:
        return b.Bottom == a.Top && columns;
    case Side::Bottom:
        break;
    }
    return b.Top == a.Bottom && columns;
}

// Which way the pointer is pushed this tick, decided once and handed to everything that asks: on
// a tick run by relative reports whose motion was read, their summed motion in the mouse's own
// counts (a pointer pinned at an edge shows none, the reports do); on any other tick, the step
// from the last place.
struct TMotion {
    Coord DX = 0, DY = 0;
    bool Heard = false;  // from the reports
    bool Placed = false; // the last report put the pointer at a place (a pen, a remote session)
    bool Counts = true;  // it adds to a push (not when a push counted it already)
    // The pointer made it: not a timer's step from the target of a crossing held back, where the
    // pointer never was.
    bool Made = true;
    Coord Towards(Side s) const { return pellavin::Towards(s, DX, DY); }
};
TMotion MotionOf(THeard heard, TPoint P, TPoint last);

// How a tick's motion is asked whether it pushes out through a side; every crossing asks it so.
enum class Press {
    // The corner and edge candidates: a timer's step that does not go away from the side
    // (equality counts, as the timer sees it), or reports that go out through it.
    Toward,
    // Strictly out through it, either kind of tick: sliding along the last column (to a scroll
    // bar or a close button) must never jump.
    Out,
    // Out through it by more than it runs along it: a wrap, which a slide down an outer column
    // with a count of jitter outward must not make.
    Squarely,
};
// Inline, as the next two: nearly every tick that moves asks them.
inline bool Presses(const TMotion& motion, Side s, Press how) {
    const Coord out = motion.Towards(s);
    switch (how) {
    case Press::Toward:
        return motion.Heard ? out > 0 : out >= 0;
    case Press::Out:
        break;
    case Press::Squarely: {
        const Coord along = LeftOrRight(s) ? motion.DY : motion.DX;
        return out > (along < 0 ? -along : along);
    }
    }
    return out > 0;
}

// Whether P lies on rect off its outermost rows and columns, where no side is in reach of a
// step that only touches it.
inline bool StrictlyInside(TPoint P, const TRect& r) {
    return Coord{r.Left} < P.X && P.X < Coord{r.Right} - 1 && Coord{r.Top} < P.Y &&
           P.Y < Coord{r.Bottom} - 1;
}

// The sides of rect whose own last row or column P is on (PastSide -1).
inline std::uint8_t SidesOn(TPoint P, const TRect& r) {
    return static_cast<std::uint8_t>(
        (P.X == Coord{r.Right} - 1 ? Bit(Side::Right) : 0) | (P.X == r.Left ? Bit(Side::Left) : 0) |
        (P.Y == r.Top ? Bit(Side::Top) : 0) | (P.Y == Coord{r.Bottom} - 1 ? Bit(Side::Bottom) : 0));
}

// The sides of rect that P lies beyond (PastSide 0 or more): two for a corner's diagonal.
inline std::uint8_t SidesBeyond(TPoint P, const TRect& r) {
    return static_cast<std::uint8_t>(
        (P.X >= r.Right ? Bit(Side::Right) : 0) | (P.X < r.Left ? Bit(Side::Left) : 0) |
        (P.Y < r.Top ? Bit(Side::Top) : 0) | (P.Y >= r.Bottom ? Bit(Side::Bottom) : 0));
}

// The sides of its monitor rect that the pointer at P is pushed strictly outwards against: it is
// on the side's own last row or column and the motion goes out through it (Press::Out).
struct Pushed {
    bool On[SideCount];
    bool operator[](Side s) const { return On[Index(s)]; }
    bool Any() const { return On[0] || On[1] || On[2] || On[3]; }
    std::uint8_t Bits() const;
};
Pushed PushedSides(TPoint P, const TMotion& motion, const TRect& rect);

// Bit(s) set when another monitor lies against a's side s, along it or only at one of its ends
// (where a corner leads on). Every bit when a is not listed or the listing is incomplete.
std::uint8_t SidesWithNeighbours(const Layout& l, std::size_t a);

} // namespace pellavin
