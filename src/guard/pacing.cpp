// When ticks happen: the timer and the mouse's reports, decided against the desktop's clock, and
// the order in which the host starts and stops them.
#include "guard/pacing.h"
#include "guard/trace.h"

#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/near_side.h"

#include <cstdint>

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
    // "scale" and "physical" correct a crossing Windows made: they poll at the shortest period, as
    // "midedge" does.
    return {Options.MidEdge ? MidEdgePollMs : MapsPartners() ? MovingPollMs : PollMs, false};
}

bool Hears() { return HearsTheMouse(); }

// Whether the tick saw the pointer somewhere new. An unreadable pointer, or one on no monitor,
// counts as still: resting too early costs nothing, since the next report wakes the guard.
bool Moved(TickResult result) {
    return result != TickResult::Still && result != TickResult::Unread &&
           result != TickResult::Offscreen;
}

} // namespace

TPace StartPacing() noexcept {
    Pacing = {Hears() ? PaceMode::Rest : PaceMode::Poll};
    PointerState.Deaf = false;
    return PaceOf(Pacing.Mode);
}

TPace Pause(Desktop& desktop) noexcept {
    if (Paused())
        return PaceOf(Pacing.Mode);
    ForgetThePlace(desktop);
    LetGo(desktop); // a lock ends too; resuming does not bring it back
    Pacing = {PaceMode::Paused};
    return PaceOf(Pacing.Mode);
}

bool Paused() noexcept { return Pacing.Mode == PaceMode::Paused; }

TPace Resume(Desktop& desktop) noexcept {
    if (!Paused())
        return PaceOf(Pacing.Mode);
    ForgetThePlace(desktop); // wherever it went meanwhile
    return StartPacing();
}

namespace {

// Waiting for the mouse: the next motion's first tick has no speed to go by.
void ToRest() {
    Pacing = {PaceMode::Rest};
    PointerState.Timed = false;
}

bool Moving() { return Pacing.Mode == PaceMode::Moving || Pacing.Mode == PaceMode::Near; }

constexpr std::int64_t Unread = -1;

// While the pointer moves: near a side, or farther in, as the last tick left it; once near, for
// KeepHearingMs after the ticks last left it near. The clock (now, unless Unread) is read only
// while that runs out.
void FollowNear(Desktop& desktop, std::int64_t now = Unread) {
    if (Pacing.Waking && !PointerState.Measured) {
        Pacing.Mode = PaceMode::Near;
        Pacing.Away = false;
        return;
    }
    Pacing.Waking = false;
    if (PointerState.Near) {
        Pacing.Mode = PaceMode::Near;
        Pacing.Away = false;
        return;
    }
    if (Pacing.Mode != PaceMode::Near) {
        Pacing.Mode = PaceMode::Moving;
        return;
    }
    if (now == Unread)
        now = desktop.MonotonicMs();
    if (!Pacing.Away) {
        Pacing.Away = true;
        Pacing.AwaySince = now;
        Pacing.AwayReports = 0;
    } else if (now - Pacing.AwaySince >= KeepHearingMs) {
        Pacing.Mode = PaceMode::Moving;
        Pacing.Away = false;
    }
}

// The reports not yet ticked on, summed. An absolute one puts the pointer at a place, so the
// motion before it is gone; the motion of relative ones after it counts anew.
void Note(THeard report) {
    THeard& sum = Pacing.Unticked;
    if (report.Kind == Report::None || report.Kind == Report::Empty)
        return;
    if (report.Kind == Report::Absolute || (sum.Kind == Report::Relative && !sum.Counted)) {
        sum = report.Kind;
        return;
    }
    if (sum.Kind == Report::None || sum.Kind == Report::Absolute) {
        sum = report;
        return;
    }
    if (!report.Counted) {
        sum = Report::Relative; // the motion of one is unknown, so the sum's is
        return;
    }
    const auto add = [](std::int32_t a, std::int32_t b) {
        const std::int64_t c = std::int64_t{a} + b;
        return static_cast<std::int32_t>(c > INT32_MAX ? INT32_MAX : c < INT32_MIN ? INT32_MIN : c);
    };
    sum.DX = add(sum.DX, report.DX);
    sum.DY = add(sum.DY, report.DY);
}

// A tick that finds the pointer where it was keeps the reports' motion for the next one: the
// pointer may not show it yet.
TickResult Tick(Desktop& desktop) {
    const THeard heard = Pacing.Unticked;
    Pacing.Unticked = {};
    const TickResult result =
        Options.Debug ? TracedTick(desktop, heard) : CheckPointer(desktop, nullptr, heard);
    if (result == TickResult::Still)
        Pacing.Unticked = heard;
    return result;
}

} // namespace

