// "wrap": at an outer edge of the desktop, a press carries the pointer to the opposite outer edge
// on the same row (or column).
#pragma once

#include "desktop/desktop.h"

namespace pellavin {

struct Search;

// Pushed out of a side of Mon (rect) where no monitor holds the pointer's row (column) beyond that
// side, anywhere on the desktop: onto the outermost pixel of that row (column) at the desktop's
// other end. At a corner where both sides are outer edges, across the side the reports push out
// through more, or on a timer tick the left or right one.
bool TryWrap(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept;

} // namespace pellavin
