// The options, read once from the command line by the table of words, and the action word of a
// start that only tells the running guard what to do.
#include "guard/options.h"

#include "guard/physical.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace pellavin {

TOptions Options;

namespace {

constexpr auto npos = std::u16string_view::npos;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// ASCII letters lower-cased, as Windows compares paths and as the words are read.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// The command line as the options read it: ASCII letters lower-cased and everything but
// a-z and 0-9 dropped (answered as 0), so that "/LAG=250", "-lag 250" and "lag250" read the
// same. Worked out as the text is walked, so that nothing is copied or allocated.
char16_t Cleaned(char16_t c) {
    c = Folded(c);
    return IsDigit(c) || (c >= u'a' && c <= u'z') ? c : 0;
}

// The next code unit of the cleaned text at or after line[i], moving i past it; 0 at the end.
char16_t NextCleaned(std::u16string_view line, std::size_t& i) {
    while (i < line.size())
        if (const char16_t c = Cleaned(line[i++]))
            return c;
    return 0;
}

// Where the cleaned text goes on after word, when word is what it holds from line[i] on; npos
// otherwise.
std::size_t MatchCleaned(std::u16string_view line, std::size_t i, std::string_view word) {
    std::size_t matched = 0;
    while (matched < word.size() && NextCleaned(line, i) == word[matched])
        ++matched;
    return matched == word.size() ? i : std::u16string_view::npos;
}

// Where a word was found: from line[Begin] up to line[End], the number or key's name read with it
// included. Begin is npos when it was not.
struct Found {
    std::size_t Begin = npos;
    std::size_t End = npos;
};

// The first occurrence of word in the cleaned text at or after line[from].
Found FindCleaned(std::u16string_view line, std::string_view word, std::size_t from = 0) {
    for (std::size_t start = from; start < line.size(); ++start)
        if (Cleaned(line[start]) == word[0])
            if (const std::size_t end = MatchCleaned(line, start, word); end != npos)
                return {start, end};
    return {};
}

// Whether line holds path from line[at] on, letters in either case, as Windows compares paths.
bool PathAt(std::u16string_view line, std::size_t at, std::u16string_view path) {
    if (path.empty() || line.size() < at || line.size() - at < path.size())
        return false;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (Folded(line[at + i]) != Folded(path[i]))
            return false;
    return true;
}

bool EndsAWord(std::u16string_view line, std::size_t i) {
    return i == line.size() || line[i] == u' ' || line[i] == u'\t';
}

// Where the program's own part of the command line ends when it is path, quoted or not, with or
// without ".exe" (as a Run key may leave it out); npos when it is not.
std::size_t PathEnd(std::u16string_view line, std::u16string_view path) {
    std::u16string_view stem = path;
    if (stem.size() > 4 && PathAt(stem, stem.size() - 4, u".exe"))
        stem.remove_suffix(4);
    for (const std::u16string_view p : {path, stem}) {
        if (PathAt(line, 0, p) && EndsAWord(line, p.size()))
            return p.size();
        if (PathAt(line, 0, u"\"") && PathAt(line, 1, p) && PathAt(line, p.size() + 1, u"\""))
            return p.size() + 2;
    }
    return npos;
}

// The number the cleaned text holds from line[i] on, at most the largest int32 (too many digits:
// the largest); -1 when no digit follows. i moves past its last digit.
std::int32_t NumberAt(std::u16string_view line, std::size_t& i) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    std::int32_t n = -1;
    for (std::size_t next = i;; i = next) {
        const char16_t c = NextCleaned(line, next);
        if (!IsDigit(c))
            return n;
        const std::int32_t digit = c - u'0';
        n = n < 0 ? digit : n > (Max - digit) / 10 ? Max : n * 10 + digit;
    }
}

// The number typed at line[i], its digits side by side, at most the largest int32; -1 when no
// digit is there. i moves past its last digit.
std::int32_t TypedNumberAt(std::u16string_view line, std::size_t& i) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    std::int32_t n = -1;
    for (; i < line.size() && IsDigit(line[i]); ++i) {
        const std::int32_t digit = line[i] - u'0';
        n = n < 0 ? digit : n > (Max - digit) / 10 ? Max : n * 10 + digit;
    }
    return n;
}

