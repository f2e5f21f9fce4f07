// For the trace test: a random session on a simulated desktop, run through the pacing as the host
// runs it, with "debug" on; prints the trace. Replayed, it must give the outcomes in its comments.
// usage: pellavin-trace-session SEED WORDS...
#include "desktop/simulated_desktop.h"
#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/pacing.h"
#include "guard/physical.h"
#include "guard/trace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

using namespace pellavin;

namespace {

// Turns a seed into a repeatable session: one generator draws the layout, the clock steps and the
// event of each of the 3000 steps. main changes the simulated desktop, calls the pacing functions
// and hands the pace they return to ApplyPace with this host, which has no real timer or mouse
// behind it. The trace comes out through Print. Since all draws share one generator, adding,
// dropping or reordering a roll changes the rest of the session for a given seed.
class Host final : public PaceHost {
  public:
    // The answer of Listen; main makes it false about one time in three when it rolls it anew.
    bool listens = true;
    bool SetTimer(std::uint32_t) noexcept override { return true; }
    void KillTimer() noexcept override {}
    bool Listen() noexcept override { return listens; }
    bool StopListening() noexcept override { return true; }
};

// The trace is ASCII only, whatever the command line holds: anything else fails the session.
bool nonAscii = false;

void Print(void*, const char16_t* line) noexcept {
    for (; *line != 0; ++line) {
        nonAscii = nonAscii || *line >= 0x80;
        std::cout << (*line < 0x80 ? static_cast<char>(*line) : '?');
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::mt19937 random(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
    const auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    SimulatedDesktop desktop;
    std::string words = " debug";
    for (int i = 2; i < argc; ++i)
        words += std::string(" ") + argv[i];
    // Under a folder of the user's own name, as under C:\Users: not ASCII, and a '%'.
    desktop.CommandLine = u"\"C:\\Users\\Jos\u00e9 100%\\pellavin.exe\"";
    desktop.CommandLine.append(words.begin(), words.end());
    // Layouts with offsets, walls and a monitor above, as the replay cases have them; most
    // monitors with the size their EDID gives (a laptop, 24" and 27" monitors, a placeholder).
    struct Monitor {
        TRect rect;
        std::uint16_t w, h; // the EDID's millimetres; 0: none
    };
    const Monitor layouts[][3] = {
        {{{0, 0, 1920, 1080}, 344, 194}, {{1920, 200, 3840, 1280}, 531, 299}, {}},
        {{{0, 0, 2560, 1440}, 597, 336},
         {{-1920, 360, 0, 1440}, 531, 299},
         {{2560, 0, 3840, 1024}, 160, 90}},
        {{{0, 0, 1920, 1080}, 0, 0},
         {{0, -1200, 1600, 0}, 408, 306},
         {{1920, -300, 3200, 724}, 338, 270}},
    };
    const auto layOut = [&](int which) {
        desktop.Monitors.clear();
        for (const Monitor& m : layouts[which])
            if (m.rect.Right > m.rect.Left && m.w != 0)
                desktop.AddMonitor(m.rect, m.w, m.h);
            else if (m.rect.Right > m.rect.Left)
                desktop.AddMonitor(m.rect);
    };
    layOut(roll(3));
    desktop.Pointer = {1000, 500};

    Host host;
    SetTraceSink(Print, nullptr);
    ReadOptions(desktop);
    TraceStart(desktop);
    ApplyPace(host, StartPacing());

    for (int step = 0; step < 3000; ++step) {
        desktop.Clock += roll(4) == 0 ? roll(300) : roll(12);
        const int what = roll(100);
        if (what < 60) {
            // The mouse moves: often toward a side, by the counts of one report.
            const TRect& r = desktop
                                 .Monitors[static_cast<std::size_t>(
                                     roll(static_cast<int>(desktop.Monitors.size())))]
                                 .Rect;
            if (roll(30) == 0)
                desktop.Pointer = {r.Right - 1 - roll(5), r.Top + roll(r.Bottom - r.Top)};
            const std::int32_t dx = roll(41) - 20, dy = roll(41) - 20;
            TPoint p{desktop.Pointer.X + dx, desktop.Pointer.Y + dy};
            // A pointer that would leave every monitor stays on its own, pinned at the edge.
            if (desktop.MonitorFromPoint(p) == nullptr) {
                for (const auto& screen : desktop.Monitors)
                    if (Contains(screen.Rect, desktop.Pointer)) {
                        p.X = std::clamp(p.X, screen.Rect.Left, screen.Rect.Right - 1);
                        p.Y = std::clamp(p.Y, screen.Rect.Top, screen.Rect.Bottom - 1);
                    }
                if (desktop.MonitorFromPoint(p) == nullptr)
                    p = desktop.Pointer;
            }
            desktop.Move(p); // inside a confinement, as Windows keeps it
            if (TicksOnReports())
                ApplyPace(host, roll(20) == 0 ? MouseInput(desktop, Report::Absolute)
                                              : MouseInput(desktop, THeard{dx, dy}));
            else
                ApplyPace(host, MouseInput(desktop));
        } else if (what < 80) {
            ApplyPace(host, TimerTick(desktop));
        } else if (what < 82) {
            desktop.Dragging = !desktop.Dragging;
        } else if (what < 84) {
            desktop.KeyDown = !desktop.KeyDown;
        } else if (what < 86) {
            desktop.Show = static_cast<CursorShow>(roll(3));
        } else if (what < 88) {
            desktop.Front = static_cast<Foreground>(roll(3));
            desktop.FrontRect.reset();
            // Another window, of a program "except" may name, of another, or of none that reads.
            ++desktop.FrontId;
            const char16_t* programs[] = {u"mstsc.exe", u"explorer.exe", u""};
            desktop.FrontProgram = programs[roll(3)];
            if (desktop.Front == Foreground::Window && roll(2) == 0) {
                desktop.FrontRect = desktop.Monitors[0].Rect;
                desktop.FrontCaptioned = roll(3) == 0;
                desktop.FrontMaximised = roll(2) == 0;
                desktop.FrontTool = roll(4) == 0;
                desktop.FrontNonRude = roll(4) == 0;
            }
        } else if (what < 90) {
            desktop.ClipReadable = roll(4) != 0;
            if (roll(2) == 0)
                desktop.Clip.reset();
            else
                desktop.Clip = desktop.Monitors[0].Rect;
        } else if (what < 92) {
            desktop.ButtonDown = !desktop.ButtonDown;
        } else if (what < 94) {
            desktop.MovesAllowed = roll(4) != 0;
        } else if (what < 95) {
            ApplyPace(host, Pause(desktop));
            desktop.Pointer.X += roll(9) - 4;
            ApplyPace(host, Resume(desktop));
            TraceResume();
        } else if (what < 96) {
            host.listens = roll(3) != 0;
            ApplyPace(host, HearAgain(desktop));
        } else if (what < 97) {
            layOut(roll(3));
            if (desktop.MonitorFromPoint(desktop.Pointer) == nullptr)
                desktop.Pointer = {100, 100};
            ForgetThePlace(desktop);
            ForgetPlaces();
            ReadSizes(desktop);
            TraceMonitors(desktop);
            ApplyPace(host, HearAgain(desktop));
        } else if (what < 98 && !Paused()) {
            ToggleLock(); // "pellavin lock" from another start
            ApplyPace(host, HearAgain(desktop));
        } else if (what < 99) {
            // "pellavin next", "previous" or "goto N" from another start, as the host answers it.
            const TAction actions[] = {TAction::Next, TAction::Previous, TAction::Goto};
            if (TracedGoto(desktop, actions[roll(3)], roll(5) - 1).What == Went::Moved && !Paused())
                ApplyPace(host, HearAgain(desktop));
        }
    }
    if (nonAscii)
        std::cerr << "the trace holds more than ASCII\n";
    return nonAscii ? 1 : 0;
}
