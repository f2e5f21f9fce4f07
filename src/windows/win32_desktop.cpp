// The desktop as Windows gives it: each call of the guard's interface, one Win32 call or a few.
#include "windows/win32_desktop.h"

#include "guard/edid.h"
#include "windows/monitor_edid.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <iterator>

namespace pellavin {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");

Win32Desktop::Win32Desktop() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency); // fixed at boot; never fails on XP and later
    countsPerSecond_ = frequency.QuadPart;
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    underWine_ = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool Win32Desktop::GetCursorPos(TPoint& p) noexcept {
    POINT pt;
    if (!::GetCursorPos(&pt)) // for instance while a secure desktop is shown
        return false;
    p = {pt.x, pt.y};
    return true;
}

bool Win32Desktop::SetCursorPos(std::int32_t x, std::int32_t y) noexcept {
    // Wine drops a warp to the point it last warped to, though the pointer may have moved since;
    // a warp to where the pointer really is (no visible move) brings Wine's record up to date.
    if (POINT now; underWine_ && ::GetCursorPos(&now))
        ::SetCursorPos(now.x, now.y);
    return ::SetCursorPos(x, y) != FALSE;
}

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

bool Win32Desktop::GetMonitorEdid(HMONITOR monitor, TEdid& edid) noexcept {
    const auto handle = reinterpret_cast<::HMONITOR>(const_cast<MonitorTag*>(monitor));
    if (edid::Shared(handle)) {
        edid = {};
        edid.Shared = true;
        return true;
    }
    // Extension blocks follow the base block, which alone is parsed; room for the most a
    // monitor gives.
    std::uint8_t bytes[4096];
    std::size_t size = sizeof bytes;
    return edid::Read(handle, bytes, size) && ParseEdid(bytes, size, edid);
}

void Win32Desktop::ListMonitors(MonitorVisit visit, void* context) noexcept {
    struct Visitor {
        MonitorVisit visit;
        void* context;
    } visitor{visit, context};
    const auto each = [](::HMONITOR monitor, HDC, LPRECT r, LPARAM data) -> BOOL {
        const Visitor& v = *reinterpret_cast<const Visitor*>(data);
        v.visit(v.context, reinterpret_cast<HMONITOR>(monitor),
                {r->left, r->top, r->right, r->bottom});
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, each, reinterpret_cast<LPARAM>(&visitor));
}

bool Win32Desktop::IsWindowDragged() noexcept {
    // The foreground thread's state: a window in the system's move or size loop.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(0, &info) && (info.flags & GUI_INMOVESIZE) != 0;
}

bool Win32Desktop::IsKeyDown(HoldKey key) noexcept {
    // Either key of the pair; 0, as for another desktop's keyboard, counts as up.
    const int vk = key == HoldKey::Ctrl    ? VK_CONTROL
                   : key == HoldKey::Shift ? VK_SHIFT
                   : key == HoldKey::Alt   ? VK_MENU
                                           : 0;
    return vk != 0 && (::GetAsyncKeyState(vk) & 0x8000) != 0;
}

bool Win32Desktop::IsButtonDown() noexcept {
    // GetAsyncKeyState reads the physical buttons, so asking for both covers a swapped mouse.
    return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ||
           (::GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
}

CursorShow Win32Desktop::GetCursorShow() noexcept {
    // Windows suppresses the pointer while touch or pen is in use; a game hides it with
    // ShowCursor, or takes it away with SetCursor(NULL).
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetCursorInfo(&info))
        return CursorShow::Shown;
    if ((info.flags & CURSOR_SHOWING) == 0 || (info.flags & CURSOR_SUPPRESSED) != 0)
        return CursorShow::Hidden;
    return info.hCursor != nullptr ? CursorShow::Shown : CursorShow::Taken;
}

Foreground Win32Desktop::GetForeground() noexcept {
    const HWND front = ::GetForegroundWindow();
    return front == nullptr                ? Foreground::None
           : front == ::GetDesktopWindow() ? Foreground::Desktop
                                           : Foreground::Window;
}

