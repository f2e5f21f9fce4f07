// The whole work of one tick: read the pointer, put right a crossing Windows made ("scale"),
// search, leave alone or hold back, move.
#include "guard/guard.h"
#include "guard/left_alone.h"
#include "guard/monitors.h"
#include "guard/search.h"

namespace pellavin {

TPointerState PointerState;

void MonitorsChanged() noexcept { PointerState.LastMon = nullptr; }

namespace {

double Days(std::int64_t ms) { return static_cast<double>(ms) / MsPerDay; }

// Clock readings are whole milliseconds; comparing with half a millisecond to spare keeps
// rounding in the days arithmetic from deciding a jump that falls exactly on the boundary.
constexpr double HalfMs = 0.5 / MsPerDay;

// "scale": the pointer has come from the previous monitor onto its partner across a side, as
// Windows moves it, at the same row or column. It is put at the mapped place instead; this
// corrects a crossing already made, so no cool-down holds it and it starts none. False when the
// pointer did not come across a shared side.
bool CorrectCrossing(Desktop& desktop, Listing& listing, TPoint P, HMONITOR Mon, TPoint* target,
                     TickResult& result) noexcept {
    const Layout& l = listing.Take();
    const std::size_t a = l.Find(PointerState.LastMon), b = l.Find(Mon);
    TPoint mapped = P;
    if (a == Layout::Capacity || b == Layout::Capacity || !MapOntoSharedSide(l, a, b, P, mapped))
        return false;
    PointerState.LastMon = Mon;
    PointerState.LastPos = P;
    result = TickResult::None;
    if (mapped == P)
        return true;
    if (target != nullptr)
        *target = mapped;
    result = LeftAlone(desktop, mapped);
    if (result != TickResult::None)
        return true;
    if (!desktop.SetCursorPos(mapped.X, mapped.Y)) {
        result = TickResult::Refused; // the pointer stays where Windows put it
        return true;
    }
    PointerState.LastPos = mapped;
    result = TickResult::Jump;
    return true;
}

} // namespace

TickResult CheckPointer(Desktop& desktop, TPoint* target) noexcept {
    TPoint P;
    if (!desktop.GetCursorPos(P))
        return TickResult::Unread;
    if (P == PointerState.LastPos)
        return TickResult::Still;
    const HMONITOR Mon = desktop.MonitorFromPoint(P);
    if (Mon == nullptr)
        return TickResult::Offscreen;

    Listing listing{desktop, P, Mon};
    if (Options.Scale && PointerState.LastMon != nullptr && Mon != PointerState.LastMon) {
        if (TickResult corrected; CorrectCrossing(desktop, listing, P, Mon, target, corrected))
            return corrected;
    }

    const TPoint seen = P;
    Search search{desktop, listing};
    TickResult result = TickResult::None;
    PointerState.LastMon = Mon;
    if (Find(search, P, Mon)) {
        if (target != nullptr)
            *target = P;
        // The pointer's own position is kept, so that dropping the window, showing the pointer
        // or freeing it again makes no jump.
        if (const TickResult leftAlone = LeftAlone(desktop, P); leftAlone != TickResult::None) {
            PointerState.LastPos = seen;
            return leftAlone;
        }
        bool allowed = true;
        const double lastJump = PointerState.LastJump;
        if (Options.Lag > 0) {
            const double now = Days(desktop.MonotonicMs());
            allowed = PointerState.LastJump + Options.Lag + HalfMs < now;
            if (allowed)
                PointerState.LastJump = Days(desktop.MonotonicMs());
        }
        if (allowed && !desktop.SetCursorPos(P.X, P.Y)) {
            // Not moved (a window of higher rights is in front): the pointer is where it was, on
            // its own monitor, and the next push tries again.
            PointerState.LastJump = lastJump;
            PointerState.LastPos = seen;
            return TickResult::Refused;
        }
        if (allowed)
            PointerState.LastMon = search.accepted;
        result = allowed ? TickResult::Jump : TickResult::Held;
    }
    // Also after a held-back jump: the next tick then measures movement from the target.
    PointerState.LastPos = P;
    return result;
}

} // namespace pellavin
