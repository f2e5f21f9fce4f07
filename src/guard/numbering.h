// Monitors numbered by place. Windows' own numbers (Display settings) are not available to
// programs, and the names of the displays change after sleep or a driver update; a place lasts.
#pragma once

#include "desktop/desktop.h"

#include <cstddef>

namespace pellavin {

// 1 is the leftmost monitor (the smallest left edge), and so on to the right; equal left edges go
// top to bottom, and monitors at the same place keep the listing's order.
inline bool BeforeInPlace(const TRect& a, const TRect& b) {
    return a.Left < b.Left || (a.Left == b.Left && a.Top < b.Top);
}

// The primary monitor holds (0,0), as on Windows.
inline bool IsPrimary(const TRect& r) { return Contains(r, 0, 0); }

// The number of the monitor listed at index i among count rectangles.
inline std::size_t PlaceNumber(const TRect* rects, std::size_t count, std::size_t i) {
    std::size_t number = 1;
    for (std::size_t j = 0; j < count; ++j)
        number +=
            BeforeInPlace(rects[j], rects[i]) || (j < i && !BeforeInPlace(rects[i], rects[j]));
    return number;
}

} // namespace pellavin
