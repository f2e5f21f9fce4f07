// "sticky", "lock" and "stay": which sides hold the pointer on its monitor, the confinement that
// holds it and never outlives its reason, and the pointer put back where Windows took it across.
#include "guard_fixture.h"

#include "guard/options.h"
#include "guard/pacing.h"

#include <vector>

namespace pellavin {
namespace {

class Keeping : public GuardTest {
  protected:
    // The hand moves the mouse by heard, and Windows puts the pointer at p (inside a
    // confinement); then the report's tick.
    TickResult Hand(TPoint p, THeard heard, std::int64_t ms = 0) {
        desktop.Move(p);
        desktop.Clock = ms;
        desktop.Calls = {};
        return CheckPointer(desktop, &target, heard);
    }
    // Brings the pointer from the middle of A to p, report by report.
    void Approach(TPoint p) {
        Hand({p.X - 100, p.Y}, THeard{-1, 0});
        Hand(p, THeard{100, 0});
    }
    // Reports of (dx, dy) until the tick says something else than stuck at the side; the counts
    // they took.
    int PressUntilMoved(TPoint at, THeard each, int most = 100) {
        int counts = 0;
        for (int i = 0; i < most; ++i) {
            counts += each.DX != 0 ? std::abs(each.DX) : std::abs(each.DY);
            const TickResult r = Hand(at, each);
            if (r == TickResult::Jump)
                return counts;
            EXPECT_EQ(desktop.Pointer, at) << "report " << i;
        }
        return -1;
    }
    TPoint target;
};

// A (0,0)-(1920,1080), B (1920,200)-(3840,1280): the desktop is (0,0)-(3840,1280), and a
// confinement to A that holds only its right side is A's rectangle opened to it on the others.
// At each kind of side, how many counts of the mouse's reports, pressed on out, take the pointer
// across, and where to: "sticky 50" where Windows crosses, "push"'s (none) where Pellavin does;
// sides "skip" or a direction word leave to Windows are not held at all.
TEST_F(Keeping, TheCountAtEachKindOfSide) {
    struct Case {
        const char* what;
        std::u16string words;
        TPoint at;
        THeard each;
        int counts; // -1: never across; 0: across as it arrives
        TPoint lands;
        std::optional<TRect> clip; // while the pointer is at the side (or where it jumped to)
    };
    const Case cases[] = {
        {"a shared side",
         u"sticky",
         {1919, 500},
         {10, 0},
         50,
         {1920, 500},
         TRect{0, 0, 1920, 1280}},
        {"a corner of the shared side",
         u"sticky",
         {1919, 1079},
         {10, 10},
         50,
         {1920, 1080},
         TRect{0, 0, 1920, 1280}},
        {"sticky 20", u"sticky 20", {1919, 500}, {10, 0}, 20, {1920, 500}, TRect{0, 0, 1920, 1280}},
        {"the wall above B is Pellavin's: push's count, none; on B its side with A holds",
         u"sticky nearest",
         {1919, 100},
         {10, 0},
         0,
         {1920, 200},
         TRect{1920, 0, 3840, 1280}},
        {"skip 2: B's side is not held",
         u"sticky skip 2",
         {1919, 500},
         {10, 0},
         -1,
         {},
         std::nullopt},
        {"vertical: a left or right side is not held",
         u"sticky vertical",
         {1919, 500},
         {10, 0},
         -1,
         {},
         std::nullopt},
        {"sticky 0 is none", u"sticky 0", {1919, 500}, {10, 0}, -1, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SetUp();
        desktop = {};
        LayoutAB();
        desktop.CommandLine = u"pellavin.exe " + c.words;
        ReadOptions(desktop);
        Approach(c.at);
        EXPECT_EQ(desktop.Clip, c.clip) << c.what;
        if (c.counts == 0) {
            EXPECT_EQ(desktop.Pointer, c.lands) << c.what;
            continue;
        }
        if (c.counts < 0) {
            // Windows crosses as it would without the word: nothing holds it.
            desktop.Move({c.at.X + 5, c.at.Y});
            EXPECT_NE(Hand({c.at.X + 5, c.at.Y}, THeard{5, 0}), TickResult::Stuck) << c.what;
            EXPECT_EQ(desktop.Pointer, (TPoint{c.at.X + 5, c.at.Y})) << c.what;
            continue;
        }
        EXPECT_EQ(PressUntilMoved(c.at, c.each), c.counts) << c.what;
        EXPECT_EQ(desktop.Pointer, c.lands) << c.what;
        // The jump freed A's confinement; on B, its side with A holds the way back.
        EXPECT_EQ(desktop.Clip, (TRect{1920, 0, 3840, 1280})) << c.what;
    }
}

// A side beside a skipped monitor holds nowhere, though another monitor lies against it too: its
// confinement would keep the pointer off the skipped one, where Windows' crossing is to stay.
TEST_F(Keeping, ASideBesideASkippedMonitorHoldsNowhere) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({1920, 0, 3840, 540});
    desktop.AddMonitor({1920, 540, 3840, 1080});
    for (const bool skips : {true, false}) {
        SetUp();
        desktop.Clip.reset();
        desktop.CommandLine = skips ? u"pellavin.exe sticky skip 3" : u"pellavin.exe sticky";
        ReadOptions(desktop);
        Approach({1919, 800});
        EXPECT_EQ(desktop.Clip.has_value(), !skips) << skips;
        desktop.Clip.reset(); // Windows' crossing onto C, however it came
        const TickResult r = Hand({1925, 800}, THeard{6, 0});
        EXPECT_EQ(r == TickResult::Stuck, !skips) << skips;
        EXPECT_EQ(desktop.Pointer, (skips ? TPoint{1925, 800} : TPoint{1919, 800})) << skips;
    }
}

// Along the side nothing counts; back in takes its counts away, and off the side starts again.
TEST_F(Keeping, AlongAndBackFromTheSide) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe sticky 50";
    ReadOptions(desktop);
    Approach({1919, 500});
    for (int y = 501; y < 520; ++y)
        EXPECT_EQ(Hand({1919, y}, THeard{0, 1}), TickResult::None) << y;
    EXPECT_EQ(Hand({1919, 520}, THeard{40, 0}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 40);
    EXPECT_EQ(Hand({1919, 540}, THeard{0, 20}), TickResult::None); // along: still 40
    EXPECT_EQ(PointerState.Push.Counts, 40);
    EXPECT_EQ(Hand({1916, 540}, THeard{-3, 0}), TickResult::None); // back in by 3
    EXPECT_EQ(PointerState.Push.Counts, 37);
    EXPECT_EQ(Hand({1919, 540}, THeard{3, 0}), TickResult::Pushing); // the way out is no push
    EXPECT_EQ(Hand({1919, 540}, THeard{10, 0}), TickResult::Pushing);
    EXPECT_EQ(Hand({1919, 540}, THeard{10, 0}), TickResult::Jump) << "37 + 10 + 10";
    // Off the side, by more than a few pixels: from nothing again.
    desktop = {};
    SetUp();
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe sticky 50";
    ReadOptions(desktop);
    Approach({1919, 500});
    EXPECT_EQ(Hand({1919, 500}, THeard{40, 0}), TickResult::Pushing);
    Hand({1800, 500}, THeard{-119, 0});
    Hand({1919, 500}, THeard{119, 0});
    EXPECT_EQ(Hand({1919, 500}, THeard{40, 0}), TickResult::Pushing);
    EXPECT_EQ(PointerState.Push.Counts, 40);
}

// With both words each governs its own: the wall above B (Pellavin's crossing, "nearest") waits
// for push's 20, the side A shares with B for sticky's 60.
TEST_F(Keeping, PushAndStickyTogether) {
    struct Case {
        TPoint at;
        int counts;
        TPoint lands;
    };
    const Case cases[] = {{{1919, 100}, 20, {1920, 200}}, {{1919, 500}, 60, {1920, 500}}};
    for (const Case& c : cases) {
        SetUp();
        desktop = {};
        LayoutAB();
        desktop.CommandLine = u"pellavin.exe push 20 sticky 60 nearest";
        ReadOptions(desktop);
        Approach(c.at);
        EXPECT_EQ(PressUntilMoved(c.at, {10, 0}), c.counts) << c.at;
        EXPECT_EQ(desktop.Pointer, c.lands) << c.at;
    }
}

// Windows crossed anyway (a click on another window dropped the confinement, or the X server
// moved the pointer itself): put back and confined again until the count; then Windows' crossing
// stands, and "scale" puts it right.
TEST_F(Keeping, ACrossingBeforeTheCountIsPutBack) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe sticky 50";
    ReadOptions(desktop);
    Approach({1915, 500});
    ASSERT_TRUE(desktop.Clip.has_value());
    desktop.Clip.reset(); // dropped: another window came to the front
    desktop.FrontId = 2;
    EXPECT_EQ(Hand({1925, 500}, THeard{10, 0}), TickResult::Stuck);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 500}));
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1280})) << "confined again";
    desktop.Clip.reset();
    EXPECT_EQ(Hand({1949, 500}, THeard{30, 0}), TickResult::Stuck); // 10 + 30
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 500}));
    desktop.Clip.reset();
    EXPECT_NE(Hand({1929, 500}, THeard{10, 0}), TickResult::Stuck) << "50 reached";
    EXPECT_EQ(desktop.Pointer, (TPoint{1929, 500}));
    // On B, its side with A holds the way back.
    EXPECT_EQ(desktop.Clip, (TRect{1920, 0, 3840, 1280}));
}

