// The questions that leave a crossing alone: a drag, the hold key, a pointer the user cannot
// see, a pointer confined to a rectangle, a program "except" names in front, a full-screen window
// on the pointer's monitor.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"

namespace pellavin {

// Whether a jump to P is left alone, and why: while a window is dragged, Windows holds the
// pointer at the edge so that it can snap there; while the hold key is down, the user wants the
// pointer at the edge (a close button, a scroll bar); a pointer the user cannot see (hidden or
// taken away by a game that reads the mouse itself, or put away while touch or pen is used) must
// stay, or the next click would leave the game; a pointer confined to a game's window would only
// be slid along the clip's edge; a program "except" names (a remote desktop, a virtual machine)
// takes the mouse as its own. Each question is asked only once the one before lets the jump go.
TickResult LeftAlone(Desktop& desktop, TPoint P) noexcept;

// Whether a program "except" names has the foreground window. Its name is read only when this is
// asked, which is only when Pellavin is about to act, and once for each window in front; a name
// that cannot be read is none of them, and Pellavin acts. Inline: every crossing asks it, and
// nearly always no name is given.
bool ExceptedInFront(Desktop& desktop) noexcept;
inline bool Excepted(Desktop& desktop) noexcept {
    return Options.Except.Count != 0 && ExceptedInFront(desktop);
}

// Whether a full-screen window covers the pointer's monitor Mon (of rectangle rect, fetched when
// null): the foreground window, a program's with no caption, not a tool window nor one that tells
// the shell it is not full screen, whose rectangle holds all of Mon's (exactly, when maximised).
// A game, a remote session or a video there keeps the pointer on its monitor. Asked last, as it
// costs the most; anything that cannot be read is no full-screen window. When it is one, covers
// (when given) gets its rectangle.
bool FullScreenOn(Desktop& desktop, HMONITOR Mon, const TRect* rect,
                  TRect* covers = nullptr) noexcept;

} // namespace pellavin
