// "wrap": at an outer edge of the desktop, a press carries the pointer to the opposite outer edge
// on the same row (or column).
#pragma once

#include "desktop/desktop.h"

namespace pellavin {

struct Search;

// Pressed out of a side of Mon (rect), by more than the motion runs along it, where no monitor
// holds the pointer's row (column) beyond that side, anywhere on the desktop: onto the outermost
// pixel of that row (column) at the desktop's other end. At a corner where both sides are outer
// edges and both are pressed out of, across the side the reports push out through more, or on a
// timer tick (or a tie) the left or right one; with "push", the push chooses (*search.ways).
bool TryWrap(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept;

} // namespace pellavin
