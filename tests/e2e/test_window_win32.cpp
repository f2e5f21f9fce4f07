// For the end-to-end tests: one shown window, in one of six modes.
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
// Every window but the cover and the full one has a caption, so that one covering a monitor is no
// full-screen window.
// usage: pellavin-test-window.exe MODE X Y W H      (where it goes, and its size)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>

namespace {

bool drag = false; // the mode: a window to drag
bool take = false; // the mode: a window that takes the pointer away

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
    if (!drag && !take && !cover && !hide && !clip && !full && !is(L"show"))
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
    test.lpszClassName = L"PellavinTest";
    if (!RegisterClassExW(&test))
        return 1;
    const wchar_t* title = drag    ? L"Drag: still"
                           : cover ? L"Cover"
                           : hide  ? L"Hide"
                           : take  ? L"Take"
                           : clip  ? L"Clip"
                           : full  ? L"Full"
                                   : L"Show";
    const HWND window =
        CreateWindowExW(cover ? WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW : 0, L"PellavinTest", title,
                        cover || full ? WS_POPUP : WS_POPUP | WS_CAPTION, x, y, w, h, nullptr,
                        nullptr, instance, nullptr);
    if (!window)
        return 1;
    if (cover) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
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
