// A simulated desktop with the guard's shared state reset before each test.
#pragma once

#include "desktop/simulated_desktop.h"
#include "guard/guard.h"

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
              << " clip=" << c.Clip << " key=" << c.Key << " button=" << c.Button;
}

class GuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Options = {};
        PointerState = {};
    }

    // The two-monitor layout used throughout: B right of A and 200 pixels lower.
    void LayoutAB() {
        desktop.AddMonitor({0, 0, 1920, 1080});
        desktop.AddMonitor({1920, 200, 3840, 1280});
    }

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

} // namespace pellavin
