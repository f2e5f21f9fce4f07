// The guard over arbitrary layouts (up to five monitors, sometimes more than the guard keeps from
// one listing, any 32-bit rectangles, overlapping or not, many sharing a side with the one
// before, some with unreadable rectangles), options, window drags, a hidden pointer, refused
// moves and pointer sequences. Each tick is checked against what the
// guard promises, not only for surviving.
#include "desktop/simulated_desktop.h"
#include "fuzz_check.h"
#include "guard/guard.h"
#include "guard/monitors.h"
#include "guard/physical.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

using namespace pellavin;

namespace {

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Without overlaps, and with every monitor at least two pixels each way, a centred target
// stays on the monitor that accepted the candidate.
bool PlainLayout(const SimulatedDesktop& d) {
    for (std::size_t i = 0; i < d.Monitors.size(); ++i) {
        const TRect& a = d.Monitors[i].Rect;
        if (std::int64_t{a.Right} - a.Left < 2 || std::int64_t{a.Bottom} - a.Top < 2)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            const TRect& b = d.Monitors[j].Rect;
            if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
                return false;
        }
    }
    return true;
}

// The monitor's number by place (a stable sort by left edge, then top edge), or 0 when the handle
// is none of them.
std::size_t NumberByPlace(const SimulatedDesktop& d, HMONITOR h) {
    std::vector<std::size_t> order(d.Monitors.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const TRect &ra = d.Monitors[a].Rect, &rb = d.Monitors[b].Rect;
        return ra.Left != rb.Left ? ra.Left < rb.Left : ra.Top < rb.Top;
    });
    for (std::size_t n = 0; n < order.size(); ++n)
        if (SimulatedDesktop::Handle(order[n]) == h)
            return n + 1;
    return 0;
}

bool SkippedMonitor(const SimulatedDesktop& d, HMONITOR h) {
    const std::size_t number = NumberByPlace(d, h);
    if (number == 0)
        return false;
    for (std::size_t k = 0; k < Options.Skip.Count; ++k) {
        const std::int32_t named = Options.Skip.At[k];
        if (named > 0 && static_cast<std::size_t>(named) == number)
            return true;
        if (named == PrimaryMonitor)
            for (std::size_t i = 0; i < d.Monitors.size(); ++i)
                if (SimulatedDesktop::Handle(i) == h && Contains(d.Monitors[i].Rect, 0, 0))
                    return true;
    }
    return false;
}

