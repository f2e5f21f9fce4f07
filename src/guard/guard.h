// The pointer guard: reads the options once, then on every tick decides whether the
// pointer is caught on a monitor edge and moves it onto the neighbouring monitor.
#pragma once

#include "desktop/desktop.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace pellavin {

// How far beyond an edge every candidate lies, and how wide the "corners" zone is.
constexpr std::int32_t EdgeMargin = 1;

// The farthest the pointer is taken to move from one tick to the next, perpendicular to a side:
// a crossing "scale" puts right must be a step of at most this much on either side of it, and a
// pointer this close to a side may reach it before the next timer tick.
constexpr std::int32_t ReachPx = 250;

// A pause of the pointer this long ends the step it was making: a crossing after it that no
// report of the mouse made is a placement.
constexpr std::int64_t RestMs = 1000;

// The longest a 10 ms timer takes between ticks on Windows by default: the system timer's
// resolution, 15.625 ms, unless a program raises it.
constexpr std::int64_t TimerPeriodMs = 16;

// Time values are days; the guard's clock has millisecond resolution.
constexpr double MsPerDay = 86400000.0;

// LastJump before the first jump: no cool-down can hold that one back.
constexpr double NoJumpYet = -std::numeric_limits<double>::infinity();

// What "skip" names: a monitor's number by place, or the primary monitor.
constexpr std::int32_t PrimaryMonitor = -1;

// The most monitors Pellavin keeps anywhere: a tick's listing, "skip"'s names, "status"'s lines.
// More than any desk has; past it, a listing is walked again instead of kept.
constexpr std::size_t MostMonitors = 64;

// The monitors "skip" names, as they were given; more than Most are not kept.
struct TMonitorList {
    static constexpr std::size_t Most = MostMonitors;
    std::int32_t At[Most] = {};
    std::uint8_t Count = 0;
};

// A monitor's size as "size" gives it: millimetres, or a diagonal in inches whose shape the pixels
// give.
struct TTypedSize {
    std::int32_t Monitor = 0; // by place, or PrimaryMonitor
    double WidthMm = 0, HeightMm = 0;
    double DiagonalIn = 0; // when not 0, the size is this diagonal
    friend bool operator==(const TTypedSize&, const TTypedSize&) = default;
};

// The sizes "size" gives, the first Most of those that read.
struct TSizeList {
    static constexpr std::size_t Most = 16;
    TTypedSize At[Most] = {};
    std::uint8_t Count = 0;
};

// How two monitors stand on the desk, by "align": level at their tops (or left edges), their
// middles, or their bottoms (or right edges). None: as Windows' arrangement puts them.
enum class Align : std::uint8_t { None, Start, Middle, End };
struct TAlignment {
    Align SideBySide = Align::None; // "align top", "middle", "bottom"
    Align Stacked = Align::None;    // "align left", "middle", "right"
};

// The programs "except" names, as typed (without a folder); past Most, or longer than Longest,
// none is kept. A name matches a program's file name in either case, with ".exe" or without.
struct TProgramList {
    static constexpr std::size_t Most = 16;
    static constexpr std::size_t Longest = 80;
    char16_t Names[Most][Longest] = {};
    std::uint8_t Lengths[Most] = {};
    std::uint8_t Count = 0;
    std::u16string_view operator[](std::size_t i) const { return {Names[i], Lengths[i]}; }
};

struct TOptions {
    bool Corners = false;
    bool MidEdge = false;
    bool Nearest = false;  // from a wall, onto the nearest point of the monitor further along
    bool Snap = false;     // no jump while a window is moved or sized
    bool Instant = false;  // ticks on the mouse's own input rather than on a fixed timer
    bool Scale = false;    // across a side two monitors share, the same relative place
    bool Physical = false; // ...or the same place in millimetres, beside Scale: asked together
    double Lag = 0;        // cool-down in days; 0 is none
    HoldKey Hold = HoldKey::None; // while it is held, no jump
    std::int32_t Push = 0; // counts the mouse must press on past an edge before it is crossed
    // ...and past a side where Windows itself crosses ("sticky"), before the pointer goes over
    std::int32_t Sticky = 0;
    bool Stay = false;  // while a full-screen window is in front, the pointer stays on its monitors
    bool Debug = false; // every tick that is not still is written, to be replayed
    TMonitorList Skip{};     // no crossing leaves or lands on these
    bool Horizontal = false; // only crossings through a left or right side...
    bool Vertical = false;   // ...or a top or bottom one; both words, or neither: every side
    bool Wrap = false;       // at the desktop's outer edges, onto the opposite outer edge
    TSizeList Sizes{};       // typed sizes, before the EDID's
    TAlignment Alignment{};  // how "physical" takes the monitors to stand
    TProgramList Except{};   // while one of these is in front, the pointer is left alone
};

