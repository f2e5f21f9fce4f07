// Reading the words: the table, the arguments, the ignored ones and the action words.
#include "guard/options.h"
#include "guard_fixture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace pellavin {
namespace {

// The arguments as a test name shows them: non-ASCII as '?'.
std::string Ascii(std::u16string_view text) {
    std::string shown;
    for (const char16_t c : text)
        shown += c < 0x80 ? static_cast<char>(c) : '?';
    return shown;
}

class ReadingOptions : public GuardTest {
  protected:
    void Read(std::u16string commandLine) {
        desktop.CommandLine = std::move(commandLine);
        ReadOptions(desktop);
    }
    long long LagMs() const { return std::llround(Options.Lag * MsPerDay); }
};

TEST_F(ReadingOptions, Words) {
    struct Case {
        std::u16string arguments;
        bool corners;
        long long lagMs;
        bool midedge;
    };
    const Case cases[] = {
        {u"", false, 0, false},
        {u" -lag 250 -corners", true, 250, false},
        {u" /LAG=1000 /MidEdge", false, 1000, true},
        {u" lag", false, 500, false},
        {u" lag0", false, 500, false},
        {u" lag corners", true, 500, false},
        {u" 2 lag 3 5x", false, 35, false},
        {u" nocorners", true, 0, false},
        {u" corn ers", true, 0, false},
        {u" /mid-edge", false, 0, true},
        {u" lag=0.5", false, 5, false},
        {u" \"lag\"\t\"00000000000000000000250\"", false, 250, false},
        {u" CORNERS\u00e9 MID\u00c9DGE", true, 0, false}, // non-ASCII vanishes, and U+00C9 is no E
        {u" mid\u00e9edge", false, 0, true},
        {u" lag 2147483647", false, 2147483647, false},
        {u" lag 2147483648", false, 2147483647, false},
        {u" lag 99999999999999999999 corners", true, 2147483647, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Read(u"\"C:\\Tools\\Pellavin.exe\"" + c.arguments);
        const std::string shown = Ascii(c.arguments);
        EXPECT_EQ(Options.Corners, c.corners) << shown;
        EXPECT_EQ(LagMs(), c.lagMs) << shown;
        EXPECT_EQ(Options.MidEdge, c.midedge) << shown;
    }
}

TEST_F(ReadingOptions, LagIsInDays) {
    Read(u"pellavin lag");
    EXPECT_DOUBLE_EQ(Options.Lag, 5.787037037037037e-06);
    Read(u"pellavin lag 86400000");
    EXPECT_DOUBLE_EQ(Options.Lag, 1.0);
}

TEST_F(ReadingOptions, NearestAndSnap) {
    struct Case {
        std::u16string arguments;
        bool nearest, snap;
    };
    const Case cases[] = {
        {u"", false, false},
        {u" nearest", true, false},
        {u" /SNAP", false, true},
        {u" -Near-Est snap corners", true, true},
        {u" snapnearest", true, true},
        {u" snap-lag 200", false, true},
        {u" near est\u00e9", true, false},
        {u" nea", false, false},
        {u" sn ap", false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Read(u"\"C:\\Tools\\Pellavin.exe\"" + c.arguments);
        const std::string shown = Ascii(c.arguments);
        EXPECT_EQ(Options.Nearest, c.nearest) << shown;
        EXPECT_EQ(Options.Snap, c.snap) << shown;
    }
    // Neither word leaves the others as they were.
    Read(u"pellavin snap nearest lag 200 corners");
    EXPECT_TRUE(Options.Corners);
    EXPECT_FALSE(Options.MidEdge);
    EXPECT_EQ(LagMs(), 200);
    // Never from the program's path.
    Read(u"\"C:\\Snapshots\\Nearest\\Pellavin.exe\"");
    EXPECT_FALSE(Options.Snap || Options.Nearest);
}

TEST_F(ReadingOptions, Instant) {
    struct Case {
        std::u16string arguments;
        bool instant;
    };
    const Case cases[] = {
        {u"", false},
        {u" instant", true},
        {u" /INSTANT", true},
        {u" -in-stant", true},
        {u" instan", false},
        {u" lag250instant", true},
        {u" inst\u00e9ant", true},
    };
    for (const Case& c : cases) {
        SetUp();
        Read(u"\"C:\\Tools\\Pellavin.exe\"" + c.arguments);
        EXPECT_EQ(Options.Instant, c.instant) << Ascii(c.arguments);
    }
    // Never from the program's path.
    Read(u"\"C:\\Instantly\\Pellavin.exe\"");
    EXPECT_FALSE(Options.Instant);
    // It leaves every other word as it was.
    Read(u"pellavin instant midedge lag 200 corners nearest snap");
    EXPECT_TRUE(Options.Instant && Options.MidEdge && Options.Corners && Options.Nearest &&
                Options.Snap);
    EXPECT_EQ(LagMs(), 200);
}

TEST_F(ReadingOptions, Scale) {
    struct Case {
        std::u16string arguments;
        bool scale;
    };
    const Case cases[] = {
        {u"", false},        {u" scale", true}, {u" /SCALE", true},
        {u" -sc-ale", true}, {u" scal", false}, {u" lag250scale", true},
    };
    for (const Case& c : cases) {
        SetUp();
        Read(u"\"C:\\Tools\\Pellavin.exe\"" + c.arguments);
        EXPECT_EQ(Options.Scale, c.scale) << Ascii(c.arguments);
    }
    // It leaves every other word as it was.
    Read(u"pellavin scale instant midedge lag 200 corners nearest snap");
    EXPECT_TRUE(Options.Scale && Options.Instant && Options.MidEdge && Options.Corners &&
                Options.Nearest && Options.Snap);
    EXPECT_EQ(LagMs(), 200);
    // Never from the program's path.
    Read(u"\"C:\\Grayscale\\Pellavin.exe\"");
    EXPECT_FALSE(Options.Scale);
}

TEST_F(ReadingOptions, HoldAndItsKey) {
    struct Case {
        std::u16string commandLine;
        HoldKey hold;
    };
    const Case cases[] = {
        {u"pellavin", HoldKey::None},
        {u"pellavin hold", HoldKey::Ctrl},
        {u"pellavin hold ctrl", HoldKey::Ctrl},
        {u"pellavin HOLD Shift", HoldKey::Shift},
        {u"pellavin /hold=alt", HoldKey::Alt},
        {u"pellavin holdalt", HoldKey::Alt},
        {u"pellavin hold s-h-i-f-t", HoldKey::Shift},    // the cleaned text
        {u"pellavin hold control", HoldKey::Ctrl},       // no key of its own: Ctrl
        {u"pellavin hold capslock", HoldKey::Ctrl},      // lock keys are not offered
        {u"pellavin hold lag 100 alt", HoldKey::Ctrl},   // the key must follow at once
        {u"pellavin hold alt hold shift", HoldKey::Alt}, // the first "hold" decides
        {u"pellavin hold ctrl shift", HoldKey::Ctrl},    // and the first key after it
        {u"pellavin hold shift alt", HoldKey::Shift},
        {u"\"C:\\Threshold\\Pellavin.exe\"", HoldKey::None}, // never from the program's path
        {u"\"C:\\Tools\\Threshold\\pellavin.exe\" hold shift", HoldKey::Shift},
        {u"C:\\Threshold\\pellavin.exe hold alt", HoldKey::Alt},
    };
    for (const Case& c : cases) {
        Read(c.commandLine);
        EXPECT_EQ(Options.Hold, c.hold) << Ascii(c.commandLine);
    }
    // It leaves every other word as it was.
    Read(u"pellavin hold shift lag 200 corners");
    EXPECT_TRUE(Options.Corners);
    EXPECT_EQ(LagMs(), 200);
}

TEST_F(ReadingOptions, PushAndItsCounts) {
    struct Case {
        std::u16string commandLine;
        std::int32_t push;
    };
    const Case cases[] = {
        {u"pellavin", 0},
        {u"pellavin push", 50},
        {u"pellavin push 0", 0}, // unlike "lag 0": none
        {u"pellavin push 000", 0},
        {u"pellavin PUSH 120", 120},
        {u"pellavin /push=75", 75},
        {u"pellavin push75", 75},
        {u"pellavin push corners", 50},
        {u"pellavin push 2147483647", 2147483647},
        {u"pellavin push 99999999999999999999", 2147483647}, // too many digits: the largest
        {u"pellavin push 30 push 90", 30},                   // the first "push" decides
        {u"pellavin pushlag 100", 50},                       // the number must follow at once
        {u"\"C:\\Pushers\\Pellavin.exe\"", 0},               // never from the program's path
        {u"C:\\Push 5\\pellavin.exe lag 100", 0},
        {u"\"C:\\Push 5\\pellavin.exe\" push 20", 20},
    };
    for (const Case& c : cases) {
        desktop.ModulePath = c.commandLine.find(u"Push 5") != std::u16string::npos
                                 ? u"C:\\Push 5\\pellavin.exe"
                                 : u"";
        Read(c.commandLine);
        EXPECT_EQ(Options.Push, c.push) << Ascii(c.commandLine);
    }
    // It leaves every other word as it was, and lag its own number.
    Read(u"pellavin push 80 lag 200 corners");
    EXPECT_TRUE(Options.Corners);
    EXPECT_EQ(LagMs(), 200);
    EXPECT_EQ(Options.Push, 80);
}

// "skip" may be given again and again, each taking the number or "primary" that follows.
TEST_F(ReadingOptions, SkipAndTheWordsOfWhere) {
    struct Case {
        std::u16string commandLine;
        std::vector<std::int32_t> skip;
        bool horizontal, vertical, wrap;
    };
    constexpr std::int32_t P = PrimaryMonitor;
    const Case cases[] = {
        {u"pellavin", {}, false, false, false},
        {u"pellavin skip 2", {2}, false, false, false},
        {u"pellavin skip 1 skip 3 /SKIP=primary", {1, 3, P}, false, false, false},
        {u"pellavin skip", {}, false, false, false},                // naming nothing: nothing
        {u"pellavin skip left", {}, false, false, false},           // not a number nor "primary"
        {u"pellavin skip 0 skip 99", {0, 99}, false, false, false}, // kept, though none has them
        {u"pellavin skip primary3", {P, 3}, false, false, false},
        {u"pellavin skip 1,3", {1, 3}, false, false, false}, // a list, as typed: not 13
        {u"pellavin skip 1 3", {1, 3}, false, false, false},
        {u"pellavin skip 2 primary lag 3 5", {2, P}, false, false, false},
        {u"pellavin skip 1, 3,primary wrap", {1, 3, P}, false, false, true},
        {u"pellavin skip 12 x 3", {12}, false, false, false}, // a word that names nothing ends it
        {u"pellavin skipskip 2", {2}, false, false, false},
        {u"pellavin skip 99999999999", {2147483647}, false, false, false},
        {u"pellavin horizontal", {}, true, false, false},
        {u"pellavin vertical wrap push", {}, false, true, true},
        {u"pellavin -Horizontal -Vertical", {}, true, true, false},
        {u"\"C:\\skip 1\\wrap\\pellavin.exe\" lag", {}, false, false, false}, // not from the path
    };
    for (const Case& c : cases) {
        Read(c.commandLine);
        EXPECT_EQ(std::vector<std::int32_t>(Options.Skip.At, Options.Skip.At + Options.Skip.Count),
                  c.skip)
            << Ascii(c.commandLine);
        EXPECT_EQ(Options.Horizontal, c.horizontal) << Ascii(c.commandLine);
        EXPECT_EQ(Options.Vertical, c.vertical) << Ascii(c.commandLine);
        EXPECT_EQ(Options.Wrap, c.wrap) << Ascii(c.commandLine);
    }
    // More than the list keeps: the first ones.
    std::u16string many = u"pellavin";
    for (int i = 1; i <= 70; ++i)
        many += u" skip " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    Read(many);
    ASSERT_EQ(Options.Skip.Count, TMonitorList::Most);
    EXPECT_EQ(Options.Skip.At[0], 1);
    EXPECT_EQ(Options.Skip.At[TMonitorList::Most - 1], 4);
}

TEST_F(ReadingOptions, ActionWordsOnlyFromTheArguments) {
    struct Case {
        std::u16string commandLine;
        TAction action;
    };
    const Case cases[] = {
        {u"pellavin.exe", TAction::None},
        {u"pellavin.exe corners lag 100", TAction::None},
        {u"pellavin.exe stop", TAction::Stop},
        {u"pellavin.exe /PAUSE", TAction::Pause},
        {u"pellavin.exe -resume corners", TAction::Resume},
        {u"pellavin.exe toggle", TAction::Toggle},
        {u"pellavin.exe status", TAction::Status},
        {u"pellavin.exe nearest -STATUS", TAction::Status},
        {u"pellavin.exe pause stop", TAction::Pause}, // the first one
        {u"pellavin.exe st op", TAction::Stop},       // the cleaned text
        // Never from the program's own path, quoted or not.
        {u"\"C:\\Bus stop\\Paused\\pellavin.exe\"", TAction::None},
        {u"\"C:\\Bus stop\\pellavin.exe\" corners", TAction::None},
        {u"C:\\Stop\\Toggle\\pellavin.exe lag", TAction::None},
        {u"C:\\Stop\\pellavin.exe\tresume", TAction::Resume},
        {u"\"C:\\Stop\\pellavin.exe\"toggle", TAction::Toggle},
        {u"\"C:\\Stop\\pellavin.exe", TAction::None}, // the quote never closes
        {u"", TAction::None},
        {u"pellavin.exe logon corners lag 300", TAction::Logon},
        {u"pellavin.exe log on off", TAction::Logon},
        {u"\"C:\\Logon\\pellavin.exe\" corners", TAction::None},
        {u"pellavin.exe next", TAction::Next},
        {u"pellavin.exe /Previous", TAction::Previous},
        {u"pellavin.exe goto 2", TAction::Goto},
        {u"pellavin.exe corners goto primary stop", TAction::Goto},
        // A program's name holds no action word.
        {u"pellavin.exe except nextcloud.exe", TAction::None},
        {u"pellavin.exe except=stopwatch,gotomeeting.exe pause", TAction::Pause},
    };
    for (const Case& c : cases) {
        desktop.CommandLine = c.commandLine;
        EXPECT_EQ(ReadAction(desktop), c.action) << Ascii(c.commandLine);
    }
}

// What follows the first "logon" is the shortcut's words, as typed, up to another action word;
// "off" removes it, and what follows "off" is ignored, never a shortcut's words.
TEST_F(ReadingOptions, TheWordsAfterLogon) {
    struct Case {
        std::u16string commandLine;
        std::u16string words;
        bool off;
        std::u16string ignored;
    };
    const Case cases[] = {
        {u"pellavin.exe logon corners lag 300", u"corners lag 300", false, u""},
        {u"pellavin.exe  LOGON\t \"skip 1,3\"  wrap push  ", u"\"skip 1,3\"  wrap push", false,
         u""},
        {u"pellavin.exe logon", u"", false, u""},
        {u"pellavin.exe logon off", u"", true, u""},
        {u"pellavin.exe /logon /OFF", u"", true, u""},
        {u"pellavin.exe logon offset", u"offset", false, u""},
        {u"pellavin.exe logon off corners", u"", true, u"corners"},
        // A comment pasted into cmd arrives as words.
        {u"pellavin.exe logon off  # no longer at logon", u"", true, u"# no longer at logon"},
        {u"pellavin.exe logon corners logon off", u"corners", false, u"logon off"},
        {u"pellavin.exe logon nearest status", u"nearest", false, u"status"},
        {u"\"C:\\Logon\\pellavin.exe\" corners", u"", false, u""}, // never from the path
        {u"pellavin.exe corners", u"", false, u""},
    };
    for (const Case& c : cases) {
        desktop.CommandLine = c.commandLine;
        const TLogonWords logon = ReadLogonWords(desktop);
        EXPECT_EQ(Ascii(logon.Words), Ascii(c.words)) << Ascii(c.commandLine);
        EXPECT_EQ(logon.Off, c.off) << Ascii(c.commandLine);
        EXPECT_EQ(Ascii(logon.Ignored), Ascii(c.ignored)) << Ascii(c.commandLine);
    }
}

// Where the program's path ends: by the path of its file when the command line starts with it,
// else as Windows splits it.
TEST_F(ReadingOptions, TheArgumentsFollowTheProgramsOwnPath) {
    struct Case {
        std::u16string commandLine, modulePath, arguments;
    };
    const Case cases[] = {
        // An unquoted path with a space, as a Run key or a scheduled task may hold it.
        {u"C:\\Bus stop\\pellavin.exe instant", u"C:\\Bus stop\\pellavin.exe", u" instant"},
        {u"c:\\bus STOP\\PELLAVIN.EXE\tinstant", u"C:\\Bus stop\\pellavin.exe", u"\tinstant"},
        {u"C:\\Bus stop\\pellavin instant", u"C:\\Bus stop\\pellavin.exe", u" instant"},
        {u"C:\\Bus stop\\pellavin.exe", u"C:\\Bus stop\\pellavin.exe", u""},
        {u"\"C:\\Bus stop\\pellavin.exe\" stop", u"C:\\Bus stop\\pellavin.exe", u" stop"},
        // The path must end where a word ends.
        {u"C:\\Bus stop\\pellavin.exes", u"C:\\Bus stop\\pellavin.exe", u" stop\\pellavin.exes"},
        // No match (a relative path, a short name, none read): split as Windows does.
        {u"pellavin.exe instant", u"C:\\Bus stop\\pellavin.exe", u" instant"},
        {u"C:\\Bus stop\\pellavin.exe instant", u"", u" stop\\pellavin.exe instant"},
        {u"C:\\BUSSTO~1\\pellavin.exe snap", u"C:\\Bus stop\\pellavin.exe", u" snap"},
        {u"\"C:\\Bus stop\\pellavin.exe\"toggle", u"", u"toggle"},
        {u"\"C:\\Bus stop", u"C:\\Bus stop\\pellavin.exe", u""},
        {u"", u"C:\\pellavin.exe", u""},
    };
    for (const Case& c : cases) {
        desktop.CommandLine = c.commandLine;
        desktop.ModulePath = c.modulePath;
        EXPECT_EQ(Ascii(Arguments(desktop)), Ascii(c.arguments)) << Ascii(c.commandLine);
    }
    // So the unquoted path with a space starts the guard with its word, not the action "stop".
    desktop.CommandLine = u"C:\\Bus stop\\pellavin.exe instant";
    desktop.ModulePath = u"C:\\Bus stop\\pellavin.exe";
    EXPECT_EQ(ReadAction(desktop), TAction::None);
    ReadOptions(desktop);
    EXPECT_TRUE(Options.Instant);
}

// corners, midedge and lag come from the program's file name and its arguments: the folders hold
// the user's name ("Gallagher" holds "lag"), which is no word of theirs.
TEST_F(ReadingOptions, OnlyTheProgramsFileNameTakesPart) {
    struct Case {
        std::u16string commandLine, modulePath;
        bool corners;
        long long lagMs;
        bool midedge;
    };
    const std::u16string scoop =
        u"C:\\Users\\Gallagher\\scoop\\apps\\pellavin\\current\\pellavin.exe";
    const Case cases[] = {
        {u"\"C:\\Flags\\Pellavin.exe\" lag250", u"", false, 250, false},
        {scoop + u" corners lag 300", scoop, true, 300, false},
        {u"\"" + scoop + u"\" corners lag 300", u"", true, 300, false},
        {u"\"D:\\corners\\midedge\\Pellavin.exe\"", u"", false, 0, false},
        {u"C:/Flags/pellavin.exe lag 250", u"", false, 250, false},
        {u"\"C:\\Tools\\pellavin-corners.exe\"", u"", true, 0, false}, // renamed: kept
        {u"\"C:\\Tools\\MidEdge.exe\" lag", u"", false, 500, true},
        {u"pellavin-lag100.exe", u"", false, 100, false},
    };
    for (const Case& c : cases) {
        desktop.ModulePath = c.modulePath;
        Read(c.commandLine);
        EXPECT_EQ(Options.Corners, c.corners) << Ascii(c.commandLine);
        EXPECT_EQ(LagMs(), c.lagMs) << Ascii(c.commandLine);
        EXPECT_EQ(Options.MidEdge, c.midedge) << Ascii(c.commandLine);
    }
}

TEST_F(ReadingOptions, ClearsTheLastJump) {
    PointerState.LastJump = 12345.0;
    Read(u"pellavin lag");
    LayoutAB();
    desktop.Pointer = {1919, 500};
    desktop.Clock = 0;
    EXPECT_EQ(CheckPointer(desktop), TickResult::Jump);
}

// The arguments "status" lists: those in which no word was found, as they were given.
TEST_F(ReadingOptions, IgnoredArguments) {
    struct Case {
        std::u16string commandLine;
        std::string ignored; // joined by '|'
    };
    const Case cases[] = {
        {u"pellavin.exe cornres lag 30", "cornres"},
        {u"pellavin.exe corn ers lag 30", ""}, // found across two arguments: neither is listed
        {u"pellavin.exe lag 30 30", ""},       // the cleaned text reads 3030, both lag's
        {u"pellavin.exe lag x 30", "x|30"},    // a letter ends the number lag may take
        {u"pellavin.exe hold shift push 20 nearset", "nearset"},
        {u"pellavin.exe hold ctrl", ""},           // the default, named
        {u"pellavin.exe hold control", "control"}, // not a key's name: Ctrl, and listed
        {u"pellavin.exe \"near est\" -- /snap", "--"},
        {u"pellavin.exe push push", ""}, // a word given twice: neither is listed
        {u"pellavin.exe\t  x\ty ", "x|y"},
        {u"\"C:\\corners\\pellavin.exe\" corners", ""}, // never found in the folders
        {u"C:\\Tools\\pellavin.exe scale debug", ""},
        {u"pellavin.exe", ""},
        {u"pellavin.exe skip 1 skip primary wrap", ""}, // every "skip" with what it names
        {u"pellavin.exe skip 2 skip x", "x"},
        {u"pellavin.exe skip 2 3", ""}, // both skip's
        {u"pellavin.exe skip 1,3 x", "x"},
        // Each "size" and "align" with what it read; what does not read is an argument.
        {u"pellavin.exe size 2 597 x 336 mm size 1 13.3in align bottom align left", ""},
        {u"pellavin.exe size 2 597 336 why", "why"}, // a size that does not read, whole
        {u"pellavin.exe align sideways", "sideways"},
    };
    for (const Case& c : cases) {
        desktop.CommandLine = c.commandLine;
        ReadOptions(desktop);
        const TOptions before = Options;
        std::string got;
        VisitIgnored(
            desktop,
            [](void* context, std::u16string_view argument) noexcept {
                auto& text = *static_cast<std::string*>(context);
                text += (text.empty() ? "" : "|") + Ascii(argument);
            },
            &got);
        EXPECT_EQ(got, c.ignored) << Ascii(c.commandLine);
        EXPECT_EQ(std::memcmp(&before, &Options, sizeof before), 0) << "asking changed the options";
    }
}

TEST_F(ReadingOptions, TheOptionsLineHoldsEveryWord) {
    Read(u"pellavin.exe corners lag 30 hold alt push debug skip 3 skip primary wrap vertical "
         u"sticky 80 stay except mstsc.exe except=Code");
    TText line;
    AddOptionsLine(line);
    EXPECT_EQ(
        Ascii(line.View()),
        "options corners=true midedge=false lag=30 nearest=false snap=false instant=false "
        "scale=false hold=alt push=50 debug=true skip=3,primary horizontal=false vertical=true "
        "wrap=true physical=false size=none align=none sticky=80 stay=true "
        "except=mstsc.exe,Code");
}

// The text after "except" up to the next blank is programs' names: it holds no word, and no
// argument of its own. What cannot be a name is listed with why.
TEST_F(ReadingOptions, ExceptTakesNamesThatHoldNoWords) {
    struct Case {
        std::u16string arguments;
        std::vector<std::string> names;
        std::string ignored; // VisitIgnored's, joined by '|'
        std::string faults;  // VisitExcepts' names that cannot be used, "typed=why", by '|'
        bool snap = false;
        long long lagMs = 0;
    };
    const Case cases[] = {
        {u"except mstsc.exe", {"mstsc.exe"}, "", ""},
        {u"except snapshot.exe", {"snapshot.exe"}, "", ""}, // turns no "snap" on
        {u"except lagrange.exe snap", {"lagrange.exe"}, "", "", true},
        {u"-except:vmware,VirtualBoxVM.exe lag 30",
         {"vmware", "VirtualBoxVM.exe"},
         "",
         "",
         false,
         30},
        {u"except=\"My Remote.exe\",x.exe", {"My Remote.exe", "x.exe"}, "", ""},
        {u"except \"My Remote.exe,x\"", {"My Remote.exe", "x"}, "", ""},
        {u"except C:\\Windows\\System32\\mstsc.exe", {"mstsc.exe"}, "", ""},
        {u"except mstsc except mstsc.exe", {"mstsc", "mstsc.exe"}, "", ""},
        {u"except except.exe", {"except.exe"}, "", ""}, // a name holding the word is a name
        {u"except=none", {}, "", ""},                   // as the options line writes none
        {u"except a,,b,", {"a", "b"}, "", ""},
        {u"except", {}, "", "except=missing"},
        {u"nearest except  ", {}, "", "except=missing"},
        {u"except a|b.exe", {}, "", "a|b.exe=not a name"},
        {u"except C:\\", {}, "", "C:\\=not a name"},
        {u"except " + std::u16string(81, u'x'), {}, "", std::string(81, 'x') + "=too long"},
        {u"except " + std::u16string(80, u'x'), {std::string(80, 'x')}, "", ""},
        {u"except 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"},
         "",
         "17=too many"},
    };
    for (const Case& c : cases) {
        SetUp();
        Read(u"pellavin.exe " + c.arguments);
        const std::string shown = Ascii(c.arguments);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < Options.Except.Count; ++i)
            names.push_back(Ascii(Options.Except[i]));
        EXPECT_EQ(names, c.names) << shown;
        EXPECT_EQ(Options.Snap, c.snap) << shown;
        EXPECT_EQ(LagMs(), c.lagMs) << shown;
        std::string ignored, faults;
        VisitIgnored(
            desktop,
            [](void* context, std::u16string_view argument) noexcept {
                auto& text = *static_cast<std::string*>(context);
                text += (text.empty() ? "" : "|") + Ascii(argument);
            },
            &ignored);
        EXPECT_EQ(ignored, c.ignored) << shown;
        VisitExcepts(
            desktop,
            [](void* context, std::u16string_view typed, NameFault fault) noexcept {
                if (fault == NameFault::None)
                    return;
                const char* why[] = {"", "missing", "not a name", "too long", "too many"};
                auto& text = *static_cast<std::string*>(context);
                text +=
                    (text.empty() ? "" : "|") + Ascii(typed) + "=" + why[static_cast<int>(fault)];
            },
            &faults);
        EXPECT_EQ(faults, c.faults) << shown;
    }
}

TEST_F(ReadingOptions, ExceptNamesAProgramInEitherCaseWithOrWithoutExe) {
    Read(u"pellavin.exe except MSTSC except vmconnect.exe except foo.com");
    for (const std::u16string_view program :
         {u"mstsc.exe", u"Mstsc.EXE", u"mstsc", u"vmconnect.exe", u"foo.com", u"foo.com.exe"})
        EXPECT_TRUE(NamedProgram(Options.Except, program)) << Ascii(program);
    for (const std::u16string_view program :
         {u"mstsc.exe.exe", u"mstsc2.exe", u"vmconnect", u"xmstsc.exe", u"", u"foo.exe"})
        EXPECT_FALSE(NamedProgram(Options.Except, program)) << Ascii(program);
}

// "goto" takes a monitor as "skip" does: its number as typed, or "primary"; 0 when none follows.
TEST_F(ReadingOptions, TheMonitorGotoNames) {
    const std::pair<std::u16string, std::int32_t> cases[] = {
        {u"goto 2", 2},   {u"/goto=12", 12},     {u"goto primary", PrimaryMonitor}, {u"goto", 0},
        {u"goto x 2", 0}, {u"goto 3 goto 1", 3}, {u"except goto5.exe goto 1", 1},
    };
    for (const auto& [arguments, monitor] : cases) {
        desktop.CommandLine = u"pellavin.exe " + arguments;
        EXPECT_EQ(ReadGoto(desktop), monitor) << Ascii(arguments);
    }
}

// Words are found anywhere in the cleaned text, so a new word must not be found inside another
// one, nor across two that follow each other, nor inside a key's name or an action word: "edges"
// would be found in "midedge snap".
// "size" reads its numbers as typed: the cleaned text would join "597 336" into one number and
// drop the point of "13.3".
TEST_F(ReadingOptions, SizesAsTyped) {
    struct Case {
        std::u16string arguments;
        std::vector<TTypedSize> sizes;
    };
    const Case cases[] = {
        {u" size 2 597x336", {{2, 597, 336, 0}}},
        {u" SIZE 2 597 X 336 mm", {{2, 597, 336, 0}}},
        {u" size 2 597\u00D7336.5", {{2, 597, 336.5, 0}}},
        {u" size 1 13.3in", {{1, 0, 0, 13.3}}},
        {u" -size=1 13,3\"", {{1, 0, 0, 13.3}}},
        {u" size primary 24 inches", {{PrimaryMonitor, 0, 0, 24}}},
        {u" size 3 597x336 size 1 13.3in", {{3, 597, 336, 0}, {1, 0, 0, 13.3}}},
        {u" size 1 60x34cm", {{1, 600, 340, 0}}},
        {u" size 1 60 x 34 CM", {{1, 600, 340, 0}}},
        {u" size 1 24inch size 2 24 in", {{1, 0, 0, 24}, {2, 0, 0, 24}}},
        // As the options line writes them.
        {u" size=2:597x336,primary:13.3in", {{2, 597, 336, 0}, {PrimaryMonitor, 0, 0, 13.3}}},
        {u" size 2: 597x336, 3", {{2, 597, 336, 0}}},
        // The inch mark ends the size: what follows at once is the next word's (a fuzz input).
        {u" size1 24\"esize2 597x336", {{1, 0, 0, 24}, {2, 597, 336, 0}}},
        // None of these read: no size, a size of 0, the two numbers apart, no monitor.
        {u" size 2", {}},
        {u" size 2 0x336", {}},
        {u" size 2 597 336", {}},
        {u" size 597x336", {}},
        {u" size 0 597x336", {}},
        {u" size 2 13.3", {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Read(u"pellavin.exe" + c.arguments);
        const std::string shown = Ascii(c.arguments);
        ASSERT_EQ(Options.Sizes.Count, c.sizes.size()) << shown;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const TTypedSize &got = Options.Sizes.At[i], &want = c.sizes[i];
            EXPECT_EQ(got.Monitor, want.Monitor) << shown;
            EXPECT_DOUBLE_EQ(got.WidthMm, want.WidthMm) << shown;
            EXPECT_DOUBLE_EQ(got.HeightMm, want.HeightMm) << shown;
            EXPECT_DOUBLE_EQ(got.DiagonalIn, want.DiagonalIn) << shown;
        }
    }
    // The first 16 that read.
    std::u16string many = u"pellavin.exe size x";
    for (int i = 1; i <= 20; ++i)
        for (const char c : " size 1 " + std::to_string(i) + "0x10")
            many += static_cast<char16_t>(c);
    Read(many);
    ASSERT_EQ(Options.Sizes.Count, TSizeList::Most);
    EXPECT_DOUBLE_EQ(Options.Sizes.At[15].WidthMm, 160); // "size 1 160x10"
}

TEST_F(ReadingOptions, PhysicalAndAlign) {
    struct Case {
        const char16_t* arguments;
        bool physical;
        Align sideBySide, stacked;
        const char* line; // the options line's last three
    };
    const Case cases[] = {
        {u"", false, Align::None, Align::None, "physical=false size=none align=none"},
        {u" physical align bottom", true, Align::End, Align::None,
         "physical=true size=none align=bottom,none"},
        {u" align left", false, Align::None, Align::Start,
         "physical=false size=none align=none,left"},
        {u" align middle", false, Align::Middle, Align::Middle,
         "physical=false size=none align=middle,middle"},
        {u" align top align right", false, Align::Start, Align::End,
         "physical=false size=none align=top,right"},
        {u" align middle align top", false, Align::Start, Align::Middle,
         "physical=false size=none align=top,middle"},
        {u" align", false, Align::None, Align::None, "physical=false size=none align=none"},
        {u" physical size 2 597x336 size primary 13.3in", true, Align::None, Align::None,
         "physical=true size=2:597x336,primary:13.3in align=none"},
        {u" align center", false, Align::Middle, Align::Middle,
         "physical=false size=none align=middle,middle"},
        {u" align centre", false, Align::Middle, Align::Middle,
         "physical=false size=none align=middle,middle"},
        {u" align bottom left", false, Align::End, Align::Start,
         "physical=false size=none align=bottom,left"},
        // As the options line writes it: rows, then columns.
        {u" align=bottom,none", false, Align::End, Align::None,
         "physical=false size=none align=bottom,none"},
        {u" align=none,right", false, Align::None, Align::End,
         "physical=false size=none align=none,right"},
        {u" align top align none", false, Align::None, Align::None,
         "physical=false size=none align=none"},
    };
    for (const Case& c : cases) {
        SetUp();
        Read(std::u16string(u"pellavin.exe") + c.arguments);
        const std::string shown = Ascii(c.arguments);
        EXPECT_EQ(Options.Physical, c.physical) << shown;
        EXPECT_EQ(Options.Alignment.SideBySide, c.sideBySide) << shown;
        EXPECT_EQ(Options.Alignment.Stacked, c.stacked) << shown;
        TText line;
        AddOptionsLine(line);
        const std::string got = Ascii(line.View());
        const std::size_t from = got.find(" physical=") + 1;
        EXPECT_EQ(got.substr(from, got.find(" sticky=") - from), c.line) << shown;
    }
    // The options line's own forms read back to the same options.
    for (const char16_t* typed :
         {u" physical size 2 597x336 size primary 13.3in align bottom",
          u" size 1 60x34cm size 3 27in align right", u" align middle", u" align top left"}) {
        SetUp();
        Read(std::u16string(u"pellavin.exe") + typed);
        const TOptions first = Options;
        TText line;
        AddOptionsLine(line);
        const std::u16string written(line.View());
        Read(u"pellavin.exe " + written.substr(written.find(u" physical=") + 1));
        EXPECT_EQ(Options.Sizes.Count, first.Sizes.Count) << Ascii(typed);
        for (std::size_t i = 0; i < first.Sizes.Count; ++i)
            EXPECT_EQ(Options.Sizes.At[i], first.Sizes.At[i]) << Ascii(typed);
        EXPECT_EQ(Options.Alignment.SideBySide, first.Alignment.SideBySide) << Ascii(typed);
        EXPECT_EQ(Options.Alignment.Stacked, first.Alignment.Stacked) << Ascii(typed);
    }
    // Only from the arguments: a folder named so is the user's.
    Read(u"\"C:\\physical\\pellavin.exe\"");
    EXPECT_FALSE(Options.Physical);
}

TEST(WordTable, NoWordIsFoundInsideOrAcrossOthers) {
    std::vector<std::string> names;
    for (const TWord& w : Words)
        names.emplace_back(w.Name);
    std::vector<std::string> texts = names;
    for (const std::string_view key : KeyNames)
        if (key != "none")
            texts.emplace_back(key);
    for (std::size_t a = 1; a < std::size(ActionNames); ++a)
        texts.emplace_back(ActionNames[a]);
    texts.emplace_back(PrimaryName);
    for (const TAlignName& a : AlignNames)
        texts.emplace_back(a.Name);
    for (const std::string& name : names)
        for (const std::string& first : texts)
            for (const std::string& second : texts) {
                const std::string joined = first + second;
                for (std::size_t at = joined.find(name); at != std::string::npos;
                     at = joined.find(name, at + 1))
                    EXPECT_TRUE((at == 0 && name == first) ||
                                (at == first.size() && name == second))
                        << name << " inside " << first << " " << second;
            }
}

} // namespace
} // namespace pellavin
