// For the end-to-end tests: one shown window, in one of these modes.
//   drag   enters the system's move loop when button 1 goes down on it, as a drag of its title
//          bar would; its title tells whether the loop runs: "Drag: moving" inside it, "Drag:
//          still" outside
//   cover  never takes the foreground; Wine turns pointer motion into input only over its own
//          windows, so this is what lets another program hear the mouse
//   hide   takes the foreground and hides the pointer, as a game that reads the mouse itself does
//   take   takes the foreground and takes the pointer away (SetCursor(NULL) whenever Windows
//          asks for a cursor), as many game frameworks do
//   clip   takes the foreground and confines the pointer to the window, as a strategy game that
//          scrolls at the window's edges does, and frees it again when it is closed
//   show   takes the foreground and leaves the pointer shown
//   full   as show, with no caption: a full-screen window where it covers a monitor
// And four with no caption that are no full-screen window, wherever they are:
//   xaml   of the class of Windows 11's Alt+Tab, Task View and snap layouts
//   maxed  with a sizing frame, maximised by ShowWindow (it prints its rectangle then, and every
//          second after)
//   tool   a tool window
//   nonrude  with the NonRudeHWND property, as a program sets that tells the shell so
// Every other window but the cover has a caption, so that one covering a monitor is no
// full-screen window.
// usage: pellavin-test-window.exe MODE X Y W H      (where it goes, and its size)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

bool drag = false; // the mode: a window to drag
bool take = false; // the mode: a window that takes the pointer away

void PrintRect(HWND window, const char* when) {
    RECT r;
    GetWindowRect(window, &r);
    std::printf("%s: GetWindowRect (%ld,%ld)-(%ld,%ld), WS_MAXIMIZE %s\n", when, r.left, r.top,
                r.right, r.bottom,
                (GetWindowLongPtrW(window, GWL_STYLE) & WS_MAXIMIZE) != 0 ? "set" : "not set");
    std::fflush(stdout);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!drag)
            break;
        ReleaseCapture();
        SendMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0); // returns when dropped
        return 0;
    case WM_SETCURSOR:
        if (!take)
            break;
        SetCursor(nullptr);
        return TRUE;
    case WM_ENTERSIZEMOVE:
        SetWindowTextW(window, L"Drag: moving");
        return 0;
    case WM_EXITSIZEMOVE:
        SetWindowTextW(window, L"Drag: still");
        return 0;
    case WM_MOUSEACTIVATE: // a click on the cover leaves the foreground where it is
        if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE)
            return MA_NOACTIVATE;
        break;
    case WM_TIMER: // "maxed": the rectangle as it is now, once Wine has settled it
        PrintRect(window, "now");
        return 0;
    case WM_DESTROY:
        ClipCursor(nullptr); // a clip can outlast the program that set it
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE, _In_ PWSTR arguments, _In_ int) {
    wchar_t* rest = arguments;
    while (*rest == L' ')
        ++rest;
    const wchar_t* mode = rest;
    while (*rest != L'\0' && *rest != L' ')
        ++rest;
    const auto is = [&](const wchar_t* word) {
        const std::size_t n = std::wcslen(word);
        return static_cast<std::size_t>(rest - mode) == n && std::wcsncmp(mode, word, n) == 0;
    };
    drag = is(L"drag");
    take = is(L"take");
    const bool cover = is(L"cover"), hide = is(L"hide"), clip = is(L"clip"), full = is(L"full");
    const bool xaml = is(L"xaml"), maxed = is(L"maxed"), tool = is(L"tool"),
               nonRude = is(L"nonrude");
    const bool captionless = cover || full || xaml || maxed || tool || nonRude;
    if (!drag && !take && !cover && !hide && !clip && !full && !xaml && !maxed && !tool &&
        !nonRude && !is(L"show"))
        return 2;
    const int x = static_cast<int>(std::wcstol(rest, &rest, 10));
    const int y = static_cast<int>(std::wcstol(rest, &rest, 10));
    const int w = static_cast<int>(std::wcstol(rest, &rest, 10));
    const int h = static_cast<int>(std::wcstol(rest, &rest, 10));

    WNDCLASSEXW test{};
    test.cbSize = sizeof test;
    test.lpfnWndProc = WindowProc;
    test.hInstance = instance;
    test.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    test.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    test.lpszClassName = xaml ? L"XamlExplorerHostIslandWindow" : L"PellavinTest";
    if (!RegisterClassExW(&test))
        return 1;
    const wchar_t* title = drag      ? L"Drag: still"
                           : cover   ? L"Cover"
                           : hide    ? L"Hide"
                           : take    ? L"Take"
                           : clip    ? L"Clip"
                           : full    ? L"Full"
                           : xaml    ? L"Xaml"
                           : maxed   ? L"Maxed"
                           : tool    ? L"Tool"
                           : nonRude ? L"NonRude"
                                     : L"Show";
    const DWORD exStyle = cover ? WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW : tool ? WS_EX_TOOLWINDOW : 0;
    const DWORD style = maxed         ? WS_POPUP | WS_THICKFRAME
                        : captionless ? WS_POPUP
                                      : WS_POPUP | WS_CAPTION;
    const HWND window = CreateWindowExW(exStyle, test.lpszClassName, title, style, x, y, w, h,
                                        nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    if (nonRude)
        SetPropW(window, L"NonRudeHWND", reinterpret_cast<HANDLE>(TRUE));
    if (cover) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
    } else if (maxed) {
        ShowWindow(window, SW_MAXIMIZE);
        SetForegroundWindow(window);
        PrintRect(window, "maximised");
        SetTimer(window, 1, 1000, nullptr);
    } else {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    if (hide)
        ShowCursor(FALSE);
    if (take)
        SetCursor(nullptr);
    if (clip) {
        const RECT inside{x, y, x + w, y + h};
        ClipCursor(&inside);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
