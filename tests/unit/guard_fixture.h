// A simulated desktop with the guard's shared state reset before each test.
#pragma once

#include "desktop/simulated_desktop.h"
#include "guard/goto.h"
#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/physical.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace pellavin {

inline std::ostream& operator<<(std::ostream& os, const TPoint& p) {
    return os << '(' << p.X << ", " << p.Y << ')';
}

inline std::ostream& operator<<(std::ostream& os, const DesktopCalls& c) {
    return os << "cursor=" << c.Cursor << " moves=" << c.Moves << " monitor=" << c.Monitor
              << " info=" << c.Info << " clock=" << c.Clock << " list=" << c.List
              << " drag=" << c.Drag << " shown=" << c.Shown << " front=" << c.Front
              << " window=" << c.Window << " clip=" << c.Clip << " key=" << c.Key
              << " button=" << c.Button << " edid=" << c.Edid;
}

class GuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Options = {};
        PointerState = {};
        Sizes = TSizes{};
        Keep = {};
        Places = {};
    }

    // The two-monitor layout used throughout: B right of A and 200 pixels lower.
    void LayoutAB() {
        desktop.AddMonitor({0, 0, 1920, 1080});
        desktop.AddMonitor({1920, 200, 3840, 1280});
    }

    // Puts the pointer at p with the clock at ms, runs one tick, and answers what it did.
    TickResult TickAt(TPoint p, std::int64_t ms = 0) {
        desktop.Pointer = p;
        desktop.Clock = ms;
        desktop.Calls = {};
        return CheckPointer(desktop);
    }
    // The same, run by the mouse's report.
    TickResult TickAt(TPoint p, std::int64_t ms, THeard heard) {
        desktop.Pointer = p;
        desktop.Clock = ms;
        desktop.Calls = {};
        return CheckPointer(desktop, nullptr, heard);
    }

    void SetLag(int ms) { Options.Lag = ms / MsPerDay; }

    // Runs the search for a pointer at p that was last at previous. Answers the target, or
    // nothing; a refused search must leave P as it was.
    std::optional<TPoint> Cross(TPoint p, TPoint previous) {
        PointerState.LastPos = previous;
        const HMONITOR mon = desktop.MonitorFromPoint(p);
        EXPECT_NE(mon, nullptr) << "the pointer must lie on a monitor";
        desktop.Calls = {};
        TPoint P = p;
        if (FindCrossing(desktop, P, mon))
            return P;
        EXPECT_EQ(P, p) << "a refused search changed P";
        return std::nullopt;
    }

    SimulatedDesktop desktop;
};

// A crossing of each kind on A|B, from a place to the edge, and the target it leads to: a plain
// edge, a corner, a prediction, a wall and a crossing within a cool-down.
struct KindOfCrossing {
    const char* what;
    TOptions options;
    TPoint from, at, target;
};

inline const KindOfCrossing CrossingKinds[] = {
    {"plain edge", {}, {1915, 500}, {1919, 500}, {1920, 500}},
    {"corner, diagonal", {}, {1925, 205}, {1920, 200}, {1919, 199}},
    {"midedge prediction", {.MidEdge = true}, {1905, 500}, {1915, 500}, {1925, 740}},
    {"nearest wall", {.Nearest = true}, {1915, 100}, {1919, 100}, {1920, 200}},
    {"within the cool-down", {.Lag = 500 / MsPerDay}, {1915, 500}, {1919, 500}, {1920, 500}},
};

} // namespace pellavin
