// The desktop on user32 and kernel32.
#pragma once

#include "desktop/desktop.h"

#include <cstdint>

namespace pellavin {

// Each call asks Windows afresh; only the two values the constructor sets, the program's path
// buffer and GetModulePath's static path outlive a call.
class Win32Desktop final : public Desktop {
  public:
    Win32Desktop();

    bool GetCursorPos(TPoint& p) noexcept override;
    bool SetCursorPos(std::int32_t x, std::int32_t y) noexcept override;
    HMONITOR MonitorFromPoint(TPoint p) noexcept override;
    bool GetMonitorRect(HMONITOR monitor, TRect& r) noexcept override;
    void ListMonitors(MonitorVisit visit, void* context) noexcept override;
    // True with only Shared set for a duplicated display, whose EDID is not read.
    bool GetMonitorEdid(HMONITOR monitor, TEdid& edid) noexcept override;
    bool IsWindowDragged() noexcept override;
    bool IsKeyDown(HoldKey key) noexcept override;
    bool IsButtonDown() noexcept override;
    CursorShow GetCursorShow() noexcept override;
    Foreground GetForeground() noexcept override;
    // When true, Rect, Maximised and NonRude are filled only if neither Captioned nor Tool is set.
    bool GetFrontWindow(TFrontWindow& w) noexcept override;
    bool GetClipCursor(TRect& r) noexcept override;
    bool SetClipCursor(const TRect* r) noexcept override;
    const void* GetFrontTag() noexcept override;
    // The view points into program_, so the next call overwrites it; empty on failure.
    std::u16string_view GetFrontProgram() noexcept override;
    std::u16string_view GetCommandLineText() noexcept override;
    std::u16string_view GetModulePath() noexcept override;
    std::int64_t MonotonicMs() noexcept override;

  private:
    wchar_t program_[1024];
    // Divisor in MonotonicMs: at 10,000,000, a count of 25,000,000 gives 2 * 1000 + 500 = 2500 ms.
    std::int64_t countsPerSecond_;
    bool underWine_;
};

} // namespace pellavin