// What a start with an action word asks of the guard already running; such a start never
// becomes the guard itself.
enum class TAction {
    None,     // no action word: this start is the guard
    Stop,     // end it
    Pause,    // no tick until it is resumed
    Resume,   // go on with its own words
    Toggle,   // pause it when it runs, resume it when it is paused
    Status,   // tell what it runs with and how it sees the desktop
    Logon,    // start at logon with the words that follow, and now ("logon off": no longer)
    Lock,     // keep the pointer on the monitor it is on, or no longer when it is kept already
    Next,     // move the pointer to the next monitor by place, from the last to the first
    Previous, // ...or the one before
    Goto,     // ...or the monitor whose number (or "primary") follows
};

// With "push", a wrap at a corner where both sides are outer edges: the two ways it may go, each
// with the push counted through its side since the push began. The side pushed through more when
// the push is done is taken.
struct TWrapWays {
    std::uint8_t Count = 0;    // 2 at such a corner, else 0
    std::uint8_t Side[2] = {}; // the Bit of each side
    TPoint Target[2];
    HMONITOR To[2] = {};
    std::int64_t Counts[2] = {};
};

// With "push": the crossing found where the pointer is caught, and how far the mouse has pushed
// on against that edge. Its place is the pointer's monitor and the sides the crossing leaves by;
// sliding along the edge, or a few pixels in, stays in it.
struct TPush {
    bool Active = false;
    HMONITOR From = nullptr;
    HMONITOR To = nullptr;
    std::uint8_t Sides = 0; // a Bit for each
    std::int64_t Counts = 0;
    std::int32_t Need = 0; // the counts it waits for: "push"'s, or "sticky"'s at Windows' place
    bool Made = false;     // the crossing was tried once the push was done
    TPoint Target;
    bool FromStretch = false;
    TWrapWays Ways;
    TRect Rect;         // From's
    bool AtEdge = true; // the last tick left the pointer where the crossing was found
    // The last tick found it off every monitor, pushed past a wall by a report of this motion
    // (under Wine, until the X server puts it back).
    bool Off = false;
    std::int32_t OffDX = 0, OffDY = 0;
};

struct TPointerState {
    TPoint LastPos; // where the previous tick left the pointer (or its target)
    // LastPos is the target of a crossing held back, where the pointer never was: a timer's step
    // from it is none the pointer made.
    bool HeldBack = false;
    TPoint HeldFrom; // where the pointer really was on the tick that held a crossing back
    double LastJump = NoJumpYet; // monotonic clock, in days, of the last jump performed
    HMONITOR LastMon = nullptr;  // the monitor the previous tick left the pointer on
    // With "instant" or "scale": whether the previous tick left the pointer within ReachPx of a
    // side of its monitor that has a monitor beyond it, or where it may cross back.
    bool Near = false;
    HMONITOR SidesOf = nullptr;   // the monitor whose sides with a monitor beyond are...
    std::uint8_t SidesBeyond = 0; // ...these, a Bit for each
    // The rectangle of the monitor the previous tick left the pointer on, when it read it.
    bool RectKnown = false;
    TRect Rect;
    // The sides of that monitor that the pointer at LastPos was pushed against with no crossing
    // found (the desktop's outer edge): a push there again searches nothing.
    std::uint8_t NoCrossing = 0;
    // When a push against an edge the pointer is pinned at last ran a search (monotonic ms).
    std::int64_t PinnedSearchMs = -1;
    // When a tick last measured the pointer's speed near the sides (monotonic ms), if one did
    // since the pointer last rested.
    bool Timed = false;
    std::int64_t TimedMs = 0;
    bool Measured = false; // the last tick measured it, from the one before
    // The mouse's reports cannot be heard (the fallback timer): no push can be told from a rest,
    // so "push" waits for none.
    bool Deaf = false;
    TPush Push;
    // The program of the foreground window ProgramOf was read once, and "except" named it or
    // not: read again only once another window is in front.
    bool ProgramRead = false;
    const void* ProgramOf = nullptr;
    bool ProgramExcepted = false;
};

// What the mouse's last report, heard since the previous tick, was.
enum class Report {
    None,     // none was heard
    Relative, // a movement, as a mouse sends
    Absolute, // a place on the screen, as a pen tablet or a remote session sends
    Empty,    // neither motion, a button nor the wheel (Wine 10 sends one after each move): nothing
};

