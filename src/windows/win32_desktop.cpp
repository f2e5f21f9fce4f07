#include "windows/win32_desktop.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace pellavin {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");

Win32Desktop::Win32Desktop() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency); // fixed at boot; never fails on XP and later
    countsPerSecond_ = frequency.QuadPart;
}

bool Win32Desktop::GetCursorPos(TPoint& p) noexcept {
    POINT pt;
    if (!::GetCursorPos(&pt)) // for instance while a secure desktop is shown
        return false;
    p = {pt.x, pt.y};
    return true;
}

void Win32Desktop::SetCursorPos(std::int32_t x, std::int32_t y) noexcept { ::SetCursorPos(x, y); }

HMONITOR Win32Desktop::MonitorFromPoint(TPoint p) noexcept {
    return reinterpret_cast<HMONITOR>(::MonitorFromPoint({p.X, p.Y}, MONITOR_DEFAULTTONULL));
}

bool Win32Desktop::GetMonitorRect(HMONITOR monitor, TRect& r) noexcept {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(reinterpret_cast<::HMONITOR>(const_cast<MonitorTag*>(monitor)), &info))
        return false;
    r = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    return true;
}

std::u16string_view Win32Desktop::GetCommandLineText() noexcept {
    return reinterpret_cast<const char16_t*>(::GetCommandLineW());
}

std::int64_t Win32Desktop::MonotonicMs() noexcept {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Split so that the multiplication cannot overflow however long the machine has run.
    const std::int64_t seconds = now.QuadPart / countsPerSecond_;
    const std::int64_t rest = now.QuadPart % countsPerSecond_;
    return seconds * 1000 + rest * 1000 / countsPerSecond_;
}

} // namespace pellavin
