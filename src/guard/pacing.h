// When ticks happen. Without "instant" (or "scale"), a timer at a fixed period for the life of
// the process. With it, no timer while the mouse is still: the host hears the mouse's raw input,
// the first report runs a tick at once, and the shortest timer takes over while the pointer
// moves, until it has stayed where it is for a while. While a tick leaves the pointer near a side
// of its monitor with a monitor beyond, and for a while after it was last near one, the raw input
// is heard beside the timer and the reports run ticks, at most one a millisecond: a crossing
// there is made at the report that brings the pointer to the edge, not one timer period later.
#pragma once

#include "desktop/desktop.h"
#include "guard/guard.h"

#include <cstdint>

namespace pellavin {

constexpr std::uint32_t PollMs = 100;
constexpr std::uint32_t MidEdgePollMs = 1; // Windows raises it to its shortest timer period
constexpr std::uint32_t MovingPollMs = 10; // the shortest period a Windows timer has
constexpr std::int64_t RestAfterMs = 200;  // still this long: back to waiting for the mouse
// Away from every side with a monitor beyond this long, or for this many reports, whichever
// comes first: the reports are no longer heard. Hearing on a while keeps a pointer moving in and
// out of the band from registering the raw input anew each time, which costs wake-ups of its
// own; the count bounds what a fast mouse's reports cost meanwhile. While it lasts, the reports
// run no tick: away from the sides the timer's ticks do.
constexpr std::int64_t KeepHearingMs = 1000;
constexpr int KeepHearingReports = 200;

// What the host is to have running: a timer of this period (0: none), and whether it hears
// the mouse's raw input; Renew: register for it again even if it is heard already.
struct TPace {
    std::uint32_t TimerMs = 0;
    bool Listen = false;
    bool Renew = false;
    friend bool operator==(const TPace&, const TPace&) = default;
};

enum class PaceMode {
    Poll,   // a fixed timer: without "instant", or when the mouse cannot be heard
    Rest,   // no timer, waiting for the mouse
    Moving, // the shortest timer, until the pointer rests
    Near,   // as Moving, and every report of the mouse runs a tick as well
    Paused, // nothing at all, until it is resumed
};

struct TPacing {
    PaceMode Mode = PaceMode::Poll;
    bool Still = false;          // the last tick found the pointer where it was...
    std::int64_t StillSince = 0; // ...as did every tick since this one (monotonic ms)
    bool Away = false;           // Near, but the ticks have left the pointer away from the sides...
    std::int64_t AwaySince = 0;  // ...since this one...
    int AwayReports = 0;         // ...and so many reports came since
    std::int64_t ReportTickMs = -1; // when a report last ran a tick
    bool Waking = false;            // out of rest, no tick has measured the pointer's speed yet
    THeard Unticked = {};           // the reports heard since the last tick, summed
};

extern TPacing Pacing;

// After ReadOptions: how the ticks start.
TPace StartPacing() noexcept;

// The mouse sent a report: at rest, one tick at once and from then on the moving timer, the
// reports still heard as near a side until a tick has measured the pointer's speed (the first has
// none, so a flick from rest could cross before the timer's first tick); near a side, one tick
// unless one ran in this same millisecond and the pointer lies inside its monitor,
// off the outermost rows and columns, where no tick can find a crossing. So a burst of reports
// that waited in the queue runs one tick. The reports a tick did not run on are summed into the
// next one's. An empty report does nothing at all.
TPace MouseInput(Desktop& desktop, THeard report = {}) noexcept;

// Whether the next report would run a tick (at rest, or near a side), so that the host reads it
// only then.
bool TicksOnReports() noexcept;

// The timer ticked: one tick, and at rest again once the pointer has been still long enough.
TPace TimerTick(Desktop& desktop) noexcept;

// The host could not hear the mouse: polls from then on, as without "instant" (with "scale" or
// "midedge", at the shortest period).
TPace ListenFailed() noexcept;

// The session was unlocked or reconnected, the machine woke, the displays or the mice changed:
// any of these can end the raw input without a word. One tick at once; with "instant", the
// raw input registered again, also out of the fallback.
TPace HearAgain(Desktop& desktop) noexcept;

// Paused by the user: no tick at all, no timer and no raw input, until Resume; the mouse's
// reports, the timer's last ticks and the wakes do nothing meanwhile. Forgets what ForgetThePlace
// does, as Resume does again.
TPace Pause(Desktop& desktop) noexcept;

// Goes on as at the start, with the pointer's place as it is now, so that a pointer left at an
// edge while paused is not thrown across by the first tick.
TPace Resume(Desktop& desktop) noexcept;

bool Paused() noexcept;

// The host's four calls that start and stop the ticks.
class PaceHost {
  public:
    virtual bool SetTimer(std::uint32_t ms) noexcept = 0; // sets or replaces the one timer
    virtual void KillTimer() noexcept = 0;
    virtual bool Listen() noexcept = 0; // registers for the mouse's raw input
    virtual bool StopListening() noexcept = 0;

  protected:
    ~PaceHost() = default;
};

// What the host has running now, as far as it can tell.
extern TPace Running;

// Brings the host in line with want. A source of ticks is started before the other is stopped,
// so that a failed call never leaves the guard deaf: a timer that cannot be set keeps the raw
// input (and the pacing at rest), raw input that cannot be had gives the fallback's timer (near a
// side, the moving timer alone).
// Only a pause stops both. False when nothing is left to run a tick though the guard runs.
bool ApplyPace(PaceHost& host, TPace want) noexcept;

} // namespace pellavin
