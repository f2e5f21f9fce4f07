// The "debug" trace: a recording desktop in front of the real one notes what a tick read, and
// what changed since the last line is written before the tick, in the replay's own words.
#include "guard/trace.h"

#include "guard/keep.h"
#include "guard/options.h"
#include "guard/physical.h"
#include "guard/status.h"

#include <cmath>

namespace pellavin {

namespace {

// Runs each tick through a recorder that passes the guard's questions to the real desktop and
// remembers the answers, then turns them into lines. TracedTick resets the recorder, calls
// CheckPointer on it, lets WriteState compare the answers with said and write the differences, and
// ends with the tick and its outcome. The sink, said and the recorder are shared without a lock,
// so calls must not overlap. SetTraceSink has to come first, because said moves on even while
// nothing is written.
TraceSink traceSink = nullptr;
void* traceContext = nullptr;
constexpr std::string_view Prefix = "pellavin: ";

// One line at a time, after the prefix: on the stack, never allocated, nothing kept in the file.
struct Line : TText {
    Line() { Add(Prefix); }
};

void Write(Line& line) noexcept {
    if (traceSink != nullptr) {
        line.Add("\n");
        // The text belongs to the caller's Line and is cut back right after, so a sink that wants
        // to keep it must copy it before returning.
        traceSink(traceContext, line.Terminated());
    }
    // Cuts back to the bare prefix, sink or no sink, so the caller can build its next line in the
    // same Line.
    line.Keep(Prefix.size());
}

void AddRect(Line& line, const TRect& r) {
    line.Number(r.Left).Add(" ").Number(r.Top).Add(" ").Number(r.Right).Add(" ").Number(r.Bottom);
}

// The foreground as the replay can say it: a kind, and a program's window without a caption.
struct Front {
    Foreground Kind = Foreground::Window;
    bool Borderless = false;
    TFrontWindow Window;
    bool operator==(const Front& o) const {
        const TFrontWindow &a = Window, &b = o.Window;
        return Kind == o.Kind && Borderless == o.Borderless &&
               (!Borderless ||
                (a.Tool == b.Tool && (a.Tool || (a.Rect == b.Rect && a.Maximised == b.Maximised &&
                                                 a.NonRude == b.NonRude))));
    }
};

struct Clip {
    bool Set = false; // false: the pointer is free, as the replay starts
    bool Readable = true;
    TRect Rect;
    // False once something out of a tick may have set or freed it (a pause, a display change): the
    // next read is written, whatever it is.
    bool Known = true;
    bool operator==(const Clip&) const = default;
};

// The program in front as the replay holds it: "program NAME", or "program" alone when its name
// could not be read. Known once a line gave it.
struct Program {
    static constexpr std::size_t Longest = 260;
    bool Known = false;
    char16_t Name[Longest] = {};
    std::size_t Length = 0;
    std::u16string_view View() const { return {Name, Length}; }
    void Set(std::u16string_view name) {
        Known = true;
        Length = name.size() < Longest ? name.size() : Longest;
        for (std::size_t i = 0; i < Length; ++i)
            Name[i] = name[i];
    }
};

// The state the replay holds, as the lines written so far leave it.
struct Said {
    bool Drag = false;
    bool Key = false;
    CursorShow Show = CursorShow::Shown;
    Front Foreground;
    Clip Clipped;
    bool Locked = false;
    Program Running; // the program in front
    // The foreground window, as the replay's desktop tells it apart: the Window-th one seen.
    std::uintptr_t Window = 1;
    bool Button = false;
    bool Moves = true;
    bool Deaf = false;
    bool Timed = false; // the guard's measurement of speed after the last line's tick
    Report Kind = Report::Relative;
    std::int64_t Ms = 0;
    bool Ticked = false; // a tick was written since the last header
};

Said said;

// The foreground window said.Window stands for; none before the first is seen.
bool windowSeen = false;
const void* windowTag = nullptr;

// What one tick read from the desktop; the first answer to each question counts.
class Recorder final : public Desktop {
  public:
    Desktop* inner = nullptr;
    bool pointerRead = false, dragAsked = false, keyAsked = false, showAsked = false;
    bool frontAsked = false, windowAsked = false, clipAsked = false, buttonAsked = false;
    bool moveAsked = false, clockRead = false, programAsked = false, tagAsked = false;
    Program program;
    const void* tag = nullptr;
    TPoint pointer;
    bool drag = false, key = false, button = false, moved = false;
    CursorShow show = CursorShow::Shown;
    Foreground front = Foreground::Window;
    bool windowRead = false;
    TFrontWindow window;
    bool clipRead = false;
    TRect clip;
    bool clipChanged = false, clipSet = false;
    TRect clipNow;
    std::int64_t ms = 0;