// The sides of r the direction words allow.
std::uint8_t AllowedByWords() {
    if (Options.Horizontal == Options.Vertical)
        return 15;
    return Options.Horizontal ? Bit(Side::Left) | Bit(Side::Right)
                              : Bit(Side::Top) | Bit(Side::Bottom);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    SimulatedDesktop d;
    Options = {};
    PointerState = {};
    Sizes = TSizes{};

    // One byte, as ConsumeBool takes, so that kept inputs still reach the same ticks.
    const auto words = in.ConsumeIntegral<std::uint8_t>();
    Options.Corners = (words & 1) != 0;
    Options.Scale = (words & 2) != 0;
    constexpr HoldKey holds[] = {HoldKey::None, HoldKey::Ctrl, HoldKey::Shift, HoldKey::Alt};
    Options.Hold = holds[(words >> 2) & 3];
    Options.Instant = (words & 0x10) != 0;
    // Small pushes, since a fuzzed report counts one each way.
    Options.Push = (words & 0x20) != 0 ? (words >> 6) + 1 : 0;
    Options.MidEdge = in.ConsumeBool();
    Options.Nearest = in.ConsumeBool();
    Options.Snap = in.ConsumeBool();
    // One byte for where the guard acts: wrap, the direction words, up to three monitors
    // skipped (by number, 0 to 6, or the primary), and "physical" with how the monitors stand.
    const auto where = in.ConsumeIntegral<std::uint8_t>();
    Options.Wrap = (where & 1) != 0;
    Options.Horizontal = (where & 2) != 0;
    Options.Vertical = (where & 4) != 0;
    Options.Physical = (where & 0x20) != 0;
    constexpr Align aligns[] = {Align::None, Align::Start, Align::Middle, Align::End};
    Options.Alignment = {aligns[where >> 6], aligns[(where >> 6) ^ 1]};
    for (int k = 0; k < ((where >> 3) & 3); ++k)
        Options.Skip.At[Options.Skip.Count++] = in.ConsumeIntegralInRange(-1, 6);
    std::int64_t lagMs = 0;
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 1:
        lagMs = in.ConsumeIntegralInRange<std::int64_t>(1, 2000);
        break;
    case 2:
        lagMs = in.ConsumeIntegralInRange<std::int64_t>(1, 2147483647);
        break;
    }
    Options.Lag = static_cast<double>(static_cast<long double>(lagMs) / 24 / 60 / 60 / 1000);
    // "except mstsc": its window is in front one tick in four (below).
    constexpr std::u16string_view named = u"mstsc";
    std::copy(named.begin(), named.end(), Options.Except.Names[0]);
    Options.Except.Lengths[0] = static_cast<std::uint8_t>(named.size());
    Options.Except.Count = 1;

    // Small coordinates make layouts whose monitors touch; the whole range reaches the limits.
    const bool wide = in.ConsumeBool();
    const auto coord = [&] {
        return wide ? in.ConsumeIntegral<std::int32_t>()
                    : in.ConsumeIntegralInRange<std::int32_t>(-2000, 2000);
    };
    // One byte: mostly one to five monitors, sometimes 63 to 70, past the 64 a listing keeps.
    const auto count = in.ConsumeIntegral<std::uint8_t>();
    const int monitors = count >= 0xF8 ? 63 + (count & 7) : 1 + count % 5;
    bool readable = true;
    for (int i = 0; i < monitors; ++i) {
        std::int32_t l = coord(), t = coord(), r = coord(), b = coord();
        // One byte, read as ConsumeIntegralInRange(0, 15) read it: its low four bits make the
        // rectangle unreadable when all are clear; the next two put the monitor right against a
        // side of the one before, as real monitors share sides, so that "scale" finds partners.
        const auto bits = in.ConsumeIntegral<std::uint8_t>();
        if (const int side = (bits >> 4) & 3; side != 0 && i > 0) {
            const TRect& before = d.Monitors.back().Rect;
            const std::int64_t w = std::int64_t{r} - l, h = std::int64_t{b} - t;
            if (side == 1) // right of it
                l = before.Right, r = Clamp32(std::int64_t{before.Right} + w);
            else if (side == 2) // below it
                t = before.Bottom, b = Clamp32(std::int64_t{before.Bottom} + h);
            else // left of it
                r = before.Left, l = Clamp32(std::int64_t{before.Left} - w);
        }
        // Its top two bits: the EDID's size, none, of two densities, or a placeholder.
        const auto mm = [](std::int64_t pixels, std::int64_t tenths) {
            return static_cast<std::uint16_t>(
                std::clamp<std::int64_t>(pixels * tenths / 40, 0, 65535));
        };
        switch (bits >> 6) {
        case 0:
            d.AddMonitor({l, t, r, b});
            break;
        case 3:
            d.AddMonitor({l, t, r, b}, 160, 90);
            break;
        default: {
            const std::int64_t tenths = bits >> 6 == 1 ? 10 : 6; // 0.25 or 0.15 mm a pixel
            d.AddMonitor({l, t, r, b}, mm(std::int64_t{r} - l, tenths),
                         mm(std::int64_t{b} - t, tenths));
        }
        }
        d.Monitors.back().Readable = (bits & 15) != 0;
        readable = readable && d.Monitors.back().Readable;
    }
    ReadSizes(d); // with "physical" only, as at the start
    const bool plain = PlainLayout(d);
    PointerState.LastPos = {coord(), coord()};
    std::int64_t clock = in.ConsumeIntegralInRange<std::int64_t>(0, std::int64_t{1} << 40);
    std::optional<std::int64_t> lastJumpMs;
    // The counts the reports pushed out through the push's sides since it began: no push may
    // count more, whatever went back in.
    std::int64_t pushedOut = 0;

    while (in.remaining_bytes() > 0) {
        TPoint p = d.Pointer;
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: // anywhere
            p = {coord(), coord()};
            break;
        case 1: { // on or near an edge or corner of a monitor
            const TRect& r =
                d.Monitors[in.ConsumeIntegralInRange<std::size_t>(0, d.Monitors.size() - 1)].Rect;
            const std::int64_t xs[] = {r.Left, std::int64_t{r.Right} - 1,
                                       (std::int64_t{r.Left} + r.Right) / 2};
            const std::int64_t ys[] = {r.Top, std::int64_t{r.Bottom} - 1,
                                       (std::int64_t{r.Top} + r.Bottom) / 2};
            p = {Clamp32(xs[in.ConsumeIntegralInRange(0, 2)] + in.ConsumeIntegralInRange(-3, 3)),
                 Clamp32(ys[in.ConsumeIntegralInRange(0, 2)] + in.ConsumeIntegralInRange(-3, 3))};
            break;
        }
        default: // where it is
            break;
        }
        clock += in.ConsumeIntegralInRange<std::int64_t>(0, 700);
        // One byte, as ConsumeBool takes, so that kept inputs still reach the same ticks.
        const auto flags = in.ConsumeIntegral<std::uint8_t>();
        d.Dragging = (flags & 1) != 0;
        d.MovesAllowed = (flags & 0x18) != 0x18 || (flags & 0x40) == 0; // one tick of eight
        d.KeyDown = (flags & 0x28) == 0x28;                             // one tick of four
        const bool hidden = (flags & 0xC0) == 0xC0;                     // one tick of four
        d.ButtonDown = (flags & 0x11) == 0x11;                          // one tick of four
        const Report kind = (flags & 0x82) == 0x82   ? Report::Absolute
                            : (flags & 0x84) == 0x84 ? Report::None
                                                     : Report::Relative;
        // Half the relative reports with counts: the motion's direction from the last place,
        // each axis reversed one time in four.
        THeard heard = kind;
        if (kind == Report::Relative && (flags & 0x02) != 0) {
            const auto sign = [](std::int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
            const int sx = sign(std::int64_t{p.X} - PointerState.LastPos.X);
            const int sy = sign(std::int64_t{p.Y} - PointerState.LastPos.Y);
            heard = THeard{(flags & 0x28) == 0x28 ? -sx : sx, (flags & 0x50) == 0x50 ? -sy : sy};
        }
        d.Show = hidden                   ? CursorShow::Hidden
                 : (flags & 0x06) == 0x06 ? CursorShow::Taken
                                          : CursorShow::Shown;
        constexpr Foreground fronts[] = {Foreground::Window, Foreground::Desktop, Foreground::None,
                                         Foreground::Window};
        d.Front = fronts[(flags >> 3) & 3];
        // Confined to the monitor the pointer was last on, when that is a rectangle.
        d.Clip.reset();
        if (const HMONITOR last = d.MonitorFromPoint(d.Pointer); (flags & 0x20) && last) {
            TRect r;
            if (d.GetMonitorRect(last, r))
                d.Clip = r;
        }
        // Now and then a program's window in front covers the pointer's monitor, with a caption
        // or without.
        d.FrontRect.reset();
        bool framed = false;
        const auto front = in.ConsumeIntegral<std::uint8_t>();
        if (const HMONITOR last = d.MonitorFromPoint(p); (front & 3) == 3 && last) {
            TRect r;
            if (d.GetMonitorRect(last, r))
                d.FrontRect = r;
            d.FrontCaptioned = (front & 4) != 0;
            // Now and then one maximised, one past the monitor by a frame, a tool window, or
            // one that tells the shell it is not full screen.
            d.FrontMaximised = (front & 8) != 0;
            framed = d.FrontRect && (front & 16) != 0 && r.Left > INT32_MIN && r.Top > INT32_MIN;
            if (framed)
                d.FrontRect = TRect{r.Left - 1, r.Top - 1, r.Right, r.Bottom};
            d.FrontTool = (front & 0x60) == 0x20;
            d.FrontNonRude = (front & 0x60) == 0x40;
        }
        // Another window in front when another program is.
        const std::u16string_view program = (front & 0x90) == 0x90 ? u"MSTSC.EXE" : u"other.exe";
        if (d.FrontProgram != program)
            d.FrontProgram = program, ++d.FrontId;
        const bool excepted = (front & 0x90) == 0x90;
        const bool fullScreen = d.Front == Foreground::Window && d.FrontRect && !d.FrontCaptioned &&
                                !d.FrontTool && !d.FrontNonRude && (!d.FrontMaximised || !framed);
        const bool unseen = d.Show == CursorShow::Hidden ||
                            (d.Show == CursorShow::Taken && d.Front == Foreground::Window);

        const HMONITOR mon = d.MonitorFromPoint(p);
        const TPointerState before = PointerState;
        d.Pointer = p;
        d.Clock = clock;
        d.Calls = {};
        TPoint target;
        const TickResult result = CheckPointer(d, &target, heard);
        const DesktopCalls calls = d.Calls;
        // Where monitors overlap, the one the last tick left the pointer on may hold it still,
        // after another that holds it too: the tick keeps it while the pointer stays inside.
        const TRect& was = before.Rect;
        const bool inside = before.RectKnown && before.LastMon != nullptr && was.Left < p.X &&
                            p.X < std::int64_t{was.Right} - 1 && was.Top < p.Y &&
                            p.Y < std::int64_t{was.Bottom} - 1;
        const HMONITOR own = inside && !plain ? before.LastMon : mon;
        std::optional<TRect> monRect; // read after the tick, so that it adds to no count
        if (TRect q; mon != nullptr && d.GetMonitorRect(mon, q))
            monRect = q;

        Check(calls.Cursor == 1, "one pointer read a tick");
        // The pointer's own monitor, the prediction, three candidates, one for each wall, and
        // one for each partner beyond a wall.
        Check(calls.Monitor <=
                  5 + (Options.Nearest ? 4 : 0) + (MapsPartners() ? 4 : 0) + (Options.Wrap ? 2 : 0),
              "monitor look-ups bounded");
        // One more where "nearest" finds its walls in a listing longer than the guard keeps.
        // One more where the direction words ask the sides of a prediction.
        Check(calls.Info <= (readable          ? 2
                             : Options.Nearest ? 9
                                               : 5) +
                                (monitors > 64 ? 1 : 0) + (Options.MidEdge ? 1 : 0),
              "rectangle fetches bounded");
        Check(calls.Clock <= 2, "at most two clock reads");
        Check(calls.Moves <= 1, "at most one move");
        // Past the 64 a listing keeps, "wrap" lists them all again.
        const bool lists = Options.Nearest || HearsTheMouse() || Options.Wrap || Options.Skip.Count;
        Check(calls.List <= (lists ? 1 : 0) + (Options.Wrap && monitors > 64 ? 1 : 0),
              "at most one listing, only for nearest, scale, instant, push, wrap or skip");
        Check(calls.Button <= (MapsPartners() ? 1 : 0),
              "at most one button query, only for scale or physical");
        Check(calls.Edid == 0, "no EDID read on a tick");
        Check(calls.Button == 0 || result != TickResult::None,
              "the button is asked only once a crossing is found");
        Check(calls.Drag <= (Options.Snap ? 1 : 0), "at most one drag query, only for snap");
        Check(calls.Drag == 0 || result == TickResult::Drag || result == TickResult::Jump ||
                  result == TickResult::Held || result == TickResult::Hidden ||
                  result == TickResult::Confined || result == TickResult::Refused ||
                  result == TickResult::Kept || result == TickResult::FullScreen ||
                  result == TickResult::Excepted,
              "the drag query only once a crossing is found");
        Check(!(Options.Snap && d.Dragging) ||
                  (result != TickResult::Jump && result != TickResult::Held),
              "no jump while a window is dragged");
        Check(calls.Key <= (Options.Hold != HoldKey::None ? 1 : 0),
              "at most one key query, only for hold");
        Check(calls.Key == 0 || (result != TickResult::Drag && result != TickResult::None &&
                                 result != TickResult::Pushing),
              "the key is asked only once a crossing is found, and not for a drag");
        Check(calls.Key == 0 || d.KeyAsked == Options.Hold, "the hold key is the one asked");
        Check(!(Options.Hold != HoldKey::None && d.KeyDown) ||
                  (result != TickResult::Jump && result != TickResult::Held &&
                   result != TickResult::Refused),
              "no jump while the hold key is down");
        Check(calls.Shown <= 1, "at most one show-state query");
        Check(calls.Shown == 0 || result == TickResult::Jump || result == TickResult::Held ||
                  result == TickResult::Hidden || result == TickResult::Confined ||
                  result == TickResult::Refused || result == TickResult::FullScreen ||
                  result == TickResult::Excepted,
              "the show-state query only once a crossing is found, and not for a drag");
        Check(calls.Front == (calls.Shown == 1 && d.Show == CursorShow::Taken ? 1 : 0),
              "the foreground is asked only for a pointer with no cursor");
        Check(!unseen || (result != TickResult::Jump && result != TickResult::Held),
              "a hidden pointer is never moved");
        Check(calls.Clip <= 1, "at most one clip query");
        Check(calls.Clip == 0 || result == TickResult::Jump || result == TickResult::Held ||
                  result == TickResult::Confined || result == TickResult::Refused ||
                  result == TickResult::FullScreen || result == TickResult::Excepted,
              "the clip is asked only once a crossing is found, for a shown pointer");
        Check(!excepted || (calls.Moves == 0 && result != TickResult::Jump &&
                            result != TickResult::Held && result != TickResult::Refused),
              "no crossing while the program except names is in front");
        Check(calls.Program <= 1, "at most one read of the program in front");
        Check(calls.Program == 0 ||
                  (calls.Clip == 1 &&
                   (result == TickResult::Jump || result == TickResult::Held ||
                    result == TickResult::Refused || result == TickResult::FullScreen ||
                    result == TickResult::Excepted)),
              "the program in front is read only once a crossing is found, and nothing else "
              "holds it");
        Check(result != TickResult::Excepted || excepted, "only its program is left alone");
        Check(calls.Window <= 1, "at most one full-screen question");
        Check(calls.Window == 0 ||
                  (calls.Clip == 1 &&
                   (result == TickResult::Jump || result == TickResult::Held ||
                    result == TickResult::Refused || result == TickResult::FullScreen)),
              "the full-screen question is asked last");
        Check(!fullScreen || own != mon || calls.Window == 0 || result == TickResult::FullScreen,
              "no crossing off a full-screen window's monitor");
        const TPush& push = PointerState.Push;
        const bool deaf = before.Deaf || PointerState.Deaf;
        if (Options.Push > 0 && !deaf) {
            const bool goesOn = before.Push.Active && push.From == before.Push.From &&
                                push.Sides == before.Push.Sides;
            if (!goesOn)
                pushedOut = 0;
            std::int64_t out = 0;
            for (const Side s : Sides)
                if ((push.Sides & Bit(s)) != 0 && heard.Counted && heard.Kind == Report::Relative)
                    out = std::max(out, Towards(s, heard.DX, heard.DY));
            pushedOut += out;
            if (push.Active || (result == TickResult::Jump && calls.Info > 0))
                Check(push.Counts <= pushedOut,
                      "a push never counts more than the reports pushed out since it began");
        }
        // A crossing the search found on a heard tick leaves by no side the reports point back
        // in across (the prediction of "midedge" and the map of "scale" aside, and a push made
        // as Wine's X server puts the pointer back from past a wall). On a monitor one pixel wide
        // (or high) the pointer lies on both sides, and a corner's candidate one pixel in from the
        // corner, or a wrap's landing, lies beyond the side it does not leave by: not there.
        if (heard.Counted && heard.Kind == Report::Relative && !Options.MidEdge &&
            !MapsPartners() && !before.Push.Off && mon != nullptr &&
            (result == TickResult::Jump || result == TickResult::Held ||
             result == TickResult::Kept || result == TickResult::Hidden ||
             result == TickResult::Confined || result == TickResult::Refused ||
             result == TickResult::FullScreen)) {
            TRect r;
            if (d.GetMonitorRect(mon, r) && std::int64_t{r.Right} - r.Left >= 2 &&
                std::int64_t{r.Bottom} - r.Top >= 2)
                for (const Side s : Sides)
                    Check(PastSide(p, r, s) != -1 || PastSide(target, r, s) < 0 ||
                              Towards(s, heard.DX, heard.DY) >= 0,
                          "no crossing on a heard tick whose motion points back in across its "
                          "sides");
        }
        // Waiting for the push, or pushed past a wall but not yet made.
        const bool waiting = Options.Push > 0 && before.Push.Active && before.Push.AtEdge &&
                             (before.Push.Counts < Options.Push || !before.Push.Made) &&
                             !before.Deaf;
        if (p == before.LastPos && waiting) {
            Check(result != TickResult::Still || !heard.Counted,
                  "a waiting push hears every counted report");
            Check(result != TickResult::Pushing || calls == DesktopCalls{.Cursor = 1},
                  "a pinned report tick reads the pointer and nothing else");
            if (result == TickResult::Jump)
                lastJumpMs = clock;
            continue;
        }
        if (p == before.LastPos && !(heard.Counted && heard.Kind == Report::Relative)) {
            Check(result == TickResult::Still, "an unmoved pointer is still");
            Check(calls == DesktopCalls{.Cursor = 1}, "a tick at rest makes one call");
            Check(PointerState.LastPos == before.LastPos && PointerState.LastMon == before.LastMon,
                  "a tick at rest writes nothing");
            continue;
        }
        if (p == before.LastPos) {
            // Pinned, with the reports' motion: still unless they push it out through a side it
            // lies on; where the last tick at this place found nothing for those sides, or one
            // looked in this same millisecond, one pointer read (and the clock).
            Check(result != TickResult::Still || calls.Monitor <= 1,
                  "a pinned pointer not pushed out is still, with no search");
            if (result == TickResult::Still || result == TickResult::None)
                Check(calls.Moves == 0 && d.Pointer == p, "a pinned tick moves nothing");
            if (result == TickResult::Jump)
                lastJumpMs = clock;
            continue;
        }
        if (mon == nullptr) {
            Check(result == TickResult::Offscreen, "a pointer on no monitor is offscreen");
            Check(calls.Monitor == 1 && calls.Info == 0, "offscreen: one look-up");
            Check(PointerState.LastPos == before.LastPos, "offscreen keeps the last position");
            Check(PointerState.LastMon == before.LastMon, "offscreen keeps the last monitor");
            continue;
        }
        if (result != TickResult::Jump)
            Check(PointerState.LastMon == own, "the previous monitor is the pointer's own");
        Check(result != TickResult::Jump || d.MovesAllowed, "a refused move is no jump");
        // Whether "scale" may correct a crossing, reading the clock when the step is beyond the
        // reach it measured, which may have grown since.
        const int correction =
            MapsPartners() && before.LastMon != nullptr && before.LastMon != mon ? 1 : 0;
        switch (result) {
        case TickResult::None: {
            Check(PointerState.LastPos == p && d.Pointer == p && calls.Moves == 0, "none");
            // Strictly inside the last tick's monitor, its rectangle is the one read then.
            Check(PointerState.Near || calls.Info >= 1 || inside,
                  "not near a side only once its monitor's rectangle was read");
            break;
        }
        case TickResult::Jump: {
            Check(calls.Moves == 1 && d.Pointer == PointerState.LastPos,
                  "a jump moves the pointer");
            // Off the pointer's monitor (or, for a correction, the one Windows carried it from)
            // onto the monitor it chose: neither is skipped.
            const HMONITOR off = calls.Info == 0 ? before.LastMon : mon;
            if (monitors <= 64)
                Check(!SkippedMonitor(d, off) && !SkippedMonitor(d, PointerState.LastMon),
                      "no jump off or onto a skipped monitor");
            Check(!d.Clip || Contains(*d.Clip, d.Pointer), "a jump lands inside the clip");
            // Every search fetches the pointer's monitor's rectangle; a correction does not.
            if (calls.Info == 0) {
                Check(MapsPartners() && before.LastMon != nullptr && before.LastMon != mon,
                      "a correction only with scale or physical, once the pointer changed monitor");
                // The map in millimetres, as the share of "scale", stays within the partner's rows
                // (columns), whatever the sizes, and however the monitors overlap (the listing
                // gives the rectangle a fetch may not).
                Check(!monRect || Contains(*monRect, d.Pointer),
                      "a correction lands on the partner, within its rows");
                Check((d.Pointer.X == p.X) != (d.Pointer.Y == p.Y),
                      "a correction moves the pointer along one side only");
                Check(calls.Clock <= 1 && PointerState.LastJump == before.LastJump,
                      "a correction is never held and starts no cool-down");
                Check(PointerState.LastMon == mon, "a correction stays on the pointer's monitor");
                Check(heard.Kind != Report::Absolute && !d.ButtonDown && calls.Button == 1,
                      "a correction only after a relative report, with no button down");
                const bool alongRows = d.Pointer.X == p.X; // moved along a vertical side
                const std::int64_t step = alongRows ? std::int64_t{p.X} - before.LastPos.X
                                                    : std::int64_t{p.Y} - before.LastPos.Y;
                Check(-2 * ReachPx <= step && step <= 2 * ReachPx,
                      "a correction only of a step across the side");
                Check(heard.Counted || clock - before.TimedMs < RestMs,
                      "no placement after a rest is moved by scale or physical");
                const std::int64_t counts = alongRows ? heard.DX : heard.DY;
                Check(!heard.Counted || (counts != 0 && counts * step >= 0),
                      "a correction only of counts that point across the side");
                if (plain)
                    Check(d.MonitorFromPoint(d.Pointer) == mon,
                          "a correction lands on the pointer's monitor");
                break;
            }
            Check(!lastJumpMs || lagMs == 0 || clock - *lastJumpMs > lagMs,
                  "a jump is allowed only after the cool-down");
            // The sides the search's jump leaves by: those the pointer is on that the target lies
            // beyond; for a wrap, the one it lies on with the target back along its row (column).
            // Not for the prediction, which may centre the target away from a side it crossed, nor
            // where monitors overlap.
            const bool sided = plain && !Options.MidEdge && monRect.has_value();
            const bool wrapped = Options.Wrap && sided && [&] {
                for (const Side s : Sides)
                    if (PastSide(p, *monRect, s) == -1 && PastSide(d.Pointer, *monRect, s) >= 0)
                        return false;
                return true;
            }();
            if (sided) {
                std::uint8_t through = 0;
                for (const Side s : Sides) {
                    const bool on = PastSide(p, *monRect, s) == -1;
                    const std::int64_t dx = std::int64_t{d.Pointer.X} - p.X,
                                       dy = std::int64_t{d.Pointer.Y} - p.Y;
                    const bool back = LeftOrRight(s) ? dy == 0 && Towards(s, dx, 0) < 0
                                                     : dx == 0 && Towards(s, 0, dy) < 0;
                    if (on && (wrapped ? back : PastSide(d.Pointer, *monRect, s) >= 0))
                        through |= Bit(s);
                }
                Check((through & AllowedByWords()) != 0,
                      "no jump through a side the direction words exclude");
            }
            if (wrapped) {
                // Onto the outermost pixel of the same row (column): no monitor holds that row
                // (column) farther on.
                const TPoint t = d.Pointer, from = p;
                bool outer = d.MonitorFromPoint(t) != nullptr;
                for (const auto& m : d.Monitors) {
                    const TRect& q = m.Rect;
                    if (t.Y == from.Y && q.Top <= t.Y && t.Y < q.Bottom)
                        outer = outer && (t.X < from.X ? q.Left >= t.X : q.Right - 1 <= t.X);
                    if (t.X == from.X && q.Left <= t.X && t.X < q.Right)
                        outer = outer && (t.Y < from.Y ? q.Top >= t.Y : q.Bottom - 1 <= t.Y);
                }
                Check(outer, "a wrap lands on a monitor's outer edge on the same row (column)");
                // A report that runs along the side by at least as much as it points out of it
                // is a slide, not a press; into a corner, out of both its sides, is a press.
                std::uint8_t on = 0, out = 0;
                for (const Side s : Sides) {
                    if (PastSide(p, *monRect, s) != -1)
                        continue;
                    on |= Bit(s);
                    if (Towards(s, heard.DX, heard.DY) > 0)
                        out |= Bit(s);
                }
                const bool corner = (on & (on - 1)) != 0 && out == on;
                for (const Side s : Sides) {
                    const bool across = LeftOrRight(s) ? t.Y == from.Y && t.X != from.X
                                                       : t.X == from.X && t.Y != from.Y;
                    const std::int64_t along = LeftOrRight(s) ? heard.DY : heard.DX;
                    if ((on & Bit(s)) != 0 && across && heard.Counted && Options.Push == 0 &&
                        !before.Push.Off && !corner)
                        Check(Towards(s, heard.DX, heard.DY) > (along < 0 ? -along : along),
                              "no wrap from a report that runs along the side as much");
                }
            }
            Check(Options.Push == 0 || heard.Counted ||
                      (before.Push.Active && before.Push.Counts >= Options.Push),
                  "a jump at an edge only once the mouse pushed on");
            const HMONITOR landing = d.MonitorFromPoint(d.Pointer);
            if (!Options.MidEdge || plain)
                Check(landing != nullptr && (landing != mon || wrapped || (Options.Wrap && !sided)),
                      "a jump lands on a monitor other than the pointer's, unless it wraps");
            if (plain)
                Check(PointerState.LastMon == landing, "after a jump, the target's monitor");
            lastJumpMs = clock;
            break;
        }
        case TickResult::Drag:
            Check((Options.Snap && d.Dragging && calls.Drag == 1) ||
                      (MapsPartners() && d.ButtonDown && calls.Button == 1 && calls.Drag == 0),
                  "drag only while dragged, or for scale while a button is down");
            Check(calls.Moves == 0 && calls.Clock <= correction && d.Pointer == p,
                  "a drag moves nothing");
            Check(PointerState.LastPos == p, "a drag keeps the pointer's own position");
            Check(PointerState.LastJump == before.LastJump, "a drag keeps the last jump");
            break;
        case TickResult::Kept:
            Check(Options.Hold != HoldKey::None && d.KeyDown && calls.Key == 1 && calls.Shown == 0,
                  "kept only while the hold key is down, before the show state");
            Check(calls.Moves == 0 && calls.Clock <= correction && d.Pointer == p,
                  "kept moves nothing");
            Check(PointerState.LastPos == p, "kept keeps the pointer's own position");
            Check(PointerState.LastJump == before.LastJump, "kept keeps the last jump");
            break;
        case TickResult::Hidden:
            Check(unseen && calls.Shown == 1 && calls.Clip == 0,
                  "hidden only while the pointer is");
            Check(calls.Moves == 0 && calls.Clock <= correction && d.Pointer == p,
                  "hidden moves nothing");
            Check(PointerState.LastPos == p, "hidden keeps the pointer's own position");
            Check(PointerState.LastJump == before.LastJump, "hidden keeps the last jump");
            break;
        case TickResult::Confined: {
            Check(d.Clip && !Contains(*d.Clip, target),
                  "confined only for a target outside the clip");
            Check(!unseen && calls.Clip == 1, "confined only for a shown pointer, once asked");
            Check(calls.Moves == 0 && calls.Clock <= correction && d.Pointer == p,
                  "confined moves nothing");
            Check(PointerState.LastPos == p, "confined keeps the pointer's own position");
            Check(PointerState.LastJump == before.LastJump, "confined keeps the last jump");
            break;
        }
        case TickResult::Refused:
            Check(!d.MovesAllowed && calls.Moves == 1 && d.Pointer == p, "refused moves nothing");
            Check(PointerState.LastPos == p, "refused keeps the pointer's own position");
            Check(PointerState.LastJump == before.LastJump, "refused starts no cool-down");
            break;
        case TickResult::Pushing:
            Check(Options.Push > 0 && PointerState.Push.Active &&
                      PointerState.Push.Counts < Options.Push,
                  "pushing only while the push is short");
            Check(calls.Moves == 0 && d.Pointer == p && PointerState.LastPos == p,
                  "pushing moves nothing and keeps the pointer's own position");
            Check(calls.Drag == 0 && calls.Shown == 0 && calls.Window == 0,
                  "nothing is asked before the push");
            break;
        case TickResult::Excepted:
            Check(calls.Moves == 0 && d.Pointer == p && PointerState.LastPos == p,
                  "excepted moves nothing and keeps the pointer's own position");
            Check(PointerState.LastJump == before.LastJump, "excepted keeps the last jump");
            break;
        case TickResult::FullScreen:
            Check(fullScreen && calls.Window == 1, "fullscreen only for a full-screen window");
            Check(calls.Moves == 0 && d.Pointer == p && PointerState.LastPos == p,
                  "fullscreen moves nothing and keeps the pointer's own position");
            break;
        case TickResult::Held:
            Check(lagMs > 0 && lastJumpMs && clock - *lastJumpMs <= lagMs,
                  "a jump is held back only within the cool-down");
            // Every held-back crossing leaves its target as the place to measure from.
            Check(calls.Moves == 0 && d.Pointer == p && PointerState.LastPos == target &&
                      PointerState.HeldBack,
                  "held");
            Check(PointerState.LastJump == before.LastJump, "a held jump keeps the last jump");
            break;
        default:
            Check(false,
                  "a pointer on a monitor that moved is none, jump, held, drag, kept, excepted, "
                  "hidden, confined, refused, pushing or fullscreen");
        }
    }
    return 0;
}
