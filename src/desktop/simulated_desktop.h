// A desktop held in memory: monitor rectangles, a pointer and a clock, with a count of
// every call the guard makes. For the tests, the replay tool and the benchmarks.
#pragma once

#include "desktop/desktop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellavin {

struct DesktopCalls {
    int Cursor = 0;  // pointer reads
    int Moves = 0;   // pointer moves asked for, refused ones included
    int Monitor = 0; // monitor look-ups
    int Info = 0;    // rectangle fetches
    int Clock = 0;   // clock reads
    int List = 0;    // monitor listings
    int Drag = 0;    // window-drag queries
    int Shown = 0;   // pointer show-state queries
    int Front = 0;   // foreground-window queries
    int Window = 0;  // foreground-window rectangle and caption queries
    int Clip = 0;    // clip-rectangle queries
    int Key = 0;     // held-key queries
    int Button = 0;  // mouse-button queries
    int Edid = 0;    // EDID reads
    int Confine = 0; // confinements set or freed
    int Tag = 0;     // foreground-window identity queries
    int Program = 0; // foreground-program name reads
    friend bool operator==(const DesktopCalls&, const DesktopCalls&) = default;
};

class SimulatedDesktop final : public Desktop {
  public:
    struct Screen {
        TRect Rect;
        bool Readable = true;      // false: fetching its rectangle fails
        std::optional<TEdid> Edid; // none: it has no EDID that reads
    };

    std::vector<Screen> Monitors; // listed in this order; a point lies on the first that holds it
    TPoint Pointer;
    std::int64_t Clock = 0;
    std::u16string CommandLine;
    std::u16string ModulePath; // empty: as though it could not be read
    bool PointerReadable = true;
    bool Dragging = false; // a window is being moved or sized
    CursorShow Show = CursorShow::Shown;
    Foreground Front = Foreground::Window;
    std::optional<TRect> FrontRect; // the program's window in front; none: it cannot be read
    bool FrontCaptioned = true;
    bool FrontMaximised = false;
    bool FrontTool = false;
    bool FrontNonRude = false;
    std::optional<TRect> Clip; // none: the pointer is free
    bool ClipReadable = true;
    bool ClipAllowed = true;     // false: every confinement asked for is refused
    std::uintptr_t FrontId = 1;  // the foreground window's identity; 0: none
    std::u16string FrontProgram; // its program's file name; empty: it cannot be read
    bool MovesAllowed = true;    // false: every move is refused, the pointer stays
    bool KeyDown = false;        // the key asked about is held down
    HoldKey KeyAsked = HoldKey::None;
    bool ButtonDown = false; // a mouse button is held down
    DesktopCalls Calls;

    void AddMonitor(TRect r) { Monitors.push_back({r, true, {}}); }
    // With an EDID that gives w x h millimetres.
    void AddMonitor(TRect r, std::uint16_t w, std::uint16_t h) {
        TEdid edid{};
        edid.WidthMm = w, edid.HeightMm = h;
        Monitors.push_back({r, true, edid});
    }

    bool GetCursorPos(TPoint& p) noexcept override;
    bool SetCursorPos(std::int32_t x, std::int32_t y) noexcept override;
    HMONITOR MonitorFromPoint(TPoint p) noexcept override;
    bool GetMonitorRect(HMONITOR monitor, TRect& r) noexcept override;
    void ListMonitors(MonitorVisit visit, void* context) noexcept override;
    bool GetMonitorEdid(HMONITOR monitor, TEdid& edid) noexcept override;
    bool IsWindowDragged() noexcept override;
    bool IsKeyDown(HoldKey key) noexcept override;
    bool IsButtonDown() noexcept override;
    CursorShow GetCursorShow() noexcept override;
    Foreground GetForeground() noexcept override;
    bool GetFrontWindow(TFrontWindow& w) noexcept override;
    bool GetClipCursor(TRect& r) noexcept override;
    bool SetClipCursor(const TRect* r) noexcept override;
    const void* GetFrontTag() noexcept override;
    std::u16string_view GetFrontProgram() noexcept override;
    // The hand moves the pointer to p: Windows keeps it inside a confinement.
    void Move(TPoint p);
    std::u16string_view GetCommandLineText() noexcept override { return CommandLine; }
    std::u16string_view GetModulePath() noexcept override { return ModulePath; }
    std::int64_t MonotonicMs() noexcept override;

    // The handle MonitorFromPoint gives for Monitors[index].
    static HMONITOR Handle(std::size_t index);
};

} // namespace pellavin