namespace {

// Whether the window is one of the shell's own that cover a monitor with no caption: the desktop
// (Progman, or the WorkerW behind the icons), the taskbars, and the task switchers that take the
// foreground while they are up (Alt+Tab, Task View and the snap layouts are
// XamlExplorerHostIslandWindow on Windows 11, MultitaskingViewFrame on Windows 10).
bool OfTheShell(HWND window) {
    if (window == ::GetShellWindow())
        return true;
    wchar_t name[32];
    const int length = ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    const auto is = [&](const wchar_t* want) {
        int i = 0;
        while (i < length && want[i] != 0 && name[i] == want[i])
            ++i;
        return i == length && want[i] == 0;
    };
    return length > 0 && (is(L"Progman") || is(L"WorkerW") || is(L"Shell_TrayWnd") ||
                          is(L"Shell_SecondaryTrayWnd") || is(L"XamlExplorerHostIslandWindow") ||
                          is(L"MultitaskingViewFrame"));
}

} // namespace

bool Win32Desktop::GetFrontWindow(TFrontWindow& w) noexcept {
    const HWND front = ::GetForegroundWindow();
    if (front == nullptr || front == ::GetDesktopWindow())
        return false;
    // A style of 0 is read as one with no caption; every top-level window has a style bit set.
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(front, GWL_STYLE));
    w.Captioned = (style & WS_CAPTION) == WS_CAPTION;
    if (w.Captioned) // nothing more is needed then
        return true;
    w.Tool = (::GetWindowLongPtrW(front, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    if (w.Tool)
        return true;
    RECT window;
    if (style == 0 || OfTheShell(front) || !::GetWindowRect(front, &window))
        return false;
    w.Rect = {window.left, window.top, window.right, window.bottom};
    w.Maximised = (style & WS_MAXIMIZE) != 0;
    // Last, as the dearest: a look-up by name in the window's property list.
    w.NonRude = ::GetPropW(front, L"NonRudeHWND") != nullptr;
    return true;
}

bool Win32Desktop::GetClipCursor(TRect& r) noexcept {
    RECT clip;
    if (!::GetClipCursor(&clip))
        return false;
    r = {clip.left, clip.top, clip.right, clip.bottom};
    return true;
}

bool Win32Desktop::SetClipCursor(const TRect* r) noexcept {
    if (r == nullptr)
        return ::ClipCursor(nullptr) != FALSE;
    const RECT clip{r->Left, r->Top, r->Right, r->Bottom};
    return ::ClipCursor(&clip) != FALSE;
}

const void* Win32Desktop::GetFrontTag() noexcept { return ::GetForegroundWindow(); }

std::u16string_view Win32Desktop::GetFrontProgram() noexcept {
    DWORD pid = 0;
    const HWND front = ::GetForegroundWindow();
    if (front == nullptr || ::GetWindowThreadProcessId(front, &pid) == 0 || pid == 0)
        return {};
    // The least right to ask for, which Windows grants also for a process of higher rights.
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr)
        return {};
    DWORD length = static_cast<DWORD>(std::size(program_));
    const bool read = ::QueryFullProcessImageNameW(process, 0, program_, &length) != FALSE;
    ::CloseHandle(process);
    if (!read)
        return {};
    DWORD name = length;
    while (name > 0 && program_[name - 1] != L'\\' && program_[name - 1] != L'/')
        --name;
    return {reinterpret_cast<const char16_t*>(program_ + name), length - name};
}

std::u16string_view Win32Desktop::GetCommandLineText() noexcept {
    return reinterpret_cast<const char16_t*>(::GetCommandLineW());
}

std::u16string_view Win32Desktop::GetModulePath() noexcept {
    // Read once: the options and the action word are read once, at the start.
    static wchar_t path[1024];
    static DWORD length = 0;
    if (length == 0) {
        length = ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
        if (length >= std::size(path)) // cut short: no path to match
            length = 0;
    }
    return {reinterpret_cast<const char16_t*>(path), length};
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