// Each occurrence of a List word in text, with each monitor it names: the numbers, read as typed,
// and "primary" that follow it, apart by commas, spaces or any other marks ("skip 1,3",
// "skip 1 3"), then part of the occurrence. visit(found, named, monitor), once for each monitor
// named, or once with named false when it names none.
template <typename Visit>
void EachListed(std::u16string_view text, std::string_view name, Visit visit) {
    for (Found found = FindCleaned(text, name); found.Begin != npos;
         found = FindCleaned(text, name, found.End)) {
        bool named = false;
        for (;;) {
            std::size_t at = found.End;
            while (at < text.size() && Cleaned(text[at]) == 0)
                ++at;
            std::int32_t monitor = TypedNumberAt(text, at);
            if (monitor < 0) {
                at = MatchCleaned(text, at, PrimaryName);
                if (at == npos)
                    break;
                monitor = PrimaryMonitor;
            }
            found.End = at;
            named = true;
            visit(found, true, monitor);
        }
        if (!named)
            visit(found, false, -1);
    }
}

// A decimal number typed at text[i] ("597", "13.3", "13,3"), at most a million; -1 when no digit
// is there. i moves past it.
double TypedDecimalAt(std::u16string_view text, std::size_t& i) {
    double n = -1;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const double digit = text[i] - u'0';
        n = n < 0 ? digit : n * 10 + digit < 1e6 ? n * 10 + digit : 1e6;
    }
    // A comma is a decimal one unless a monitor's colon follows its digits ("340,3:27in").
    std::size_t after = i + 1;
    while (after < text.size() && IsDigit(text[after]))
        ++after;
    const bool listed =
        text.size() > i && text[i] == u',' && after < text.size() && text[after] == u':';
    if (n >= 0 && i + 1 < text.size() && (text[i] == u'.' || text[i] == u',') &&
        IsDigit(text[i + 1]) && !listed) {
        double place = 1;
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            n += (place /= 10) * (text[i] - u'0');
    }
    return n;
}

std::size_t SkipBlanks(std::u16string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return i;
}

// Whether text holds word at i, letters in either case; i moves past it when it does.
bool TypedWordAt(std::u16string_view text, std::size_t& i, std::string_view word) {
    std::size_t at = i;
    for (const char c : word)
        if (at >= text.size() || Folded(text[at++]) != static_cast<char16_t>(c))
            return false;
    i = at;
    return true;
}

// The monitor a size names at text[at]: its number or "primary"; 0 when none is there. at moves
// past it.
std::int32_t SizedMonitorAt(std::u16string_view text, std::size_t& at) {
    std::int32_t monitor = TypedNumberAt(text, at);
    if (monitor < 0 && TypedWordAt(text, at, PrimaryName))
        monitor = PrimaryMonitor;
    return monitor == PrimaryMonitor || monitor > 0 ? monitor : 0;
}

// A size typed at text[at], after its monitor: "597x336", "597 x 336 mm", "53.1x29.9cm" or the
// diagonal "13.3in" ("inch", or the inch mark); after a colon too, as the options line
// writes it ("2:597x336"). False when none reads there; else end is past it.
bool TypedSizeAt(std::u16string_view text, std::size_t at, TTypedSize& size, std::size_t& end) {
    at = SkipBlanks(text, at);
    if (at < text.size() && text[at] == u':')
        at = SkipBlanks(text, at + 1);
    const double first = TypedDecimalAt(text, at);
    std::size_t next = SkipBlanks(text, at);
    if (!(first > 0))
        return false;
    if (next < text.size() && (Folded(text[next]) == u'x' || text[next] == u'\u00D7')) {
        next = SkipBlanks(text, next + 1);
        const double second = TypedDecimalAt(text, next);
        if (!(second > 0))
            return false;
        size.WidthMm = first, size.HeightMm = second;
        end = next;
        std::size_t unit = SkipBlanks(text, next);
        if (TypedWordAt(text, unit, "mm"))
            end = unit;
        else if (TypedWordAt(text, unit, "cm")) {
            size.WidthMm *= 10, size.HeightMm *= 10;
            end = unit;
        }
        return true;
    }
    if (TypedWordAt(text, next, "\"")) {
        // The mark ends it: what follows is another argument's.
    } else if (TypedWordAt(text, next, "in")) {
        // "inch"; of "inches" the "es" stays, since "es" may start the next word ("esize").
        TypedWordAt(text, next, "ch");
    } else {
        return false;
    }
    size.DiagonalIn = first;
    end = next;
    return true;
}

