// The lines "status" prints.
#include "guard/options.h"
#include "guard/status.h"
#include "guard/walls.h"
#include "guard_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pellavin {
namespace {

// The text as bytes, failing on any code unit that is not ASCII: every shell shows ASCII as it is.
std::string Ascii(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        EXPECT_LT(c, 0x80) << "not ASCII at " << out.size();
        out += static_cast<char>(c);
    }
    return out;
}

// The options line as the table of words writes it: the status holds it as it is.
std::string OptionsLine() {
    TText line;
    AddOptionsLine(line);
    return Ascii(line.View());
}

class Status : public GuardTest {};

TEST_F(Status, TellsTheWordsTheIgnoredArgumentsTheMonitorsByPlaceAndTheWalls) {
    // Listed in the desktop's order, not by place; a tie of left edges goes top to bottom.
    desktop.AddMonitor({0, 0, 2560, 1440});
    desktop.AddMonitor({2560, 720, 3840, 1440});
    desktop.AddMonitor({-1920, 360, 0, 1440});
    desktop.AddMonitor({2560, 0, 3840, 720});
    desktop.CommandLine = u"pellavin.exe cornres lag 30";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.7.0", 1234, false}, text);
    EXPECT_EQ(Ascii(text.View()),
              "Pellavin 1.7.0 running (process 1234), active\n" + OptionsLine() +
                  "\n"
                  "ignored: cornres\n"
                  "monitors: 1 (-1920,360)-(0,1440); 2 (0,0)-(2560,1440) primary; "
                  "3 (2560,0)-(3840,720); 4 (2560,720)-(3840,1440)\n"
                  "walls: 1 (nearest crosses them)\n");
}

TEST_F(Status, PausedWithNothingIgnoredAndNoMonitor) {
    desktop.CommandLine = u"pellavin.exe";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.7.0", 7, true}, text);
    EXPECT_EQ(Ascii(text.View()), "Pellavin 1.7.0 running (process 7), paused\n" + OptionsLine() +
                                      "\nmonitors: none\nwalls: none\n");
}

