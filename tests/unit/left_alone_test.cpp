// What leaves a crossing alone: a window drag ("snap"), the hold key, a hidden, taken or confined
// pointer; and that each question is asked only once a crossing is found, in turn.
#include "guard_fixture.h"

#include <optional>
#include <string>

namespace pellavin {
namespace {

using LeavingAlone = GuardTest;

TEST_F(LeavingAlone, SnapLeavesAWindowDragToWindows) {
    Options.Snap = true;
    SetLag(500);
    LayoutAB();
    desktop.Dragging = true;
    TPoint target;
    desktop.Pointer = {1919, 500};
    desktop.Clock = 1000;
    EXPECT_EQ(CheckPointer(desktop, &target), TickResult::Drag);
    EXPECT_EQ(target, (TPoint{1920, 500}));
    // Not moved; the pointer's own position is remembered, not the target; no clock read.
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1, .Monitor = 2, .Info = 1, .Drag = 1}));
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 500}));
    EXPECT_EQ(PointerState.LastPos, (TPoint{1919, 500}));
    EXPECT_EQ(PointerState.LastJump, NoJumpYet);

    // B's top-left corner, whose diagonal candidate is found on every tick it is seen.
    EXPECT_EQ(TickAt({1920, 200}, 1100), TickResult::Drag);
    // The window is dropped there: the pointer has not moved, so nothing happens...
    desktop.Dragging = false;
    EXPECT_EQ(TickAt({1920, 200}, 1200), TickResult::Still);
    EXPECT_EQ(TickAt({1920, 200}, 1300), TickResult::Still);
    // ...until it moves again; then the cool-down and the jump go on as without the word.
    EXPECT_EQ(TickAt({1921, 201}, 1400), TickResult::None);
    EXPECT_EQ(TickAt({1920, 200}, 1500), TickResult::Jump);
    EXPECT_EQ(desktop.Calls.Drag, 1);
    EXPECT_EQ(desktop.Calls.Clock, 1);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 199}));
}

TEST_F(LeavingAlone, TheDragQueryIsMadeOnlyWhenACrossingIsFound) {
    LayoutAB();
    desktop.Dragging = true;
    Options.Snap = true;
    struct Case {
        const char* what;
        TPoint from, at;
        TickResult result;
        int queries;
    };
    const Case cases[] = {
        {"at rest", {1919, 500}, {1919, 500}, TickResult::Still, 0},
        {"moving inside a monitor", {990, 500}, {1000, 500}, TickResult::None, 0},
        {"off every monitor", {990, 500}, {3000, 100}, TickResult::Offscreen, 0},
        {"edge with no neighbour", {1915, 100}, {1919, 100}, TickResult::None, 0},
        {"plain edge crossing", {1915, 500}, {1919, 500}, TickResult::Drag, 1},
    };
    for (const Case& c : cases) {
        PointerState.LastPos = c.from;
        EXPECT_EQ(TickAt(c.at, 0), c.result) << c.what;
        EXPECT_EQ(desktop.Calls.Drag, c.queries) << c.what;
    }
    // Without the word a drag is never asked about, and the pointer crosses.
    Options.Snap = false;
    PointerState.LastPos = {1915, 500};
    EXPECT_EQ(TickAt({1919, 500}, 0), TickResult::Jump);
    EXPECT_EQ(desktop.Calls.Drag, 0);
}