// Where the blank-separated pieces from text[at] on end that look like part of a size a user
// meant ("597 336", "24 inch"), so that a size that does not read is shown whole, once.
std::size_t SizeLikeEnd(std::u16string_view text, std::size_t at) {
    for (;;) {
        const std::size_t begin = SkipBlanks(text, at);
        std::size_t end = begin;
        while (end < text.size() && text[end] != u' ' && text[end] != u'\t')
            ++end;
        if (end == begin)
            return at;
        std::size_t i = begin;
        while (i < end && (IsDigit(text[i]) || text[i] == u'.' || text[i] == u',' ||
                           text[i] == u':' || Folded(text[i]) == u'x' || text[i] == u'\u00D7'))
            ++i;
        for (const std::string_view unit : {"mm", "cm", "inch", "in", "\""})
            if (std::size_t u = i; TypedWordAt(text, u, unit) && u == end) {
                i = u;
                break;
            }
        if (i != end)
            return at;
        at = end;
    }
}

// Each "size" in text, read as typed: the monitor's number or "primary", then its size (above);
// as the options line writes them, more may follow, apart by commas ("size=2:597x336,primary:
// 13.3in"). visit(found, readable, size) for each; found ends after what was read, the monitor at
// least. Out of line, through EachSize below: three callers share one copy.
using SizeFound = void (*)(void* context, Found found, bool readable,
                           const TTypedSize& size) noexcept;
void EachSizeIn(std::u16string_view text, std::string_view name, SizeFound visit,
                void* context) noexcept {
    for (Found found = FindCleaned(text, name); found.Begin != npos;
         found = FindCleaned(text, name, found.End)) {
        // The monitor after any marks ("size 2", "-size=2"), as "skip" takes its numbers.
        std::size_t at = found.End;
        while (at < text.size() && Cleaned(text[at]) == 0)
            ++at;
        for (;;) {
            TTypedSize size;
            size.Monitor = SizedMonitorAt(text, at);
            bool readable = false;
            if (size.Monitor != 0) {
                found.End = at;
                std::size_t end = at;
                readable = TypedSizeAt(text, at, size, end);
                if (readable)
                    found.End = end;
            }
            if (!readable && size.Monitor != 0)
                found.End = SizeLikeEnd(text, found.End);
            visit(context, found, readable, size);
            // "...,primary:13.3in": another of the same list.
            std::size_t more = found.End;
            if (!readable || more >= text.size() || text[more] != u',')
                break;
            ++more;
            TTypedSize probe;
            std::size_t probeEnd = more, afterMonitor = more;
            if (SizedMonitorAt(text, afterMonitor) == 0 || afterMonitor >= text.size() ||
                text[afterMonitor] != u':' || !TypedSizeAt(text, afterMonitor, probe, probeEnd))
                break;
            found.Begin = more;
            at = more;
        }
    }
}

template <typename Visit>
void EachSize(std::u16string_view text, std::string_view name, Visit visit) {
    EachSizeIn(
        text, name,
        [](void* context, Found found, bool readable, const TTypedSize& size) noexcept {
            (*static_cast<Visit*>(context))(found, readable, size);
        },
        &visit);
}

// The names after an occurrence of "align" at found, one or two, set in into; found.End moves past
// them. False when none follows.
bool AlignNamesAt(std::u16string_view text, Found& found, TAlignment& into) {
    const TAlignName* read[2] = {};
    std::size_t count = 0;
    for (; count < 2; ++count) {
        const TAlignName* name = nullptr;
        for (const TAlignName& a : AlignNames)
            if (const auto end = MatchCleaned(text, found.End, a.Name); end != npos) {
                name = &a;
                found.End = end;
                break;
            }
        if (name == nullptr)
            break;
        read[count] = name;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const TAlignName& a = *read[i];
        if (a.Name == AlignNone) {
            if (count == 1 || i == 0)
                into.SideBySide = Align::None;
            if (count == 1 || i == 1)
                into.Stacked = Align::None;
            continue;
        }
        if (a.SideBySide != Align::None)
            into.SideBySide = a.SideBySide;
        if (a.Stacked != Align::None)
            into.Stacked = a.Stacked;
    }
    return count > 0;
}

