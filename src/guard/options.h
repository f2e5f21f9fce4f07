// The words Pellavin reads from its command line, in one table: it drives the reading, the
// options line the replay and "status" print, and the arguments "status" lists as ignored.
#pragma once

#include "guard/guard.h"
#include "guard/text.h"

#include <cstdint>
#include <string_view>

namespace pellavin {

enum class WordFrom {
    FileName,  // the program's file name and what follows it, never its folders
    Arguments, // only what follows the program's path
};

enum class WordKind {
    Flag,  // on when found
    Lag,   // milliseconds may follow; none or 0: Default
    Key,   // a key's name may follow ("shift", "alt"); none: Ctrl
    Count, // a number may follow; none: Default, 0 is 0
    List,  // may be given again and again; each takes the number or "primary" that follows
    Size,  // may be given again and again; each takes a monitor and its size ("2 597x336")
    Align, // takes how the monitors stand ("top", "middle", "bottom", "left", "right")
    Names, // may be given again and again; each takes the programs' names up to the next blank
};

struct TWord {
    std::string_view Name; // lower-case letters only, as the cleaned text holds them
    WordFrom From;
    WordKind Kind;
    std::int32_t Default = 0;
    bool TOptions::*Flag = nullptr;
    double TOptions::*Days = nullptr;
    HoldKey TOptions::*Key = nullptr;
    std::int32_t TOptions::*Count = nullptr;
    TMonitorList TOptions::*List = nullptr;
    TSizeList TOptions::*Sizes = nullptr;
    TAlignment TOptions::*Alignment = nullptr;
    TProgramList TOptions::*Programs = nullptr;
};

namespace words {
constexpr TWord Flag(std::string_view name, WordFrom from, bool TOptions::*field) {
    return {name, from, WordKind::Flag, 0, field, nullptr, nullptr, nullptr, nullptr};
}
constexpr TWord Lag(std::string_view name, std::int32_t byDefault, double TOptions::*field) {
    return {name,   WordFrom::FileName, WordKind::Lag, byDefault, nullptr, field, nullptr, nullptr,
            nullptr};
}
constexpr TWord Key(std::string_view name, HoldKey TOptions::*field) {
    return {name, WordFrom::Arguments, WordKind::Key, 0, nullptr, nullptr, field, nullptr, nullptr};
}
constexpr TWord Count(std::string_view name, std::int32_t byDefault,
                      std::int32_t TOptions::*field) {
    return {
        name,   WordFrom::Arguments, WordKind::Count, byDefault, nullptr, nullptr, nullptr, field,
        nullptr};
}
constexpr TWord List(std::string_view name, TMonitorList TOptions::*field) {
    return {name, WordFrom::Arguments, WordKind::List, 0, nullptr, nullptr, nullptr, nullptr,
            field};
}
constexpr TWord Size(std::string_view name, TSizeList TOptions::*field) {
    TWord w{name, WordFrom::Arguments, WordKind::Size};
    w.Sizes = field;
    return w;
}
constexpr TWord Alignment(std::string_view name, TAlignment TOptions::*field) {
    TWord w{name, WordFrom::Arguments, WordKind::Align};
    w.Alignment = field;
    return w;
}
constexpr TWord Names(std::string_view name, TProgramList TOptions::*field) {
    TWord w{name, WordFrom::Arguments, WordKind::Names};
    w.Programs = field;
    return w;
}
} // namespace words

// In the order of the options line. The first three are read from the program's file name too,
// so that a renamed pellavin-corners.exe keeps its meaning; a folder's name ("C:\Users\Gallagher",
// "C:\Flags") is the user's, not theirs.
inline constexpr TWord Words[] = {
    words::Flag("corners", WordFrom::FileName, &TOptions::Corners),
    words::Flag("midedge", WordFrom::FileName, &TOptions::MidEdge),
    words::Lag("lag", 500, &TOptions::Lag),
    words::Flag("nearest", WordFrom::Arguments, &TOptions::Nearest),
    words::Flag("snap", WordFrom::Arguments, &TOptions::Snap),
    words::Flag("instant", WordFrom::Arguments, &TOptions::Instant),
    words::Flag("scale", WordFrom::Arguments, &TOptions::Scale),
    words::Key("hold", &TOptions::Hold),
    words::Count("push", 50, &TOptions::Push),
    words::Flag("debug", WordFrom::Arguments, &TOptions::Debug),
    words::List("skip", &TOptions::Skip),
    words::Flag("horizontal", WordFrom::Arguments, &TOptions::Horizontal),
    words::Flag("vertical", WordFrom::Arguments, &TOptions::Vertical),
    words::Flag("wrap", WordFrom::Arguments, &TOptions::Wrap),
    words::Flag("physical", WordFrom::Arguments, &TOptions::Physical),
    words::Size("size", &TOptions::Sizes),
    words::Alignment("align", &TOptions::Alignment),
    words::Count("sticky", 50, &TOptions::Sticky),
    words::Flag("stay", WordFrom::Arguments, &TOptions::Stay),
    words::Names("except", &TOptions::Except),
};

// The word a List word may take in place of a number.
inline constexpr std::string_view PrimaryName = "primary";

// What "align" may be followed by: each names how monitors side by side (top, bottom) or one
// above the other (left, right) stand, "middle" (or "center", "centre") both. Two may follow
// ("align bottom left"), as the options line writes them ("align=bottom,none": rows, then
// columns); "none" is none for its place there, or for both alone.
struct TAlignName {
    std::string_view Name;
    Align SideBySide, Stacked; // None: this one is left as it was
};
inline constexpr std::string_view AlignNone = "none";
inline constexpr TAlignName AlignNames[] = {
    {"top", Align::Start, Align::None},       {"bottom", Align::End, Align::None},
    {"left", Align::None, Align::Start},      {"right", Align::None, Align::End},
    {"middle", Align::Middle, Align::Middle}, {"center", Align::Middle, Align::Middle},
    {"centre", Align::Middle, Align::Middle}, {AlignNone, Align::None, Align::None},
};

// Each "align" of the arguments as it was typed, with the names it read; named false when it read
// none.
using AlignVisit = void (*)(void* context, std::u16string_view typed, bool named) noexcept;
void VisitAligns(Desktop& desktop, AlignVisit visit, void* context) noexcept;

// Each "size" of the arguments as it was typed: where it is (from the word to the end of what it
// read), and whether it read; when it did, the size.
using SizeVisit = void (*)(void* context, std::u16string_view typed, bool readable,
                           const TTypedSize& size) noexcept;
void VisitSizes(Desktop& desktop, SizeVisit visit, void* context) noexcept;

// Why a name "except" was given cannot be used.
enum class NameFault : std::uint8_t {
    None,
    Missing,  // nothing follows the word
    NotAName, // it holds a mark no file name has (< > : " | ? *)
    TooLong,  // longer than TProgramList::Longest
    TooMany,  // past TProgramList::Most
};

// Each name of each "except" of the arguments as it was typed, and why it cannot be used (None:
// it is used). For a word with nothing after it, typed is the word.
using NameVisit = void (*)(void* context, std::u16string_view typed, NameFault fault) noexcept;
void VisitExcepts(Desktop& desktop, NameVisit visit, void* context) noexcept;

// Whether program (a file name, "mstsc.exe") is one the names match: in either case, and with
// ".exe" left out of a name.
bool NamedProgram(const TProgramList& names, std::u16string_view program) noexcept;

// The names of the keys "hold" may be given, by HoldKey; "ctrl" is the one when none is named.
inline constexpr std::string_view KeyNames[] = {"none", "ctrl", "shift", "alt"};

// The action words, by TAction; a start with one only tells the running guard.
inline constexpr std::string_view ActionNames[] = {
    "", "stop", "pause", "resume", "toggle", "status", "logon", "lock", "next", "previous", "goto"};

// "options corners=false ... push=0 debug=false skip=none ...": every word of the table with its
// value; a list's values comma-separated.
void AddOptionsLine(TText& text) noexcept;

// Called with each argument of the command line in which no word was found, as it was given.
using ArgumentVisit = void (*)(void* context, std::u16string_view argument) noexcept;

// The arguments in which no word of the table was found. A word found across two arguments
// ("corn ers") is found in both; a number or a key's name read with a word belongs to it.
void VisitIgnored(Desktop& desktop, ArgumentVisit visit, void* context) noexcept;

} // namespace pellavin
