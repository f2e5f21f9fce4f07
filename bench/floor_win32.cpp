// The floor for pellavin.exe's whole-process figures: the same hidden window and timer,
// and on each tick one pointer read and nothing else.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER: {
        POINT p;
        GetCursorPos(&p);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE, _In_ PWSTR, _In_ int) {
    WNDCLASSEXW floor{};
    floor.cbSize = sizeof floor;
    floor.lpfnWndProc = FloorProc;
    floor.hInstance = instance;
    floor.lpszClassName = L"Floor";
    RegisterClassExW(&floor);
    const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"Floor", L"Floor", WS_POPUP, 0, 0, 0, 0,
                                        nullptr, nullptr, instance, nullptr);
    // "midedge": the shortest timer; "moving": the 10 ms one Pellavin runs while the pointer
    // moves with words that hear the mouse; else 100 ms.
    const wchar_t* words = GetCommandLineW();
    SetTimer(window, 1,
             std::wcsstr(words, L"midedge")  ? 1
             : std::wcsstr(words, L"moving") ? 10
                                             : 100,
             nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
