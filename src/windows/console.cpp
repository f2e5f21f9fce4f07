// pellavin.com, the console companion of the windowless pellavin.exe. cmd and PowerShell take a
// .com before an .exe of the same name, so "pellavin status" typed in a console runs this: it
// runs pellavin.exe from its own real folder with the same words, prints what that says in the
// console, and returns its exit status. "pellavin WORDS" starts the guard and returns at once,
// saying with which words. The guard itself is always pellavin.exe, never a console program.
#include "guard/guard.h"
#include "guard/text.h"
#include "windows/start.h"
#include "windows/win32_desktop.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <iterator>

namespace {

pellavin::Win32Desktop desktop;

void Say(const wchar_t* text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0, mode = 0;
    if (GetConsoleMode(out, &mode)) {
        WriteConsoleW(out, text, static_cast<DWORD>(lstrlenW(text)), &written, nullptr);
        return;
    }
    char utf8[4 * pellavin::TText::Capacity];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (size > 1)
        WriteFile(out, utf8, static_cast<DWORD>(size - 1), &written, nullptr);
}

// What came through the pipe, as the console or the redirected output takes it: the lines are
// UTF-8 (ASCII in fact).
void Relay(const char* bytes, DWORD size) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0, mode = 0;
    if (!GetConsoleMode(out, &mode)) {
        WriteFile(out, bytes, size, &written, nullptr);
        return;
    }
    wchar_t wide[4096];
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), wide,
                                      static_cast<int>(std::size(wide)));
    WriteConsoleW(out, wide, static_cast<DWORD>(n), &written, nullptr);
}

// The file's own path with links followed (winget's alias is a link named pellavin.exe in its
// Links folder, pointing here), without the "\\?\" the call puts before it; false when it cannot
// be read.
bool RealPath(const wchar_t* path, wchar_t (&real)[MAX_PATH]) {
    const HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    wchar_t got[MAX_PATH + 8];
    const DWORD n = GetFinalPathNameByHandleW(file, got, static_cast<DWORD>(std::size(got)),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    if (n == 0 || n >= std::size(got))
        return false;
    const wchar_t* from = got;
    if (lstrlenW(got) > 8 && CompareStringOrdinal(got, 8, L"\\\\?\\UNC\\", 8, TRUE) == CSTR_EQUAL) {
        from = got + 6; // "\\?\UNC\server" is "\\server"
        got[6] = L'\\';
    } else if (CompareStringOrdinal(got, 4, L"\\\\?\\", 4, TRUE) == CSTR_EQUAL) {
        from = got + 4;
    }
    if (lstrlenW(from) >= MAX_PATH)
        return false;
    lstrcpynW(real, from, MAX_PATH);
    return true;
}

// pellavin.exe in this file's real folder; false when there is none (or it is this file).
bool FindTheProgram(wchar_t (&exe)[MAX_PATH]) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return false;
    wchar_t real[MAX_PATH];
    if (!RealPath(self, real))
        lstrcpynW(real, self, MAX_PATH); // Wine may not follow links: beside the file then
    wchar_t* slash = real + lstrlenW(real);
    while (slash > real && slash[-1] != L'\\' && slash[-1] != L'/')
        --slash;
    constexpr wchar_t Name[] = L"pellavin.exe";
    if ((slash - real) + std::size(Name) > MAX_PATH)
        return false;
    lstrcpyW(slash, Name);
    // Never this file again, through a link named pellavin.exe beside it.
    wchar_t target[MAX_PATH], own[MAX_PATH];
    if (GetFileAttributesW(real) == INVALID_FILE_ATTRIBUTES ||
        (RealPath(real, target) && RealPath(self, own) &&
         CompareStringOrdinal(target, -1, own, -1, TRUE) == CSTR_EQUAL))
        return false;
    lstrcpynW(exe, real, MAX_PATH);
    return true;
}

} // namespace

int wmain() {
    wchar_t exe[MAX_PATH];
    if (!FindTheProgram(exe)) {
        Say(L"pellavin.com found no pellavin.exe in its folder\n");
        return 1;
    }
    const std::u16string_view words = pellavin::Arguments(desktop);
    if (pellavin::ReadAction(desktop) == pellavin::TAction::None) {
        // The guard: started, not waited for, and holding nothing of this console.
        if (!start::Detached(exe, words)) {
            Say(L"pellavin.com could not start pellavin.exe\n");
            return 1;
        }
        pellavin::TText said;
        std::u16string_view shown = words;
        while (!shown.empty() && (shown.front() == u' ' || shown.front() == u'\t'))
            shown.remove_prefix(1);
        if (shown.empty())
            said.Add("Pellavin started with no words\n");
        else
            said.Add("Pellavin started with: ").Escaped(shown).Add("\n");
        Say(reinterpret_cast<const wchar_t*>(said.Terminated()));
        return 0;
    }

    // An action word: its lines come through a pipe, which pellavin.exe takes for a redirected
    // output, and are printed here; its exit status is this one's.
    wchar_t line[start::MostLine];
    if (!start::CommandLine(exe, words, line)) {
        Say(L"pellavin.com: the command line is too long\n");
        return 1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) {
        Say(L"pellavin.com could not start pellavin.exe\n");
        return 1;
    }
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write;
    startup.hStdError = write;
    const bool ran = CreateProcessW(exe, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                    &startup, &started) != FALSE;
    CloseHandle(write);
    if (!ran) {
        CloseHandle(read);
        Say(L"pellavin.com could not start pellavin.exe\n");
        return 1;
    }
    CloseHandle(started.hThread);
    // Until it has ended, not until the pipe closes: a guard it starts ("logon") may hold it.
    char bytes[4096];
    for (bool ended = false;;) {
        if (!ended)
            ended = WaitForSingleObject(started.hProcess, 20) == WAIT_OBJECT_0;
        DWORD ready = 0, got = 0;
        if (!PeekNamedPipe(read, nullptr, 0, nullptr, &ready, nullptr))
            break;
        if (ready > 0 &&
            ReadFile(read, bytes, std::min<DWORD>(ready, sizeof bytes), &got, nullptr) && got > 0) {
            Relay(bytes, got);
            continue;
        }
        if (ended)
            break;
    }
    CloseHandle(read);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}
