// What each desktop call costs on the Windows API at hand (under Wine, for instance):
// the average of many calls of GetCursorPos, MonitorFromPoint, GetMonitorInfoW, and of those a
// crossing adds: GetCursorInfo, GetForegroundWindow, GetClipCursor, the full-screen question's
// GetWindowLongPtrW (the style and the extended style), GetPropW, GetWindowRect and
// GetClassNameW (of the window in front) and GetShellWindow,
// and a listing of the monitors.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

namespace {

constexpr int Calls = 20000;
volatile long sink; // keeps the calls' results alive

template <typename Call> void Time(const char* name, Call call) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < Calls; ++i)
        sink = sink + call();
    QueryPerformanceCounter(&end);
    const double us = static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
                      static_cast<double>(frequency.QuadPart) / Calls;
    std::printf("%-20s %8.2f us a call\n", name, us);
}

} // namespace

int main() {
    const POINT p{500, 500};
    const HMONITOR monitor = MonitorFromPoint(p, MONITOR_DEFAULTTONULL);
    Time("GetCursorPos", [] {
        POINT q;
        GetCursorPos(&q);
        return q.x;
    });
    Time("MonitorFromPoint",
         [&] { return static_cast<long>(MonitorFromPoint(p, MONITOR_DEFAULTTONULL) != nullptr); });
    Time("GetMonitorInfoW", [&] {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(monitor, &info);
        return info.rcMonitor.left;
    });
    Time("GetCursorInfo", [] {
        CURSORINFO info{};
        info.cbSize = sizeof info;
        GetCursorInfo(&info);
        return static_cast<long>(info.flags);
    });
    Time("GetForegroundWindow",
         [] { return static_cast<long>(GetForegroundWindow() == GetDesktopWindow()); });
    Time("GetClipCursor", [] {
        RECT clip;
        GetClipCursor(&clip);
        return clip.left;
    });
    // The window in front, as the full-screen question reads it: another program's when one is
    // in front (a test window, say), else one of this program's own with no caption, whose
    // calls may be answered without the Wine server.
    HWND window = GetForegroundWindow();
    const bool own = window == nullptr || window == GetDesktopWindow();
    if (own) {
        WNDCLASSW front{};
        front.lpfnWndProc = DefWindowProcW;
        front.lpszClassName = L"PellavinCallCost";
        RegisterClassW(&front);
        window = CreateWindowExW(0, L"PellavinCallCost", L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    std::printf("the window in front: %s\n", own ? "its own" : "another program's");
    Time("GetWindowLongPtrW",
         [&] { return static_cast<long>(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION); });
    Time("GetWindowLongPtrW, the extended style", [&] {
        return static_cast<long>(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    });
    Time("GetPropW, NonRudeHWND",
         [&] { return static_cast<long>(GetPropW(window, L"NonRudeHWND") != nullptr); });
    Time("GetWindowRect", [&] {
        RECT r;
        GetWindowRect(window, &r);
        return r.right;
    });
    Time("GetClassNameW", [&] {
        wchar_t name[32];
        return static_cast<long>(GetClassNameW(window, name, 32));
    });
    Time("GetShellWindow", [] { return static_cast<long>(GetShellWindow() != nullptr); });
    Time("EnumDisplayMonitors", [] {
        long count = 0;
        EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR, HDC, LPRECT, LPARAM data) -> BOOL {
                ++*reinterpret_cast<long*>(data);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    });
    return 0;
}
