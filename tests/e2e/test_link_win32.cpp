// For the end-to-end tests: reads a shortcut (.lnk) back through the shell's own link object and
// writes its target and its arguments, a line each (UTF-8), to a file.
// usage: pellavin-test-link.exe LINK FILE
// Exit status: 0 read, 1 the link could not be read or the file written, 2 bad arguments.
#define WIN32_LEAN_AND_MEAN
// Vista's shell is all this needs; the later headers' inline helpers want more of __uuidof than
// MinGW-w64's headers give clang-cl in the compile check.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <cwchar>

int WINAPI wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ PWSTR, _In_ int) {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr || count != 3)
        return 2;
    const wchar_t* link = argv[1];
    const wchar_t* file = argv[2];
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IShellLinkW* shell = nullptr;
    IPersistFile* persist = nullptr;
    wchar_t target[MAX_PATH] = L"", words[1024] = L"";
    const bool read =
        SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shell))) &&
        SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(link, STGM_READ)) &&
        SUCCEEDED(shell->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
        SUCCEEDED(shell->GetArguments(words, 1024));
    if (persist != nullptr)
        persist->Release();
    if (shell != nullptr)
        shell->Release();
    CoUninitialize();
    if (!read)
        return 1;
    wchar_t both[MAX_PATH + 1024 + 4];
    swprintf(both, MAX_PATH + 1024 + 4, L"%ls\n%ls\n", target, words);
    char utf8[4 * (MAX_PATH + 1024 + 4)];
    const int size = WideCharToMultiByte(CP_UTF8, 0, both, -1, utf8, sizeof utf8, nullptr, nullptr);
    const HANDLE out = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const bool done = out != INVALID_HANDLE_VALUE && size > 1 &&
                      WriteFile(out, utf8, static_cast<DWORD>(size - 1), &written, nullptr);
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    LocalFree(argv);
    return done ? 0 : 1;
}
