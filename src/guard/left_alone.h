// The questions that leave a crossing alone: a drag, the hold key, a pointer the user cannot
// see, a pointer confined to a rectangle.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"

namespace pellavin {

// Whether a jump to P is left alone, and why: while a window is dragged, Windows holds the
// pointer at the edge so that it can snap there; while the hold key is down, the user wants the
// pointer at the edge (a close button, a scroll bar); a pointer the user cannot see (hidden or
// taken away by a game that reads the mouse itself, or put away while touch or pen is used) must
// stay, or the next click would leave the game; a pointer confined to a game's window would only
// be slid along the clip's edge. Each question is asked only once the one before lets the jump
// go.
TickResult LeftAlone(Desktop& desktop, TPoint P) noexcept;

} // namespace pellavin
