// "logon": the shortcut Pellavin.lnk in the user's Startup folder, which starts Pellavin at logon.
// Only a start with the action word "logon" writes it, and only "status" reads it: the guard
// itself never touches COM or the shell.
#pragma once

#include <cstddef>

namespace logon {

// Makes the shortcut, or replaces it: program with these words (a terminated string).
bool MakeShortcut(const wchar_t* program, const wchar_t* words);

// Removes it; true when none is left.
bool RemoveShortcut();

// Its words, when there is a shortcut (terminated, cut to size); false when there is none.
bool ShortcutWords(wchar_t* words, std::size_t size);

} // namespace logon