// A folder or an argument a user typed in their own script comes back as ASCII, escaped as the
// replay reads it; with "nearest" on, the walls need no word.
TEST_F(Status, OnlyAsciiAndNoWallsLineWithNearest) {
    LayoutAB();
    desktop.CommandLine = u"pellavin.exe Jos\u00e9 100% nearest";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.9.0", 7, false}, text);
    const std::string shown = Ascii(text.View());
    EXPECT_NE(shown.find("\nignored: Jos%00E9 100%0025\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("walls:"), std::string::npos) << shown;
}

// With "physical", each monitor's size and where it came from; a size typed for no monitor here,
// one that does not read, and one its monitor does not take (a second for it) are ignored.
TEST_F(Status, TheSizesWithPhysical) {
    TEdid dell{};
    dell.WidthMm = 597, dell.HeightMm = 336;
    std::copy_n("DELA0B1", 8, dell.Model);
    std::copy_n("DELL U2722D", 12, dell.Name);
    desktop.Monitors.push_back({{0, 0, 2560, 1440}, true, dell});
    desktop.AddMonitor({-1920, 360, 0, 1440}, 160, 90);
    desktop.AddMonitor({2560, 0, 3840, 720});
    desktop.AddMonitor({2560, 720, 3840, 1440});
    desktop.CommandLine = u"pellavin.exe physical size 9 597x336 size 3 13.3in size 2 1 x size 3 "
                          u"24in size 4 597 336";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.10.0", 7, false}, text);
    const std::string shown = Ascii(text.View());
    EXPECT_NE(shown.find("\nignored: size 9 597x336 (no monitor 9) "
                         "size 2 1 x (WxH in mm, or a diagonal in inches) "
                         "size 3 24in (a second size for monitor 3) "
                         "size 4 597 336 (WxH in mm, or a diagonal in inches)\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\nmonitors: 1 (-1920,360)-(0,1440) EDID 160x90 mm ignored; "
                         "2 (0,0)-(2560,1440) primary 597x336 mm EDID DELA0B1 \"DELL U2722D\"; "
                         "3 (2560,0)-(3840,720) 294x166 mm typed; "
                         "4 (2560,720)-(3840,1440) no size\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\nlevel: no pair with both sizes\nwalls: "), std::string::npos) << shown;

    // Without the word, no size is read or shown, and every size typed is ignored.
    desktop.CommandLine = u"pellavin.exe size 3 13.3in";
    ReadOptions(desktop);
    TText plain;
    AddStatus(desktop, {"1.10.0", 7, false}, plain);
    EXPECT_NE(
        Ascii(plain.View())
            .find(
                "\nignored: size 3 13.3in (without physical)\nmonitors: 1 (-1920,360)-(0,1440); "),
        std::string::npos)
        << Ascii(plain.View());
}

// What cannot be used, with the reason, in the order typed; sizes no monitor can have (centimetres
// typed as millimetres) are as none, and the EDID's counts.
TEST_F(Status, WhatIsIgnoredAndWhy) {
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 1920, 1080}, 531, 299);
    desktop.AddMonitor({1920, 0, 4480, 1440});
    desktop.CommandLine = u"pellavin.exe nearest nearest physical size 1 53.1x29.9 cornres "
                          u"size 2 5970x3360 size 3 13.3in align sideways align top";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.11.0", 7, false}, text);
    const std::string shown = Ascii(text.View());
    EXPECT_NE(shown.find("\nignored: size 1 53.1x29.9 (918 pixels an inch: no monitor's) cornres "
                         "size 2 5970x3360 (11 pixels an inch: no monitor's) "
                         "size 3 13.3in (no monitor 3) "
                         "align (top, middle, bottom, left or right) sideways\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("monitors: 1 (0,0)-(1920,1080) primary 531x299 mm EDID; "
                         "2 (1920,0)-(4480,1440) no size\n"),
              std::string::npos)
        << shown;

    // The EDID's other forms: the size only in its timing, none at all, a duplicated display.
    desktop.Monitors.clear();
    TEdid timing{}, none{}, shared{};
    timing.WidthMm = 302, timing.HeightMm = 189, timing.FromTiming = true;
    shared.Shared = true;
    desktop.Monitors.push_back({{0, 0, 1920, 1200}, true, timing});
    desktop.Monitors.push_back({{1920, 0, 3840, 1080}, true, none});
    desktop.Monitors.push_back({{3840, 0, 5760, 1080}, true, shared});
    desktop.CommandLine = u"pellavin.exe physical";
    ReadOptions(desktop);
    TText edids;
    AddStatus(desktop, {"1.11.0", 7, false}, edids);
    EXPECT_NE(Ascii(edids.View())
                  .find("monitors: 1 (0,0)-(1920,1200) primary 302x189 mm EDID timing; "
                        "2 (1920,0)-(3840,1080) no size (the EDID gives none); "
                        "3 (3840,0)-(5760,1080) no size (a duplicated display)\n"),
              std::string::npos)
        << Ascii(edids.View());
}