// A crossing that a hidden, taken or confined pointer leaves alone: the outcome it gives, the
// point it would have led to, and then, freed where it is, still until it is pushed again.
TEST_F(LeavingAlone, AHiddenTakenOrConfinedPointerIsNeverMoved) {
    struct Way {
        const char* what;
        TickResult result;
        void (*hold)(SimulatedDesktop&);
        void (*free)(SimulatedDesktop&);
    };
    const Way ways[] = {
        {"hidden", TickResult::Hidden, [](SimulatedDesktop& d) { d.Show = CursorShow::Hidden; },
         [](SimulatedDesktop& d) { d.Show = CursorShow::Shown; }},
        {"taken away", TickResult::Hidden, [](SimulatedDesktop& d) { d.Show = CursorShow::Taken; },
         [](SimulatedDesktop& d) { d.Show = CursorShow::Shown; }},
        // Held on purpose, with the hold key down; then the key is let go.
        {"kept", TickResult::Kept,
         [](SimulatedDesktop& d) {
             Options.Hold = HoldKey::Ctrl;
             d.KeyDown = true;
         },
         [](SimulatedDesktop& d) { d.KeyDown = false; }},
        // Kept on its own monitor, where no target lies; then free again.
        {"confined", TickResult::Confined,
         [](SimulatedDesktop& d) { d.Clip = d.Monitors[d.Pointer.X < 1920 ? 0 : 1].Rect; },
         [](SimulatedDesktop& d) { d.Clip.reset(); }},
    };
    for (const Way& way : ways) {
        for (const KindOfCrossing& c : CrossingKinds) {
            SetUp();
            desktop = {};
            LayoutAB();
            Options = c.options;
            PointerState.LastJump = 0; // a jump at 0 ms: the cool-down case would hold the next
            PointerState.LastPos = c.from;
            TPoint target;
            desktop.Pointer = c.at;
            way.hold(desktop);
            desktop.Clock = 100;
            desktop.Calls = {};
            const auto what = std::string(way.what) + ", " + c.what;
            EXPECT_EQ(CheckPointer(desktop, &target), way.result) << what;
            EXPECT_EQ(target, c.target) << what;
            // Not moved, the pointer's own position kept, the clock and the last jump untouched.
            EXPECT_EQ(desktop.Calls.Moves, 0) << what;
            EXPECT_EQ(desktop.Calls.Clock, 0) << what;
            EXPECT_EQ(desktop.Pointer, c.at) << what;
            EXPECT_EQ(PointerState.LastPos, c.at) << what;
            EXPECT_EQ(PointerState.LastJump, 0) << what;
            // Freed where it is: nothing until it is pushed again.
            way.free(desktop);
            EXPECT_EQ(TickAt(c.at, 1000), TickResult::Still) << what;
            PointerState.LastPos = c.from;
            EXPECT_EQ(TickAt(c.at, 1000), TickResult::Jump) << what;
            EXPECT_EQ(desktop.Pointer, c.target) << what;
        }
    }
}

TEST_F(LeavingAlone, NoCursorIsTakenAwayOnlyWhileAWindowIsInFront) {
    LayoutAB();
    struct Case {
        CursorShow show;
        Foreground front;
        TickResult result;
        int frontQueries;
    };
    const Case cases[] = {
        {CursorShow::Shown, Foreground::Window, TickResult::Jump, 0},
        {CursorShow::Hidden, Foreground::Window, TickResult::Hidden, 0},
        {CursorShow::Hidden, Foreground::Desktop, TickResult::Hidden, 0},
        {CursorShow::Taken, Foreground::Window, TickResult::Hidden, 1},
        // Under Wine nothing or the desktop window in front gives no cursor either.
        {CursorShow::Taken, Foreground::Desktop, TickResult::Jump, 1},
        {CursorShow::Taken, Foreground::None, TickResult::Jump, 1},
    };
    for (const Case& c : cases) {
        desktop.Show = c.show;
        desktop.Front = c.front;
        PointerState.LastPos = {1915, 500};
        const auto what = ::testing::Message() << "show " << static_cast<int>(c.show)
                                               << ", foreground " << static_cast<int>(c.front);
        EXPECT_EQ(TickAt({1919, 500}, 0), c.result) << what;
        EXPECT_EQ(desktop.Calls.Shown, 1) << what;
        EXPECT_EQ(desktop.Calls.Front, c.frontQueries) << what;
        EXPECT_EQ(desktop.Calls.Moves, c.result == TickResult::Jump ? 1 : 0) << what;
    }
}

