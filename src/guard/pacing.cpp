#include "guard/pacing.h"

#include "guard/guard.h"

namespace pellavin {

TPacing Pacing;
TPace Running;

namespace {

TPace PaceOf(PaceMode mode) {
    switch (mode) {
    case PaceMode::Rest:
        return {0, true};
    case PaceMode::Moving:
        return {MovingPollMs, false};
    case PaceMode::Near:
        return {MovingPollMs, true};
    case PaceMode::Paused:
        return {0, false};
    case PaceMode::Poll:
        break;
    }
    // "scale" corrects a crossing Windows made: it polls at the shortest period, as "midedge" does.
    return {Options.MidEdge ? MidEdgePollMs : Options.Scale ? MovingPollMs : PollMs, false};
}

// Whether the ticks follow the mouse's raw input: with "instant", and with "scale", whose
// corrections are seen soonest that way.
bool Hears() { return Options.Instant || Options.Scale; }

// Whether the tick saw the pointer somewhere new. An unreadable pointer, or one on no monitor,
// counts as still: resting too early costs nothing, since the next report wakes the guard.
bool Moved(TickResult result) {
    return result != TickResult::Still && result != TickResult::Unread &&
           result != TickResult::Offscreen;
}

} // namespace

TPace StartPacing() noexcept {
    Pacing = {Hears() ? PaceMode::Rest : PaceMode::Poll};
    return PaceOf(Pacing.Mode);
}

TPace Pause() noexcept {
    Pacing = {PaceMode::Paused};
    return PaceOf(Pacing.Mode);
}

bool Paused() noexcept { return Pacing.Mode == PaceMode::Paused; }

TPace Resume(Desktop& desktop) noexcept {
    if (!Paused())
        return PaceOf(Pacing.Mode);
    if (TPoint p; desktop.GetCursorPos(p))
        PointerState.LastPos = p;
    PointerState.LastMon = nullptr; // wherever it went meanwhile, no crossing to put right
    return StartPacing();
}

namespace {

bool Moving() { return Pacing.Mode == PaceMode::Moving || Pacing.Mode == PaceMode::Near; }

// While the pointer moves: near a side, or farther in, as the last tick left it.
void FollowNear() { Pacing.Mode = PointerState.Near ? PaceMode::Near : PaceMode::Moving; }

} // namespace

TPace MouseInput(Desktop& desktop, THeard report) noexcept {
    // Reports still queued when the timer alone took over are left to it.
    if (Pacing.Mode == PaceMode::Rest) {
        CheckPointer(desktop, nullptr, report);
        Pacing = {PaceMode::Moving};
        FollowNear();
    } else if (Pacing.Mode == PaceMode::Near) {
        // Stillness is the timer's to judge; a report that moved the pointer starts it anew.
        if (Moved(CheckPointer(desktop, nullptr, report)))
            Pacing.Still = false;
        FollowNear();
    }
    return PaceOf(Pacing.Mode);
}

TPace TimerTick(Desktop& desktop) noexcept {
    if (Paused())
        return PaceOf(Pacing.Mode);
    const TickResult result = CheckPointer(desktop);
    if (!Moving())
        return PaceOf(Pacing.Mode);
    // The clock is read only once the pointer stops, so a moving tick costs nothing more.
    if (Moved(result)) {
        Pacing.Still = false;
    } else if (const std::int64_t now = desktop.MonotonicMs(); !Pacing.Still) {
        Pacing.Still = true;
        Pacing.StillSince = now;
    } else if (now - Pacing.StillSince >= RestAfterMs) {
        Pacing = {PaceMode::Rest};
        return PaceOf(Pacing.Mode);
    }
    FollowNear();
    return PaceOf(Pacing.Mode);
}

TPace ListenFailed() noexcept {
    Pacing = {PaceMode::Poll};
    return PaceOf(Pacing.Mode);
}

TPace HearAgain(Desktop& desktop) noexcept {
    if (Paused())
        return PaceOf(Pacing.Mode);
    CheckPointer(desktop);
    // Away from the sides the raw input is off anyway; it is registered anew when the pointer
    // rests or comes near one.
    if (!Hears() || Pacing.Mode == PaceMode::Moving)
        return PaceOf(Pacing.Mode);
    if (Pacing.Mode != PaceMode::Near)
        Pacing = {PaceMode::Rest};
    TPace pace = PaceOf(Pacing.Mode);
    pace.Renew = true;
    return pace;
}

bool ApplyPace(PaceHost& host, TPace want) noexcept {
    if (want.Listen && (want.Renew || !Running.Listen)) {
        Running.Listen = host.Listen();
        if (!Running.Listen && Pacing.Mode == PaceMode::Near) {
            // The moving timer alone, as farther in; the next tick near a side tries again.
            Pacing.Mode = PaceMode::Moving;
            want = PaceOf(Pacing.Mode);
        } else if (!Running.Listen) {
            want = ListenFailed();
        }
    }
    if (want.TimerMs != Running.TimerMs) {
        if (want.TimerMs == 0) {
            host.KillTimer();
            Running.TimerMs = 0;
        } else if (host.SetTimer(want.TimerMs)) {
            Running.TimerMs = want.TimerMs;
        } else if (Running.Listen) {
            // The next report tries the timer again.
            Pacing = {PaceMode::Rest};
            return true;
        }
        // Otherwise a timer that could not be replaced goes on at its old period.
    }
    const bool pause = Paused();
    if (!want.Listen && Running.Listen && (Running.TimerMs != 0 || pause)) {
        // Should the removal fail, the reports it leaves only wake the guard for nothing.
        host.StopListening();
        Running.Listen = false;
    }
    return Running.TimerMs != 0 || Running.Listen || pause;
}

} // namespace pellavin
