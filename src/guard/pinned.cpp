// A pointer pinned at an edge that the reports press on out of: when such a tick searches again.
#include "guard/pinned.h"

#include "guard/guard.h"

namespace pellavin {

PinnedTick Pinned(Desktop& desktop, TPoint P, const TMotion& motion) noexcept {
    if (!motion.Heard)
        return PinnedTick::Still;
    if (!PointerState.RectKnown) {
        const HMONITOR Mon = desktop.MonitorFromPoint(P);
        if (Mon == nullptr || !desktop.GetMonitorRect(Mon, PointerState.Rect))
            return PinnedTick::Still;
        PointerState.RectKnown = true;
        PointerState.NoCrossing = 0;
    }
    const std::uint8_t out = PushedSides(P, motion, PointerState.Rect).Bits();
    if (out == 0)
        return PinnedTick::Still;
    if ((out & ~PointerState.NoCrossing) == 0)
        return PinnedTick::NoCrossing;
    const std::int64_t now = desktop.MonotonicMs();
    if (now == PointerState.PinnedSearchMs)
        return PinnedTick::Still; // its reports go with the next tick's
    PointerState.PinnedSearchMs = now;
    return PinnedTick::Search;
}

void NoCrossingAt(TPoint P, const TMotion& motion, const TRect* rect) noexcept {
    // Only the reports push a pinned pointer on; a timer tick's step records nothing.
    PointerState.NoCrossing =
        rect != nullptr && motion.Heard ? PushedSides(P, motion, *rect).Bits() : 0;
}

} // namespace pellavin
