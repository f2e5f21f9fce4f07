// ReadOptions over arbitrary UTF-16 command lines, against a plain reading of the rules that
// copies the cleaned text out first.
#include "desktop/simulated_desktop.h"
#include "fuzz_check.h"
#include "guard/guard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace pellavin;

namespace {

std::u16string Cleaned(std::u16string_view line) {
    std::u16string cleaned;
    for (char16_t c : line) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            cleaned += c;
    }
    return cleaned;
}

std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return folded;
}

// The text after the program's path: the module's path (or it without ".exe"), quoted or not,
// when the line starts with it, in either case, and a space, a tab or the end follows (or the
// closing quote); else up to the closing quote when the line starts with one, else up to the
// first space or tab.
std::u16string_view ReferenceArguments(std::u16string_view line, std::u16string_view module) {
    const std::u16string folded = Folded(line);
    std::u16string path = Folded(module);
    std::u16string stem =
        path.size() > 4 && path.ends_with(u".exe") ? path.substr(0, path.size() - 4) : path;
    for (const std::u16string& p : {path, stem}) {
        if (p.empty())
            continue;
        if (folded.starts_with(p) &&
            (folded.size() == p.size() || folded[p.size()] == u' ' || folded[p.size()] == u'\t'))
            return line.substr(p.size());
        if (folded.starts_with(u"\"" + p + u"\""))
            return line.substr(p.size() + 2);
    }
    std::size_t end = 0;
    if (!line.empty() && line[0] == u'"') {
        const auto quote = line.find(u'"', 1);
        end = quote == std::u16string_view::npos ? line.size() : quote + 1;
    } else {
        end = std::min(line.find(u' '), line.find(u'\t'));
        end = std::min(end, line.size());
    }
    return line.substr(end);
}

// The arguments with the text each "except" takes blanked out (a code unit no word holds), and
// that text of each: after blanks and an '=' or ':', up to the next blank outside quotes. The next
// "except" is looked for after it.
std::pair<std::u16string, std::vector<std::u16string>> Excepted(std::u16string_view args) {
    std::u16string masked(args);
    std::vector<std::u16string> taken;
    for (std::size_t from = 0;;) {
        // The cleaned text from raw index from on, and each code unit's raw index.
        std::u16string text;
        std::vector<std::size_t> places;
        for (std::size_t i = from; i < masked.size(); ++i)
            if (const std::u16string one = Cleaned(masked.substr(i, 1)); !one.empty())
                text += one, places.push_back(i);
        const auto at = text.find(u"except");
        if (at == std::u16string::npos)
            break;
        const std::size_t word = places[at + 5] + 1;
        std::size_t i = word;
        const auto blanks = [&] {
            while (i < masked.size() && (masked[i] == u' ' || masked[i] == u'\t'))
                ++i;
        };
        blanks();
        if (i < masked.size() && (masked[i] == u'=' || masked[i] == u':'))
            ++i, blanks();
        std::size_t end = i;
        for (bool quoted = false;
             end < masked.size() && (quoted || (masked[end] != u' ' && masked[end] != u'\t'));
             ++end)
            quoted = masked[end] == u'"' ? !quoted : quoted;
        taken.push_back(masked.substr(i, end - i));
        if (end > i)
            for (std::size_t k = word; k < end; ++k)
                masked[k] = u'\x01';
        from = end > i ? end : word;
    }
    return {masked, taken};
}

// The names the texts "except" took give: split at commas, a quote at either end dropped, none
// empty nor "none"; each without its folders, with no mark a file name cannot have, at most 80
// code units, the first 16.
std::vector<std::u16string> ReferenceNames(const std::vector<std::u16string>& taken) {
    std::vector<std::u16string> names;
    for (const std::u16string& text : taken) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t next = text.find(u',', start);
            if (next == std::u16string::npos)
                next = text.size();
            std::u16string name = text.substr(start, next - start);
            start = next + 1;
            if (!name.empty() && name.front() == u'"')
                name.erase(0, 1);
            if (!name.empty() && name.back() == u'"')
                name.pop_back();
            if (name.empty() || Folded(name) == u"none")
                continue;
            if (const auto slash = name.find_last_of(u"\\/"); slash != std::u16string::npos)
                name.erase(0, slash + 1);
            const bool mark = name.empty() || std::any_of(name.begin(), name.end(), [](char16_t c) {
                                  return c < 0x20 || std::u16string_view(u"<>:\"|?*").find(c) !=
                                                         std::u16string::npos;
                              });
            if (!mark && name.size() <= TProgramList::Longest && names.size() < TProgramList::Most)
                names.push_back(name);
        }
    }
    return names;
}

