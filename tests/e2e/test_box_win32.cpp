// For the end-to-end tests: waits for Pellavin's message box, writes its text (UTF-8) to a file
// and closes it with OK, as a user would.
// usage: pellavin-test-box.exe FILE
// Exit status: 0 closed, 1 no box within 60 s or the file could not be written, 2 no FILE.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The box's text is its static control that holds words (the other, if any, is the icon).
BOOL CALLBACK FindText(HWND child, LPARAM found) {
    wchar_t name[16];
    if (GetClassNameW(child, name, 16) > 0 && lstrcmpiW(name, L"Static") == 0 &&
        GetWindowTextLengthW(child) > 0) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int WINAPI wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ PWSTR file, _In_ int) {
    if (file == nullptr || *file == L'\0')
        return 2;
    HWND box = nullptr;
    for (int tries = 0; tries < 600 && box == nullptr; ++tries) {
        box = FindWindowW(L"#32770", L"Pellavin");
        if (box == nullptr)
            Sleep(100);
    }
    if (box == nullptr)
        return 1;
    HWND text = nullptr;
    EnumChildWindows(box, FindText, reinterpret_cast<LPARAM>(&text));
    static wchar_t wide[8192];
    static char utf8[4 * 8192];
    const int length = text != nullptr ? GetWindowTextW(text, wide, 8192) : 0;
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8, sizeof utf8, nullptr, nullptr);
    const HANDLE out =
        CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool saved = out != INVALID_HANDLE_VALUE &&
                       WriteFile(out, utf8, static_cast<DWORD>(size), &written, nullptr);
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    // OK, as a click on it: the box ends and the program that showed it goes on.
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return saved ? 0 : 1;
}