// What the mouse reported since the previous tick: the kind of the last report and, when the
// reports were read, the sum of their relative motion in the mouse's own counts.
struct THeard {
    Report Kind = Report::None;
    bool Counted = false; // DX and DY hold the reports' motion
    std::int32_t DX = 0;
    std::int32_t DY = 0;
    constexpr THeard(Report kind = Report::None) noexcept : Kind(kind) {}
    constexpr THeard(std::int32_t dx, std::int32_t dy) noexcept
        : Kind(Report::Relative), Counted(true), DX(dx), DY(dy) {}
};

extern TOptions Options;
extern TPointerState PointerState;

// Whether crossings between partner monitors are put at a mapped place: "scale"'s share of the
// side, "physical"'s millimetres.
inline bool MapsPartners() noexcept { return Options.Scale || Options.Physical; }

// Whether the ticks follow the mouse's raw input: with "instant"; with "scale" or "physical",
// whose corrections are seen soonest that way; with "push" and "sticky", since only the reports
// tell a push against an edge from a rest there; while the pointer is locked, so that a lock
// cleared by another program is set again at the next report.
bool HearsTheMouse() noexcept;

// What one tick did.
enum class TickResult {
    Unread,     // the pointer position could not be read
    Still,      // the pointer had not moved since the last tick
    Offscreen,  // it lies on no monitor
    None,       // no crossing found
    Jump,       // the pointer was moved to PointerState.LastPos
    Held,       // a crossing to PointerState.LastPos was found, but the cool-down held it back
    Drag,       // a crossing was found while a window was being dragged (or, for one of "scale"'s,
                // while a mouse button was held), and left to Windows
    Hidden,     // a crossing was found while the pointer was not shown, and not made
    Kept,       // a crossing was found while the hold key was down, and not made
    Confined,   // a crossing was found to a target outside the pointer's clip rectangle, not made
    Refused,    // a crossing was found and the move asked for, but the desktop did not move it
    Pushing,    // a crossing was found, and waits until the mouse pushes on ("push", "sticky")
    FullScreen, // a crossing was found off the monitor a full-screen window covers, not made
    Stuck,      // the pointer is kept on its monitor ("sticky", "lock", "stay"): a crossing found
                // there is not made, and one Windows made is taken back
    Excepted,   // a crossing was found while a program "except" names was in front, not made
};

// Fills Options from the command line by the table of words (options.h), clears LastJump and
// takes the pointer's place as LastPos.
void ReadOptions(Desktop& desktop) noexcept;

// The command line's arguments: what follows the program's own path, told by the path of its file
// and, when that does not match, split off as Windows splits it.
std::u16string_view Arguments(Desktop& desktop) noexcept;

// The action word ("stop", "pause", "resume", "toggle", "status", "logon", "lock", "next", ...) of
// the command line's arguments, never of the program's own path; the first one when there are
// several.
TAction ReadAction(Desktop& desktop) noexcept;

// The monitor the first "goto" of the arguments names: its number by place, or PrimaryMonitor;
// 0 when none follows it.
std::int32_t ReadGoto(Desktop& desktop) noexcept;

// What follows the first "logon" among the arguments, as typed, without the blanks around each
// part. Words: those the shortcut at logon starts Pellavin with, up to the next action word,
// which no shortcut may carry (it would act at each logon instead of starting Pellavin). Off:
// "logon off", the shortcut is to go, and Words is empty. Ignored: what follows "off", or the
// action word and all after it. All empty without "logon".
struct TLogonWords {
    std::u16string_view Words;
    bool Off = false;
    std::u16string_view Ignored;
};
TLogonWords ReadLogonWords(Desktop& desktop) noexcept;

// What a display change, a pause and a resume forget: the monitor the pointer was on, its
// rectangle and sides, a push under way; the pointer's place is read afresh, so that the next tick
// measures no step from a place that now names another pixel.
void ForgetThePlace(Desktop& desktop) noexcept;

// The whole work of one tick, given what the mouse reported since the last. When a crossing is
// found (jump, held, drag, kept, hidden, confined, refused, pushing or fullscreen), target is
// given the point it leads to.
TickResult CheckPointer(Desktop& desktop, TPoint* target = nullptr, THeard heard = {}) noexcept;

// Whether the pointer at P, on monitor Mon, is due to cross; if so P becomes the target. The
// search as a timer's tick runs it (the step from LastPos its motion); a tick runs the form of
// search.h, with the listing and motion it has already.
bool FindCrossing(Desktop& desktop, TPoint& P, HMONITOR Mon) noexcept;

// Accepts the candidate (x, y) when it lies on a monitor other than Mon, writes the final target
// into P and, when asked, that monitor into accepted.
bool TryTarget(Desktop& desktop, TPoint& P, HMONITOR Mon, std::int64_t x, std::int64_t y,
               HMONITOR* accepted = nullptr) noexcept;

} // namespace pellavin