// The action word that ends first in the cleaned arguments.
TAction ReferenceAction(std::u16string_view line, std::u16string_view module) {
    const std::u16string cleaned = Cleaned(Excepted(ReferenceArguments(line, module)).first);
    TAction action = TAction::None;
    std::size_t first = std::u16string::npos;
    const std::pair<std::u16string_view, TAction> words[] = {
        {u"stop", TAction::Stop},         {u"pause", TAction::Pause},
        {u"resume", TAction::Resume},     {u"toggle", TAction::Toggle},
        {u"status", TAction::Status},     {u"logon", TAction::Logon},
        {u"lock", TAction::Lock},         {u"next", TAction::Next},
        {u"previous", TAction::Previous}, {u"goto", TAction::Goto}};
    for (const auto& [word, value] : words)
        if (const auto at = cleaned.find(word);
            at != std::u16string::npos && at + word.size() < first)
            first = at + word.size(), action = value;
    return action;
}

// The cleaned text, and where in the raw text each of its code units stood.
std::pair<std::u16string, std::vector<std::size_t>> CleanedWithPlaces(std::u16string_view text) {
    std::pair<std::u16string, std::vector<std::size_t>> out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (const std::u16string one = Cleaned(text.substr(i, 1)); !one.empty()) {
            out.first += one;
            out.second.push_back(i);
        }
    return out;
}