// The text an "except" at found takes: after blanks and an '=' or ':', up to the next blank
// outside quotes (a name may hold blanks within them); found.End moves past it. Empty when nothing
// follows.
std::u16string_view NamesAfter(std::u16string_view text, Found& found) {
    std::size_t at = SkipBlanks(text, found.End);
    if (at < text.size() && (text[at] == u'=' || text[at] == u':'))
        at = SkipBlanks(text, at + 1);
    std::size_t end = at;
    for (bool quoted = false; end < text.size() && (quoted || !EndsAWord(text, end)); ++end)
        quoted = text[end] == u'"' ? !quoted : quoted;
    if (end == at)
        return {};
    found.End = end;
    return {text.data() + at, end - at};
}

// Why a name typed after "except" (one of its comma-separated names) cannot be kept, given how
// many are kept before it; kept is the name without its folders.
NameFault NameFaultOf(std::u16string_view typed, std::size_t before, std::u16string_view& kept) {
    kept = typed;
    if (const std::size_t slash = typed.find_last_of(u"\\/"); slash != npos)
        kept.remove_prefix(slash + 1);
    if (kept.empty())
        return NameFault::NotAName;
    for (const char16_t c : kept)
        if (c < 0x20 || std::u16string_view(u"<>:\"|?*").find(c) != npos)
            return NameFault::NotAName;
    if (kept.size() > TProgramList::Longest)
        return NameFault::TooLong;
    return before < TProgramList::Most ? NameFault::None : NameFault::TooMany;
}

// Each "except" in text, as typed: visit(found, names) with found from the word to the end of the
// text it takes (empty names when none follows). The search goes on after the names, so that a
// name holding "except" is a name.
template <typename Visit>
void EachExcept(std::u16string_view text, std::string_view name, Visit visit) {
    for (Found found = FindCleaned(text, name); found.Begin != npos;
         found = FindCleaned(text, name, found.End)) {
        const std::u16string_view names = NamesAfter(text, found); // found.End moves past them
        visit(found, names);
    }
}

// Each name of names, split at commas; empty ones (",,") are none, and so is "none", as the
// options line writes an empty list.
template <typename Visit> void EachName(std::u16string_view names, Visit visit) {
    while (!names.empty()) {
        const std::size_t comma = std::min(names.find(u','), names.size());
        std::u16string_view name{names.data(), comma}; // never throws, unlike substr
        if (!name.empty() && name.front() == u'"')     // the quotes around it are the shell's
            name.remove_prefix(1);
        if (!name.empty() && name.back() == u'"')
            name.remove_suffix(1);
        if (!name.empty() && !(name.size() == 4 && PathAt(name, 0, u"none")))
            visit(name);
        names.remove_prefix(comma == names.size() ? comma : comma + 1);
    }
}

// The word that takes programs' names, found in the table when compiled.
constexpr std::string_view FindNamesWord() {
    for (const TWord& word : Words)
        if (word.Kind == WordKind::Names)
            return word.Name;
    return {};
}
constexpr std::string_view NamesWord = FindNamesWord();

// Each name of each "except" in typed, with why it cannot be kept (counting those kept before it)
// and, when it can, the name without its folders: visit(found, name, fault, kept). An "except"
// with no name after it is visited once, with its own text and Missing.
template <typename Visit> void EachExceptName(std::u16string_view typed, Visit visit) {
    std::size_t count = 0;
    EachExcept(typed, NamesWord, [&](Found f, std::u16string_view names) {
        if (names.empty())
            visit(f, std::u16string_view{typed.data() + f.Begin, f.End - f.Begin},
                  NameFault::Missing, std::u16string_view{});
        EachName(names, [&](std::u16string_view name) {
            std::u16string_view kept;
            const NameFault fault = NameFaultOf(name, count, kept);
            count += fault == NameFault::None;
            visit(f, name, fault, kept);
        });
    });
}

