// pellavin.exe: one hidden window whose timer runs the pointer guard, and nothing else.
#include "guard/guard.h"
#include "windows/win32_desktop.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

constexpr wchar_t Tfrm[] = L"Tfrm"; // the window class
constexpr wchar_t Title[] = L"Pellavin";
constexpr UINT_PTR tim = 1; // the poll timer
constexpr UINT PollMs = 100;
constexpr UINT MidEdgePollMs = 1; // Windows raises it to its shortest timer period

// One guard a session: its name lives in the session's own namespace.
constexpr wchar_t GuardName[] = L"Local\\Pellavin";
constexpr DWORD MakeWayMs = 5000;
constexpr DWORD AskAgainMs = 100;

pellavin::Win32Desktop desktop;

void timTimer() { pellavin::CheckPointer(desktop); }

// The window is never shown; should anything activate it, it hides again.
void FormActivate(HWND frm) { ShowWindow(frm, SW_HIDE); }

LRESULT CALLBACK TfrmProc(HWND frm, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == tim) {
            timTimer();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            FormActivate(frm);
        return 0;
    case WM_DESTROY: // closed from outside, as by taskkill without /f
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(frm, message, wParam, lParam);
}

// The latest start wins: asks the running guard to close, as taskkill would, and waits until
// its mutex is free. The mutex is then held until this process ends. False when the running
// one does not make way (one running as administrator refuses a start without those rights).
bool BecomeTheGuard() {
    const ULONGLONG deadline = GetTickCount64() + MakeWayMs;
    HANDLE mutex = nullptr;
    for (DWORD wait = 0;; wait = AskAgainMs) {
        if (!mutex)
            mutex = CreateMutexW(nullptr, FALSE, GuardName);
        if (!mutex) // made by a guard with more rights: it can still be waited for
            mutex = OpenMutexW(SYNCHRONIZE, FALSE, GuardName);
        const DWORD got = mutex ? WaitForSingleObject(mutex, wait) : (Sleep(wait), WAIT_TIMEOUT);
        if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED)
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        if (const HWND running = FindWindowW(Tfrm, Title))
            PostMessageW(running, WM_CLOSE, 0, 0);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The options come first: they decide the timer's period.
    pellavin::ReadOptions(desktop);
    if (!BecomeTheGuard())
        return 1;

    WNDCLASSEXW tfrm{};
    tfrm.cbSize = sizeof tfrm;
    tfrm.lpfnWndProc = TfrmProc;
    tfrm.hInstance = instance;
    tfrm.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    tfrm.lpszClassName = Tfrm;
    if (!RegisterClassExW(&tfrm))
        return 1;

    // A tool window is never given a taskbar button; without WS_VISIBLE it is never shown,
    // so the start-up show state (a shortcut's "run minimised") has nothing to act on.
    const HWND frm = CreateWindowExW(WS_EX_TOOLWINDOW, Tfrm, Title, WS_POPUP, 0, 0, 0, 0, nullptr,
                                     nullptr, instance, nullptr);
    if (!frm)
        return 1;
    if (!SetTimer(frm, tim, pellavin::Options.MidEdge ? MidEdgePollMs : PollMs, nullptr))
        return 1;

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