// Another program's confinement goes first while it lasts, and is never freed by Pellavin: not
// one of another rectangle, nor one of Pellavin's rectangle set by the window now in front.
TEST_F(Keeping, AnotherProgramsConfinementIsLeftAlone) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe sticky";
    ReadOptions(desktop);
    desktop.Clip = TRect{1000, 100, 1920, 900}; // a game's window
    Approach({1915, 500});
    EXPECT_EQ(desktop.Clip, (TRect{1000, 100, 1920, 900}));
    desktop.Clip.reset(); // the game ends: Pellavin's own from the next report
    Hand({1916, 500}, THeard{1, 0});
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1280}));
    // The user clicks a borderless game that confines the pointer to the same rectangle.
    desktop.FrontId = 7;
    Hand({1000, 500}, THeard{-915, 0}); // away from the side: Pellavin's would go
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1280})) << "the game's, not freed";
}

// "lock": every side of the monitor the pointer is on holds, Windows' crossings and Pellavin's
// own alike; a lock cleared by another program is set again at the next report, a pointer that
// got across meanwhile put back; after a display change it holds the monitor the pointer is on.
TEST_F(Keeping, LockHoldsEverySideAndComesBack) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe";
    ReadOptions(desktop);
    desktop.Pointer = {1000, 500};
    EXPECT_TRUE(ToggleLock());
    EXPECT_TRUE(HearsTheMouse());
    CheckPointer(desktop); // the host's tick at once
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1080}));
    // A corner Pellavin would free: held.
    Hand({1900, 1070}, THeard{900, 570});
    EXPECT_EQ(Hand({1919, 1079}, THeard{19, 9}), TickResult::Stuck);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 1079}));
    // Cleared by a click on another window; the next report took it across.
    desktop.Clip.reset();
    desktop.FrontId = 3;
    EXPECT_EQ(Hand({2000, 600}, THeard{81, 0}), TickResult::Stuck);
    EXPECT_EQ(desktop.Pointer, (TPoint{1919, 600}));
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1080}));
    // A game's own goes first, and the lock comes back after it.
    desktop.Clip = TRect{100, 100, 900, 900};
    desktop.FrontId = 4;
    Hand({800, 500}, THeard{-1119, -100});
    EXPECT_EQ(desktop.Clip, (TRect{100, 100, 900, 900}));
    desktop.Clip.reset();
    Hand({801, 500}, THeard{1, 0});
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1080}));
    // The displays change: B goes to the left of A. The lock holds the monitor the pointer is on.
    desktop.Monitors[1].Rect = {-1920, 0, 0, 1080};
    ForgetThePlace(desktop);
    EXPECT_TRUE(Keep.Locked);
    Hand({802, 500}, THeard{1, 0});
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1080}));
    // Unlocked: free, and a Windows crossing stands.
    EXPECT_FALSE(ToggleLock());
    EXPECT_EQ(CheckPointer(desktop), TickResult::None) << "at rest, the tick runs to the end";
    EXPECT_EQ(desktop.Clip, std::nullopt);
    Hand({5, 500}, THeard{-797, 0});
    EXPECT_EQ(Hand({-10, 500}, THeard{-15, 0}), TickResult::None);
    EXPECT_EQ(desktop.Pointer, (TPoint{-10, 500}));
}