    // Only the flags: each answer is read only once its flag says it was asked.
    void Begin(Desktop& desktop) {
        pointerRead = dragAsked = keyAsked = showAsked = false;
        frontAsked = windowAsked = clipAsked = buttonAsked = false;
        moveAsked = clockRead = clipChanged = programAsked = tagAsked = false;
        inner = &desktop;
    }

    bool GetCursorPos(TPoint& p) noexcept override {
        const bool read = inner->GetCursorPos(p);
        if (read && !pointerRead)
            pointerRead = true, pointer = p;
        return read;
    }
    bool SetCursorPos(std::int32_t x, std::int32_t y) noexcept override {
        const bool done = inner->SetCursorPos(x, y);
        if (!moveAsked)
            moveAsked = true, moved = done;
        return done;
    }
    HMONITOR MonitorFromPoint(TPoint p) noexcept override { return inner->MonitorFromPoint(p); }
    bool GetMonitorRect(HMONITOR monitor, TRect& r) noexcept override {
        return inner->GetMonitorRect(monitor, r);
    }
    void ListMonitors(MonitorVisit visit, void* context) noexcept override {
        inner->ListMonitors(visit, context);
    }
    bool GetMonitorEdid(HMONITOR monitor, TEdid& edid) noexcept override {
        return inner->GetMonitorEdid(monitor, edid);
    }
    bool IsWindowDragged() noexcept override {
        const bool answer = inner->IsWindowDragged();
        if (!dragAsked)
            dragAsked = true, drag = answer;
        return answer;
    }
    bool IsKeyDown(HoldKey k) noexcept override {
        const bool answer = inner->IsKeyDown(k);
        if (!keyAsked)
            keyAsked = true, key = answer;
        return answer;
    }
    bool IsButtonDown() noexcept override {
        const bool answer = inner->IsButtonDown();
        if (!buttonAsked)
            buttonAsked = true, button = answer;
        return answer;
    }
    CursorShow GetCursorShow() noexcept override {
        const CursorShow answer = inner->GetCursorShow();
        if (!showAsked)
            showAsked = true, show = answer;
        return answer;
    }
    Foreground GetForeground() noexcept override {
        const Foreground answer = inner->GetForeground();
        if (!frontAsked)
            frontAsked = true, front = answer;
        return answer;
    }
    bool GetFrontWindow(TFrontWindow& w) noexcept override {
        const bool read = inner->GetFrontWindow(w);
        if (!windowAsked)
            windowAsked = true, windowRead = read, window = w;
        return read;
    }
    bool GetClipCursor(TRect& r) noexcept override {
        const bool read = inner->GetClipCursor(r);
        if (!clipAsked)
            clipAsked = true, clipRead = read, clip = r;
        return read;
    }
    // Pellavin's own confinement, set or freed by the tick: the replay's guard does the same, so
    // what the replay's desktop holds after the tick is this.
    bool SetClipCursor(const TRect* r) noexcept override {
        const bool done = inner->SetClipCursor(r);
        if (done) {
            clipChanged = true, clipSet = r != nullptr;
            if (r != nullptr)
                clipNow = *r;
        }
        return done;
    }
    const void* GetFrontTag() noexcept override {
        const void* answer = inner->GetFrontTag();
        if (!tagAsked)
            tagAsked = true, tag = answer;
        return answer;
    }
    std::u16string_view GetFrontProgram() noexcept override {
        const std::u16string_view name = inner->GetFrontProgram();
        if (!programAsked)
            programAsked = true, program.Set(name);
        return name;
    }
    std::u16string_view GetCommandLineText() noexcept override {
        return inner->GetCommandLineText();
    }
    std::u16string_view GetModulePath() noexcept override { return inner->GetModulePath(); }
    // One time for the whole tick, as the replay gives it.
    std::int64_t MonotonicMs() noexcept override {
        if (!clockRead)
            clockRead = true, ms = inner->MonotonicMs();
        return ms;
    }
};

Recorder recorder;

// The foreground the replay must hold for the tick to read what it read.
Front FrontSeen() {
    Front want = said.Foreground;
    const Recorder& r = recorder;
    if (r.windowAsked && r.windowRead && !r.window.Captioned)
        return {Foreground::Window, true, r.window};
    if (r.windowAsked) // a captioned window reads as none at all: neither is full screen
        return {r.frontAsked ? r.front : Foreground::Window, false, {}};
    // A borderless window also answers as Window, so when only the kind was asked and the replay
    // holds one, it stays; with Desktop read instead, it is replaced.
    if (r.frontAsked && !(want.Borderless && r.front == Foreground::Window))
        return {r.front, false, {}};
    return want;
}

// The lock as the tick began: "lock on" or "lock off", with "pending" on the tick that follows a
// toggle.
struct Lock {
    bool Locked, Pending;
};

void WriteProgram(Line& line, const Program& program) {
    line.Add("program");
    if (program.Length > 0)
        line.Add(" ").Escaped(program.View());
    Write(line);
}

void WriteState(Line& line, THeard heard, Lock lock) {
    const Recorder& r = recorder;
    if (lock.Pending || lock.Locked != said.Locked) {
        line.Add("lock ").Add(lock.Locked ? "on" : "off").Add(lock.Pending ? " pending" : "");
        Write(line);
        said.Locked = lock.Locked;
    }
    if (r.dragAsked && r.drag != said.Drag) {
        line.Add("drag ").Add(r.drag ? "on" : "off");
        Write(line);
        said.Drag = r.drag;
    }
    if (r.keyAsked && r.key != said.Key) {
        line.Add("key ").Add(r.key ? "down" : "up");
        Write(line);
        said.Key = r.key;
    }
    if (r.showAsked && r.show != said.Show) {
        line.Add("pointer ")
            .Add(r.show == CursorShow::Shown    ? "shown"
                 : r.show == CursorShow::Hidden ? "hidden"
                                                : "taken");
        Write(line);
        said.Show = r.show;
    }
    if (const Front front = FrontSeen(); !(front == said.Foreground)) {
        line.Add("foreground ");
        if (front.Borderless && front.Window.Tool) {
            line.Add("tool"); // its rectangle is not read: a tool window is never full screen
        } else if (front.Borderless) {
            line.Add("borderless ");
            AddRect(line, front.Window.Rect);
            if (front.Window.Maximised)
                line.Add(" maximised");
            if (front.Window.Tool)
                line.Add(" tool");
            if (front.Window.NonRude)
                line.Add(" nonrude");
        } else {
            line.Add(front.Kind == Foreground::None      ? "none"
                     : front.Kind == Foreground::Desktop ? "desktop"
                                                         : "window");
        }
        Write(line);
        said.Foreground = front;
    }
    if (r.clipAsked) {
        const Clip clip{true, r.clipRead, r.clipRead ? r.clip : TRect{}};
        if (!(clip == said.Clipped)) {
            line.Add("clip ");
            if (clip.Readable)
                AddRect(line, clip.Rect);
            else
                line.Add("unknown");
            Write(line);
            said.Clipped = clip;
        }
    }
    if (r.clipChanged) // freed, it reads as the desktop tells: written at the next read
        said.Clipped = r.clipSet ? Clip{true, true, r.clipNow} : Clip{true, true, {}, false};
    if (r.tagAsked && (!windowSeen || r.tag != windowTag)) {
        if (windowSeen) { // the first one seen is the replay's first
            line.Add("window ").Number(static_cast<std::int64_t>(++said.Window));
            Write(line);
        }
        windowSeen = true;
        windowTag = r.tag;
    }
    if (r.programAsked && !(said.Running.Known && said.Running.View() == r.program.View())) {
        WriteProgram(line, r.program);
        said.Running = r.program;
    }
    if (r.buttonAsked && r.button != said.Button) {
        line.Add("button ").Add(r.button ? "down" : "up");
        Write(line);
        said.Button = r.button;
    }
    if (r.moveAsked && r.moved != said.Moves) {
        line.Add("moves ").Add(r.moved ? "allowed" : "refused");
        Write(line);
        said.Moves = r.moved;
    }
    if (PointerState.Deaf != said.Deaf) {
        line.Add("hearing ").Add(PointerState.Deaf ? "off" : "on");
        Write(line);
        said.Deaf = PointerState.Deaf;
    }
    const bool counted = heard.Kind == Report::Relative && heard.Counted;
    if (!counted && heard.Kind != said.Kind) {
        line.Add("report ").Add(heard.Kind == Report::None       ? "none"
                                : heard.Kind == Report::Absolute ? "absolute"
                                                                 : "relative");
        Write(line);
        said.Kind = heard.Kind;
    }
}

} // namespace

void AddOutcome(TText& text, TickResult result, TPoint target) noexcept {
    const char* names[] = {"unread",  "still",   "offscreen",  "none",  "jump",
                           "held",    "drag",    "hidden",     "kept",  "confined",
                           "refused", "pushing", "fullscreen", "stuck", "excepted"};
    text.Add(names[static_cast<int>(result)]);
    switch (result) {
    case TickResult::Unread:
    case TickResult::Still:
    case TickResult::Offscreen:
    case TickResult::None:
        return;
    default:
        text.Add(" ").Number(target.X).Add(" ").Number(target.Y);
    }
}

void AddWent(TText& text, const TWent& went) noexcept {
    switch (went.What) {
    case Went::Moved:
        text.Add("moved ").Number(went.Monitor).Add(" ").Number(went.At.X).Add(" ");
        text.Number(went.At.Y).Add(went.Remembered ? " last" : " centre");
        return;
    case Went::Stayed:
        text.Add("stayed ").Number(went.Monitor);
        return;
    case Went::NoMonitor:
        text.Add("no monitor ");
        if (went.Monitor == PrimaryMonitor)
            text.Add("primary");
        else
            text.Number(went.Monitor);
        return;
    case Went::Refused:
        text.Add("refused");
        return;
    case Went::Unread:
        break;
    }
    text.Add("unread");
}

void AddGoto(TText& text, TAction action, std::int32_t monitor) noexcept {
    text.Add(ActionNames[static_cast<int>(action)]);
    if (action != TAction::Goto)
        return;
    if (monitor == PrimaryMonitor)
        text.Add(" primary");
    else
        text.Add(" ").Number(monitor);
}

void SetTraceSink(TraceSink sink, void* context) noexcept {
    traceSink = sink;
    traceContext = context;
}

namespace {

// The monitors, each on its line with the size its EDID gives, as read at the start or the last
// display change, and their numbers as "skip" names them.
void WriteMonitors(Desktop& desktop) {
    Line line;
    desktop.ListMonitors(
        [](void* context, HMONITOR monitor, const TRect& rect) noexcept {
            Line& each = *static_cast<Line*>(context);
            each.Add("monitor ");
            AddRect(each, rect);
            if (const TMonitorSize* size = SizesEntry(monitor, rect); size && size->HasEdid)
                each.Add(" edid ").Number(size->Edid.WidthMm).Add(" ").Number(size->Edid.HeightMm);
            Write(each);
        },
        &line);
    // Their numbers, as "skip" names them.
    line.Add("# ");
    AddMonitorsLine(desktop, line);
    Write(line);
}

// What the guard holds across a rest, for a replay that starts at a header: where the pointer
// rests, the monitor the last tick left it on, and a cool-down that still runs.
// What holds the pointer, as a header restates it.
struct Held {
    HMONITOR Mon;
    TRect Rect, Clip;
    std::uint8_t Sides;
    bool Whole, Clipped;
};

struct Kept {
    TPoint Place;
    HMONITOR LastMon;
    double LastJump;
    TPush Push;
    Held Keep;
};

Kept KeptNow() {
    Kept kept{
        PointerState.LastPos, PointerState.LastMon, PointerState.LastJump, PointerState.Push, {}};
    if (Keep.Mon != nullptr) // nearly every tick holds nothing
        kept.Keep = {Keep.Mon, Keep.Rect, Keep.Clip, Keep.Held, Keep.Whole, Keep.Clipped};
    return kept;
}

// A monitor's rectangle, "0 0 0 0" when there is none or it cannot be read.
void AddMonitorRect(Line& line, Desktop& desktop, HMONITOR monitor) {
    TRect r{};
    if (monitor == nullptr || !desktop.GetMonitorRect(monitor, r))
        r = {};
    AddRect(line, r);
}

// A push under way: "push FROM TO SIDES COUNTS X Y FLAGS", the monitors as rectangles, FLAGS
// 1 from a stretch, 2 made once, 4 at the edge, and the counts it waits for when they are
// "sticky"'s; then "push way SIDE X Y TO COUNTS" for each
// way a wrap at a corner may go.
void WritePush(Line& line, Desktop& desktop, const TPush& push) {
    line.Add("push ");
    AddRect(line, push.Rect);
    line.Add(" ");
    AddMonitorRect(line, desktop, push.To);
    line.Add(" ").Number(push.Sides).Add(" ").Number(push.Counts).Add(" ");
    line.Number(push.Target.X).Add(" ").Number(push.Target.Y).Add(" ");
    line.Number((push.FromStretch ? 1 : 0) | (push.Made ? 2 : 0) | (push.AtEdge ? 4 : 0));
    if (push.Need != Options.Push) // "sticky"'s count, at a side where Windows crosses
        line.Add(" ").Number(push.Need);
    Write(line);
    for (std::size_t i = 0; i < push.Ways.Count && i < 2; ++i) {
        line.Add("push way ").Number(push.Ways.Side[i]).Add(" ").Number(push.Ways.Target[i].X);
        line.Add(" ").Number(push.Ways.Target[i].Y).Add(" ");
        AddMonitorRect(line, desktop, push.Ways.To[i]);
        line.Add(" ").Number(push.Ways.Counts[i]);
        Write(line);
    }
}

// What a replay starts from: the command line, the monitors, where the pointer rests and what the
// guard holds across a rest. From here on the replay's state is its start's, so the state lines
// that follow are written afresh.
void WriteHeader(Desktop& desktop, const Kept& kept, std::int64_t now) {
    Line line;
    line.Add("cmdline ").Escaped(desktop.GetCommandLineText());
    Write(line);
    WriteMonitors(desktop);
    line.Add("place ").Number(kept.Place.X).Add(" ").Number(kept.Place.Y);
    Write(line);
    if (TRect r; kept.LastMon != nullptr && desktop.GetMonitorRect(kept.LastMon, r)) {
        line.Add("last ");
        AddRect(line, r);
        Write(line);
    }
    if (const std::int64_t jumped = std::llround(kept.LastJump * MsPerDay);
        kept.LastJump != NoJumpYet && Options.Lag > 0 &&
        now - jumped <= std::llround(Options.Lag * MsPerDay)) {
        line.Add("jumped ").Number(jumped);
        Write(line);
    }
    if (kept.Push.Active && !kept.Push.Off)
        WritePush(line, desktop, kept.Push);
    // Where the pointer last left each monitor: "left MONITOR X Y".
    for (std::size_t i = 0; i < Places.Count; ++i) {
        line.Add("left ");
        AddMonitorRect(line, desktop, Places.Mon[i]);
        line.Add(" ").Number(Places.At[i].X).Add(" ").Number(Places.At[i].Y);
        Write(line);
    }
    // What holds the pointer on its monitor: "keep MONITOR AREA HELD WHOLE", and "clip L T R B"
    // after it while Pellavin's own confinement is set.
    if (const Held& k = kept.Keep; k.Mon != nullptr) {
        line.Add("keep ");
        AddMonitorRect(line, desktop, k.Mon);
        line.Add(" ");
        AddRect(line, k.Rect);
        line.Add(" ").Number(k.Sides).Add(" ").Number(k.Whole ? 1 : 0);
        if (k.Clipped)
            line.Add(" clip "), AddRect(line, k.Clip);
        Write(line);
    }
    const Said before = said;
    // The window in front, and its program as the guard last read it while it goes by that
    // reading: "front N", "front N program [NAME]".
    const bool read = PointerState.ProgramRead && before.Running.Known;
    if (before.Window != 1 || read) {
        line.Add("front ").Number(static_cast<std::int64_t>(before.Window));
        if (read)
            line.Add(" "), WriteProgram(line, before.Running);
        else
            Write(line);
    }
    said = Said{};
    said.Window = before.Window;
    said.Ms = before.Ms;       // the clock goes on
    said.Timed = before.Timed; // a rest is written before the header, for a replay that goes on
}

} // namespace

void TraceStart(Desktop& desktop) noexcept {
    said.Ms = desktop.MonotonicMs();
    WriteHeader(desktop, KeptNow(), said.Ms);
}

void TraceMonitors(Desktop& desktop) noexcept {
    // With the place read afresh: the same pixel may have other coordinates now.
    Line line;
    line.Add("clear ").Number(PointerState.LastPos.X).Add(" ").Number(PointerState.LastPos.Y);
    Write(line);
    WriteMonitors(desktop);
    said.Clipped.Known = false; // Pellavin's own confinement was freed meanwhile
}

void TraceResume() noexcept {
    Line line;
    line.Add("resume ").Number(PointerState.LastPos.X).Add(" ").Number(PointerState.LastPos.Y);
    Write(line);
    said.Clipped.Known = false; // Pellavin's own confinement was freed at the pause
}

TWent TracedGoto(Desktop& desktop, TAction action, std::int32_t monitor) noexcept {
    recorder.Begin(desktop);
    const TWent went = GoToMonitor(recorder, action, monitor);
    if (!recorder.pointerRead)
        return went; // it changed nothing
    Line line;
    WriteState(line, THeard{said.Kind}, {Keep.Locked, false});
    AddGoto(line, action, monitor);
    line.Add(" ").Number(recorder.pointer.X).Add(" ").Number(recorder.pointer.Y);
    Write(line);
    line.Add("# ");
    AddWent(line, went);
    Write(line);
    return went;
}

TickResult TracedTick(Desktop& desktop, THeard heard) noexcept {
    recorder.Begin(desktop);
    // The pacing's measurement of speed is forgotten when the pointer rests, between ticks.
    const bool rested = said.Timed && !PointerState.Timed;
    const Kept kept = KeptNow();
    const Lock lock{Keep.Locked, Keep.Pending};
    const std::uint32_t reads = Sizes.Reads;
    TPoint target;
    const TickResult result = CheckPointer(recorder, &target, heard);
    if (result == TickResult::Still || result == TickResult::Unread)
        return result; // it changed nothing the replay needs
    if (Sizes.Reads != reads) {
        // A display change seen on the tick: it ends there, as the replay's "clear" does.
        TraceMonitors(desktop);
        said.Timed = PointerState.Timed;
        return result;
    }
    Line line;
    if (rested) {
        line.Add("rest");
        Write(line);
    }
    const std::int64_t ms = recorder.clockRead ? recorder.ms : desktop.MonotonicMs();
    // A viewer hears only what is written while it runs: after a rest, the header again, so that
    // a capture started at any moment replays from the next motion.
    // At the start the header is there already.
    if (said.Ticked && ms - said.Ms >= HeaderAfterRestMs)
        WriteHeader(desktop, kept, ms);
    WriteState(line, heard, lock);
    said.Ms = ms > said.Ms ? ms : said.Ms;
    line.Add("tick ").Number(recorder.pointer.X).Add(" ").Number(recorder.pointer.Y).Add(" ");
    line.Number(said.Ms);
    if (heard.Kind == Report::Relative && heard.Counted)
        line.Add(" ").Number(heard.DX).Add(" ").Number(heard.DY);
    Write(line);
    line.Add("# ");
    AddOutcome(line, result, target);
    Write(line);
    said.Timed = PointerState.Timed;
    said.Ticked = true;
    return result;
}

} // namespace pellavin
