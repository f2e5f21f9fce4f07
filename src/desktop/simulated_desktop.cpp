// The simulated desktop: rectangles, a pointer and a clock in memory, each call counted.
#include "desktop/simulated_desktop.h"

#include <cstdint>
#include <limits>

namespace pellavin {

HMONITOR SimulatedDesktop::Handle(std::size_t index) {
    // One more than the index, so that the first monitor's handle is 1 and not null. It names a
    // position in Monitors: inserting or erasing an entry makes handles given out earlier name
    // other monitors.
    return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1));
}

bool SimulatedDesktop::GetCursorPos(TPoint& p) noexcept {
    // Counted before the refusal, as in the other calls here, so failed calls show in the totals
    // too.
    ++Calls.Cursor;
    if (!PointerReadable)
        return false;
    p = Pointer;
    return true;
}

bool SimulatedDesktop::SetCursorPos(std::int32_t x, std::int32_t y) noexcept {
    ++Calls.Moves;
    if (!MovesAllowed)
        return false;
    Move({x, y}); // Windows puts it inside a confinement
    return true;
}

// Both SetCursorPos and a new confinement come through here, uncounted; writing Pointer directly
// skips the clip.
void SimulatedDesktop::Move(TPoint p) { Pointer = Clip ? NearestIn(*Clip, p) : p; }

HMONITOR SimulatedDesktop::MonitorFromPoint(TPoint p) noexcept {
    ++Calls.Monitor;
    for (std::size_t i = 0; i < Monitors.size(); ++i) {
        // Where rectangles overlap, the earlier entry in Monitors wins.
        if (Contains(Monitors[i].Rect, p))
            return Handle(i);
    }
    return nullptr;
}

bool SimulatedDesktop::GetMonitorRect(HMONITOR monitor, TRect& r) noexcept {
    ++Calls.Info;
    // A null handle wraps round to the largest value here; the null test below refuses it before
    // the index is used.
    const auto index = reinterpret_cast<std::uintptr_t>(monitor) - 1;
    if (monitor == nullptr || index >= Monitors.size() || !Monitors[index].Readable)
        return false;
    r = Monitors[index].Rect;
    return true;
}

void SimulatedDesktop::ListMonitors(MonitorVisit visit, void* context) noexcept {
    ++Calls.List;
    // Readable is not consulted: a monitor whose rectangle cannot be fetched by handle is still
    // listed with it.
    for (std::size_t i = 0; i < Monitors.size(); ++i)
        visit(context, Handle(i), Monitors[i].Rect);
}

bool SimulatedDesktop::GetMonitorEdid(HMONITOR monitor, TEdid& edid) noexcept {
    ++Calls.Edid;
    const auto index = reinterpret_cast<std::uintptr_t>(monitor) - 1;
    if (monitor == nullptr || index >= Monitors.size() || !Monitors[index].Edid)
        return false;
    edid = *Monitors[index].Edid;
    return true;
}

bool SimulatedDesktop::IsWindowDragged() noexcept {
    ++Calls.Drag;
    return Dragging;
}

bool SimulatedDesktop::IsKeyDown(HoldKey key) noexcept {
    ++Calls.Key;
    // Kept so that a caller can check which key was asked about; KeyDown answers for whichever it
    // was.
    KeyAsked = key;
    return KeyDown;
}

bool SimulatedDesktop::IsButtonDown() noexcept {
    ++Calls.Button;
    return ButtonDown;
}

CursorShow SimulatedDesktop::GetCursorShow() noexcept {
    ++Calls.Shown;
    return Show;
}

Foreground SimulatedDesktop::GetForeground() noexcept {
    ++Calls.Front;
    return Front;
}

bool SimulatedDesktop::GetFrontWindow(TFrontWindow& w) noexcept {
    ++Calls.Window;
    // On failure w keeps what the caller had in it.
    if (Front != Foreground::Window || !FrontRect)
        return false;
    // As the Windows host answers: nothing more is read of a captioned window, nor of a tool
    // window but that it is one.
    w = {};
    w.Captioned = FrontCaptioned;
    if (FrontCaptioned)
        return true;
    w.Tool = FrontTool;
    if (FrontTool)
        return true;
    w.Rect = *FrontRect;
    w.Maximised = FrontMaximised;
    w.NonRude = FrontNonRude;
    return true;
}

bool SimulatedDesktop::GetClipCursor(TRect& r) noexcept {
    ++Calls.Clip;
    if (!ClipReadable)
        return false;
    // Free: as wide as any rectangle can be, which holds every point of every monitor.
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    r = Clip.value_or(TRect{Min, Min, Max, Max});
    return true;
}

bool SimulatedDesktop::SetClipCursor(const TRect* r) noexcept {
    ++Calls.Confine;
    if (!ClipAllowed)
        return false;
    // The rectangle is copied before Move runs, so the pointer is held to the new confinement at
    // once; freeing leaves it where it is.
    if (r == nullptr)
        Clip.reset();
    else
        Clip = *r, Move(Pointer);
    return true;
}

std::u16string_view SimulatedDesktop::GetFrontProgram() noexcept {
    ++Calls.Program;
    // A view into FrontProgram, good only until that string is changed or destroyed.
    return FrontProgram;
}

const void* SimulatedDesktop::GetFrontTag() noexcept {
    ++Calls.Tag;
    // An identity to compare, not an address to read through.
    return reinterpret_cast<const void*>(FrontId);
}

std::int64_t SimulatedDesktop::MonotonicMs() noexcept {
    ++Calls.Clock;
    // Reading does not advance the clock, so two reads in one tick agree unless Clock is set
    // between them.
    return Clock;
}

} // namespace pellavin
