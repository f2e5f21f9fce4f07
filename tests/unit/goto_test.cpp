// "next", "previous" and "goto": the order by place with "skip", the place remembered and
// forgotten, the lock that goes with the pointer, and what moves nothing.
#include "guard_fixture.h"

#include "guard/keep.h"
#include "guard/options.h"

#include <string>
#include <vector>

namespace pellavin {
namespace {

class Going : public GuardTest {
  protected:
    // 1 (-1280,0)-(0,1024), 2 the primary (0,0)-(1920,1080), 3 (1920,0)-(3840,1080), listed in
    // another order than by place.
    void ThreeMonitors(std::u16string words = u"") {
        desktop.AddMonitor({0, 0, 1920, 1080});
        desktop.AddMonitor({1920, 0, 3840, 1080});
        desktop.AddMonitor({-1280, 0, 0, 1024});
        desktop.CommandLine = u"pellavin.exe " + words;
        ReadOptions(desktop);
    }
    TWent Go(TAction action, std::int32_t monitor = 0) {
        desktop.Calls = {};
        return GoToMonitor(desktop, action, monitor);
    }
    static constexpr TPoint On[] = {{-640, 512}, {960, 540}, {2880, 540}}; // the centres
};

TEST_F(Going, NextAndPreviousByPlaceAndRoundPastSkip) {
    struct Case {
        std::u16string words;
        TAction action;
        std::int32_t next[3]; // from 1, 2 and 3: the monitor it goes to; 0: stays
    };
    const Case cases[] = {
        {u"", TAction::Next, {2, 3, 1}},
        {u"", TAction::Previous, {3, 1, 2}},
        {u"skip 2", TAction::Next, {3, 3, 1}},
        {u"skip 2", TAction::Previous, {3, 1, 1}},
        {u"skip primary", TAction::Next, {3, 3, 1}},
        {u"skip 1,3", TAction::Next, {2, 0, 2}},
        {u"skip 1 skip 3", TAction::Previous, {2, 0, 2}},
        {u"skip 1,2,3", TAction::Next, {0, 0, 0}},
    };
    for (const Case& c : cases)
        for (int from = 0; from < 3; ++from) {
            SetUp();
            desktop = {};
            ThreeMonitors(c.words);
            desktop.Pointer = On[from];
            const TWent went = Go(c.action);
            const std::string shown =
                std::string(c.words.begin(), c.words.end()) + " from " + std::to_string(from + 1);
            if (c.next[from] == 0) {
                EXPECT_EQ(went.What, Went::Stayed) << shown;
                EXPECT_EQ(desktop.Pointer, On[from]) << shown;
                EXPECT_EQ(desktop.Calls.Moves, 0) << shown;
                continue;
            }
            EXPECT_EQ(went.What, Went::Moved) << shown;
            EXPECT_EQ(went.Monitor, c.next[from]) << shown;
            EXPECT_EQ(desktop.Pointer, On[c.next[from] - 1]) << shown;
        }
    // One monitor: next leaves the pointer where it is.
    SetUp();
    desktop = {};
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.Pointer = {5, 5};
    EXPECT_EQ(Go(TAction::Next).What, Went::Stayed);
    EXPECT_EQ(desktop.Pointer, (TPoint{5, 5}));
}

// The place the pointer last left a monitor, by Windows' crossing, Pellavin's or an action, is
// where it comes back; after a display change, the centre again.
TEST_F(Going, BackToWhereItLastLeftAMonitor) {
    ThreeMonitors(u"");
    TickAt({1800, 300}, 0);
    TickAt({1950, 310}, 10); // Windows' crossing from 2 onto 3
    TickAt({3000, 700}, 20);
    TWent went = Go(TAction::Previous);
    EXPECT_EQ(went.What, Went::Moved);
    EXPECT_TRUE(went.Remembered);
    EXPECT_EQ(desktop.Pointer, (TPoint{1800, 300}));
    went = Go(TAction::Goto, 3);
    EXPECT_EQ(desktop.Pointer, (TPoint{3000, 700})) << "where the action took it from";
    // A tick after the move measures from its landing: no crossing to put right, no jump.
    EXPECT_EQ(TickAt({3001, 700}, 30), TickResult::None);
    // Monitor 1 was never left: its centre.
    went = Go(TAction::Goto, 1);
    EXPECT_FALSE(went.Remembered);
    EXPECT_EQ(desktop.Pointer, On[0]);
    // The monitor it is on: its centre, whatever is remembered.
    desktop.Pointer = {-100, 100};
    EXPECT_EQ(Go(TAction::Goto, 1).At, On[0]);
    // A display change: forgotten.
    ForgetPlaces();
    went = Go(TAction::Goto, 2);
    EXPECT_FALSE(went.Remembered);
    EXPECT_EQ(desktop.Pointer, On[1]);
    // A place that lies on another monitor now (a change Windows did not announce): the centre.
    Go(TAction::Goto, 3);
    desktop.Monitors[0].Rect = {0, 0, 960, 1080};
    desktop.Monitors[1].Rect = {960, 0, 3840, 1080};
    went = Go(TAction::Goto, 2);
    EXPECT_FALSE(went.Remembered);
    EXPECT_EQ(desktop.Pointer, (TPoint{480, 540}));
}

TEST_F(Going, WhatMovesNothing) {
    ThreeMonitors(u"");
    desktop.Pointer = {100, 100};
    struct Case {
        std::int32_t monitor;
        Went what;
    };
    for (const Case c :
         {Case{4, Went::NoMonitor}, Case{0, Went::NoMonitor}, Case{-5, Went::NoMonitor}}) {
        const TWent went = Go(TAction::Goto, c.monitor);
        EXPECT_EQ(went.What, c.what) << c.monitor;
        EXPECT_EQ(went.Monitor, c.monitor);
        EXPECT_EQ(went.Count, 3u);
        EXPECT_EQ(desktop.Calls.Moves, 0) << c.monitor;
    }
    // No primary monitor holds (0,0) on this desktop.
    desktop.Monitors[0].Rect = {10, 0, 1920, 1080};
    EXPECT_EQ(Go(TAction::Goto, PrimaryMonitor).What, Went::NoMonitor);
    desktop.Monitors[0].Rect = {0, 0, 1920, 1080};
    EXPECT_EQ(Go(TAction::Goto, PrimaryMonitor).Monitor, 2);
    // Windows refuses the move (a window of higher rights in front).
    desktop.MovesAllowed = false;
    EXPECT_EQ(Go(TAction::Next).What, Went::Refused);
    desktop.PointerReadable = false;
    EXPECT_EQ(Go(TAction::Next).What, Went::Unread);
}

// Locked to its monitor, the pointer is let go for the move, and the lock is set again on the
// monitor it went to by the next tick (the host runs one at once).
TEST_F(Going, TheLockGoesWithThePointer) {
    ThreeMonitors(u"");
    desktop.Pointer = {1000, 500};
    ToggleLock();
    CheckPointer(desktop);
    EXPECT_EQ(desktop.Clip, (TRect{0, 0, 1920, 1080}));
    EXPECT_EQ(Go(TAction::Next).What, Went::Moved);
    EXPECT_EQ(desktop.Pointer, On[2]) << "not stopped at the side by its own confinement";
    EXPECT_TRUE(Keep.Locked);
    EXPECT_TRUE(Keep.Pending);
    CheckPointer(desktop);
    EXPECT_EQ(desktop.Clip, (TRect{1920, 0, 3840, 1080}));
}

} // namespace
} // namespace pellavin