bool TicksOnReports() noexcept {
    return Pacing.Mode == PaceMode::Rest || (Pacing.Mode == PaceMode::Near && !Pacing.Away);
}

TPace MouseInput(Desktop& desktop, THeard report) noexcept {
    if (report.Kind == Report::Empty)
        return PaceOf(Pacing.Mode); // no tick, no timer: it tells nothing
    if (Pacing.Mode == PaceMode::Near && Pacing.Away) {
        // Away from the sides the timer ticks; the reports only count towards the end of hearing.
        if (++Pacing.AwayReports >= KeepHearingReports) {
            Pacing.Mode = PaceMode::Moving;
            Pacing.Away = false;
        }
        return PaceOf(Pacing.Mode);
    }
    if (!TicksOnReports())
        return PaceOf(Pacing.Mode); // reports still queued when the timer alone took over
    Note(report);
    if (Pacing.Mode == PaceMode::Rest) {
        Tick(desktop);
        // Heard on: removing the raw input at the start of a motion can block the thread (Wine 10
        // took up to 133 ms), and hearing goes on anyway once the pointer nears a side.
        Pacing = {PaceMode::Near};
        Pacing.Waking = true;
        FollowNear(desktop);
        return PaceOf(Pacing.Mode);
    }
    const std::int64_t now = desktop.MonotonicMs();
    if (now == Pacing.ReportTickMs && FarFromTheEdges(desktop))
        return PaceOf(Pacing.Mode);
    Pacing.ReportTickMs = now;
    // Stillness is the timer's to judge; a report that moved the pointer starts it anew.
    if (Moved(Tick(desktop)))
        Pacing.Still = false;
    FollowNear(desktop, now);
    return PaceOf(Pacing.Mode);
}

TPace TimerTick(Desktop& desktop) noexcept {
    if (Paused())
        return PaceOf(Pacing.Mode);
    const TickResult result = Tick(desktop);
    if (!Moving())
        return PaceOf(Pacing.Mode);
    // The clock is read only once the pointer stops (or, near, while the hearing runs out).
    std::int64_t now = Unread;
    if (Moved(result)) {
        Pacing.Still = false;
    } else if (now = desktop.MonotonicMs(); !Pacing.Still) {
        Pacing.Still = true;
        Pacing.StillSince = now;
    } else if (now - Pacing.StillSince >= RestAfterMs) {
        ToRest();
        return PaceOf(Pacing.Mode);
    }
    FollowNear(desktop, now);
    return PaceOf(Pacing.Mode);
}

TPace ListenFailed() noexcept {
    Pacing = {PaceMode::Poll};
    PointerState.Deaf = true;
    return PaceOf(Pacing.Mode);
}

TPace HearAgain(Desktop& desktop) noexcept {
    if (Paused())
        return PaceOf(Pacing.Mode);
    Tick(desktop);
    // Away from the sides the raw input is off anyway; it is registered anew when the pointer
    // rests or comes near one.
    if (!Hears() || Pacing.Mode == PaceMode::Moving)
        return PaceOf(Pacing.Mode);
    if (Pacing.Mode != PaceMode::Near)
        ToRest();
    TPace pace = PaceOf(Pacing.Mode);
    pace.Renew = true;
    return pace;
}

bool ApplyPace(PaceHost& host, TPace want) noexcept {
    if (want.Listen && (want.Renew || !Running.Listen)) {
        Running.Listen = host.Listen();
        PointerState.Deaf = !Running.Listen;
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
            ToRest();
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
