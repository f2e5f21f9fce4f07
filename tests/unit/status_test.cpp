// The lines "status" prints.
#include "guard/options.h"
#include "guard/status.h"
#include "guard_fixture.h"

#include <string>

namespace pellavin {
namespace {

// Checks the exact text AddStatus writes, once with an ignored word and four monitors and once
// with neither. Each test sets up the simulated desktop, lets ReadOptions take in the command
// line, and only then asks for the status, because the options and ignored lines tell what that
// reading left behind. Utf8 narrows the UTF-16 result for comparison with plain literals; a
// character that is neither ASCII nor the middle dot becomes a question mark, so it cannot pass
// unnoticed.
std::string Utf8(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text)
        if (c < 0x80)
            out += static_cast<char>(c);
        else // only the middle dot is not ASCII here
            out += c == u'\u00b7' ? "\u00b7" : "?";
    return out;
}

class Status : public GuardTest {};

TEST_F(Status, TellsTheWordsTheIgnoredArgumentsAndTheMonitorsByPlace) {
    // Listed in the desktop's order, not by place; a tie of left edges goes top to bottom.
    desktop.AddMonitor({0, 0, 2560, 1440});
    // Shares its left edge, 2560, with the monitor added last, whose top is 0 against 720 here: it
    // is number 4 and that one 3, although it is listed earlier.
    desktop.AddMonitor({2560, 720, 3840, 1440});
    desktop.AddMonitor({-1920, 360, 0, 1440});
    desktop.AddMonitor({2560, 0, 3840, 720});
    desktop.CommandLine = u"pellavin.exe cornres lag 30 nearest";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.7.0", 1234, false}, text);
    EXPECT_EQ(Utf8(text.View()),
              "Pellavin 1.7.0 running (process 1234), active\n"
              "options corners=false midedge=false lag=30 nearest=true snap=false instant=false "
              "scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false\n"
              "ignored: cornres\n"
              "monitors: 1 (-1920,360)-(0,1440) \u00b7 2 (0,0)-(2560,1440) primary \u00b7 "
              "3 (2560,0)-(3840,720) \u00b7 4 (2560,720)-(3840,1440)\n");
}

TEST_F(Status, PausedWithNothingIgnoredAndNoMonitor) {
    desktop.CommandLine = u"pellavin.exe";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.7.0", 7, true}, text);
    EXPECT_EQ(Utf8(text.View()),
              "Pellavin 1.7.0 running (process 7), paused\n"
              "options corners=false midedge=false lag=0 nearest=false snap=false instant=false "
              "scale=false hold=none push=0 debug=false skip=none horizontal=false vertical=false wrap=false\n"
              "monitors: none\n");
}

} // namespace
} // namespace pellavin
