// When ticks happen. Without "instant", a timer at a fixed period for the life of the process.
// With it, no timer while the mouse is still: the host hears the mouse's raw input, the first
// report runs a tick at once, and the shortest timer takes over while the pointer moves, until
// it has stayed where it is for a while.
#pragma once

#include "desktop/desktop.h"

#include <cstdint>

namespace pellavin {

constexpr std::uint32_t PollMs = 100;
constexpr std::uint32_t MidEdgePollMs = 1; // Windows raises it to its shortest timer period
constexpr std::uint32_t MovingPollMs = 10; // the shortest period a Windows timer has
constexpr std::int64_t RestAfterMs = 200;  // still this long: back to waiting for the mouse

// What the host is to have running: a timer of this period (0: none), and whether it hears
// the mouse's raw input.
struct TPace {
    std::uint32_t TimerMs = 0;
    bool Listen = false;
    friend bool operator==(const TPace&, const TPace&) = default;
};

enum class PaceMode {
    Poll,   // a fixed timer: without "instant", or when the mouse cannot be heard
    Rest,   // no timer, waiting for the mouse
    Moving, // the shortest timer, until the pointer rests
};

struct TPacing {
    PaceMode Mode = PaceMode::Poll;
    bool Still = false;          // the last tick found the pointer where it was...
    std::int64_t StillSince = 0; // ...as did every tick since this one (monotonic ms)
};

extern TPacing Pacing;

// After ReadOptions: how the ticks start.
TPace StartPacing() noexcept;

// The mouse sent a report: at rest, one tick at once and the moving timer.
TPace MouseInput(Desktop& desktop) noexcept;

// The timer ticked: one tick, and at rest again once the pointer has been still long enough.
TPace TimerTick(Desktop& desktop) noexcept;

// The host could not hear the mouse: polls as without "instant" from then on.
TPace ListenFailed() noexcept;

} // namespace pellavin
