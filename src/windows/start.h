// Starting pellavin.exe with words, as the start that makes the shortcut at logon and
// pellavin.com both do: one command line, one way to start it detached.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace start {

// The longest command line Windows takes.
constexpr std::size_t MostLine = 32768;

// The command line Windows gives the program at path: the path quoted, a blank, the words (as
// typed, a blank of their own before them kept). False when it does not fit in MostLine.
inline bool CommandLine(const wchar_t* path, std::u16string_view words, wchar_t (&line)[MostLine]) {
    const std::size_t length = static_cast<std::size_t>(lstrlenW(path));
    if (length + 4 + words.size() >= MostLine)
        return false;
    wchar_t* at = line;
    *at++ = L'"';
    at = std::copy(path, path + length, at);
    *at++ = L'"';
    if (!words.empty() && words.front() != u' ' && words.front() != u'\t')
        *at++ = L' ';
    *std::copy(words.begin(), words.end(), at) = 0;
    return true;
}

// Starts the program at path with those words, not waited for and holding none of this process's
// handles; false when it could not be started.
inline bool Detached(const wchar_t* path, std::u16string_view words) {
    wchar_t line[MostLine]; // on the stack: a static one would take its size in the file
    if (!CommandLine(path, words, line))
        return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace start