// However many arguments are ignored, the monitors, walls and a long "at logon:" line still fit.
TEST_F(Status, ALongLineCutsOnlyTheIgnored) {
    LayoutAB();
    std::u16string line = u"pellavin.exe";
    for (int i = 0; i < 1000; ++i)
        line += u" word" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    desktop.CommandLine = line;
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.11.0", 7, false}, text);
    const std::u16string many(400, u'w');
    const std::u16string_view words = many;
    AddLogonLine(text, &words);
    const std::string shown = Ascii(text.View());
    EXPECT_NE(shown.find(" ...\nmonitors: "), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nwalls: "), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 6), "wwwww\n");
}

// A stretch that "scale" or "physical" crosses to the partner is no wall; one they leave is.
TEST_F(Status, NoWallWhereAPartnerIsCrossed) {
    struct Case {
        const char16_t* line;
        const char* walls;
    };
    const Case cases[] = {
        {u"pellavin.exe", "walls: 1 (nearest crosses them)\n"},
        {u"pellavin.exe scale", "walls: none\n"},
        {u"pellavin.exe physical size 1 531x299 size 2 597x336", "walls: none\n"},
        {u"pellavin.exe physical", "walls: 1 (nearest crosses them)\n"}, // no sizes
    };
    for (const Case& c : cases) {
        desktop.Monitors.clear();
        desktop.AddMonitor({-1920, 360, 0, 1440});
        desktop.AddMonitor({0, 0, 2560, 1440});
        desktop.CommandLine = c.line;
        ReadOptions(desktop);
        TText text;
        AddStatus(desktop, {"1.11.0", 7, false}, text);
        EXPECT_NE(Ascii(text.View()).find(c.walls), std::string::npos) << Ascii(c.line) << "\n"
                                                                       << Ascii(text.View());
    }
}

// How each pair "physical" maps stands on the desk, and what says so.
TEST_F(Status, HowThePairsStand) {
    struct Case {
        const char16_t* line;
        const char* level;
    };
    const Case cases[] = {
        // A laptop set lower on the right of a 24", a 27" above the 24" (numbered 1, leftmost).
        {u"pellavin.exe physical size 2 531x299 size 3 302x189 size 1 597x336",
         "level: 1 and 2 at column 1500 of both, by Windows' arrangement; "
         "2 and 3 at row 783 of both, by Windows' arrangement\n"},
        {u"pellavin.exe physical size 2 531x299 size 3 302x189 size 1 597x336 align bottom",
         "level: 1 and 2 at column 1500 of both, by Windows' arrangement; "
         "2 and 3 at their bottoms, by align\n"},
        {u"pellavin.exe physical size 1 597x336 size 2 531x299 align middle",
         "level: 1 and 2 at their middles, by align\nwalls"},
    };
    for (const Case& c : cases) {
        desktop.Monitors.clear();
        desktop.AddMonitor({0, 0, 1920, 1080});
        desktop.AddMonitor({1920, 540, 3840, 1740});
        desktop.AddMonitor({-500, -1440, 2060, 0});
        desktop.CommandLine = c.line;
        ReadOptions(desktop);
        TText text;
        AddStatus(desktop, {"1.11.0", 7, false}, text);
        const std::string shown = Ascii(text.View());
        EXPECT_NE(shown.find("\n" + std::string(c.level)), std::string::npos) << shown;
    }
}

// Whether the shortcut in the Startup folder starts Pellavin, and with which words, escaped.
TEST_F(Status, AtLogon) {
    TText text;
    AddLogonLine(text, nullptr);
    const std::u16string_view none, words = u"corners lag 300", typed = u"skip 1 \"Jos\u00e9\"";
    AddLogonLine(text, &none);
    AddLogonLine(text, &words);
    AddLogonLine(text, &typed);
    EXPECT_EQ(Ascii(text.View()), "at logon: no\n"
                                  "at logon: (no words)\n"
                                  "at logon: corners lag 300\n"
                                  "at logon: skip 1 \"Jos%00E9\"\n");
}

// The walls: the stretches of a side with nothing right beyond, on a side another monitor lies
// right beyond; an outer edge is none.
TEST(Walls, CountedOnTheLayout) {
    Options = {}; // every side may be crossed
    struct Case {
        const char* what;
        std::vector<TRect> rects;
        std::size_t walls;
    };
    const Case cases[] = {
        {"one monitor", {{0, 0, 1920, 1080}}, 0},
        {"side by side, level", {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}, 0},
        {"B 200 lower: one on each", {{0, 0, 1920, 1080}, {1920, 200, 3840, 1280}}, 2},
        {"a smaller one in the middle of a side", {{0, 0, 2560, 1440}, {2560, 360, 4480, 1080}}, 2},
        {"two covering a side between them",
         {{0, 0, 2560, 1440}, {2560, 0, 3840, 720}, {2560, 720, 3840, 1440}},
         0},
        {"a gap between two neighbours",
         {{0, 0, 2560, 1440}, {2560, 0, 3840, 600}, {2560, 800, 3840, 1440}},
         1},
        {"only corners touch", {{0, 0, 1920, 1080}, {1920, 1080, 3840, 2160}}, 0},
        {"above, narrower", {{0, 0, 2560, 1440}, {0, -1080, 1920, 0}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountWalls(c.rects.data(), c.rects.size()), c.walls) << c.what;
}

} // namespace
} // namespace pellavin

namespace pellavin {
namespace {

// The programs "except" names are listed; a name it cannot use is ignored, with why.
TEST_F(Status, TheProgramsLeftAloneAndTheNamesThatCannotBe) {
    desktop.AddMonitor({0, 0, 1920, 1080});
    desktop.CommandLine = u"pellavin.exe except mstsc.exe,vmconnect except a|b.exe snap except";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {"1.13.0", 7, false}, text);
    const std::string shown = Ascii(text.View());
    EXPECT_NE(shown.find("\nignored: a|b.exe (not a program's file name) "
                         "except (a program's file name, mstsc.exe)\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\nexcept: mstsc.exe, vmconnect (left alone while in front)\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(" snap=true "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" except=mstsc.exe,vmconnect\n"), std::string::npos) << shown;
}

} // namespace
} // namespace pellavin
