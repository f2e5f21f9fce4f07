// What leaves a found crossing alone: a drag, the hold key, a pointer hidden, taken or confined,
// and a full-screen window on the pointer's monitor.
#include "guard/left_alone.h"

#include "guard/keep.h"
#include "guard/options.h"

namespace pellavin {

namespace {

// Whether the user can see the pointer. With no cursor at all, the program in front has taken
// it away; unless nothing or the desktop window is in front, where Wine gives no cursor either
// (on Windows the shell's desktop sets the arrow, so this spares nothing there).
bool PointerShown(Desktop& desktop) noexcept {
    switch (desktop.GetCursorShow()) {
    case CursorShow::Hidden:
        return false;
    case CursorShow::Taken:
        return desktop.GetForeground() != Foreground::Window;
    case CursorShow::Shown:
        break;
    }
    return true;
}

// Whether a program keeps the pointer inside a rectangle that P lies outside. Windows would
// slide such a jump along the rectangle's edge; a clip that cannot be read confines nothing, and
// Pellavin's own is freed before the jump.
bool Confined(Desktop& desktop, TPoint P) noexcept {
    TRect clip;
    return desktop.GetClipCursor(clip) && !Contains(clip, P) && !OwnClip(desktop, clip);
}

} // namespace

TickResult LeftAlone(Desktop& desktop, TPoint P) noexcept {
    return Options.Snap && desktop.IsWindowDragged()                          ? TickResult::Drag
           : Options.Hold != HoldKey::None && desktop.IsKeyDown(Options.Hold) ? TickResult::Kept
           : !PointerShown(desktop)                                           ? TickResult::Hidden
           : Confined(desktop, P)                                             ? TickResult::Confined
           : Excepted(desktop)                                                ? TickResult::Excepted
                                                                              : TickResult::None;
}

bool ExceptedInFront(Desktop& desktop) noexcept {
    TPointerState& s = PointerState;
    if (const void* front = desktop.GetFrontTag(); !s.ProgramRead || s.ProgramOf != front) {
        s.ProgramRead = true;
        s.ProgramOf = front;
        s.ProgramExcepted = NamedProgram(Options.Except, desktop.GetFrontProgram());
    }
    return s.ProgramExcepted;
}

bool FullScreenOn(Desktop& desktop, HMONITOR Mon, const TRect* rect, TRect* covers) noexcept {
    TFrontWindow window;
    TRect monitor;
    if (!desktop.GetFrontWindow(window) || window.Captioned || window.Tool || window.NonRude)
        return false;
    if (rect == nullptr) {
        if (!desktop.GetMonitorRect(Mon, monitor))
            return false;
        rect = &monitor;
    }
    const TRect& w = window.Rect;
    if (w.Left > rect->Left || w.Top > rect->Top || rect->Right > w.Right ||
        rect->Bottom > w.Bottom)
        return false;
    // Maximised with a frame, a window reaches past its monitor by its border where no taskbar
    // takes a part of it: only one that is exactly its monitor (a borderless game) is full screen.
    const bool fullScreen = !window.Maximised || w == *rect;
    if (fullScreen && covers != nullptr)
        *covers = w;
    return fullScreen;
}

} // namespace pellavin
