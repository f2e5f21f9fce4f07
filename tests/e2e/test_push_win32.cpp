// For the end-to-end tests: the mouse pushing on, as relative moves sent as input (SendInput),
// so that the raw input carries their counts, as a mouse's reports do. xdotool's moves cannot
// stand in: the X server pins the pointer at a wall and Wine reports no motion there.
// usage: pellavin-test-push.exe N DX DY MS     (N moves of (DX, DY), MS milliseconds apart)
//        pellavin-test-push.exe clip            (prints the confinement: L T R B)
//        pellavin-test-push.exe pos             (prints the pointer's place as Windows has it)
// Exit status: 0 sent, 2 bad arguments.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>

int WINAPI wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ PWSTR arguments, _In_ int) {
    if (std::wcsncmp(arguments, L"clip", 4) == 0) {
        RECT clip;
        if (!GetClipCursor(&clip))
            return 1;
        std::printf("%ld %ld %ld %ld\n", clip.left, clip.top, clip.right, clip.bottom);
        return 0;
    }
    if (std::wcsncmp(arguments, L"pos", 3) == 0) {
        POINT p;
        if (!GetCursorPos(&p))
            return 1;
        std::printf("%ld %ld\n", p.x, p.y);
        return 0;
    }
    wchar_t* rest = arguments;
    const long n = std::wcstol(rest, &rest, 10), dx = std::wcstol(rest, &rest, 10),
               dy = std::wcstol(rest, &rest, 10), ms = std::wcstol(rest, &rest, 10);
    if (n <= 0 || ms < 0)
        return 2;
    for (long i = 0; i < n; ++i) {
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = dx;
        move.mi.dy = dy;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof move);
        Sleep(static_cast<DWORD>(ms));
    }
    return 0;
}