// "pause" ends the lock and frees the confinement; "resume" does not bring it back.
TEST_F(Keeping, PauseEndsTheLock) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe sticky";
    ReadOptions(desktop);
    desktop.Pointer = {1000, 500};
    ToggleLock();
    CheckPointer(desktop);
    ASSERT_TRUE(desktop.Clip.has_value());
    Pause(desktop);
    EXPECT_FALSE(Keep.Locked);
    EXPECT_EQ(desktop.Clip, std::nullopt);
    Resume(desktop);
    EXPECT_FALSE(Keep.Locked);
    EXPECT_EQ(desktop.Clip, std::nullopt);
}

// "stay": with a full-screen window in front on A, the pointer stays on A at every side; with a
// window of a caption in front instead (after Alt+Tab), it is free.
TEST_F(Keeping, StayWithAndWithoutAFullScreenWindow) {
    for (const bool fullScreen : {true, false}) {
        SetUp();
        desktop = {};
        LayoutAB();
        desktop.CommandLine = u"pellavin.exe stay";
        ReadOptions(desktop);
        desktop.FrontCaptioned = !fullScreen;
        desktop.FrontRect = TRect{0, 0, 1920, 1080};
        Approach({1915, 500});
        EXPECT_EQ(desktop.Clip.has_value(), fullScreen);
        if (fullScreen) {
            EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1080}));
            desktop.Clip.reset(); // as the X server's own crossing under Wine
        }
        const TickResult r = Hand({1925, 500}, THeard{10, 0});
        EXPECT_EQ(r == TickResult::Stuck, fullScreen);
        EXPECT_EQ(desktop.Pointer, (fullScreen ? TPoint{1919, 500} : TPoint{1925, 500}));
    }
}

