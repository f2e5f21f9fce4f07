// "physical": the sizes, read at the start and after a display change, and the map in
// millimetres.
#include "guard/physical.h"

#include "guard/monitors.h"
#include "guard/numbering.h"

#include <cmath>

namespace pellavin {

TSizes Sizes;

namespace {

constexpr double MmPerInch = 25.4;

// Turned so that the longer side in millimetres goes with the longer side in pixels: drivers turn
// a monitor without saying so.
void TurnToPixels(double& w, double& h, const TRect& r) {
    const bool wide = Coord{r.Right} - r.Left >= Coord{r.Bottom} - r.Top;
    if (wide != (w >= h)) {
        const double t = w;
        w = h, h = t;
    }
}

// Whether a size typed for monitor (a number by place, or PrimaryMonitor) names the monitor at
// rect, numbered number.
bool Names(std::int32_t monitor, std::size_t number, const TRect& rect) {
    return monitor == static_cast<std::int32_t>(number) ||
           (monitor == PrimaryMonitor && IsPrimary(rect));
}

// 1 + the index of the first typed size of the monitor at rect, numbered number; 0 when none is.
std::uint8_t TypedFor(std::size_t number, const TRect& rect) {
    const TSizeList& sizes = Options.Sizes;
    for (std::uint8_t k = 0; k < sizes.Count; ++k)
        if (Names(sizes.At[k].Monitor, number, rect))
            return static_cast<std::uint8_t>(k + 1);
    return 0;
}

} // namespace

double DensityOutside(double w, double h, const TRect& rect, double low, double high) noexcept {
    if (!(w > 0 && h > 0) || !HoldsAPixel(rect))
        return 0;
    TurnToPixels(w, h, rect);
    double worst = 0, furthest = 0;
    for (const double dpi : {static_cast<double>(Coord{rect.Right} - rect.Left) * MmPerInch / w,
                             static_cast<double>(Coord{rect.Bottom} - rect.Top) * MmPerInch / h}) {
        const double off = dpi < low ? low / dpi : dpi > high ? dpi / high : 1;
        if (off > furthest)
            furthest = off, worst = dpi;
    }
    return furthest > 1 ? worst : 0;
}

bool EdidSizeHolds(std::uint32_t w, std::uint32_t h, const TRect& rect) noexcept {
    if (w == 0 || h == 0 || !HoldsAPixel(rect))
        return false;
    // In millimetres; TVs give 160x90 and 160x100 cm.
    constexpr std::uint32_t Placeholders[][2] = {{40, 30},   {50, 40},    {160, 90},
                                                 {160, 100}, {1600, 900}, {1600, 1000}};
    for (const auto& p : Placeholders)
        if ((w == p[0] && h == p[1]) || (w == p[1] && h == p[0]))
            return false;
    return DensityOutside(w, h, rect, 40, 500) == 0;
}

bool TypedSizeHolds(const TTypedSize& t, const TRect& r, double& w, double& h,
                    double& density) noexcept {
    w = t.WidthMm, h = t.HeightMm, density = 0;
    if (t.DiagonalIn > 0) {
        // The shape of the pixels, square ones.
        const double px = static_cast<double>(Coord{r.Right} - r.Left);
        const double py = static_cast<double>(Coord{r.Bottom} - r.Top);
        const double diagonal = std::sqrt(px * px + py * py);
        w = diagonal > 0 ? t.DiagonalIn * MmPerInch * px / diagonal : 0;
        h = diagonal > 0 ? t.DiagonalIn * MmPerInch * py / diagonal : 0;
    }
    if (!HoldsAPixel(r) || !(w > 0 && h > 0))
        return false;
    density = DensityOutside(w, h, r, 15, 800);
    return density == 0;
}

void ReadSizes(Desktop& desktop) noexcept {
    Sizes.Count = 0;
    if (!Options.Physical)
        return;
    ++Sizes.Reads;
    desktop.ListMonitors(
        [](void*, HMONITOR monitor, const TRect& rect) noexcept {
            if (Sizes.Count < MostMonitors) {
                TMonitorSize& m = Sizes.At[Sizes.Count++];
                m = TMonitorSize{};
                m.Handle = monitor, m.Rect = rect;
            }
        },
        nullptr);
    TRect rects[MostMonitors];
    for (std::size_t i = 0; i < Sizes.Count; ++i)
        rects[i] = Sizes.At[i].Rect;
    for (std::size_t i = 0; i < Sizes.Count; ++i) {
        TMonitorSize& m = Sizes.At[i];
        const TRect& r = m.Rect;
        m.HasEdid = desktop.GetMonitorEdid(m.Handle, m.Edid);
        m.Number = static_cast<std::uint8_t>(PlaceNumber(rects, Sizes.Count, i));
        m.Typed = TypedFor(m.Number, r);
        double w = 0, h = 0, density = 0;
        // A typed size that cannot be the monitor's (centimetres typed as millimetres) is as none.
        if (m.Typed > 0 && TypedSizeHolds(Options.Sizes.At[m.Typed - 1], r, w, h, density)) {
            m.From = SizeFrom::Typed;
            m.WidthMm = w, m.HeightMm = h;
        } else if (m.HasEdid && m.Edid.Shared) {
            m.From = SizeFrom::Shared;
        } else if (m.HasEdid) {
            m.From = EdidSizeHolds(m.Edid.WidthMm, m.Edid.HeightMm, r) ? SizeFrom::Edid
                                                                       : SizeFrom::Ignored;
            if (m.From == SizeFrom::Edid)
                m.WidthMm = m.Edid.WidthMm, m.HeightMm = m.Edid.HeightMm;
        }
        TurnToPixels(m.WidthMm, m.HeightMm, r);
    }
}

bool SizesStale(const Layout& l) noexcept {
    if (!Options.Physical || !l.Complete())
        return false;
    for (std::size_t i = 0; i < l.Count; ++i)
        if (SizesEntry(l.Handles[i], l.Rects[i]) == nullptr)
            return true;
    return false;
}

const TMonitorSize* NumberedSize(std::int32_t monitor) noexcept {
    for (std::size_t i = 0; i < Sizes.Count; ++i)
        if (Names(monitor, Sizes.At[i].Number, Sizes.At[i].Rect))
            return &Sizes.At[i];
    return nullptr;
}

const TMonitorSize* SizesEntry(HMONITOR monitor, const TRect& rect) noexcept {
    for (std::size_t i = 0; i < Sizes.Count; ++i)
        if (Sizes.At[i].Handle == monitor)
            return Sizes.At[i].Rect == rect ? &Sizes.At[i] : nullptr;
    return nullptr;
}

const TMonitorSize* SizeOf(HMONITOR monitor, const TRect& rect) noexcept {
    const TMonitorSize* m = SizesEntry(monitor, rect);
    return m != nullptr && m->WidthMm > 0 && m->HeightMm > 0 ? m : nullptr;
}

TLevel LevelOf(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1,
               Align align) noexcept {
    if (align != Align::None)
        return {align == Align::Start    ? Level::Tops
                : align == Align::Middle ? Level::Middles
                                         : Level::Bottoms,
                true, 0};
    const Coord A0 = a0, A1 = a1, B0 = b0, B1 = b1;
    const double s0 = static_cast<double>(A0 > B0 ? A0 : B0);
    const double s1 = static_cast<double>(A1 < B1 ? A1 : B1);
    const double u = static_cast<double>(A0 > B0 ? A0 - B0 : B0 - A0);
    const double v = static_cast<double>(A1 > B1 ? A1 - B1 : B1 - A1);
    // The shared stretch divided as the two monitors' ends are apart.
    const double s = u + v > 0 ? s0 + (s1 - s0) * u / (u + v) : (s0 + s1) / 2;
    const Level level = A0 + A1 == B0 + B1 ? Level::Middles
                        : A0 == B0         ? Level::Tops
                        : A1 == B1         ? Level::Bottoms
                                           : Level::Row;
    return {level, false, s};
}

std::int32_t PhysicalAlong(std::int32_t v, std::int32_t fromLow, std::int32_t fromHigh,
                           double fromMm, std::int32_t toLow, std::int32_t toHigh, double toMm,
                           Align align) noexcept {
    const double a0 = fromLow, b0 = toLow;
    const double na = static_cast<double>(Coord{fromHigh} - fromLow);
    const double nb = static_cast<double>(Coord{toHigh} - toLow);
    // d: how far the other monitor's first row stands past this one's, in millimetres. Where one
    // lies within the other, or both are of one length, the level pixel has a closed form, kept
    // so that those landings stay what they have always been to the last bit.
    double d;
    const bool within =
        (fromLow <= toLow && toHigh <= fromHigh) || (toLow <= fromLow && fromHigh <= toHigh);
    if (align != Align::None)
        d = (align == Align::Start ? 0 : align == Align::Middle ? 0.5 : 1) * (fromMm - toMm);
    else if (na == nb) // the middle of the shared stretch
        d = (fromMm - toMm) / 2 + (b0 - a0) * (fromMm / na + toMm / nb) / 2;
    else if (within) // the pixel at the same fraction of both
        d = (b0 - a0) / (na - nb) * (fromMm - toMm);
    else {
        const double s = LevelOf(fromLow, fromHigh, toLow, toHigh, align).Row;
        d = (s - a0) * fromMm / na - (s - b0) * toMm / nb;
    }
    const double clamped = v < fromLow ? a0 : v >= fromHigh ? a0 + na - 1 : v;
    const double at = ((clamped - a0 + 0.5) * fromMm / na - d) * nb / toMm;
    // Limited to the other monitor's rows first (NaN too), so that the cast floors it.
    const Coord row = !(at >= 0) ? 0
                      : at >= nb ? static_cast<Coord>(nb) - 1
                                 : static_cast<Coord>(at);
    return static_cast<std::int32_t>(toLow + row);
}

void AddSize(TText& text, const TMonitorSize& size) noexcept {
    const auto mm = [&](double w, double h) {
        text.Number(static_cast<std::int64_t>(w + 0.5)).Add("x");
        text.Number(static_cast<std::int64_t>(h + 0.5)).Add(" mm");
    };
    switch (size.From) {
    case SizeFrom::None:
        text.Add(size.HasEdid && (size.Edid.WidthMm == 0 || size.Edid.HeightMm == 0)
                     ? "no size (the EDID gives none)"
                     : "no size");
        return;
    case SizeFrom::Shared:
        text.Add("no size (a duplicated display)");
        return;
    case SizeFrom::Typed:
        mm(size.WidthMm, size.HeightMm);
        text.Add(" typed");
        return;
    case SizeFrom::Ignored:
        if (size.Edid.WidthMm == 0 || size.Edid.HeightMm == 0) {
            text.Add("no size (the EDID gives none)");
            return;
        }
        text.Add("EDID ");
        mm(size.Edid.WidthMm, size.Edid.HeightMm);
        text.Add(" ignored");
        return;
    case SizeFrom::Edid:
        break;
    }
    mm(size.WidthMm, size.HeightMm);
    text.Add(size.Edid.FromTiming ? " EDID timing" : " EDID");
    if (size.Edid.Model[0] != 0)
        text.Add(" ").Add(std::string_view(size.Edid.Model));
    if (size.Edid.Name[0] != 0)
        text.Add(" \"").Add(std::string_view(size.Edid.Name)).Add("\"");
}

} // namespace pellavin