TEST_F(LeavingAlone, TheClipHoldsOnlyATargetOutsideIt) {
    LayoutAB();
    struct Case {
        const char* what;
        std::optional<TRect> clip;
        bool readable;
        TickResult result;
    };
    const Case cases[] = {
        {"free", std::nullopt, true, TickResult::Jump},
        {"clipped to A: right is exclusive", TRect{0, 0, 1920, 1080}, true, TickResult::Confined},
        {"clipped to A and B's first column", TRect{0, 0, 1921, 1080}, true, TickResult::Jump},
        {"clipped below the target's row", TRect{0, 501, 3840, 1280}, true, TickResult::Confined},
        {"clipped above it: bottom is exclusive", TRect{0, 0, 3840, 500}, true,
         TickResult::Confined},
        {"clipped left of it", TRect{1921, 0, 3840, 1280}, true, TickResult::Confined},
        {"a clip that cannot be read confines nothing", TRect{0, 0, 1920, 1080}, false,
         TickResult::Jump},
    };
    for (const Case& c : cases) {
        desktop.Clip = c.clip;
        desktop.ClipReadable = c.readable;
        PointerState.LastPos = {1915, 500};
        EXPECT_EQ(TickAt({1919, 500}, 0), c.result) << c.what; // to (1920, 500)
        EXPECT_EQ(desktop.Calls.Clip, 1) << c.what;
    }
}

TEST_F(LeavingAlone, TheQuestionsAreAskedInTurnOnlyWhenACrossingIsFound) {
    LayoutAB();
    struct Case {
        const char* what;
        bool snap, dragging;
        CursorShow show;
        bool clipped;
        TPoint from, at;
        TickResult result;
        DesktopCalls calls;
    };
    constexpr auto Shown = CursorShow::Shown, Hidden = CursorShow::Hidden;
    const TPoint edgeFrom{1915, 500}, edge{1919, 500};
    const Case cases[] = {
        {"at rest", true, true, Hidden, true, edge, edge, TickResult::Still, {.Cursor = 1}},
        {"moving inside a monitor",
         true,
         true,
         Hidden,
         true,
         {990, 500},
         {1000, 500},
         TickResult::None,
         {.Cursor = 1, .Monitor = 1, .Info = 1}},
        {"off every monitor",
         true,
         true,
         Hidden,
         true,
         {990, 500},
         {3000, 100},
         TickResult::Offscreen,
         {.Cursor = 1, .Monitor = 1}},
        {"edge with no neighbour",
         true,
         true,
         Hidden,
         true,
         {1915, 100},
         {1919, 100},
         TickResult::None,
         {.Cursor = 1, .Monitor = 2, .Info = 1}},
        {"without snap: shown, then clip",
         false,
         true,
         Shown,
         false,
         edgeFrom,
         edge,
         TickResult::Jump,
         {.Cursor = 1, .Moves = 1, .Monitor = 2, .Info = 1, .Shown = 1, .Window = 1, .Clip = 1}},
        {"a drag comes first",
         true,
         true,
         Hidden,
         true,
         edgeFrom,
         edge,
         TickResult::Drag,
         {.Cursor = 1, .Monitor = 2, .Info = 1, .Drag = 1}},
        {"no drag: then hidden",
         true,
         false,
         Hidden,
         true,
         edgeFrom,
         edge,
         TickResult::Hidden,
         {.Cursor = 1, .Monitor = 2, .Info = 1, .Drag = 1, .Shown = 1}},
        {"no drag, shown: then the clip",
         true,
         false,
         Shown,
         true,
         edgeFrom,
         edge,
         TickResult::Confined,
         {.Cursor = 1, .Monitor = 2, .Info = 1, .Drag = 1, .Shown = 1, .Clip = 1}},
        {"no drag, shown, free: the jump",
         true,
         false,
         Shown,
         false,
         edgeFrom,
         edge,
         TickResult::Jump,
         {.Cursor = 1,
          .Moves = 1,
          .Monitor = 2,
          .Info = 1,
          .Drag = 1,
          .Shown = 1,
          .Window = 1,
          .Clip = 1}},
    };
    for (const Case& c : cases) {
        Options.Snap = c.snap;
        desktop.Dragging = c.dragging;
        desktop.Show = c.show;
        desktop.Clip = c.clipped ? std::optional<TRect>(TRect{0, 0, 1920, 1080}) : std::nullopt;
        PointerState.LastPos = c.from;
        EXPECT_EQ(TickAt(c.at, 0), c.result) << c.what;
        EXPECT_EQ(desktop.Calls, c.calls) << c.what;
    }
}

