// "sticky", "lock" and "stay": the pointer kept on its monitor at the sides where Windows itself
// crosses. Kept by a confinement to the monitor, as a game confines the pointer to its window, so
// that the pointer never shows beyond the side and no click lands there; where the confinement
// was dropped (a click on another window) or never held, a pointer Windows took across is put
// back. The confinement is set only near a side it holds, and never outlives its reason.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"
#include "guard/monitors.h"

#include <cstdint>

namespace pellavin {

struct Listing;

struct TKeep {
    // The monitor the pointer is kept on, and the sides of it that are held (a Bit for each);
    // Mon null: none.
    HMONITOR Mon = nullptr;
    TRect Rect;
    std::uint8_t Held = 0;
    // Pellavin's own confinement: set to Clip while Front was in front.
    bool Clipped = false;
    TRect Clip;
    const void* Front = nullptr;
    bool Whole = false;  // every side, and Pellavin's own crossings too (a lock, "stay")
    bool Locked = false; // "lock": every side of the monitor the pointer is on
    // The lock was toggled: the next tick runs to the end, also with the pointer at rest, and
    // sets or frees the confinement there (so that a trace holds what it read).
    bool Pending = false;
    // The sides of the monitor Of where "sticky" holds, and the whole desktop, from the listing
    // of the first tick near a side on it; until the pointer is on another one or the displays
    // change.
    struct TShared {
        HMONITOR Of = nullptr;
        std::uint8_t Sides = 0;
        TRect Desk;
    } Shared;
};

extern TKeep Keep;

// Whether anything may keep the pointer on its monitor.
inline bool Keeps() noexcept { return Options.Sticky > 0 || Options.Stay || Keep.Locked; }

// Whether a tick that leaves the pointer on its monitor asks KeepOn: something may keep it, or
// something kept is to be let go.
inline bool KeepAsked() noexcept { return Keeps() || Keep.Clipped || Keep.Mon != nullptr; }

// Whether clip, read now, is Pellavin's own confinement: its rectangle, and the window it was set
// under still in front (Windows drops a confinement when another window comes to the front, and a
// game may then set one of the same rectangle).
// Inline, as the next ones: every crossing asks them.
inline bool OwnClip(Desktop& desktop, const TRect& clip) noexcept {
    return Keep.Clipped && clip == Keep.Clip && desktop.GetFrontTag() == Keep.Front;
}

// Frees Pellavin's own confinement, and only that: a confinement of another rectangle, or one set
// under another window, is another program's. Before every jump of Pellavin's own, on a display
// change, a pause, a stop and an exit.
void FreeOwnClip(Desktop& desktop) noexcept;

// The tick left the pointer at P on Mon (of rect): which sides hold it there ("sticky" near a
// side where Windows crosses, a lock, "stay" under a full-screen window), and the confinement
// set, kept, or freed to match. Checked on every tick that moves and every report.
void KeepOn(Desktop& desktop, Listing& listing, TPoint P, HMONITOR Mon, const TRect& rect) noexcept;

// A jump of Pellavin's own landed at P on to: held there at once, before the next report can take
// it across a side that holds.
void KeepOnLanding(Desktop& desktop, TPoint P, HMONITOR to) noexcept;

// Windows took the pointer from the monitor it was kept on to P: whether it is put back, the
// confinement set again. With "sticky", a step that brings the push at that side to its count is
// let go (the crossing is then Windows', or "scale"'s or "physical"'s to put right).
bool PutBack(Desktop& desktop, TPoint P, const TMotion& motion) noexcept;

// Whether a crossing of Pellavin's own to target is held: a lock, or "stay" off the full-screen
// window's monitors.
inline bool HeldOn(TPoint target) noexcept {
    return Keep.Mon != nullptr && Keep.Whole && !Contains(Keep.Rect, target);
}

// Whether Windows itself crosses from seen on Mon through sides: the pixel beyond on the same row,
// column or diagonal lies on another monitor. Such a crossing waits for "sticky"'s count.
bool WindowsCrosses(Desktop& desktop, TPoint seen, HMONITOR Mon, std::uint8_t sides) noexcept;

// "lock": toggles it; the next tick (the host runs one at once) holds the monitor the pointer is
// on, or frees it. False when it was on and is now off.
bool ToggleLock() noexcept;

// The lock on or off, as a trace gives it; toggled: as ToggleLock leaves it.
void SetLock(bool locked, bool toggled) noexcept;

// Nothing holds the pointer now: Pellavin's own confinement freed (before a jump of its own).
void KeepNothing(Desktop& desktop) noexcept;

// Whether anything is held, that a jump of Pellavin's own is to let go first.
inline bool Holding() noexcept { return Keep.Mon != nullptr || Keep.Clipped; }

// The displays changed, or the place is forgotten: as KeepNothing, and the sides learnt afresh.
// A lock stays, set again at the next tick.
void ForgetTheSides(Desktop& desktop) noexcept;

// Ends every keeping: the lock, the sides, Pellavin's own confinement (a pause, a stop, an exit).
void LetGo(Desktop& desktop) noexcept;

} // namespace pellavin