// The command line as the words are looked for in it: every name "except" takes blanked out, as
// U+0001, which no word holds and at which no argument ends, so that "except snapshot.exe" turns
// no "snap" on. Of the line's own length, so that where a word is found there it stands in the
// line as typed. Past the longest line Windows gives, the line itself.
char16_t searched[32768];
std::u16string_view Searched(Desktop& desktop) {
    const std::u16string_view line = desktop.GetCommandLineText();
    if (line.size() > std::size(searched))
        return line;
    std::copy(line.begin(), line.end(), searched);
    const std::u16string_view arguments = Arguments(desktop);
    const std::size_t argumentsAt = line.size() - arguments.size();
    EachExcept(arguments, NamesWord, [&](Found f, std::u16string_view) {
        const std::size_t from = MatchCleaned(arguments, f.Begin, NamesWord); // past the word
        std::fill(searched + argumentsAt + from, searched + argumentsAt + f.End, u'\x01');
    });
    return {searched, line.size()};
}

// The searched line's arguments: as many code units at its end as Arguments has.
std::u16string_view SearchedArguments(Desktop& desktop) {
    const std::u16string_view line = Searched(desktop);
    const std::size_t size = Arguments(desktop).size();
    return {line.data() + line.size() - size, size}; // never throws, unlike substr
}

// What an occurrence of a Flag, Lag, Key, Count or Align word at found reads, set in into:
// the number or key's name that follows, or the names of "align"; found.End moves past it.
void Follows(const TWord& word, std::u16string_view text, Found& found, TOptions& into) {
    switch (word.Kind) {
    case WordKind::Flag:
        into.*word.Flag = true;
        break;
    case WordKind::Lag: {
        std::int32_t n = NumberAt(text, found.End);
        if (n <= 0)
            n = word.Default;
        into.*word.Days = static_cast<double>(static_cast<long double>(n) / 24 / 60 / 60 / 1000);
        break;
    }
    case WordKind::Key:
        // The key's name follows at once in the cleaned text; none named is Ctrl. A name read is
        // the word's, not an argument of its own.
        into.*word.Key = HoldKey::Ctrl;
        for (const HoldKey key : {HoldKey::Ctrl, HoldKey::Shift, HoldKey::Alt})
            if (const auto end = MatchCleaned(text, found.End, KeyNames[static_cast<int>(key)]);
                end != npos) {
                into.*word.Key = key;
                found.End = end;
                break; // the first key named, not a later one ("hold ctrl shift")
            }
        break;
    case WordKind::Count: {
        // Unlike "lag 0", "push 0" is what it says: none.
        const std::int32_t n = NumberAt(text, found.End);
        into.*word.Count = n < 0 ? word.Default : n;
        break;
    }
    case WordKind::Align:
        AlignNamesAt(text, found, into.*word.Alignment);
        break;
    case WordKind::List:
    case WordKind::Size:
    case WordKind::Names:
        break;
    }
}

// Reads one word of the table from the text it is read from, sets its field in into and tells
// where it was found: its first occurrence.
// typed is text as typed: the names "except" takes are read there.
Found ReadWord(const TWord& word, std::u16string_view text, std::u16string_view typed,
               TOptions& into) noexcept {
    Found found = FindCleaned(text, word.Name);
    const bool present = found.Begin != npos;
    switch (word.Kind) {
    case WordKind::Flag:
        into.*word.Flag = false;
        break;
    case WordKind::Lag:
        into.*word.Days = 0;
        break;
    case WordKind::Key:
        into.*word.Key = HoldKey::None;
        break;
    case WordKind::Count:
        into.*word.Count = 0;
        break;
    case WordKind::List: {
        TMonitorList& list = into.*word.List;
        list = {};
        EachListed(text, word.Name, [&](Found, bool named, std::int32_t monitor) {
            if (named && list.Count < TMonitorList::Most)
                list.At[list.Count++] = monitor;
        });
        return found;
    }
    case WordKind::Size: {
        TSizeList& list = into.*word.Sizes;
        list = TSizeList{};
        EachSize(text, word.Name, [&](Found, bool readable, const TTypedSize& size) {
            if (readable && list.Count < TSizeList::Most)
                list.At[list.Count++] = size;
        });
        return found;
    }
    case WordKind::Names: {
        TProgramList& list = into.*word.Programs;
        list = TProgramList{};
        bool first = true;
        EachExceptName(
            typed, [&](Found f, std::u16string_view, NameFault fault, std::u16string_view kept) {
                if (first)
                    found = f, first = false;
                if (fault != NameFault::None)
                    return;
                std::copy(kept.begin(), kept.end(), list.Names[list.Count]);
                list.Lengths[list.Count++] = static_cast<std::uint8_t>(kept.size());
            });
        return found;
    }
    case WordKind::Align: {
        into.*word.Alignment = {};
        // Each occurrence with the names that follow it; a later one counts over an earlier.
        for (Found f = found; f.Begin != npos; f = FindCleaned(text, word.Name, f.End)) {
            Follows(word, text, f, into);
            if (found.Begin == f.Begin)
                found.End = f.End;
        }
        return found;
    }
    }
    if (present)
        Follows(word, text, found, into);
    return found;
}