// "corners", "midedge" and "lag" from the program's file name and the arguments, the later words
// ("push" and "debug" too) from its arguments.
TOptions Reference(const std::u16string& line, std::u16string_view module,
                   std::vector<std::u16string>& programs) {
    const std::u16string_view typed = ReferenceArguments(line, module);
    const std::u16string_view program =
        std::u16string_view(line).substr(0, line.size() - typed.size());
    const auto [masked, taken] = Excepted(typed);
    programs = ReferenceNames(taken);
    const std::u16string_view args = masked;
    const std::size_t slash = program.find_last_of(u"\\/");
    const std::u16string cleaned =
        Cleaned(program.substr(slash == std::u16string_view::npos ? 0 : slash + 1)) + Cleaned(args);
    const std::u16string arguments = Cleaned(args);
    TOptions o;
    o.Corners = cleaned.find(u"corners") != std::u16string::npos;
    o.MidEdge = cleaned.find(u"midedge") != std::u16string::npos;
    o.Nearest = arguments.find(u"nearest") != std::u16string::npos;
    o.Snap = arguments.find(u"snap") != std::u16string::npos;
    o.Instant = arguments.find(u"instant") != std::u16string::npos;
    o.Scale = arguments.find(u"scale") != std::u16string::npos;
    o.Debug = arguments.find(u"debug") != std::u16string::npos;
    o.Horizontal = arguments.find(u"horizontal") != std::u16string::npos;
    o.Vertical = arguments.find(u"vertical") != std::u16string::npos;
    o.Wrap = arguments.find(u"wrap") != std::u16string::npos;
    // Every "skip", each with the numbers and "primary" after it; a number's digits stand side by
    // side in the raw text.
    const auto withPlaces = CleanedWithPlaces(args);
    const std::u16string& text = withPlaces.first;
    const std::vector<std::size_t>& places = withPlaces.second;
    const auto digit = [&](std::size_t j) {
        return j < text.size() && text[j] >= u'0' && text[j] <= u'9';
    };
    for (auto at = text.find(u"skip"); at != std::u16string::npos; at = text.find(u"skip", at)) {
        at += 4;
        for (;;) {
            long long n = -1;
            if (digit(at)) {
                n = text[at++] - u'0';
                for (; digit(at) && places[at] == places[at - 1] + 1; ++at)
                    n = std::min(n * 10 + (text[at] - u'0'), 2147483647LL);
            } else if (std::u16string_view(text).substr(at).starts_with(u"primary")) {
                n = PrimaryMonitor;
                at += 7;
            } else {
                break;
            }
            if (o.Skip.Count < TMonitorList::Most)
                o.Skip.At[o.Skip.Count++] = static_cast<std::int32_t>(n);
        }
    }
    o.Physical = arguments.find(u"physical") != std::u16string::npos;
    // Every "align" with the one or two names that follow it in the cleaned text; a later one
    // counts over an earlier, "middle" (or "center", "centre") for both ways; "none" for its
    // place of two (rows, then columns), or alone for both.
    for (auto at = text.find(u"align"); at != std::u16string::npos; at = text.find(u"align", at)) {
        at += 5;
        struct Named {
            const char16_t* name;
            Align rows, columns;
        };
        const Named names[] = {
            {u"top", Align::Start, Align::None},       {u"bottom", Align::End, Align::None},
            {u"left", Align::None, Align::Start},      {u"right", Align::None, Align::End},
            {u"middle", Align::Middle, Align::Middle}, {u"center", Align::Middle, Align::Middle},
            {u"centre", Align::Middle, Align::Middle}, {u"none", Align::None, Align::None}};
        std::vector<const Named*> read;
        while (read.size() < 2) {
            const std::u16string_view after = std::u16string_view(text).substr(at);
            const Named* found = nullptr;
            for (const Named& n : names)
                if (after.starts_with(n.name)) {
                    found = &n;
                    break;
                }
            if (found == nullptr)
                break;
            read.push_back(found);
            at += std::u16string_view(found->name).size();
        }
        for (std::size_t k = 0; k < read.size(); ++k) {
            if (std::u16string_view(read[k]->name) == u"none") {
                if (read.size() == 1 || k == 0)
                    o.Alignment.SideBySide = Align::None;
                if (read.size() == 1 || k == 1)
                    o.Alignment.Stacked = Align::None;
                continue;
            }
            if (read[k]->rows != Align::None)
                o.Alignment.SideBySide = read[k]->rows;
            if (read[k]->columns != Align::None)
                o.Alignment.Stacked = read[k]->columns;
        }
    }
    // Every "size" with what follows it in the raw text, as an ASCII copy: marks, then the monitor
    // ("primary" or its digits), then blanks, a decimal, and "x" (or a multiplication sign) and a
    // decimal, or "in" or a quote.
    std::string raw;
    for (const char16_t c : args)
        raw += c == u'\u00D7' ? '\xFF' // a multiplication sign, taken for "x" only between numbers
               : c < 0x80     ? static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c)
                              : '\x01';
    for (auto at = text.find(u"size"); at != std::u16string::npos; at = text.find(u"size", at)) {
        std::size_t i = places[at + 3] + 1;
        at += 4;
        const auto isAlnum = [&](std::size_t j) {
            return j < raw.size() && std::isalnum(static_cast<unsigned char>(raw[j]));
        };
        const auto isDigit = [&](std::size_t j) {
            return j < raw.size() && std::isdigit(static_cast<unsigned char>(raw[j]));
        };
        const auto blanks = [&] {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
                ++i;
        };
        // Its whole part at most a million, then the decimals.
        const auto decimal = [&] {
            if (!isDigit(i))
                return -1.0;
            std::size_t end = i;
            while (isDigit(end))
                ++end;
            double n = 0;
            for (std::size_t k = i; k < end; ++k)
                n = std::min(n * 10 + (raw[k] - '0'), 1e6);
            // A comma before a monitor's colon ("340,3:27in") parts two sizes.
            std::size_t digits = end + 1;
            while (isDigit(digits))
                ++digits;
            const bool parts = raw[end] == ',' && digits < raw.size() && raw[digits] == ':';
            if (end + 1 < raw.size() && (raw[end] == '.' || raw[end] == ',') && isDigit(end + 1) &&
                !parts) {
                double place = 1;
                for (++end; isDigit(end); ++end)
                    n += (place /= 10) * (raw[end] - '0');
            }
            i = end;
            return n;
        };
        while (i < raw.size() && !isAlnum(i))
            ++i;
        // The monitor, then the size after blanks (and a colon, as the options line writes it);
        // then, after a comma, another monitor, a colon and a size, as often as they read.
        for (bool listed = false;; listed = true) {
            TTypedSize size;
            long long monitor = -1;
            if (isDigit(i)) {
                monitor = 0;
                for (; isDigit(i); ++i)
                    monitor = std::min(monitor * 10 + (raw[i] - '0'), 2147483647LL);
            } else if (raw.compare(i, 7, "primary") == 0) {
                monitor = PrimaryMonitor, i += 7;
            }
            if (monitor != PrimaryMonitor && monitor <= 0)
                break;
            if (listed && (i >= raw.size() || raw[i] != ':'))
                break;
            size.Monitor = static_cast<std::int32_t>(monitor);
            blanks();
            if (i < raw.size() && raw[i] == ':') {
                ++i;
                blanks();
            }
            const double first = decimal();
            blanks();
            bool read = false;
            if (first > 0 && i < raw.size() && (raw[i] == 'x' || raw[i] == '\xFF')) {
                ++i;
                blanks();
                const double second = decimal();
                size.WidthMm = first, size.HeightMm = second;
                read = second > 0;
                std::size_t unit = i;
                while (unit < raw.size() && (raw[unit] == ' ' || raw[unit] == '\t'))
                    ++unit;
                if (read && raw.compare(unit, 2, "mm") == 0) {
                    i = unit + 2;
                } else if (read && raw.compare(unit, 2, "cm") == 0) {
                    size.WidthMm *= 10, size.HeightMm *= 10;
                    i = unit + 2;
                }
            } else if (first > 0 && raw.compare(i, 1, "\"") == 0) {
                size.DiagonalIn = first;
                read = true;
                ++i;
            } else if (first > 0 && raw.compare(i, 2, "in") == 0) {
                size.DiagonalIn = first;
                read = true;
                i += raw.compare(i, 4, "inch") == 0 ? 4 : 2;
            }
            if (!read)
                break;
            if (o.Sizes.Count < TSizeList::Most)
                o.Sizes.At[o.Sizes.Count++] = size;
            if (i >= raw.size() || raw[i] != ',')
                break;
            ++i;
        }
    }
    if (const auto at = cleaned.find(u"lag"); at != std::u16string::npos) {
        long long n = 0;
        for (auto i = at + 3; i < cleaned.size() && cleaned[i] >= u'0' && cleaned[i] <= u'9'; ++i)
            n = std::min(n * 10 + (cleaned[i] - u'0'), 2147483647LL);
        if (n == 0)
            n = 500;
        o.Lag = static_cast<double>(static_cast<long double>(n) / 24 / 60 / 60 / 1000);
    }
    if (const auto at = arguments.find(u"hold"); at != std::u16string::npos) {
        const std::u16string_view after = std::u16string_view(arguments).substr(at + 4);
        o.Hold = after.starts_with(u"shift") ? HoldKey::Shift
                 : after.starts_with(u"alt") ? HoldKey::Alt
                                             : HoldKey::Ctrl;
    }
    if (const auto at = arguments.find(u"push"); at != std::u16string::npos) {
        long long n = -1;
        for (auto i = at + 4; i < arguments.size() && arguments[i] >= u'0' && arguments[i] <= u'9';
             ++i)
            n = std::min((n < 0 ? 0 : n * 10) + (arguments[i] - u'0'), 2147483647LL);
        o.Push = static_cast<std::int32_t>(n < 0 ? 50 : n);
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SimulatedDesktop desktop;
    desktop.CommandLine.resize(size / 2);
    std::memcpy(desktop.CommandLine.data(), data, size / 2 * 2);
    // An odd last byte names the module's path: that many code units from the line's start (past
    // a quote), and ".exe" after them one time in two.
    if (size % 2 == 1) {
        const std::u16string_view line = desktop.CommandLine;
        const std::size_t from = line.starts_with(u'"') ? 1 : 0;
        const std::size_t length = std::min<std::size_t>(data[size - 1] / 2, line.size() - from);
        desktop.ModulePath = line.substr(from, length);
        if (data[size - 1] % 2 == 1)
            desktop.ModulePath += u".exe";
    }

    PointerState.LastJump = 1.0;
    ReadOptions(desktop);
    std::vector<std::u16string> names;
    const TOptions want = Reference(desktop.CommandLine, desktop.ModulePath, names);
    bool same = Options.Except.Count == names.size();
    for (std::size_t k = 0; same && k < names.size(); ++k)
        same = Options.Except[k] == names[k];
    Check(same, "except");
    Check(Options.Corners == want.Corners, "corners");
    Check(Options.MidEdge == want.MidEdge, "midedge");
    Check(Options.Nearest == want.Nearest, "nearest");
    Check(Options.Snap == want.Snap, "snap");
    Check(Options.Instant == want.Instant, "instant");
    Check(Options.Scale == want.Scale, "scale");
    Check(Options.Lag == want.Lag, "lag");
    Check(Options.Hold == want.Hold, "hold");
    Check(Options.Push == want.Push, "push");
    Check(Options.Debug == want.Debug, "debug");
    Check(Options.Horizontal == want.Horizontal, "horizontal");
    Check(Options.Vertical == want.Vertical, "vertical");
    Check(Options.Wrap == want.Wrap, "wrap");
    Check(Options.Skip.Count == want.Skip.Count &&
              std::equal(Options.Skip.At, Options.Skip.At + Options.Skip.Count, want.Skip.At),
          "skip");
    Check(Options.Physical == want.Physical, "physical");
    Check(Options.Alignment.SideBySide == want.Alignment.SideBySide &&
              Options.Alignment.Stacked == want.Alignment.Stacked,
          "align");
    bool sizes = Options.Sizes.Count == want.Sizes.Count;
    for (std::size_t k = 0; sizes && k < want.Sizes.Count; ++k) {
        const TTypedSize &a = Options.Sizes.At[k], &b = want.Sizes.At[k];
        const auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-6 * (1 + y); };
        sizes = a.Monitor == b.Monitor && near(a.WidthMm, b.WidthMm) &&
                near(a.HeightMm, b.HeightMm) && near(a.DiagonalIn, b.DiagonalIn);
    }
    Check(sizes, "size");
    Check(ReadAction(desktop) == ReferenceAction(desktop.CommandLine, desktop.ModulePath),
          "action");
    Check(Options.Lag == 0 ||
              (Options.Lag * MsPerDay >= 0.5 && Options.Lag * MsPerDay < 2147483648.0),
          "lag within 1 ms to 2147483647 ms");
    Check(PointerState.LastJump == NoJumpYet, "the last jump is cleared");
    return 0;
}
