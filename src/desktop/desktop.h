// The few desktop operations the guard needs, so that it runs unchanged against
// Windows, Wine or a simulated desktop.
#pragma once

#include <cstdint>
#include <string_view>

namespace pellavin {

// Physical pixels of the whole desktop; negative left of or above the primary monitor.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are exclusive: the last column is Right - 1, the last row Bottom - 1.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Whether r holds the point (x, y). Wide coordinates, so that a point worked out one step beyond
// the 32-bit range simply lies outside.
constexpr bool Contains(const TRect& r, std::int64_t x, std::int64_t y) {
    return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}
constexpr bool Contains(const TRect& r, TPoint p) { return Contains(r, p.X, p.Y); }

// The point of r nearest p: p itself when r holds it. r must hold a pixel.
constexpr TPoint NearestIn(const TRect& r, TPoint p) {
    return {p.X < r.Left     ? r.Left
            : p.X >= r.Right ? r.Right - 1
                             : p.X,
            p.Y < r.Top       ? r.Top
            : p.Y >= r.Bottom ? r.Bottom - 1
                              : p.Y};
}

// Opaque; only compared for identity. Null: no monitor holds the point.
struct MonitorTag;
using HMONITOR = const MonitorTag*;

// What the desktop tells of the pointer's looks.
enum class CursorShow {
    Shown,  // shown with a cursor, or it cannot be told
    Hidden, // hidden (by a game, say), or put away while touch or pen is used
    Taken,  // said to be shown, but with no cursor: taken away by the program that sets it
};

// Which window is in the foreground.
enum class Foreground {
    None,    // no window at all
    Desktop, // the desktop window itself
    Window,  // a program's window
};

// A key that can be held to keep the pointer where it is.
enum class HoldKey {
    None,
    Ctrl,
    Shift,
    Alt,
};

// What the desktop tells of a program's window in the foreground.
struct TFrontWindow {
    bool Captioned = true; // when it has one, nothing below is read
    TRect Rect;            // right and bottom exclusive
    bool Maximised = false;
    bool Tool = false;    // a tool window (a palette, a floating toolbar)
    bool NonRude = false; // it tells the shell it is not full screen, whatever its size
};

// What a monitor's EDID tells of it, when the EDID reads (a 128-byte block with its header and
// checksum right): the size as the EDID gives it, neither checked nor turned to the pixels.
// Trivial, so that a table of them starts as zeros without a byte in the program's file; TEdid{}
// is all zeros.
struct TEdid {
    std::uint16_t WidthMm;
    std::uint16_t HeightMm;
    bool FromTiming; // the size is the first detailed timing's: the block gives none of its own
    bool Shared;     // its display device shows more than one monitor: which is which is unknown
    char Model[8];   // manufacturer and product code, "DELA0B1"
    char Name[14];   // its name descriptor, printable ASCII; empty when it has none
};

// Called once for each monitor, in the desktop's order.
using MonitorVisit = void (*)(void* context, HMONITOR monitor, const TRect& rect) noexcept;

class Desktop {
  public:
    // False when the position could not be read.
    virtual bool GetCursorPos(TPoint& p) noexcept = 0;
    // False when the pointer was not moved (Windows refuses while a window of higher rights is in
    // front, or while a secure desktop is shown).
    virtual bool SetCursorPos(std::int32_t x, std::int32_t y) noexcept = 0;
    // The monitor whose rectangle contains p, or null; never the nearest one.
    virtual HMONITOR MonitorFromPoint(TPoint p) noexcept = 0;
    // The monitor's whole rectangle (not its work area); false when it could not be read.
    virtual bool GetMonitorRect(HMONITOR monitor, TRect& r) noexcept = 0;
    // Every monitor with its whole rectangle, in the desktop's order, through visit.
    virtual void ListMonitors(MonitorVisit visit, void* context) noexcept = 0;
    // The monitor's EDID, read from the system at each call (so asked only at the start and after a
    // display change, never on a tick); false when it has none that reads.
    virtual bool GetMonitorEdid(HMONITOR monitor, TEdid& edid) noexcept = 0;
    // Whether the user is moving or sizing a window; false when that cannot be told.
    virtual bool IsWindowDragged() noexcept = 0;
    // Whether that key (either of its two) is held down; false when that cannot be told.
    virtual bool IsKeyDown(HoldKey key) noexcept = 0;
    // Whether the left or the right mouse button is held down, whichever of them is the primary
    // one; false when that cannot be told.
    virtual bool IsButtonDown() noexcept = 0;
    // Whether the user can see the pointer; Shown when that cannot be told.
    virtual CursorShow GetCursorShow() noexcept = 0;
    virtual Foreground GetForeground() noexcept = 0;
    // The foreground window: whether it has a caption and, when it has none, the rest; false when
    // no program's window is in front (none, the desktop, the shell's taskbar, the shell's own
    // task switchers) or it cannot be read.
    virtual bool GetFrontWindow(TFrontWindow& w) noexcept = 0;
    // The rectangle the pointer is confined to (right and bottom exclusive), the whole desktop
    // when it is free; false when it cannot be read.
    virtual bool GetClipCursor(TRect& r) noexcept = 0;
    // Confines the pointer to r (right and bottom exclusive), or frees it (null); false when that
    // was refused. A confinement is the whole session's: it outlives the program that set it.
    virtual bool SetClipCursor(const TRect* r) noexcept = 0;
    // The foreground window, only compared for identity; null when there is none.
    virtual const void* GetFrontTag() noexcept = 0;
    // The file name of the program whose window is in the foreground ("mstsc.exe"), read at each
    // call; valid until the next one. Empty when it cannot be read.
    virtual std::u16string_view GetFrontProgram() noexcept = 0;
    // The process's whole command line, the program's own path included.
    virtual std::u16string_view GetCommandLineText() noexcept = 0;
    // The path of the program's own file, by which its part of the command line is told from the
    // arguments; empty when it cannot be read.
    virtual std::u16string_view GetModulePath() noexcept = 0;
    // Milliseconds on a clock that never goes back (unlike the wall clock).
    virtual std::int64_t MonotonicMs() noexcept = 0;

  protected:
    ~Desktop() = default;
};

} // namespace pellavin
