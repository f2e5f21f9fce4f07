// What "status" answers: the guard's own lines, worked out when it is asked.
#pragma once

#include "desktop/desktop.h"
#include "guard/text.h"

#include <cstdint>
#include <string_view>

namespace pellavin {

struct TStatusOf {
    std::string_view Version; // "1.7.0"
    std::uint32_t Process = 0;
    bool Paused = false;
};

// "Pellavin 1.7.0 running (process 1234), active", the options line, "ignored: ..." when an
// argument holds no word, and the monitors line, each ended by a line feed.
void AddStatus(Desktop& desktop, const TStatusOf& of, TText& text) noexcept;

// "monitors: 1 (L,T)-(R,B); 2 ... primary": numbered by place, 1 the leftmost and equal left
// edges top to bottom; the primary one holds (0,0).
void AddMonitorsLine(Desktop& desktop, TText& text) noexcept;

// "at logon: WORDS" when the shortcut in the Startup folder starts Pellavin (words: its
// arguments), "at logon: no" when there is none (words null).
void AddLogonLine(TText& text, const std::u16string_view* words) noexcept;

} // namespace pellavin
