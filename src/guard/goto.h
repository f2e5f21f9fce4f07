// "next", "previous" and "goto N": the pointer sent to another monitor by place, onto the place it
// last left there, or its centre.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"

#include <cstddef>
#include <cstdint>

namespace pellavin {

// One place a monitor: where the pointer last left it, while the displays stay as they are.
struct TPlaces {
    static constexpr std::size_t Most = MostMonitors;
    HMONITOR Mon[Most] = {};
    TPoint At[Most] = {};
    std::size_t Count = 0;
};
extern TPlaces Places;

// The pointer left monitor mon from p: remembered there. Past Most monitors, none more is.
void RememberPlace(HMONITOR mon, TPoint p) noexcept;

// A display change: the places name other pixels now.
void ForgetPlaces() noexcept;

enum class Went {
    Moved,     // the pointer is on the monitor asked for
    Stayed,    // no other monitor to go to ("next" with one, or one "skip" leaves)
    NoMonitor, // there is no such monitor
    Refused,   // Windows did not move it
    Unread,    // the pointer's place could not be read
};

struct TWent {
    Went What = Went::Unread;
    std::int32_t Monitor = 0; // the monitor's number by place; the one asked for with NoMonitor
    std::size_t Count = 0;    // how many monitors there are
    TPoint At;                // where the pointer went
    bool Remembered = false;  // to the place it last left there, not the centre
};

// Whether the action word sends the pointer to a monitor: "next", "previous" or "goto".
constexpr bool SendsThePointer(TAction action) {
    return action == TAction::Next || action == TAction::Previous || action == TAction::Goto;
}

// Sends the pointer by action (Next, Previous or Goto, with monitor the number or PrimaryMonitor
// "goto" names): the next monitor by place from the one it is on, wrapping round, leaving out those
// "skip" names; or that monitor, whose centre it goes to when it is on it already. Pellavin's own
// confinement is freed first; a lock goes with the pointer, set again by the next tick.
TWent GoToMonitor(Desktop& desktop, TAction action, std::int32_t monitor) noexcept;

} // namespace pellavin
