// pellavin-replay: runs the guard against a simulated desktop from a script, one command a line,
// and prints what each tick did. The commands and the outcomes it prints are in docs/replay.md.
#include "desktop/simulated_desktop.h"
#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/options.h"
#include "guard/pacing.h"
#include "guard/physical.h"
#include "guard/trace.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace pellavin;

namespace {

// Feeds a script line by line to a Replay, which changes a simulated desktop, runs the guard's
// pointer check on it and prints a line for each tick. Run picks the action by the first word of
// the line; the parsers throw InputError on malformed text, and main turns that into a message
// with the line number and stops. Start reads the options and prints them once, ahead of the first
// outcome, so a cmdline has to come before whatever starts the guard. PointerState belongs to the
// guard, not to the Replay object, and some commands write to it directly.
constexpr int BadInput = 2;
// The trailing space is part of the prefix, so that the command begins right after it.
constexpr std::string_view TracePrefix = "pellavin: ";

// Carries the message without a line number; main adds that, as it is the one that counts lines.
struct InputError {
    std::string what;
};

// The views point into the caller's line and last only as long as it does. Each single space
// separates, so two in a row or one at the end give an empty field: "1  2" yields "1", "" and "2",
// which the count or the field's own check then rejects.
std::vector<std::string_view> SplitFields(std::string_view rest) {
    std::vector<std::string_view> fields;
    // No fields rather than one empty field, so that a bare "clear" passes expect(0).
    if (rest.empty())
        return fields;
    std::size_t start = 0;
    for (;;) {
        const auto space = rest.find(' ', start);
        // When no space is left, space - start is still a huge count, and substr cuts it down to
        // the rest of the text.
        fields.push_back(rest.substr(start, space - start));
        if (space == std::string_view::npos)
            return fields;
        start = space + 1;
    }
}

// Accepts an optional minus and decimal digits that fill the whole field; a plus sign, a blank or
// an empty field is an error. The message quotes the field as it was written.
template <typename Int> Int ParseNumber(std::string_view field) {
    const std::string shown = "\"" + std::string(field) + "\"";
    // One leading minus is stepped over: "-" then leaves no digits and "--5" leaves a second
    // minus, and both are refused.
    const auto digits = field.substr(!field.empty() && field[0] == '-' ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw InputError{shown + " is not a whole number"};
    Int value{};
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // A well-formed number that does not fit gets its own message: 2147483648 read as 32 bits is
    // out of range, not malformed.
    if (ec == std::errc::result_out_of_range)
        throw InputError{shown + " is out of range"};
    if (ec != std::errc{} || end != field.data() + field.size())
        throw InputError{shown + " is not a whole number"};
    return value;
}

// UTF-16 to UTF-8, a lone surrogate as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp < 0xE000)
            cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Strict UTF-8 to UTF-16: no overlong forms, no surrogates, nothing above U+10FFFF.
std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        // min is the smallest code point that needs this many bytes; a result below it is an
        // overlong form.
        char32_t cp, min;
        if (b0 < 0x80) {
            extra = 0, cp = b0, min = 0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) standing first, or a byte from 0xF8 up, starts no
            // sequence.
            throw InputError{"the command line is not valid UTF-8"};
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            // Checked before the byte is read, as the text may end inside a sequence.
            if (i + k >= s.size())
                throw InputError{"the command line is not valid UTF-8"};
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                throw InputError{"the command line is not valid UTF-8"};
            // Each continuation byte adds six bits: C3 A9 starts as 0x03, which becomes 0xC0 when
            // shifted and 0xE9 with the 0x29 of the second byte.
            cp = (cp << 6) | (b & 0x3F);
        }
        // C0 AF shows the first test at work: it decodes to 0x2F, below the 0x80 that two bytes
        // need.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw InputError{"the command line is not valid UTF-8"};
        if (cp >= 0x10000) {
            // Beyond 16 bits the code point becomes a surrogate pair. U+1F600 leaves 0xF600, whose
            // upper ten bits are 0x3D and lower ten 0x200, so the pair is D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

// The escapes the trace writes: '%' and four hex digits stand for one UTF-16 code unit.
std::u16string Unescaped(std::u16string_view text) {
    const auto hex = [](char16_t c) -> int {
        return c >= u'0' && c <= u'9'   ? c - u'0'
               : c >= u'A' && c <= u'F' ? c - u'A' + 10
               : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                        : -1;
    };
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int unit = text[i] == u'%' ? 0 : -1;
        for (std::size_t k = 1; unit >= 0 && k <= 4; ++k)
            unit = i + k < text.size() && hex(text[i + k]) >= 0 ? unit * 16 + hex(text[i + k]) : -1;
        if (unit < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char16_t>(unit);
        i += 4;
    }
    return out;
}

// The replayed program has no file of its own. Its path, unquoted, is the text up to and including
// the first ".exe" (in any case) that a space, a tab or the end follows; a quoted one is left to
// the split the guard falls back to. Empty when there is none.
std::u16string ProgramPath(std::u16string_view line) {
    if (line.empty() || line[0] == u'"')
        return {};
    // The sum at + 4 is compared, as size() - 4 would wrap round for a line shorter than four
    // characters.
    for (std::size_t at = 0; at + 4 <= line.size(); ++at) {
        bool exe = true;
        for (std::size_t k = 0; k < 4; ++k) {
            const char16_t c = line[at + k], want = u".exe"[k];
            // An ASCII capital lies 32 below its small letter. The dot has no other case and must
            // match exactly.
            exe = exe && (c == want || (want != u'.' && c == want - 32));
        }
        const std::size_t end = at + 4;
        // In "a.exefile b.exe -x" the first ".exe" is followed by an f, so the search goes on and
        // the path is "a.exefile b.exe".
        if (exe && (end == line.size() || line[end] == u' ' || line[end] == u'\t'))
            return std::u16string(line.substr(0, end));
    }
    return {};
}

class Replay {
  public:
    explicit Replay(bool showCalls) : showCalls_(showCalls) {}

    void Run(std::string_view line) {
        if (line.find_first_not_of(" \t") == std::string_view::npos || line[0] == '#')
            return;
        const auto space = line.find(' ');
        const auto command = line.substr(0, space);
        const auto rest =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

        if (command == "cmdline") {
            if (space == std::string_view::npos)
                throw InputError{"cmdline needs a text"};
            if (started_)
                throw InputError{"cmdline after the first tick"};
            if (sawCommandLine_)
                throw InputError{"a second cmdline"};
            desktop_.CommandLine = Unescaped(Utf8ToUtf16(rest));
            desktop_.ModulePath = ProgramPath(desktop_.CommandLine);
            sawCommandLine_ = true;
            return;
        }

        const auto fields = SplitFields(rest);
        const auto expect = [&](std::size_t n) {
            if (fields.size() != n)
                throw InputError{
                    std::string(command) + " takes " + (command == "clear" ? "0 or " : "") +
                    std::to_string(n) + (command == "tick" ? " or 5" : "") +
                    (command == "monitor" ? " (7 with edid W H)" : "") +
                    (n == 1 ? " field" : " fields") + ", got " + std::to_string(fields.size())};
        };

        if (command == "monitor") {
            // With "edid W H": the size its EDID gives, in millimetres.
            if (fields.size() != 7 || fields[4] != "edid")
                expect(4);
            TRect r{ParseNumber<std::int32_t>(fields[0]), ParseNumber<std::int32_t>(fields[1]),
                    ParseNumber<std::int32_t>(fields[2]), ParseNumber<std::int32_t>(fields[3])};
            if (fields.size() == 7)
                desktop_.AddMonitor(r, ParseNumber<std::uint16_t>(fields[5]),
                                    ParseNumber<std::uint16_t>(fields[6]));
            else
                desktop_.AddMonitor(r);
            // After a display change, the sizes are read again before the next tick.
            sizesStale_ = started_;
        } else if (command == "clear") {
            // A display change; with X Y, the pointer's place it is read at afresh (the same
            // pixel may now have other coordinates).
            if (!fields.empty())
                expect(2);
            desktop_.Monitors.clear();
            if (!fields.empty())
                desktop_.Pointer = {ParseNumber<std::int32_t>(fields[0]),
                                    ParseNumber<std::int32_t>(fields[1])};
            ForgetThePlace(desktop_);
            ForgetPlaces();
        } else if (command == "tick") {
            if (fields.size() != 5)
                expect(3);
            const TPoint p{ParseNumber<std::int32_t>(fields[0]),
                           ParseNumber<std::int32_t>(fields[1])};
            const auto ms = Clock(fields[2]);
            // With DX and DY, the tick is run by a relative report of that motion.
            const THeard heard = fields.size() == 5 ? THeard{ParseNumber<std::int32_t>(fields[3]),
                                                             ParseNumber<std::int32_t>(fields[4])}
                                                    : THeard{report_};
            Start(); // the start reads the pointer where it was before this tick
            desktop_.Pointer = p;
            Tick(ms, heard);
        } else if (command == "place") {
            // The pointer is put there with no tick: before the first tick, where it rests as
            // the guard starts; after, as a program or a touch puts it.
            expect(2);
            desktop_.Pointer = {ParseNumber<std::int32_t>(fields[0]),
                                ParseNumber<std::int32_t>(fields[1])};
        } else if (command == "last") {
            // Before the first tick: the monitor the guard takes the pointer to have been left on,
            // as a header after a rest gives it.
            expect(4);
            if (started_)
                throw InputError{"last after the first tick"};
            last_ =
                TRect{ParseNumber<std::int32_t>(fields[0]), ParseNumber<std::int32_t>(fields[1]),
                      ParseNumber<std::int32_t>(fields[2]), ParseNumber<std::int32_t>(fields[3])};
        } else if (command == "left") {
            // Before the first tick: where the pointer last left a monitor, as a header gives it.
            expect(6);
            if (started_)
                throw InputError{"left after the first tick"};
            left_.push_back(
                {TRect{ParseNumber<std::int32_t>(fields[0]), ParseNumber<std::int32_t>(fields[1]),
                       ParseNumber<std::int32_t>(fields[2]), ParseNumber<std::int32_t>(fields[3])},
                 TPoint{ParseNumber<std::int32_t>(fields[4]),
                        ParseNumber<std::int32_t>(fields[5])}});
        } else if (command == "next" || command == "previous" || command == "goto") {
            // The pointer sent to a monitor, from X Y: "next X Y", "goto N X Y", "goto primary X
            // Y".
            const bool numbered = command == "goto";
            expect(numbered ? 3 : 2);
            const std::int32_t monitor = !numbered ? 0
                                         : fields[0] == "primary"
                                             ? PrimaryMonitor
                                             : ParseNumber<std::int32_t>(fields[0]);
            const TAction action = command == "next"       ? TAction::Next
                                   : command == "previous" ? TAction::Previous
                                                           : TAction::Goto;
            Start();
            desktop_.Pointer = {ParseNumber<std::int32_t>(fields[numbered ? 1 : 0]),
                                ParseNumber<std::int32_t>(fields[numbered ? 2 : 1])};
            TText went;
            AddWent(went, GoToMonitor(desktop_, action, monitor));
            for (const char16_t c : went.View())
                std::cout << static_cast<char>(c); // ASCII
            std::cout << '\n';
        } else if (command == "jumped") {
            // Before the first tick: when the last jump was, for a cool-down that still runs.
            expect(1);
            if (started_)
                throw InputError{"jumped after the first tick"};
            jumped_ = ParseNumber<std::int64_t>(fields[0]);
        } else if (command == "push") {
            // Before the first tick: a push under way, as a header after a rest gives it.
            if (started_)
                throw InputError{"push after the first tick"};
            const auto rect = [&](std::size_t at) {
                return TRect{ParseNumber<std::int32_t>(fields[at]),
                             ParseNumber<std::int32_t>(fields[at + 1]),
                             ParseNumber<std::int32_t>(fields[at + 2]),
                             ParseNumber<std::int32_t>(fields[at + 3])};
            };
            if (!fields.empty() && fields[0] == "way") {
                expect(9);
                if (!push_ || push_->Ways.Count == 2)
                    throw InputError{"push way needs a push before it, and at most two"};
                TWrapWays& ways = push_->Ways;
                ways.Side[ways.Count] = ParseNumber<std::uint8_t>(fields[1]);
                ways.Target[ways.Count] = {ParseNumber<std::int32_t>(fields[2]),
                                           ParseNumber<std::int32_t>(fields[3])};
                wayTo_[ways.Count] = rect(4);
                ways.Counts[ways.Count] = ParseNumber<std::int64_t>(fields[8]);
                ++ways.Count;
                return;
            }
            if (fields.size() != 14)
                expect(13);
            push_ = TPush{};
            push_->Active = true;
            push_->Need = fields.size() == 14 ? ParseNumber<std::int32_t>(fields[13]) : -1;
            push_->Rect = rect(0);
            pushTo_ = rect(4);
            push_->Sides = ParseNumber<std::uint8_t>(fields[8]);
            push_->Counts = ParseNumber<std::int64_t>(fields[9]);
            push_->Target = {ParseNumber<std::int32_t>(fields[10]),
                             ParseNumber<std::int32_t>(fields[11])};
            const auto flags = ParseNumber<std::uint8_t>(fields[12]);
            push_->FromStretch = (flags & 1) != 0;
            push_->Made = (flags & 2) != 0;
            push_->AtEdge = (flags & 4) != 0;
        } else if (command == "keep") {
            // Before the first tick: what holds the pointer on its monitor, as a header after a
            // rest gives it; with "clip L T R B", Pellavin's own confinement.
            if (started_)
                throw InputError{"keep after the first tick"};
            if (fields.size() != 15)
                expect(10);
            if (fields.size() == 15 && fields[10] != "clip")
                throw InputError{"keep's eleventh field is clip"};
            const auto rect = [&](std::size_t at) {
                return TRect{ParseNumber<std::int32_t>(fields[at]),
                             ParseNumber<std::int32_t>(fields[at + 1]),
                             ParseNumber<std::int32_t>(fields[at + 2]),
                             ParseNumber<std::int32_t>(fields[at + 3])};
            };
            keepOn_ = rect(0);
            keep_ = TKeep{};
            keep_->Rect = rect(4);
            keep_->Held = ParseNumber<std::uint8_t>(fields[8]);
            keep_->Whole = fields[9] == "1";
            if (fields.size() == 15)
                keep_->Clipped = true, keep_->Clip = rect(11);
        } else if (command == "lock") {
            // The lock as the next tick begins; "pending" right after a toggle.
            if (fields.size() != 2)
                expect(1);
            if ((fields[0] != "on" && fields[0] != "off") ||
                (fields.size() == 2 && fields[1] != "pending"))
                throw InputError{"lock takes on or off, and then pending or nothing"};
            Start();
            SetLock(fields[0] == "on", fields.size() == 2);
        } else if (command == "wait") {
            expect(1);
            Tick(Clock(fields[0]), report_);
        } else if (command == "drag") {
            expect(1);
            if (fields[0] != "on" && fields[0] != "off")
                throw InputError{"drag takes on or off, got \"" + std::string(fields[0]) + "\""};
            desktop_.Dragging = fields[0] == "on";
        } else if (command == "pointer") {
            expect(1);
            desktop_.Show = Word<CursorShow>(command, fields[0],
                                             {{"shown", CursorShow::Shown},
                                              {"hidden", CursorShow::Hidden},
                                              {"taken", CursorShow::Taken}});
        } else if (command == "foreground") {
            // A program's window may be given its rectangle: "window" has a caption,
            // "borderless" none; then any of the flags "maximised", "tool" and "nonrude".
            if (fields.size() >= 5) {
                const bool captioned =
                    Word<bool>(command, fields[0], {{"window", true}, {"borderless", false}});
                const TRect r{
                    ParseNumber<std::int32_t>(fields[1]), ParseNumber<std::int32_t>(fields[2]),
                    ParseNumber<std::int32_t>(fields[3]), ParseNumber<std::int32_t>(fields[4])};
                if (r.Left >= r.Right || r.Top >= r.Bottom)
                    throw InputError{"foreground needs L < R and T < B"};
                desktop_.Front = Foreground::Window;
                desktop_.FrontRect = r;
                desktop_.FrontCaptioned = captioned;
                desktop_.FrontMaximised = desktop_.FrontTool = desktop_.FrontNonRude = false;
                for (std::size_t i = 5; i < fields.size(); ++i)
                    *Word<bool*>(command, fields[i],
                                 {{"maximised", &desktop_.FrontMaximised},
                                  {"tool", &desktop_.FrontTool},
                                  {"nonrude", &desktop_.FrontNonRude}}) = true;
                return;
            }
            if (fields.size() != 1)
                throw InputError{"foreground takes 1 or 5 or more fields, got " +
                                 std::to_string(fields.size())};
            if (fields[0] == "tool") { // a tool window with no caption; its rectangle unread
                desktop_.Front = Foreground::Window;
                desktop_.FrontRect = TRect{};
                desktop_.FrontCaptioned = desktop_.FrontMaximised = desktop_.FrontNonRude = false;
                desktop_.FrontTool = true;
                return;
            }
            desktop_.Front = Word<Foreground>(command, fields[0],
                                              {{"none", Foreground::None},
                                               {"desktop", Foreground::Desktop},
                                               {"window", Foreground::Window},
                                               {"tool", Foreground::Window}});
            desktop_.FrontRect.reset();
        } else if (command == "program") {
            // The file name of the program whose window is in front, as typed after the word;
            // none: its name cannot be read.
            desktop_.FrontProgram = Unescaped(Utf8ToUtf16(rest));
        } else if (command == "front") {
            // Before the first tick, as a header gives it: the window in front ("window N"), and
            // with "program [NAME]" after it, its program's name as the guard last read it.
            if (fields.empty() || (fields.size() > 1 && fields[1] != "program"))
                throw InputError{"front takes a window's number, then program and its name"};
            desktop_.FrontId = ParseNumber<std::uintptr_t>(fields[0]);
            if (fields.size() > 1) {
                const std::string_view after = rest.substr(rest.find("program") + 7);
                desktop_.FrontProgram =
                    Unescaped(Utf8ToUtf16(after.empty() ? after : after.substr(1)));
            }
        } else if (command == "window") {
            // Another window in front: the N-th one seen (the first is there at the start).
            expect(1);
            desktop_.FrontId = ParseNumber<std::uintptr_t>(fields[0]);
        } else if (command == "key") {
            expect(1);
            desktop_.KeyDown = Word<bool>(command, fields[0], {{"down", true}, {"up", false}});
        } else if (command == "button") {
            expect(1);
            desktop_.ButtonDown = Word<bool>(command, fields[0], {{"down", true}, {"up", false}});
        } else if (command == "report") {
            expect(1);
            report_ = Word<Report>(command, fields[0],
                                   {{"relative", Report::Relative},
                                    {"absolute", Report::Absolute},
                                    {"none", Report::None}});
        } else if (command == "moves") {
            expect(1);
            desktop_.MovesAllowed =
                Word<bool>(command, fields[0], {{"refused", false}, {"allowed", true}});
        } else if (command == "resume") {
            // Paused and resumed with the pointer there: the next tick measures from it.
            expect(2);
            Start();
            desktop_.Pointer = {ParseNumber<std::int32_t>(fields[0]),
                                ParseNumber<std::int32_t>(fields[1])};
            const bool deaf = PointerState.Deaf; // whether it hears is told by "hearing"
            Pause(desktop_);
            Resume(desktop_);
            PointerState.Deaf = deaf;
        } else if (command == "rest") {
            expect(0);
            PointerState.Timed = false; // the next motion's speed is measured anew
        } else if (command == "hearing") {
            expect(1);
            PointerState.Deaf = Word<bool>(command, fields[0], {{"off", true}, {"on", false}});
        } else if (command == "clip") {
            desktop_.ClipReadable = true;
            if (fields.size() == 1 && fields[0] == "off") {
                desktop_.Clip.reset();
                return;
            }
            if (fields.size() == 1 && fields[0] == "unknown") {
                desktop_.ClipReadable = false;
                return;
            }
            if (fields.size() == 1)
                throw InputError{"clip takes off, unknown or 4 fields, got \"" +
                                 std::string(fields[0]) + "\""};
            expect(4);
            const TRect r{
                ParseNumber<std::int32_t>(fields[0]), ParseNumber<std::int32_t>(fields[1]),
                ParseNumber<std::int32_t>(fields[2]), ParseNumber<std::int32_t>(fields[3])};
            if (r.Left >= r.Right || r.Top >= r.Bottom)
                throw InputError{"clip needs L < R and T < B"};
            desktop_.Clip = r;
        } else {
            throw InputError{"unknown command \"" + std::string(command) + "\""};
        }
    }

    // Gives a script without any tick its options line; once the guard has started, it does
    // nothing.
    void Finish() { Start(); }

    // The state the replay starts in, of everything the state lines set (the guard's own state
    // goes on): as after a header, from which a trace writes them afresh.
    void StartState() {
        const SimulatedDesktop start;
        desktop_.Dragging = start.Dragging;
        desktop_.Show = start.Show;
        desktop_.Front = start.Front;
        desktop_.FrontRect = start.FrontRect;
        desktop_.FrontCaptioned = start.FrontCaptioned;
        desktop_.FrontMaximised = start.FrontMaximised;
        desktop_.FrontTool = start.FrontTool;
        desktop_.FrontNonRude = start.FrontNonRude;
        desktop_.Clip = start.Clip;
        desktop_.ClipReadable = start.ClipReadable;
        desktop_.KeyDown = start.KeyDown;
        desktop_.MovesAllowed = start.MovesAllowed;
        desktop_.ButtonDown = start.ButtonDown;
        report_ = Report::Relative;
        PointerState.Deaf = false;
    }

  private:
    // The value that field names among words, or a line error that lists them.
    template <typename Value>
    static Value Word(std::string_view command, std::string_view field,
                      std::initializer_list<std::pair<std::string_view, Value>> words) {
        std::string names;
        for (std::size_t i = 0; const auto& [name, value] : words) {
            if (field == name)
                return value;
            // The names are gathered during the search, so that a miss has the full list at hand.
            // i is raised before it is compared: with three words it is 2 at the second and 3 at
            // the third, which gives "a, b or c".
            if (i++ > 0)
                names += i == words.size() ? " or " : ", ";
            names += name;
        }
        throw InputError{std::string(command) + " takes " + names + ", got \"" +
                         std::string(field) + "\""};
    }

    // Only checks the time; Tick is what sets the clock. A time equal to the current one is
    // accepted, so several ticks may share a millisecond.
    std::int64_t Clock(std::string_view field) const {
        const auto ms = ParseNumber<std::int64_t>(field);
        if (ms < desktop_.Clock)
            throw InputError{"the clock goes back from " + std::to_string(desktop_.Clock) + " to " +
                             std::to_string(ms)};
        return ms;
    }

    // Options are read once, before the first tick, as at the program's start.
    void Start() {
        if (started_)
            return;
        started_ = true;
        ReadOptions(desktop_);
        if (last_)
            PointerState.LastMon = MonitorOf(*last_);
        for (const auto& [rect, at] : left_)
            RememberPlace(MonitorOf(rect), at);
        if (keep_) {
            const bool locked = Keep.Locked, pending = Keep.Pending;
            Keep = *keep_;
            Keep.Locked = locked, Keep.Pending = pending;
            Keep.Mon = MonitorOf(keepOn_);
            Keep.Front = desktop_.GetFrontTag();
        }
        if (jumped_)
            PointerState.LastJump = static_cast<double>(*jumped_) / MsPerDay;
        if (push_) {
            TPush& push = PointerState.Push;
            push = *push_;
            push.From = MonitorOf(push_->Rect);
            push.To = MonitorOf(pushTo_);
            if (push.Need < 0)
                push.Need = Options.Push;
            for (std::size_t i = 0; i < push.Ways.Count; ++i)
                push.Ways.To[i] = MonitorOf(wayTo_[i]);
        }
        TText line;
        AddOptionsLine(line);
        for (const char16_t c : line.View())
            std::cout << static_cast<char>(c); // the options line is ASCII
        std::cout << '\n';
    }

    void Tick(std::int64_t ms, THeard heard) {
        Start();
        if (sizesStale_)
            ReadSizes(desktop_);
        sizesStale_ = false;
        desktop_.Clock = ms;
        desktop_.Calls = {};
        TPoint target;
        TText outcome;
        AddOutcome(outcome, CheckPointer(desktop_, &target, heard), target);
        for (const char16_t c : outcome.View())
            std::cout << static_cast<char>(c); // outcomes are ASCII
        if (showCalls_) {
            const DesktopCalls& c = desktop_.Calls;
            std::cout << " calls cursor=" << c.Cursor << " monitor=" << c.Monitor
                      << " info=" << c.Info << " clock=" << c.Clock << " list=" << c.List
                      << " drag=" << c.Drag << " shown=" << c.Shown << " clip=" << c.Clip
                      << " window=" << c.Window;
            if (c.Edid != 0) // never on a tick
                std::cout << " edid=" << c.Edid;
            if (c.Confine != 0 || c.Tag != 0) // only where something keeps the pointer
                std::cout << " confine=" << c.Confine << " tag=" << c.Tag;
            if (c.Program != 0) // only where a crossing meets "except"
                std::cout << " program=" << c.Program;
        }
        std::cout << '\n';
    }

    SimulatedDesktop desktop_;
    bool showCalls_;
    Report report_ = Report::Relative;
    bool sawCommandLine_ = false;
    bool started_ = false;
    bool sizesStale_ = false;
    std::optional<TRect> last_;
    std::vector<std::pair<TRect, TPoint>> left_;
    std::optional<TKeep> keep_;
    TRect keepOn_;
    std::optional<std::int64_t> jumped_;
    std::optional<TPush> push_;
    TRect pushTo_{}, wayTo_[2]{};

    // The monitor of that rectangle; null when none has it.
    HMONITOR MonitorOf(const TRect& r) const {
        for (std::size_t i = 0; i < desktop_.Monitors.size(); ++i)
            if (desktop_.Monitors[i].Rect == r)
                return SimulatedDesktop::Handle(i);
        return nullptr;
    }
};

// A trace's headers. It is replayed from the first "cmdline" on, what comes before skipped (a
// viewer started in the middle of a session); the header written again after each rest ("cmdline",
// the monitors, "place") restates what the replay holds already, and is skipped too.
class TraceHeaders {
  public:
    // Whether the line is to be replayed.
    bool Take(std::string_view line) {
        const std::string_view command = line.substr(0, line.find(' '));
        if (command == "cmdline") {
            restating_ = started_;
            started_ = true;
            return !restating_;
        }
        if (!started_)
            return false;
        if (restating_ && (command == "monitor" || command == "place" || command == "last" ||
                           command == "jumped" || command == "push" || command == "keep" ||
                           command == "front" || command == "left" || line.starts_with("#")))
            return false;
        restating_ = false;
        monitors_ = monitors_ || command == "monitor";
        return true;
    }
    // A tick before the header's monitors: the trace cannot say where anything was.
    bool TickBeforeHeader(std::string_view line) const {
        const std::string_view command = line.substr(0, line.find(' '));
        return !monitors_ && (command == "tick" || command == "wait" || command == "resume");
    }
    bool Started() const { return started_; }
    // Whether the line is a header written again, after a rest.
    bool Restates(std::string_view line) const {
        return started_ && line.substr(0, line.find(' ')) == "cmdline";
    }

  private:
    bool started_ = false, restating_ = false, monitors_ = false;
};

// The input turned into UTF-8 in place, from UTF-16 (either byte order) or UTF-8 after a
// byte-order mark; what it is when it is neither ("UTF-32"), else empty.
std::string_view Decode(std::string& text) {
    const auto starts = [&](std::string_view mark) { return text.starts_with(mark); };
    using namespace std::string_view_literals;
    if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv))
        return "UTF-32";
    if (starts("\xEF\xBB\xBF"sv)) {
        text.erase(0, 3);
        return {};
    }
    const bool little = starts("\xFF\xFE"sv), big = starts("\xFE\xFF"sv);
    if (!little && !big)
        return text.find('\0') == std::string::npos ? std::string_view{}
                                                    : "UTF-16 without a byte-order mark";
    std::u16string wide;
    for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
        const auto a = static_cast<unsigned char>(text[i]),
                   b = static_cast<unsigned char>(text[i + 1]);
        wide += static_cast<char16_t>(little ? a | b << 8 : b | a << 8);
    }
    text = Utf16ToUtf8(wide);
    return {};
}