TEST_F(LeavingAlone, TheHoldKeyIsAskedAfterTheDragAndBeforeTheShowState) {
    LayoutAB();
    struct Case {
        const char* what;
        HoldKey hold;
        bool dragging, keyDown;
        TickResult result;
        DesktopCalls calls;
    };
    const DesktopCalls search{.Cursor = 1, .Monitor = 2, .Info = 1, .Drag = 1};
    const Case cases[] = {
        {"no hold word: never asked",
         HoldKey::None,
         false,
         true,
         TickResult::Jump,
         {.Cursor = 1,
          .Moves = 1,
          .Monitor = 2,
          .Info = 1,
          .Drag = 1,
          .Shown = 1,
          .Window = 1,
          .Clip = 1}},
        {"a drag answers first", HoldKey::Shift, true, true, TickResult::Drag, search},
        {"the key down: kept, nothing more asked",
         HoldKey::Shift,
         false,
         true,
         TickResult::Kept,
         {.Cursor = 1, .Monitor = 2, .Info = 1, .Drag = 1, .Key = 1}},
        {"the key up: then shown and clip",
         HoldKey::Alt,
         false,
         false,
         TickResult::Jump,
         {.Cursor = 1,
          .Moves = 1,
          .Monitor = 2,
          .Info = 1,
          .Drag = 1,
          .Shown = 1,
          .Window = 1,
          .Clip = 1,
          .Key = 1}},
    };
    for (const Case& c : cases) {
        Options.Snap = true;
        Options.Hold = c.hold;
        desktop.Dragging = c.dragging;
        desktop.KeyDown = c.keyDown;
        desktop.KeyAsked = HoldKey::None;
        PointerState.LastPos = {1915, 500};
        EXPECT_EQ(TickAt({1919, 500}, 0), c.result) << c.what;
        EXPECT_EQ(desktop.Calls, c.calls) << c.what;
        EXPECT_EQ(desktop.KeyAsked, desktop.Calls.Key ? c.hold : HoldKey::None) << c.what;
    }
    // Moving inside a monitor asks nothing.
    PointerState.LastPos = {990, 500};
    EXPECT_EQ(TickAt({1000, 500}, 0), TickResult::None);
    EXPECT_EQ(desktop.Calls.Key, 0);
}
// A full-screen window covers the pointer's monitor: the foreground window, a program's with no
// caption, whose rectangle holds the whole monitor. No crossing leaves that monitor.
TEST_F(LeavingAlone, NoCrossingLeavesTheMonitorAFullScreenWindowCovers) {
    LayoutAB();
    struct Case {
        const char* what;
        Foreground front;
        std::optional<TRect> rect;
        bool captioned;
        TickResult result;
        bool maximised = false, tool = false, nonRude = false;
    };
    const Case cases[] = {
        {"borderless, covering A", Foreground::Window, TRect{0, 0, 1920, 1080}, false,
         TickResult::FullScreen},
        {"borderless, spanning both", Foreground::Window, TRect{0, 0, 3840, 1280}, false,
         TickResult::FullScreen},
        {"borderless, larger than A (an exclusive mode's frame)", Foreground::Window,
         TRect{-8, -8, 1928, 1088}, false, TickResult::FullScreen},
        {"borderless, covering only B", Foreground::Window, TRect{1920, 200, 3840, 1280}, false,
         TickResult::Jump},
        {"borderless, a row short of A", Foreground::Window, TRect{0, 0, 1920, 1079}, false,
         TickResult::Jump},
        {"maximised, with a caption", Foreground::Window, TRect{0, 0, 1920, 1080}, true,
         TickResult::Jump},
        {"its rectangle unread", Foreground::Window, std::nullopt, false, TickResult::Jump},
        {"the desktop in front", Foreground::Desktop, TRect{0, 0, 1920, 1080}, false,
         TickResult::Jump},
        {"nothing in front", Foreground::None, TRect{0, 0, 1920, 1080}, false, TickResult::Jump},
        // A window maximised with a frame reaches past its monitor by the frame, where no
        // taskbar takes a part of the monitor; a borderless one maximised to the monitor is a
        // game in full screen.
        {"maximised with a frame, past A by its border", Foreground::Window,
         TRect{-8, -8, 1928, 1088}, false, TickResult::Jump, true},
        {"maximised, exactly A", Foreground::Window, TRect{0, 0, 1920, 1080}, false,
         TickResult::FullScreen, true},
        {"maximised over both, A's rectangle not its own", Foreground::Window,
         TRect{0, 0, 3840, 1280}, false, TickResult::Jump, true},
        {"a tool window covering A", Foreground::Window, TRect{0, 0, 1920, 1080}, false,
         TickResult::Jump, false, true},
        {"one that tells the shell it is not full screen", Foreground::Window,
         TRect{0, 0, 1920, 1080}, false, TickResult::Jump, false, false, true},
    };
    for (const Case& c : cases) {
        PointerState = {};
        desktop.Front = c.front;
        desktop.FrontRect = c.rect;
        desktop.FrontCaptioned = c.captioned;
        desktop.FrontMaximised = c.maximised;
        desktop.FrontTool = c.tool;
        desktop.FrontNonRude = c.nonRude;
        PointerState.LastPos = {1915, 500};
        TPoint target;
        desktop.Pointer = {1919, 500};
        desktop.Calls = {};
        EXPECT_EQ(CheckPointer(desktop, &target), c.result) << c.what;
        EXPECT_EQ(target, (TPoint{1920, 500})) << c.what;
        // Asked last, once the other questions let the jump go, and only once.
        EXPECT_EQ(desktop.Calls.Window, 1) << c.what;
        const TPoint left = c.result == TickResult::Jump ? target : TPoint{1919, 500};
        EXPECT_EQ(desktop.Pointer, left) << c.what;
    }
    // Switched away, or the window closed: the next push crosses.
    desktop.FrontMaximised = desktop.FrontTool = desktop.FrontNonRude = false;
    desktop.Front = Foreground::Window;
    desktop.FrontRect = TRect{0, 0, 1920, 1080};
    desktop.FrontCaptioned = false;
    PointerState.LastPos = {1915, 600};
    EXPECT_EQ(TickAt({1919, 600}), TickResult::FullScreen);
    EXPECT_EQ(TickAt({1919, 600}), TickResult::Still);
    desktop.FrontRect.reset();
    EXPECT_EQ(TickAt({1919, 601}), TickResult::Jump);
    // A hidden pointer answers first: the window is not asked about.
    desktop.FrontRect = TRect{0, 0, 1920, 1080};
    desktop.Show = CursorShow::Hidden;
    PointerState.LastPos = {1915, 700};
    EXPECT_EQ(TickAt({1919, 700}), TickResult::Hidden);
    EXPECT_EQ(desktop.Calls.Window, 0);
}