// Pellavin's own confinement never outlives its reason: away from the held side it is freed at
// the next report; at rest no call is made at all.
TEST_F(Keeping, TheConfinementGoesWithItsReason) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe sticky";
    ReadOptions(desktop);
    Hand({1000, 500}, THeard{1, 0});
    EXPECT_EQ(desktop.Clip, std::nullopt) << "far from every side";
    EXPECT_EQ(desktop.Calls.Confine, 0);
    Approach({1900, 500});
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1280}));
    desktop.Calls = {};
    desktop.Clock = 5;
    EXPECT_EQ(CheckPointer(desktop), TickResult::Still);
    EXPECT_EQ(desktop.Calls, (DesktopCalls{.Cursor = 1})) << "at rest";
    Hand({1600, 500}, THeard{-300, 0});
    EXPECT_EQ(desktop.Clip, std::nullopt) << "left the side";
}

} // namespace
} // namespace pellavin

namespace pellavin {
namespace {

// With a program "except" names in front, nothing keeps the pointer: no confinement is set, and
// Windows' own crossing stands; with another window in front, the words hold again.
TEST_F(Keeping, ExceptHoldsNothingWhileTheProgramIsInFront) {
    for (const std::u16string words : {u"sticky", u"lock", u"stay"}) {
        SetUp();
        desktop = {};
        LayoutAB();
        desktop.CommandLine = u"pellavin.exe except mstsc " + words;
        ReadOptions(desktop);
        if (words == u"lock")
            ToggleLock();
        desktop.FrontCaptioned = false; // full screen, for "stay"
        desktop.FrontRect = TRect{0, 0, 1920, 1080};
        desktop.FrontProgram = u"mstsc.exe";
        const std::string shown(words.begin(), words.end());
        Approach({1915, 500});
        EXPECT_EQ(desktop.Clip, std::nullopt) << shown;
        EXPECT_EQ(Hand({1925, 500}, THeard{10, 0}), TickResult::None) << shown;
        EXPECT_EQ(desktop.Pointer, (TPoint{1925, 500})) << shown;
        // Another window in front: held again on B.
        desktop.FrontId = 2, desktop.FrontProgram = u"mspaint.exe";
        desktop.FrontRect = TRect{1920, 200, 3840, 1280};
        Hand({1930, 500}, THeard{5, 0});
        ASSERT_TRUE(desktop.Clip.has_value()) << shown;
        EXPECT_EQ(desktop.Clip->Left, 1920) << shown;
        // Back to it (Alt+Tab drops the confinement): free again at the next report.
        desktop.FrontId = 3, desktop.FrontProgram = u"MSTSC.EXE";
        desktop.Clip.reset();
        EXPECT_EQ(Hand({1915, 500}, THeard{-15, 0}), TickResult::None) << shown;
        EXPECT_EQ(desktop.Pointer, (TPoint{1915, 500})) << shown;
        EXPECT_EQ(desktop.Clip, std::nullopt) << shown;
    }
}

} // namespace
} // namespace pellavin