int NoHeader() {
    std::cerr << "pellavin-replay: the trace holds no cmdline and monitor lines before its first "
                 "tick: start the viewer first, then move the mouse\n";
    return BadInput;
}

// Returns the exit status, so that main can leave with the call itself.
int Usage() {
    std::cerr << "usage: pellavin-replay [--calls] [--trace] [FILE]\n";
    return BadInput;
}

} // namespace

int main(int argc, char** argv) {
    bool showCalls = false, trace = false;
    std::optional<std::string> file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--calls" && !showCalls && !file)
            showCalls = true;
        else if (arg == "--trace" && !trace && !file)
            trace = true;
        else if (!file && (arg == "-" || !arg.starts_with("-")))
            file = std::string(arg);
        else
            return Usage();
    }

    std::ifstream stream;
    std::istream* in = &std::cin;
    if (file && *file != "-") {
        stream.open(*file, std::ios::binary);
        if (!stream) {
            std::cerr << "pellavin-replay: cannot read " << *file << '\n';
            return BadInput;
        }
        in = &stream;
    }

    // The whole input, as UTF-8: a trace saved as UTF-16 with its byte-order mark (Notepad's
    // "Unicode"), or as UTF-8 with one, reads as well.
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        in->setstate(std::ios::badbit); // a folder, say
    }
    if (in->bad()) {
        std::cerr << "pellavin-replay: cannot read " << (file ? *file : "standard input") << '\n';
        return BadInput;
    }
    if (const std::string_view unreadable = Decode(text); !unreadable.empty()) {
        std::cerr << "pellavin-replay: " << (file ? *file : std::string("the input")) << " is "
                  << unreadable << ": save it as UTF-8 or as UTF-16 (Unicode) and try again\n";
        return BadInput;
    }
    std::istringstream lines(text);
    Replay replay(showCalls);
    TraceHeaders headers;
    std::string line;
    for (long number = 1; std::getline(lines, line); ++number) {
        if (trace) {
            // A saved trace: only what follows the prefix, wherever a viewer put it.
            const auto at = line.find(TracePrefix);
            if (at == std::string::npos)
                continue;
            line.erase(0, at + TracePrefix.size());
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (headers.Restates(line))
                replay.StartState(); // the lines after it are written from the start's state
            if (!headers.Take(line))
                continue;
            if (headers.TickBeforeHeader(line))
                return NoHeader();
        }
        try {
            replay.Run(line);
        } catch (const InputError& e) {
            std::cout.flush();
            std::cerr << "pellavin-replay: line " << number << ": " << e.what << '\n';
            return BadInput;
        }
    }
    if (trace && !headers.Started())
        return NoHeader();
    replay.Finish();
    return 0;
}
