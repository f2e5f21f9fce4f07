// The whole work of one tick: read the pointer, put right a crossing Windows made ("scale"),
// search, leave alone or hold back, move.
#include "guard/goto.h"
#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/left_alone.h"
#include "guard/near_side.h"
#include "guard/physical.h"
#include "guard/pinned.h"
#include "guard/push.h"
#include "guard/scale.h"
#include "guard/search.h"

namespace pellavin {

TPointerState PointerState;

void ForgetThePlace(Desktop& desktop) noexcept {
    if (TPoint p; desktop.GetCursorPos(p)) {
        PointerState.LastPos = p;
        PointerState.HeldBack = false;
    }
    PointerState.LastMon = nullptr; // wherever it went meanwhile, no crossing to put right
    PointerState.Push.Active = false;
    PointerState.SidesOf = nullptr;
    PointerState.RectKnown = false;
    PointerState.NoCrossing = 0;
    ForgetTheSides(desktop); // a lock is set again at the next tick
}

bool HearsTheMouse() noexcept {
    return Options.Instant || MapsPartners() || Options.Push > 0 || Options.Sticky > 0 ||
           Options.Stay || Keep.Locked;
}

namespace {

double Days(std::int64_t ms) { return static_cast<double>(ms) / MsPerDay; }

// Clock readings are whole milliseconds; comparing with half a millisecond to spare keeps
// rounding in the days arithmetic from deciding a jump that falls exactly on the boundary.
constexpr double HalfMs = 0.5 / MsPerDay;

// A crossing found from the pointer's monitor Mon (of rectangle rect, unless it was not read)
// onto accepted.
struct Crossing {
    HMONITOR Mon;
    const TRect* rect;
    HMONITOR accepted;
    bool fromStretch;
};

// The crossing, unless something leaves it alone, a cool-down holds it or the desktop refuses
// it. A pointer left at an edge is near it.
TickResult MakeCrossing(Desktop& desktop, const Crossing& crossing, TPoint seen,
                        TPoint& P) noexcept {
    // The pointer's own position is kept, so that dropping the window, showing the pointer
    // or freeing it again makes no jump.
    PointerState.LastPos = seen;
    if (HeldOn(P) && !Excepted(desktop))
        return TickResult::Stuck; // a lock, or "stay": Pellavin's own crossings are held too
    // "scale"'s jump from a stretch with nothing beyond is no jump while a window is dragged
    // against it (Windows' snap gesture) or a selection is made.
    if (crossing.fromStretch && desktop.IsButtonDown())
        return TickResult::Drag;
    if (const TickResult leftAlone = LeftAlone(desktop, P); leftAlone != TickResult::None)
        return leftAlone;
    if (FullScreenOn(desktop, crossing.Mon, crossing.rect))
        return TickResult::FullScreen;
    bool allowed = true;
    const double lastJump = PointerState.LastJump;
    if (Options.Lag > 0) {
        const double now = Days(desktop.MonotonicMs());
        allowed = PointerState.LastJump + Options.Lag + HalfMs < now;
        if (allowed)
            PointerState.LastJump = now;
    }
    if (allowed && Holding())
        KeepNothing(desktop); // its own confinement would stop the jump at the side
    if (allowed && !desktop.SetCursorPos(P.X, P.Y)) {
        // Not moved (a window of higher rights is in front): the pointer is where it was, on
        // its own monitor, and the next push tries again.
        PointerState.LastJump = lastJump;
        return TickResult::Refused;
    }
    if (allowed) {
        RememberPlace(crossing.Mon, seen);
        PointerState.LastMon = crossing.accepted;
        PointerState.Push.Active = false;
        if (Keeps())
            KeepOnLanding(desktop, P, crossing.accepted);
    }
    // Also after a held-back crossing, of whatever kind: the next tick then measures movement
    // from the target for the corners' and edges' own retry, and from where the pointer was for
    // the crossings beyond them (a wrap, a wall's, "scale"'s). A push done stays done, for the
    // next report that pushes on.
    PointerState.LastPos = P;
    PointerState.HeldBack = !allowed;
    PointerState.HeldFrom = seen;
    PointerState.RectKnown = false;
    PointerState.Push.AtEdge = false;
    return allowed ? TickResult::Jump : TickResult::Held;
}

} // namespace

namespace {

// The place the next tick measures from is not one this tick saw the pointer moving at.
void ForgetTheSpeed() { PointerState.Measured = false; }

} // namespace

namespace {

// The pointer is where a crossing waits for the push: made once the mouse pushed on enough.
TickResult PushOn(Desktop& desktop, TPoint* target, const TMotion& motion) noexcept {
    const TPush& push = PointerState.Push;
    if (push.Counts < push.Need && !motion.Heard && !PointerState.Deaf)
        return TickResult::Still; // a timer tick: the position alone shows no push
    const bool done = PushedOn(motion) && MakePushed(); // may choose the way a wrap goes
    TPoint P = push.Target;
    if (target != nullptr)
        *target = P;
    if (!done)
        return TickResult::Pushing;
    return MakeCrossing(desktop, {push.From, &push.Rect, push.To, push.FromStretch},
                        PointerState.LastPos, P);
}

} // namespace

namespace {

// The motion this tick goes by. Put back at the edge from past a wall: the way in was the X
// server's, not the hand's, which pushed on with the report that took it past, counted then.
// Sliding along the wall meanwhile puts it back elsewhere along it.
TMotion MotionFor(THeard heard, TPoint P) {
    TMotion motion = MotionOf(heard, P, PointerState.LastPos);
    motion.Made = motion.Heard || !PointerState.HeldBack;
    if (TPush& push = PointerState.Push; push.Off && NearThePushsSides(P, 0)) {
        push.Off = false;
        motion = {push.OffDX, push.OffDY, true, false, false};
    }
    return motion;
}

// Off every monitor. Wine lets a pointer pushed at a wall past it for a report, until the X
// server puts it back: that report's push counts. On Windows a pinned pointer never lies off
// every monitor.
TickResult OffEveryMonitor(THeard heard, const TMotion& reported) {
    if (PushWaiting() && reported.Heard) {
        PushedOn(reported); // Wine 8 may carry it past for several reports
        TPush& push = PointerState.Push;
        push.Off = true;
        push.OffDX = heard.DX;
        push.OffDY = heard.DY;
    }
    return TickResult::Offscreen;
}

// "scale": a crossing Windows made onto another monitor, put right; false when there is none.
bool PutRight(Desktop& desktop, Listing& listing, TPoint& P, HMONITOR Mon, const TMotion& motion,
              TPoint* target, TickResult& corrected) noexcept {
    if (!MapsPartners() || PointerState.LastMon == nullptr || Mon == PointerState.LastMon)
        return false;
    // A display change Windows did not announce (Wine 10 sends none for one made outside it):
    // taken as one, so the next crossing goes by the sizes read now. Windows announces every
    // change, so there the sizes always know the listing and this costs the comparison alone.
    if (SizesStale(listing.Take())) {
        ForgetThePlace(desktop);
        ForgetPlaces();
        ReadSizes(desktop);
        corrected = TickResult::None;
        return true;
    }
    if (!CorrectCrossing(desktop, listing, P, Mon, motion, target, corrected))
        return false;
    PointerState.Push.Active = false;
    ForgetTheSpeed();
    PointerState.Near = true;
    NoteSidesFromTheTick(listing, Mon);
    return true;
}

// The crossing found from seen to P: waits for the push, or is made unless something holds it.
TickResult Cross(Desktop& desktop, Listing& listing, Search& search, TPoint seen, TPoint P,
                 HMONITOR Mon, TPoint* target) noexcept {
    ForgetTheSpeed();
    PointerState.Near = true;
    const bool waits = WaitsForPush(search, seen, P, Mon); // once done, P may be a wrap's other way
    if (target != nullptr)
        *target = P;
    if (waits) {
        PointerState.LastPos = seen;
        NoteSidesFromTheTick(listing, Mon);
        if (KeepAsked() && search.fetched)
            KeepOn(desktop, listing, seen, Mon, search.rect);
        return TickResult::Pushing;
    }
    const TickResult result = MakeCrossing(
        desktop,
        {Mon, search.fetched ? &search.rect : nullptr, search.accepted, search.fromStretch}, seen,
        P);
    NoteSidesFromTheTick(listing, PointerState.LastMon);
    return result;
}

// The search from P on Mon (of rectangle known, when the tick knows it), and the crossing it
// finds.
TickResult SearchAndCross(Desktop& desktop, Listing& listing, TPoint P, HMONITOR Mon,
                          const TMotion& motion, TPoint* target, const TRect* known) noexcept {
    const TPoint seen = P;
    Search search{desktop, listing, motion};
    if (known != nullptr)
        search.rect = *known, search.fetched = true;
    PointerState.LastMon = Mon;
    const bool found = FindCrossing(search, P, Mon);
    // Whatever the tick ends in, the pointer is on Mon unless a jump takes it off.
    PointerState.RectKnown = search.fetched;
    PointerState.Rect = search.rect;
    if (found)
        return Cross(desktop, listing, search, seen, P, Mon, target);
    KeepPushNear(Mon, P, motion);
    ForgetTheSpeed();
    if (HearsTheMouse())
        PointerState.Near = NearASide(listing, search, PointerState.LastPos, P, Mon);
    PointerState.LastPos = P;
    NoCrossingAt(P, motion, search.fetched ? &search.rect : nullptr);
    if (KeepAsked() && search.fetched)
        KeepOn(desktop, listing, P, Mon, search.rect);
    return TickResult::None;
}

} // namespace

TickResult CheckPointer(Desktop& desktop, TPoint* target, THeard heard) noexcept {
    TPoint P;
    if (!desktop.GetCursorPos(P))
        return TickResult::Unread;
    // At rest, as nearly every tick is: nothing more, unless the mouse's reports may push on.
    const bool counted = heard.Kind == Report::Relative && heard.Counted;
    if (P == PointerState.LastPos && !counted && !PointerState.Push.Off && !PushWaiting() &&
        !Keep.Pending)
        return TickResult::Still;
    // A lock toggled: this tick sets or frees it, whatever it finds.
    const bool toggled = Keep.Pending;
    if (toggled)
        Keep.Pending = false;
    // Which way it is pushed, decided once for everything below.
    const TMotion motion = MotionFor(heard, P);
    if (P == PointerState.LastPos && !toggled) {
        if (PushWaiting())
            return PushOn(desktop, target, motion);
        switch (Pinned(desktop, P, motion)) {
        case PinnedTick::Still:
            return TickResult::Still;
        case PinnedTick::NoCrossing:
            return TickResult::None;
        case PinnedTick::Search:
            break;
        }
    }
    // Strictly inside the last tick's monitor, off its outermost rows and columns: that monitor
    // and its rectangle again, with no call. At a side, and after anything that forgets the
    // place, Windows is asked, so a display change, announced or not, is seen there.
    const TRect known = PointerState.Rect;
    const bool inside =
        PointerState.RectKnown && PointerState.LastMon != nullptr && StrictlyInside(P, known);
    const HMONITOR Mon = inside ? PointerState.LastMon : desktop.MonitorFromPoint(P);
    if (Mon == nullptr)
        return OffEveryMonitor(heard, MotionOf(heard, P, PointerState.LastPos));
    // Off the last tick's monitor: where it left that one, for "next" and "goto" to come back to.
    if (Mon != PointerState.LastMon && PointerState.LastMon != nullptr)
        RememberPlace(PointerState.LastMon,
                      PointerState.HeldBack ? PointerState.HeldFrom : PointerState.LastPos);
    PointerState.Push.Off = false; // put somewhere else than back at the edge
    PointerState.HeldBack = false; // this tick leaves LastPos where it goes on from
    PointerState.RectKnown = false;
    PointerState.NoCrossing = 0;
    if (Keep.Mon != nullptr && PutBack(desktop, P, motion)) {
        if (target != nullptr)
            *target = PointerState.LastPos;
        return TickResult::Stuck;
    }
    Listing listing{desktop, P, Mon, motion};
    if (TickResult corrected; PutRight(desktop, listing, P, Mon, motion, target, corrected))
        return corrected;
    return SearchAndCross(desktop, listing, P, Mon, motion, target, inside ? &known : nullptr);
}

} // namespace pellavin
