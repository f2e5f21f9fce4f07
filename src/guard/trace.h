// With "debug": the guard's decisions written as lines of the replay's language, so that a trace
// saved on any desktop replays to the same outcomes. Each line is handed to a sink (on Windows,
// OutputDebugStringW) with the prefix "pellavin: " and a line feed.
#pragma once

#include "guard/goto.h"
#include "guard/guard.h"
#include "guard/text.h"

#include <string_view>

namespace pellavin {

using TraceSink = void (*)(void* context, const char16_t* line) noexcept;

// "jump 1920 200", as the replay prints a tick's outcome.
void AddOutcome(TText& text, TickResult result, TPoint target) noexcept;

// "moved 2 960 540 centre" (or "last", where it last left that monitor), "stayed 1",
// "no monitor 5", "refused" or "unread": what "next", "previous" or "goto" did.
void AddWent(TText& text, const TWent& went) noexcept;

// The words of an action that sends the pointer to a monitor: "next", "previous", "goto 2",
// "goto primary".
void AddGoto(TText& text, TAction action, std::int32_t monitor) noexcept;

// Where the lines go. Until it is called nothing is written.
void SetTraceSink(TraceSink sink, void* context) noexcept;

// How long the pointer rests before the next line written is preceded by the header again.
constexpr std::int64_t HeaderAfterRestMs = 1000;

// After the options are read, the header: "cmdline", a "monitor" line for each monitor, and
// "place" for where the pointer rests. Written again before the first line after a rest of
// HeaderAfterRestMs or more, so that a viewer started at any moment gets one.
void TraceStart(Desktop& desktop) noexcept;

// After a display change: "clear X Y" with the place read afresh, and the monitors again.
void TraceMonitors(Desktop& desktop) noexcept;

// After a resume: "resume X Y", the place it measures from.
void TraceResume() noexcept;

// "next", "previous" or "goto" as GoToMonitor, written: the state it read that changed, the action
// with the pointer's place as it was asked ("next X Y"), and what it did as a comment.
TWent TracedGoto(Desktop& desktop, TAction action, std::int32_t monitor) noexcept;

// One tick, as CheckPointer, written unless it was still: the desktop's state that it read and
// that changed since the last line, the tick, and its outcome as a comment.
TickResult TracedTick(Desktop& desktop, THeard heard) noexcept;

} // namespace pellavin
