// For the end-to-end tests: a shown window that enters the system's move loop when button 1
// goes down on it, as a drag of its title bar would. Its title tells the test whether the
// loop runs: "Drag: moving" inside it, "Drag: still" outside.
// usage: pellavin-drag-window.exe X Y      (where its top-left corner goes)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK DragProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        ReleaseCapture();
        SendMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0); // returns when dropped
        return 0;
    case WM_ENTERSIZEMOVE:
        SetWindowTextW(window, L"Drag: moving");
        return 0;
    case WM_EXITSIZEMOVE:
        SetWindowTextW(window, L"Drag: still");
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
    wchar_t* end = arguments;
    const long x = std::wcstol(arguments, &end, 10);
    const long y = std::wcstol(end, &end, 10);

    WNDCLASSEXW drag{};
    drag.cbSize = sizeof drag;
    drag.lpfnWndProc = DragProc;
    drag.hInstance = instance;
    drag.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    drag.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    drag.lpszClassName = L"PellavinDrag";
    if (!RegisterClassExW(&drag))
        return 1;
    const HWND window = CreateWindowExW(0, L"PellavinDrag", L"Drag: still", WS_POPUP | WS_VISIBLE,
                                        x, y, 400, 300, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    SetForegroundWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
