// "skip", "horizontal" and "vertical": which crossings Pellavin makes, whatever their kind (the
// search's, a wall's, "scale"'s, "wrap"'s). Windows' own crossings stay as they are.
#pragma once

#include "guard/guard.h"
#include "guard/monitors.h"

#include <cstdint>

namespace pellavin {

struct Listing;

constexpr std::uint8_t EverySide =
    Bit(Side::Right) | Bit(Side::Left) | Bit(Side::Top) | Bit(Side::Bottom);

// The sides a crossing may leave through: with "horizontal" alone the left and right ones, with
// "vertical" alone the top and bottom ones, else every side.
inline std::uint8_t AllowedSides() {
    if (Options.Horizontal == Options.Vertical)
        return EverySide;
    return Options.Horizontal ? Bit(Side::Right) | Bit(Side::Left)
                              : Bit(Side::Top) | Bit(Side::Bottom);
}

// Whether any of these words narrows the crossings at all.
inline bool Narrowed() { return Options.Skip.Count != 0 || AllowedSides() != EverySide; }

// Whether "skip" names the monitor listed at index i: by its number, or as the primary one. A
// listing too long to keep numbers nothing.
bool IsSkipped(const Layout& l, std::size_t i) noexcept;

// Whether a crossing from monitor from onto to that leaves through these sides may be made: one
// of them allowed, and neither monitor skipped. The tick's listing is taken only with "skip".
bool MayCross(Listing& listing, HMONITOR from, HMONITOR to, std::uint8_t sides) noexcept;

} // namespace pellavin
