// "sticky", "lock" and "stay": which sides hold the pointer, the confinement that holds it, and
// the pointer put back where Windows took it across anyway.
#include "guard/keep.h"

#include "guard/left_alone.h"
#include "guard/push.h"
#include "guard/search.h"
#include "guard/where.h"

namespace pellavin {

TKeep Keep;

namespace {

TKeep::TShared& Shared = Keep.Shared;

bool Covers(const TRect& outer, const TRect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

void Learn(Listing& listing, HMONITOR Mon) noexcept {
    Shared = {Mon, 0, {}};
    Layout& l = listing.Take();
    const std::size_t i = l.Find(Mon);
    for (std::size_t k = 0; k < l.Kept(); ++k) {
        const TRect& r = l.Rects[k];
        TRect& d = Shared.Desk;
        if (k == 0)
            d = r;
        d = {r.Left < d.Left ? r.Left : d.Left, r.Top < d.Top ? r.Top : d.Top,
             r.Right > d.Right ? r.Right : d.Right, r.Bottom > d.Bottom ? r.Bottom : d.Bottom};
    }
    if (i >= l.Kept() || !l.Complete() || IsSkipped(l, i))
        return;
    // A side beside a skipped monitor holds nowhere: its confinement would keep the pointer off
    // that monitor, where Windows' own crossing is to stay and Pellavin makes none.
    std::uint8_t sides = 0, skipped = 0;
    for (const Side s : Sides)
        for (std::size_t k = 0; k < l.Kept(); ++k)
            if (k != i && LiesAgainst(l.Rects[i], s, l.Rects[k]))
                (IsSkipped(l, k) ? skipped : sides) |= Bit(s);
    Shared.Sides = sides & ~skipped & AllowedSides();
}

// The sides of rect that P lies within ReachPx of: where one step may reach the side.
std::uint8_t Within(TPoint P, const TRect& rect) {
    std::uint8_t within = 0;
    for (const Side s : Sides)
        if (-PastSide(P, rect, s) <= ReachPx)
            within |= Bit(s);
    return within;
}

// area, open on every side that is not held: out to the whole desktop there, so that the pointer
// passes those sides as Windows lets it.
TRect Opened(TRect area, std::uint8_t held) {
    const TRect& d = Shared.Desk;
    if ((held & Bit(Side::Left)) == 0)
        area.Left = d.Left;
    if ((held & Bit(Side::Top)) == 0)
        area.Top = d.Top;
    if ((held & Bit(Side::Right)) == 0)
        area.Right = d.Right;
    if ((held & Bit(Side::Bottom)) == 0)
        area.Bottom = d.Bottom;
    return area;
}

// Pellavin's own confinement to area, unless another program's is in place (a game's, which goes
// before it while it lasts) or it cannot be read (then nothing can be told apart: none is set).
void ClipTo(Desktop& desktop, const TRect& area) noexcept {
    TRect now;
    if (!desktop.GetClipCursor(now))
        return;
    const bool ours = Keep.Clipped && now == Keep.Clip && desktop.GetFrontTag() == Keep.Front;
    if (ours && now == area)
        return;
    if (!ours && !Covers(now, Shared.Desk)) {
        Keep.Clipped = false; // another program's, or ours dropped and taken by another since
        return;
    }
    if (desktop.SetClipCursor(&area))
        Keep.Clipped = true, Keep.Clip = area, Keep.Front = desktop.GetFrontTag();
}

} // namespace

void KeepNothing(Desktop& desktop) noexcept {
    Keep.Mon = nullptr;
    Keep.Held = 0;
    Keep.Whole = false;
    FreeOwnClip(desktop);
}

void FreeOwnClip(Desktop& desktop) noexcept {
    if (!Keep.Clipped)
        return;
    TRect now;
    const bool ours = desktop.GetClipCursor(now) && OwnClip(desktop, now);
    // One that cannot be freed is tried again at the next chance.
    Keep.Clipped = ours && !desktop.SetClipCursor(nullptr);
}

void KeepOn(Desktop& desktop, Listing& listing, TPoint P, HMONITOR Mon,
            const TRect& rect) noexcept {
    bool whole = Keep.Locked;
    const std::uint8_t within = Within(P, rect);
    if (!Keeps() || (!whole && within == 0)) {
        KeepNothing(desktop);
        return;
    }
    if (Shared.Of != Mon)
        Learn(listing, Mon);
    TRect area = rect;
    std::uint8_t held = EverySide;
    if (!whole && Options.Stay && FullScreenOn(desktop, Mon, &rect, &area))
        whole = true; // the monitors it covers
    else if (!whole)
        held = Options.Sticky > 0 ? Shared.Sides & within : 0;
    if (held == 0 || Excepted(desktop)) {
        KeepNothing(desktop);
        return;
    }
    Keep.Mon = Mon;
    Keep.Rect = area;
    Keep.Held = held;
    Keep.Whole = whole;
    ClipTo(desktop, Opened(area, held));
}

void KeepOnLanding(Desktop& desktop, TPoint P, HMONITOR to) noexcept {
    TRect rect;
    if (to == nullptr || !desktop.GetMonitorRect(to, rect))
        return;
    Listing listing{desktop, P, to, TMotion{}};
    KeepOn(desktop, listing, P, to, rect);
}

bool PutBack(Desktop& desktop, TPoint P, const TMotion& motion) noexcept {
    if (Keep.Mon == nullptr || Contains(Keep.Rect, P))
        return false;
    const std::uint8_t crossed = SidesBeyond(P, Keep.Rect) & Keep.Held;
    if (crossed == 0) {
        Keep.Mon = nullptr; // left by a side nothing holds
        return false;
    }
    if (Excepted(desktop)) {
        KeepNothing(desktop); // Windows' crossing stands
        return false;
    }
    if (!Keep.Whole && PushedAcross(Keep.Mon, Keep.Rect, crossed, motion, P)) {
        KeepNothing(desktop); // the count is reached: Windows' crossing stands
        return false;
    }
    const TRect& r = Keep.Rect;
    const TPoint back = NearestIn(r, P);
    FreeOwnClip(desktop); // whatever is left of it
    desktop.SetCursorPos(back.X, back.Y);
    ClipTo(desktop, Opened(r, Keep.Held));
    PointerState.LastPos = back;
    PointerState.LastMon = Keep.Mon;
    PointerState.HeldBack = false;
    PointerState.RectKnown = false;
    return true;
}

bool WindowsCrosses(Desktop& desktop, TPoint seen, HMONITOR Mon, std::uint8_t sides) noexcept {
    const auto step = [sides](Side plus, Side minus) {
        return ((sides & Bit(plus)) != 0 ? 1 : 0) - ((sides & Bit(minus)) != 0 ? 1 : 0);
    };
    const Coord x = Coord{seen.X} + step(Side::Right, Side::Left);
    const Coord y = Coord{seen.Y} + step(Side::Bottom, Side::Top);
    if (sides == 0 || !FitsInt32(x) || !FitsInt32(y))
        return false;
    const TPoint beyond{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    const HMONITOR there = desktop.MonitorFromPoint(beyond);
    return there != nullptr && there != Mon;
}

bool ToggleLock() noexcept {
    SetLock(!Keep.Locked, true);
    return Keep.Locked;
}

void SetLock(bool locked, bool toggled) noexcept {
    Keep.Locked = locked;
    if (!toggled)
        return;
    Keep.Pending = true;
    if (!locked) // nothing holds from now on; the confinement goes at the next tick
        Keep.Mon = nullptr, Keep.Held = 0, Keep.Whole = false;
}

void LetGo(Desktop& desktop) noexcept {
    Keep.Locked = false;
    KeepNothing(desktop);
    Shared.Of = nullptr;
}

void ForgetTheSides(Desktop& desktop) noexcept {
    KeepNothing(desktop);
    Shared.Of = nullptr;
}

} // namespace pellavin
