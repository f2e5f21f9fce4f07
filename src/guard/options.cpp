// The options, read once from the command line, and the action word of a start that only tells
// the running guard what to do.
#include "guard/guard.h"

#include <string_view>

namespace pellavin {

TOptions Options;

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The command line as the options read it: ASCII letters lower-cased and everything but
// a-z and 0-9 dropped (answered as 0), so that "/LAG=250", "-lag 250" and "lag250" read the
// same. Worked out as the text is walked, so that nothing is copied or allocated.
char16_t Cleaned(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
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
std::size_t MatchCleaned(std::u16string_view line, std::size_t i, std::u16string_view word) {
    std::size_t matched = 0;
    while (matched < word.size() && NextCleaned(line, i) == word[matched])
        ++matched;
    return matched == word.size() ? i : std::u16string_view::npos;
}

// Where the cleaned text goes on after the first occurrence of word in it, or npos.
std::size_t FindCleaned(std::u16string_view line, std::u16string_view word) {
    for (std::size_t start = 0; start < line.size(); ++start)
        if (Cleaned(line[start]) == word[0])
            if (const std::size_t end = MatchCleaned(line, start, word);
                end != std::u16string_view::npos)
                return end;
    return std::u16string_view::npos;
}

char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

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
    constexpr auto npos = std::u16string_view::npos;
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
// the largest); -1 when no digit follows.
std::int32_t NumberAt(std::u16string_view line, std::size_t i) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    std::int32_t n = -1;
    for (char16_t c; IsDigit(c = NextCleaned(line, i));) {
        const std::int32_t digit = c - u'0';
        n = n < 0 ? digit : n > (Max - digit) / 10 ? Max : n * 10 + digit;
    }
    return n;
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
    // The first three words are read from the whole command line, the program's path included,
    // as they always were; every later one only from the arguments.
    const std::u16string_view line = desktop.GetCommandLineText();
    const std::u16string_view arguments = Arguments(desktop);
    constexpr auto npos = std::u16string_view::npos;

    Options.Corners = FindCleaned(line, u"corners") != npos;

    Options.Lag = 0;
    if (const auto i = FindCleaned(line, u"lag"); i != npos) {
        std::int32_t n = NumberAt(line, i);
        if (n <= 0)
            n = 500;
        Options.Lag = static_cast<double>(static_cast<long double>(n) / 24 / 60 / 60 / 1000);
    }

    PointerState.LastJump = NoJumpYet;
    // The first tick measures from where the pointer rests as Pellavin starts: a step from the
    // origin would be a movement the user never made.
    if (TPoint p; desktop.GetCursorPos(p))
        PointerState.LastPos = p;
    Options.MidEdge = FindCleaned(line, u"midedge") != npos;
    Options.Nearest = FindCleaned(arguments, u"nearest") != npos;
    Options.Snap = FindCleaned(arguments, u"snap") != npos;
    Options.Instant = FindCleaned(arguments, u"instant") != npos;
    Options.Scale = FindCleaned(arguments, u"scale") != npos;

    Options.Hold = HoldKey::None;
    if (auto i = FindCleaned(arguments, u"hold"); i != npos) {
        // The key's name follows at once in the cleaned text; none named is Ctrl.
        Options.Hold = MatchCleaned(arguments, i, u"shift") != npos ? HoldKey::Shift
                       : MatchCleaned(arguments, i, u"alt") != npos ? HoldKey::Alt
                                                                    : HoldKey::Ctrl;
    }

    Options.Push = 0;
    if (const auto i = FindCleaned(arguments, u"push"); i != npos) {
        // Unlike "lag 0", "push 0" is what it says: no push.
        const std::int32_t n = NumberAt(arguments, i);
        Options.Push = n < 0 ? 50 : n;
    }
}

TAction ReadAction(Desktop& desktop) noexcept {
    const std::u16string_view arguments = Arguments(desktop);
    struct Word {
        std::u16string_view text;
        TAction action;
    };
    constexpr Word words[] = {{u"stop", TAction::Stop},
                              {u"pause", TAction::Pause},
                              {u"resume", TAction::Resume},
                              {u"toggle", TAction::Toggle}};
    TAction first = TAction::None;
    std::size_t firstEnd = std::u16string_view::npos;
    for (const Word& w : words)
        if (const auto at = FindCleaned(arguments, w.text); at < firstEnd)
            first = w.action, firstEnd = at;
    return first;
}

} // namespace pellavin
