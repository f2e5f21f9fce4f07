// The header "debug" writes again after a rest holds what the guard keeps across it: where the
// pointer rests, the monitor it was last on, a cool-down still running, a push under way. The
// replay case trace-push-from-a-header replays such a header.
#include "guard/trace.h"
#include "guard_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pellavin {
namespace {

class Trace : public GuardTest {
  protected:
    std::vector<std::string> lines;
    void SetUp() override {
        GuardTest::SetUp();
        SetTraceSink(
            [](void* context, const char16_t* line) noexcept {
                std::string ascii;
                for (; *line != 0 && *line != u'\n'; ++line)
                    ascii += static_cast<char>(*line);
                static_cast<std::vector<std::string>*>(context)->push_back(ascii);
            },
            &lines);
    }
    void TearDown() override { SetTraceSink(nullptr, nullptr); }
    TickResult Traced(TPoint p, std::int64_t ms, THeard heard) {
        desktop.Pointer = p;
        desktop.Clock = ms;
        return TracedTick(desktop, heard);
    }
    // The lines of the last header, from its "cmdline" to its last line before a tick.
    std::vector<std::string> LastHeader() const {
        std::vector<std::string> header;
        for (const std::string& line : lines) {
            if (line.starts_with("pellavin: cmdline"))
                header.clear();
            header.push_back(line);
        }
        return header;
    }
};

TEST_F(Trace, AHeaderAfterARestHoldsAPushUnderWay) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.AddMonitor({1920, 0, 3840, 1080});
    desktop.Pointer = {1900, 500};
    desktop.CommandLine = u"pellavin.exe push 30 lag 3000 debug";
    ReadOptions(desktop);
    TraceStart(desktop);
    EXPECT_EQ(Traced({1919, 500}, 0, THeard{10, 0}), TickResult::Pushing);
    EXPECT_EQ(Traced({1919, 500}, 10, THeard{10, 0}), TickResult::Pushing);
    // The report that brings it counts nothing, the next 10; a rest of two seconds, and the mouse
    // pushes on by 25: the header again, with the push's 10, then the tick.
    EXPECT_EQ(Traced({1919, 500}, 2010, THeard{25, 0}), TickResult::Jump);
    std::vector<std::string> header = LastHeader();

    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "pellavin: cmdline pellavin.exe push 30 lag 3000 debug"),
              2);
    const auto holds = [&](const std::string& line) {
        return std::find(header.begin(), header.end(), line) != header.end();
    };
    EXPECT_TRUE(holds("pellavin: place 1919 500"));
    EXPECT_TRUE(holds("pellavin: last 0 0 1920 1080"));
    EXPECT_TRUE(holds("pellavin: push 0 0 1920 1080 1920 0 3840 1080 1 10 1920 500 4"));
    EXPECT_FALSE(holds("pellavin: jumped 0")) << "no jump yet, no cool-down";
    // After the jump, within the cool-down, a rest and a tick: the header says when it was.
    EXPECT_EQ(Traced({1930, 500}, 2100, THeard{5, 0}), TickResult::None);
    EXPECT_EQ(Traced({1940, 500}, 3500, THeard{5, 0}), TickResult::None);
    header = LastHeader();
    EXPECT_TRUE(holds("pellavin: jumped 2010"));
    EXPECT_TRUE(holds("pellavin: last 1920 0 3840 1080"));
}

// The header is written once at the start, however long the pointer rests before its first tick.
TEST_F(Trace, AFreshTraceWritesItsHeaderOnce) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe debug";
    ReadOptions(desktop);
    desktop.Clock = 0;
    TraceStart(desktop);
    EXPECT_EQ(Traced({500, 500}, 5000, THeard{}), TickResult::None);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.starts_with("pellavin: cmdline"); }),
        1);
}

} // namespace
} // namespace pellavin
