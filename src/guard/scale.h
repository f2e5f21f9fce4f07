// "scale": across a side that exactly two monitors of different sizes share, the pointer lands at
// the same relative place on the other monitor, both ways; with "physical", where both sizes are
// known, at the same place in millimetres. The partners and which map each pair takes, the jumps
// onto the partner, and the correction of a crossing Windows made.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"
#include "guard/monitors.h"

#include <cstddef>
#include <cstdint>

namespace pellavin {

struct Listing;
struct Search;

// The place along [toLow, toHigh) that v, first clamped into [fromLow, fromHigh), maps to: the
// one whose share holds the centre of v's share. Exact for every 32-bit range; both non-empty.
std::int32_t ScaleAlong(std::int32_t v, std::int32_t fromLow, std::int32_t fromHigh,
                        std::int32_t toLow, std::int32_t toHigh) noexcept;

// A target the corner and edge candidates found beyond a side of the pointer's monitor Mon, on
// its partner across that side, takes the pointer's own place along the side, mapped.
void MapOntoPartner(Search& search, TPoint& P, TPoint pointer, HMONITOR Mon) noexcept;

// From a stretch of a side with nothing right beyond it, onto the first column or row of the
// partner across that side, at the mapped place.
bool TryPartnerBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept;

// The mouse has moved the pointer from the previous monitor onto Mon, its partner across a side,
// and Windows kept its row or column: it is put at the mapped place instead, unless something
// leaves it alone. This corrects a crossing already made, so no cool-down holds it and it starts
// none. False, with nothing changed, when the pointer did not step across a shared side, the
// reports that ran the tick moved nothing across it, or the last one put it at a place of its
// own; else result is the tick's outcome.
// The monitor "scale" or "physical" maps a's side s onto; Layout::Capacity when none is.
std::size_t MappedPartner(const Layout& l, std::size_t a, Side s) noexcept;
// The same, only where "physical" maps it, in millimetres.
std::size_t PhysicalPartner(const Layout& l, std::size_t a, Side s) noexcept;

bool CorrectCrossing(Desktop& desktop, Listing& listing, TPoint P, HMONITOR Mon,
                     const TMotion& motion, TPoint* target, TickResult& result) noexcept;

} // namespace pellavin