// Each word of the table read; found, by the table's order, where in the whole line each was.
void ReadWords(Desktop& desktop, TOptions& into, Found (&found)[std::size(Words)]) noexcept {
    const std::u16string_view typed = desktop.GetCommandLineText();
    const std::u16string_view line = Searched(desktop);
    const std::u16string_view arguments = Arguments(desktop);
    const std::size_t argumentsAt = line.size() - arguments.size();
    // The program's file name starts after the last separator of its path.
    std::size_t nameAt = argumentsAt;
    while (nameAt > 0 && line[nameAt - 1] != u'\\' && line[nameAt - 1] != u'/')
        --nameAt;
    for (std::size_t w = 0; w < std::size(Words); ++w) {
        const std::size_t at = Words[w].From == WordFrom::FileName ? nameAt : argumentsAt;
        std::u16string_view text = line, typedText = typed;
        text.remove_prefix(at); // never throws, unlike substr
        typedText.remove_prefix(at);
        found[w] = ReadWord(Words[w], text, typedText, into);
        if (found[w].Begin != npos)
            found[w] = {found[w].Begin + at, found[w].End + at};
    }
}

} // namespace

std::u16string_view Arguments(Desktop& desktop) noexcept {
    std::u16string_view line = desktop.GetCommandLineText();
    // By the program's own path, so that an unquoted one with a space in it is split right;
    // else as Windows splits it: up to the closing quote when it starts with one, else up to the
    // first space or tab.
    std::size_t end = PathEnd(line, desktop.GetModulePath());
    if (end == std::u16string_view::npos) {
        end = 0;
        if (!line.empty() && line[0] == u'"') {
            end = line.find(u'"', 1);
            end = end == std::u16string_view::npos ? line.size() : end + 1;
        } else {
            while (!EndsAWord(line, end))
                ++end;
        }
    }
    line.remove_prefix(end); // never throws, unlike substr
    return line;
}

void ReadOptions(Desktop& desktop) noexcept {
    Found found[std::size(Words)];
    ReadWords(desktop, Options, found);
    PointerState.LastJump = NoJumpYet;
    // The first tick measures from where the pointer rests as Pellavin starts: a step from the
    // origin would be a movement the user never made.
    if (TPoint p; desktop.GetCursorPos(p))
        PointerState.LastPos = p;
    ReadSizes(desktop);
}

