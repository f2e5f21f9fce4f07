// "logon": the shortcut in the user's Startup folder, made, removed and read through the shell's
// own link object. COM and the shell are loaded only for these calls, so the guard imports
// neither and never loads them.
#include "windows/logon.h"

#define WIN32_LEAN_AND_MEAN
// Vista's shell is all this needs; the later headers' inline helpers want more of __uuidof than
// MinGW-w64's headers give clang-cl in the compile check.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "windows/proc.h"

namespace logon {

namespace {

constexpr wchar_t FileName[] = L"\\Pellavin.lnk";

using host::Proc;

// COM on this thread and the shell's known folders, for the life of one call.
class Shell {
  public:
    Shell() : ole32_(LoadLibraryW(L"ole32.dll")), shell32_(LoadLibraryW(L"shell32.dll")) {
        if (ole32_ == nullptr || shell32_ == nullptr)
            return;
        uninitialize_ = Proc<decltype(&CoUninitialize)>(ole32_, "CoUninitialize");
        create_ = Proc<decltype(&CoCreateInstance)>(ole32_, "CoCreateInstance");
        free_ = Proc<decltype(&CoTaskMemFree)>(ole32_, "CoTaskMemFree");
        folder_ = Proc<decltype(&SHGetKnownFolderPath)>(shell32_, "SHGetKnownFolderPath");
        const auto initialize = Proc<decltype(&CoInitializeEx)>(ole32_, "CoInitializeEx");
        ready_ = uninitialize_ != nullptr && create_ != nullptr && free_ != nullptr &&
                 folder_ != nullptr && initialize != nullptr &&
                 SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
    ~Shell() {
        if (ready_)
            uninitialize_();
        if (shell32_ != nullptr)
            FreeLibrary(shell32_);
        if (ole32_ != nullptr)
            FreeLibrary(ole32_);
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The shortcut's path in the Startup folder, made first when asked.
    bool ShortcutPath(wchar_t (&path)[MAX_PATH], bool make) {
        PWSTR folder = nullptr;
        const DWORD flags = make ? static_cast<DWORD>(KF_FLAG_CREATE) : 0;
        if (!ready_ || FAILED(folder_(FOLDERID_Startup, flags, nullptr, &folder)))
            return false;
        const bool fits = lstrlenW(folder) + lstrlenW(FileName) < MAX_PATH;
        if (fits) {
            lstrcpyW(path, folder);
            lstrcatW(path, FileName);
        }
        free_(folder);
        return fits;
    }

    // A new link object with its file interface; both null when it cannot be made.
    bool NewLink(IShellLinkW*& link, IPersistFile*& file) {
        link = nullptr;
        file = nullptr;
        if (!ready_ || FAILED(create_(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&link))))
            return false;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
            return true;
        link->Release();
        link = nullptr;
        return false;
    }

  private:
    HMODULE ole32_, shell32_;
    decltype(&CoUninitialize) uninitialize_ = nullptr;
    decltype(&CoCreateInstance) create_ = nullptr;
    decltype(&CoTaskMemFree) free_ = nullptr;
    decltype(&SHGetKnownFolderPath) folder_ = nullptr;
    bool ready_ = false;
};

} // namespace

bool MakeShortcut(const wchar_t* program, const wchar_t* words) {
    Shell shell;
    wchar_t path[MAX_PATH];
    IShellLinkW* link;
    IPersistFile* file;
    if (!shell.ShortcutPath(path, true) || !shell.NewLink(link, file))
        return false;
    // Started in its own folder, as from Explorer.
    wchar_t folder[MAX_PATH];
    lstrcpynW(folder, program, MAX_PATH);
    if (wchar_t* slash = wcsrchr(folder, L'\\'))
        *slash = 0;
    const bool made = SUCCEEDED(link->SetPath(program)) && SUCCEEDED(link->SetArguments(words)) &&
                      SUCCEEDED(link->SetWorkingDirectory(folder)) &&
                      SUCCEEDED(link->SetDescription(L"Pellavin")) &&
                      SUCCEEDED(file->Save(path, TRUE));
    file->Release();
    link->Release();
    return made;
}

bool RemoveShortcut() {
    Shell shell;
    wchar_t path[MAX_PATH];
    if (!shell.ShortcutPath(path, false))
        return GetLastError() == ERROR_FILE_NOT_FOUND; // no folder: no shortcut either
    return DeleteFileW(path) || GetLastError() == ERROR_FILE_NOT_FOUND ||
           GetLastError() == ERROR_PATH_NOT_FOUND;
}

bool ShortcutWords(wchar_t* words, std::size_t size) {
    Shell shell;
    wchar_t path[MAX_PATH];
    if (size == 0 || !shell.ShortcutPath(path, false) ||
        GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    words[0] = 0;
    IShellLinkW* link;
    IPersistFile* file;
    if (!shell.NewLink(link, file))
        return true; // there, though its words cannot be read
    if (FAILED(file->Load(path, STGM_READ)) ||
        FAILED(link->GetArguments(words, static_cast<int>(size))))
        words[0] = 0;
    file->Release();
    link->Release();
    return true;
}

} // namespace logon
