#include "guard/pacing.h"

#include "guard/guard.h"

namespace pellavin {

TPacing Pacing;

namespace {

TPace PaceOf(PaceMode mode) {
    switch (mode) {
    case PaceMode::Rest:
        return {0, true};
    case PaceMode::Moving:
        return {MovingPollMs, false};
    case PaceMode::Poll:
        break;
    }
    return {Options.MidEdge ? MidEdgePollMs : PollMs, false};
}

// Whether the tick saw the pointer somewhere new. An unreadable pointer, or one on no monitor,
// counts as still: resting too early costs nothing, since the next report wakes the guard.
bool Moved(TickResult result) {
    return result != TickResult::Still && result != TickResult::Unread &&
           result != TickResult::Offscreen;
}

} // namespace

TPace StartPacing() noexcept {
    Pacing = {Options.Instant ? PaceMode::Rest : PaceMode::Poll};
    return PaceOf(Pacing.Mode);
}

TPace MouseInput(Desktop& desktop) noexcept {
    // Reports still queued when the timer took over are left to it.
    if (Pacing.Mode == PaceMode::Rest) {
        CheckPointer(desktop);
        Pacing = {PaceMode::Moving};
    }
    return PaceOf(Pacing.Mode);
}

TPace TimerTick(Desktop& desktop) noexcept {
    const TickResult result = CheckPointer(desktop);
    if (Pacing.Mode != PaceMode::Moving)
        return PaceOf(Pacing.Mode);
    // The clock is read only once the pointer stops, so a moving tick costs nothing more.
    if (Moved(result)) {
        Pacing.Still = false;
    } else if (const std::int64_t now = desktop.MonotonicMs(); !Pacing.Still) {
        Pacing.Still = true;
        Pacing.StillSince = now;
    } else if (now - Pacing.StillSince >= RestAfterMs) {
        Pacing = {PaceMode::Rest};
    }
    return PaceOf(Pacing.Mode);
}

TPace ListenFailed() noexcept {
    Pacing = {PaceMode::Poll};
    return PaceOf(Pacing.Mode);
}

} // namespace pellavin