void AddOptionsLine(TText& text) noexcept {
    text.Add("options");
    for (const TWord& word : Words) {
        text.Add(" ").Add(word.Name).Add("=");
        switch (word.Kind) {
        case WordKind::Flag:
            text.Bool(Options.*word.Flag);
            break;
        case WordKind::Lag:
            text.Number(std::llround(Options.*word.Days * MsPerDay));
            break;
        case WordKind::Key:
            text.Add(KeyNames[static_cast<int>(Options.*word.Key)]);
            break;
        case WordKind::Count:
            text.Number(Options.*word.Count);
            break;
        case WordKind::List: {
            const TMonitorList& list = Options.*word.List;
            if (list.Count == 0)
                text.Add("none");
            for (std::size_t i = 0; i < list.Count; ++i) {
                if (i > 0)
                    text.Add(",");
                if (list.At[i] == PrimaryMonitor)
                    text.Add(PrimaryName);
                else
                    text.Number(list.At[i]);
            }
            break;
        }
        case WordKind::Size: {
            const TSizeList& list = Options.*word.Sizes;
            if (list.Count == 0)
                text.Add("none");
            for (std::size_t i = 0; i < list.Count; ++i) {
                const TTypedSize& size = list.At[i];
                if (i > 0)
                    text.Add(",");
                if (size.Monitor == PrimaryMonitor)
                    text.Add(PrimaryName);
                else
                    text.Number(size.Monitor);
                text.Add(":");
                if (size.DiagonalIn > 0)
                    text.Decimal(size.DiagonalIn).Add("in");
                else
                    text.Decimal(size.WidthMm).Add("x").Decimal(size.HeightMm);
            }
            break;
        }
        case WordKind::Names: {
            // Quoted when a name holds a blank, so that the line reads back the same.
            const TProgramList& list = Options.*word.Programs;
            bool blank = false;
            for (std::size_t i = 0; i < list.Count; ++i)
                blank = blank || list[i].find_first_of(u" \t") != std::u16string_view::npos;
            if (list.Count == 0)
                text.Add("none");
            text.Add(blank ? "\"" : "");
            for (std::size_t i = 0; i < list.Count; ++i)
                text.Add(i > 0 ? "," : "").Escaped(list[i]);
            text.Add(blank ? "\"" : "");
            break;
        }
        case WordKind::Align: {
            const TAlignment& a = Options.*word.Alignment;
            constexpr std::string_view rows[] = {"none", "top", "middle", "bottom"};
            constexpr std::string_view columns[] = {"none", "left", "middle", "right"};
            if (a.SideBySide == Align::None && a.Stacked == Align::None)
                text.Add("none");
            else
                text.Add(rows[static_cast<int>(a.SideBySide)])
                    .Add(",")
                    .Add(columns[static_cast<int>(a.Stacked)]);
            break;
        }
        }
    }
}

void VisitSizes(Desktop& desktop, SizeVisit visit, void* context) noexcept {
    const std::u16string_view typed = Arguments(desktop);
    const std::u16string_view arguments = SearchedArguments(desktop);
    for (const TWord& word : Words)
        if (word.Kind == WordKind::Size)
            EachSize(arguments, word.Name, [&](Found f, bool readable, const TTypedSize& size) {
                visit(context, {typed.data() + f.Begin, f.End - f.Begin}, readable, size);
            });
}

void VisitIgnored(Desktop& desktop, ArgumentVisit visit, void* context) noexcept {
    // Read into a scratch copy: asking changes nothing the guard runs with.
    TOptions scratch;
    Found found[std::size(Words)];
    ReadWords(desktop, scratch, found);
    const std::u16string_view line = desktop.GetCommandLineText();
    const std::u16string_view typed = Arguments(desktop);
    const std::u16string_view arguments = SearchedArguments(desktop);
    const std::size_t argumentsAt = line.size() - arguments.size();
    // Split as Windows splits arguments: at spaces and tabs outside quotes.
    for (std::size_t at = argumentsAt; at < line.size();) {
        if (EndsAWord(line, at)) {
            ++at;
            continue;
        }
        std::size_t end = at;
        for (bool quoted = false; end < line.size() && (quoted || !EndsAWord(line, end)); ++end)
            quoted = line[end] == u'"' ? !quoted : quoted;
        const auto overlaps = [&](const Found& f) {
            return f.Begin != npos && f.Begin < end && at < f.End;
        };
        bool ignored = true;
        for (const Found& f : found)
            ignored = ignored && !overlaps(f);
        // Every occurrence of every word, with what it read: a word given twice ("nearest
        // nearest") is found in both.
        const auto notOverlapping = [&](Found f) {
            ignored = ignored && !overlaps({f.Begin + argumentsAt, f.End + argumentsAt});
        };
        for (const TWord& word : Words)
            if (word.Kind == WordKind::List)
                EachListed(arguments, word.Name,
                           [&](Found f, bool, std::int32_t) { notOverlapping(f); });
            else if (word.Kind == WordKind::Size)
                EachSize(arguments, word.Name,
                         [&](Found f, bool, const TTypedSize&) { notOverlapping(f); });
            else if (word.Kind == WordKind::Names)
                EachExcept(typed, word.Name,
                           [&](Found f, std::u16string_view) { notOverlapping(f); });
            else
                for (Found f = FindCleaned(arguments, word.Name); f.Begin != npos;
                     f = FindCleaned(arguments, word.Name, f.End)) {
                    TOptions discarded;
                    Follows(word, arguments, f, discarded);
                    notOverlapping(f);
                }
        if (ignored)
            visit(context, {line.data() + at, end - at}); // never throws, unlike substr
        at = end;
    }
}

