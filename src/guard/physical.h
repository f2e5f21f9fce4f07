// "physical": each monitor's size in millimetres, typed ("size") or from its EDID, and the map
// across a side two monitors share that keeps the pointer at the same place on the desk.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"
#include "guard/text.h"

#include <cstddef>
#include <cstdint>

namespace pellavin {

enum class SizeFrom : std::uint8_t {
    None,    // no size: no EDID that reads, nothing typed
    Edid,    // the EDID's
    Typed,   // "size"
    Ignored, // the EDID's, which cannot be the monitor's
    Shared,  // its display device shows more than one monitor: no EDID is known to be its own
};

// Trivial, as TEdid: the table starts as zeros, and TMonitorSize{} is all zeros.
struct TMonitorSize {
    HMONITOR Handle;
    TRect Rect;
    SizeFrom From;
    double WidthMm, HeightMm; // with the pixels' width and height; 0 without a size
    std::uint8_t Typed;       // 1 + the index in Options.Sizes of the first typed for it; 0: none
    std::uint8_t Number;      // by place, as "skip" and "size" name it
    bool HasEdid;             // Edid reads, whether or not its size is taken
    TEdid Edid;
};

// The sizes as the last start or display change read them; none without "physical".
struct TSizes {
    TMonitorSize At[MostMonitors];
    std::size_t Count;
    std::uint32_t Reads; // how many times they were read, for the trace
};
extern TSizes Sizes;

struct Layout;

// With "physical": whether a monitor of the listing is not one the sizes were read for (its
// handle or its rectangle is new), as after a display change Windows did not announce.
bool SizesStale(const Layout& l) noexcept;

// The pixels an inch that w x h mm (either way round) make on a monitor of rect's pixels, along
// the axis that lies furthest outside [low, high]; 0 when both lie within, or when there is no
// such size (a dimension 0, no pixel).
double DensityOutside(double w, double h, const TRect& rect, double low, double high) noexcept;

// Whether a size the EDID gives (w x h mm, either way round) can be that of a monitor of rect's
// pixels: no dimension 0, none of the placeholders drivers and cheap panels give, and a density
// of 40 to 500 pixels an inch.
bool EdidSizeHolds(std::uint32_t w, std::uint32_t h, const TRect& rect) noexcept;

// A typed size's millimetres on a monitor of rect's pixels (a diagonal takes the pixels' shape),
// and whether they can be that monitor's: 15 to 800 pixels an inch, for TVs and projectors too.
// density: as DensityOutside gives it, for the reason it is not taken.
bool TypedSizeHolds(const TTypedSize& typed, const TRect& rect, double& w, double& h,
                    double& density) noexcept;

// The monitor of that number by place (or PrimaryMonitor) as the sizes were read; null if none.
const TMonitorSize* NumberedSize(std::int32_t monitor) noexcept;

// Lists the monitors and gives each its size: the typed one, else the EDID's when it holds. Only
// with "physical", at the start and after a display change: it reads every EDID.
void ReadSizes(Desktop& desktop) noexcept;

// What was read of the monitor; null when it is not the monitor read then.
const TMonitorSize* SizesEntry(HMONITOR monitor, const TRect& rect) noexcept;

// The monitor's size when it has one; null otherwise, or when it is not the monitor read then.
const TMonitorSize* SizeOf(HMONITOR monitor, const TRect& rect) noexcept;

// What stands level on the desk across a side two monitors share, [a0, a1) of one and [b0, b1)
// of the other along it: as align says, else as Windows' arrangement has them: the pixel Row of
// both, which divides the stretch they share as their ends are apart (the middle of it when
// neither sticks out).
enum class Level : std::uint8_t { Tops, Middles, Bottoms, Row };
struct TLevel {
    Level What;
    bool ByAlign;
    double Row; // the level pixel, in desktop coordinates; 0 by align
};
TLevel LevelOf(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1,
               Align align) noexcept;

// The place along [toLow, toHigh) at the same place on the desk as v along [fromLow, fromHigh)
// (v first clamped into it), the two of fromMm and toMm millimetres, standing as LevelOf says:
// every pixel keeps its distance in millimetres from the level one.
std::int32_t PhysicalAlong(std::int32_t v, std::int32_t fromLow, std::int32_t fromHigh,
                           double fromMm, std::int32_t toLow, std::int32_t toHigh, double toMm,
                           Align align) noexcept;

// "597x336 mm EDID DELA0B1 "DELL U2722D"" (with "timing" when the block gives its size only
// there), "597x336 mm typed", "no size", "no size (the EDID gives none)", "EDID 160x90 mm
// ignored", or "no size (a duplicated display)".
void AddSize(TText& text, const TMonitorSize& size) noexcept;

} // namespace pellavin