TEST_F(LeavingAlone, AFullScreenWindowKeepsScalesJumpButNotItsCorrection) {
    desktop.AddMonitor({0, 0, 2560, 1440});
    desktop.AddMonitor({-1920, 360, 0, 1440});
    Options.Scale = true;
    desktop.FrontRect = TRect{0, 0, 2560, 1440};
    desktop.FrontCaptioned = false;
    // The jump from the stretch of P's left side with nothing beyond: kept on P.
    PointerState.LastPos = {5, 100};
    EXPECT_EQ(TickAt({0, 100}), TickResult::FullScreen);
    // Windows let the pointer across onto L at its own row: put right, the window not asked.
    PointerState.LastPos = {5, 800};
    PointerState.LastMon = desktop.MonitorFromPoint({5, 800});
    EXPECT_EQ(TickAt({-3, 800}), TickResult::Jump);
    EXPECT_EQ(desktop.Calls.Window, 0);
}

} // namespace
} // namespace pellavin

namespace pellavin {
namespace {

// "except": with a program it names in front, no crossing of Pellavin's (a wall's, scale's put
// right); with another in front, or one whose name cannot be read, they go ahead. The name is read
// only once a crossing is found, and once for each window in front.
TEST_F(LeavingAlone, ExceptLeavesTheNamedProgramAlone) {
    struct Case {
        const char* what;
        std::u16string words;
        std::u16string program;
        TickResult wall, scaled;
    };
    const Case cases[] = {
        {"the named program in front", u"except mstsc.exe", u"mstsc.exe", TickResult::Excepted,
         TickResult::Excepted},
        {"named without .exe, in another case", u"except MSTSC", u"mstsc.exe", TickResult::Excepted,
         TickResult::Excepted},
        {"another program in front", u"except mstsc.exe", u"mspaint.exe", TickResult::Jump,
         TickResult::Jump},
        {"a name that cannot be read", u"except mstsc.exe", u"", TickResult::Jump,
         TickResult::Jump},
        {"a name with no except", u"", u"mstsc.exe", TickResult::Jump, TickResult::Jump},
    };
    // P (0,0)-(2560,1440) and L on its left, (-1920,360)-(0,1440): a wall above L.
    const auto start = [&](const Case& c) {
        SetUp();
        desktop = {};
        desktop.AddMonitor({0, 0, 2560, 1440});
        desktop.AddMonitor({-1920, 360, 0, 1440});
        desktop.CommandLine = u"pellavin.exe scale " + c.words;
        desktop.FrontProgram = c.program;
        ReadOptions(desktop);
    };
    for (const Case& c : cases) {
        start(c);
        // Moving inside a monitor: no name read.
        EXPECT_EQ(TickAt({1000, 500}, 0), TickResult::None) << c.what;
        EXPECT_EQ(TickAt({5, 100}, 10), TickResult::None) << c.what;
        EXPECT_EQ(desktop.Calls.Program, 0) << c.what;
        // Across the wall, onto L at row 435.
        EXPECT_EQ(TickAt({0, 100}, 20), c.wall) << c.what;
        EXPECT_EQ(desktop.Calls.Program, c.words.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(desktop.Pointer, (c.wall == TickResult::Jump ? TPoint{-1, 435} : TPoint{0, 100}))
            << c.what;

        // Windows' crossing at row 720, which scale puts right to row 900.
        start(c);
        EXPECT_EQ(TickAt({100, 720}, 0), TickResult::None) << c.what;
        EXPECT_EQ(TickAt({-3, 720}, 10), c.scaled) << c.what;
        EXPECT_EQ(desktop.Pointer,
                  (c.scaled == TickResult::Jump ? TPoint{-3, 900} : TPoint{-3, 720}))
            << c.what;
    }
}

// Another window in front is read afresh: Alt+Tab from the named program to another lets the next
// crossing go; back to it, the one after is left alone again.
TEST_F(LeavingAlone, ExceptReadsAgainForAnotherWindow) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe except vmconnect";
    ReadOptions(desktop);
    desktop.FrontProgram = u"VMConnect.exe";
    TickAt({1930, 210}, 0, THeard{1, 0});
    EXPECT_EQ(TickAt({1920, 200}, 10, THeard{-10, -10}), TickResult::Excepted);
    EXPECT_EQ(desktop.Calls.Program, 1);
    EXPECT_EQ(TickAt({1921, 200}, 20, THeard{1, 0}), TickResult::None);
    EXPECT_EQ(TickAt({1920, 200}, 30, THeard{-1, -1}), TickResult::Excepted);
    EXPECT_EQ(desktop.Calls.Program, 0) << "the same window: read once";
    desktop.FrontId = 2, desktop.FrontProgram = u"explorer.exe";
    TickAt({1921, 200}, 40, THeard{1, 0});
    EXPECT_EQ(TickAt({1920, 200}, 50, THeard{-1, -1}), TickResult::Jump);
    EXPECT_EQ(desktop.Calls.Program, 1);
    desktop.FrontId = 3, desktop.FrontProgram = u"vmconnect.exe";
    TickAt({1930, 300}, 60, THeard{10, 100});
    EXPECT_EQ(TickAt({1920, 200}, 70, THeard{-10, -100}), TickResult::Excepted);
    EXPECT_EQ(desktop.Calls.Program, 1);
}

} // namespace
} // namespace pellavin