void VisitAligns(Desktop& desktop, AlignVisit visit, void* context) noexcept {
    const std::u16string_view typed = Arguments(desktop);
    const std::u16string_view arguments = SearchedArguments(desktop);
    for (const TWord& word : Words)
        if (word.Kind == WordKind::Align)
            for (Found f = FindCleaned(arguments, word.Name); f.Begin != npos;
                 f = FindCleaned(arguments, word.Name, f.End)) {
                TAlignment discarded;
                const bool named = AlignNamesAt(arguments, f, discarded);
                visit(context, {typed.data() + f.Begin, f.End - f.Begin}, named);
            }
}

void VisitExcepts(Desktop& desktop, NameVisit visit, void* context) noexcept {
    EachExceptName(Arguments(desktop), [&](Found, std::u16string_view name, NameFault fault,
                                           std::u16string_view) { visit(context, name, fault); });
}

bool NamedProgram(const TProgramList& names, std::u16string_view program) noexcept {
    for (std::size_t i = 0; i < names.Count; ++i) {
        const std::u16string_view name = names[i];
        // "mstsc" names "mstsc.exe" as well.
        const bool exe = program.size() == name.size() + 4 && PathAt(program, name.size(), u".exe");
        if ((program.size() == name.size() || exe) && PathAt(program, 0, name))
            return true;
    }
    return false;
}

TAction ReadAction(Desktop& desktop) noexcept {
    const std::u16string_view arguments = SearchedArguments(desktop);
    TAction first = TAction::None;
    std::size_t firstEnd = npos;
    for (std::size_t a = 1; a < std::size(ActionNames); ++a)
        if (const auto at = FindCleaned(arguments, ActionNames[a]).End; at < firstEnd)
            first = static_cast<TAction>(a), firstEnd = at;
    return first;
}

std::int32_t ReadGoto(Desktop& desktop) noexcept {
    const std::u16string_view arguments = SearchedArguments(desktop);
    std::int32_t named = 0;
    bool first = true;
    EachListed(arguments, ActionNames[static_cast<int>(TAction::Goto)],
               [&](Found, bool isNamed, std::int32_t monitor) {
                   if (first && isNamed)
                       named = monitor;
                   first = false;
               });
    return named;
}

namespace {

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

TLogonWords ReadLogonWords(Desktop& desktop) noexcept {
    // Found in the searched text, given as typed: the two stand side by side.
    std::u16string_view rest = Arguments(desktop);
    std::u16string_view searchedRest = SearchedArguments(desktop);
    const std::size_t end =
        FindCleaned(searchedRest, ActionNames[static_cast<int>(TAction::Logon)]).End;
    if (end == npos)
        return {};
    rest.remove_prefix(end);
    const std::u16string_view untrimmed = rest;
    rest = Trimmed(rest);
    searchedRest = {searchedRest.data() + end +
                        static_cast<std::size_t>(rest.data() - untrimmed.data()),
                    rest.size()};
    TLogonWords logon;
    // "off" as a word of its own ("/OFF" too, not "offset").
    if (const std::size_t at = MatchCleaned(searchedRest, 0, "off");
        at != npos && (at == rest.size() || Cleaned(rest[at]) == 0)) {
        logon.Off = true;
        logon.Ignored =
            Trimmed({rest.data() + at, rest.size() - at}); // never throws, unlike substr
        return logon;
    }
    std::size_t cut = rest.size();
    for (std::size_t a = 1; a < std::size(ActionNames); ++a)
        if (const Found f = FindCleaned(searchedRest, ActionNames[a]); f.Begin < cut)
            cut = f.Begin;
    logon.Words = Trimmed({rest.data(), cut}); // never throws, unlike substr
    logon.Ignored = Trimmed({rest.data() + cut, rest.size() - cut});
    return logon;
}

} // namespace pellavin
