// "physical": the same place on the desk across a side two monitors share, by the sizes typed or
// read from the EDIDs.
#include "guard_fixture.h"

#include "guard/physical.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace pellavin {
namespace {

struct Along {
    const char* what;
    std::int32_t v, a0, a1;
    double A;
    std::int32_t b0, b1;
    double B;
    Align align;
    std::int32_t want;
};

TEST(PhysicalAlong, TheSamePlaceOnTheDesk) {
    const Along cases[] = {
        // The three-head desktop: the primary, 1440 rows of 336 mm; on its left 1080 rows of
        // 299 mm, bottoms level in Windows' arrangement.
        {"bottoms level", 720, 0, 1440, 336, 360, 1440, 299, Align::None, 833},
        {"the top 37 mm, with nothing beside them", 0, 0, 1440, 336, 360, 1440, 299, Align::None,
         360},
        {"the last of them", 159, 0, 1440, 336, 360, 1440, 299, Align::None, 360},
        {"the first beside the other", 160, 0, 1440, 336, 360, 1440, 299, Align::None, 361},
        {"and back", 900, 360, 1440, 299, 0, 1440, 336, Align::None, 799},
        {"tops level", 720, 0, 1440, 336, 0, 1080, 299, Align::None, 607},
        {"tops level, the last row", 1439, 0, 1440, 336, 0, 1080, 299, Align::None, 1079},
        {"middles level", 720, 0, 1440, 336, 180, 1260, 299, Align::None, 720},
        {"middles level, the first row", 0, 0, 1440, 336, 180, 1260, 299, Align::None, 180},
        // Of one height in pixels: a 24" and a 15.6" laptop, both 1080 rows.
        {"same rows, tops level: middles on the desk", 540, 0, 1080, 299, 0, 1080, 194, Align::None,
         540},
        {"same rows, back", 100, 0, 1080, 194, 0, 1080, 299, Align::None, 254},
        {"same rows, offset", 540, 0, 1080, 299, 100, 1180, 194, Align::None, 513},
        {"same rows, offset, back", 540, 100, 1180, 194, 0, 1080, 299, Align::None, 557},
        // A 4K 27" reaching above and below a 1080p 24", middles level.
        {"beyond both ends", 540, 0, 1080, 299, -540, 1620, 336, Align::None, 540},
        {"beyond, the first row", 0, 0, 1080, 299, -540, 1620, 336, Align::None, -421},
        {"beyond, the last row", 1079, 0, 1080, 299, -540, 1620, 336, Align::None, 1500},
        // "align" says how they stand, whatever Windows' arrangement.
        {"align top", 720, 0, 1440, 336, 360, 1440, 299, Align::Start, 967},
        {"align top, back", 900, 360, 1440, 299, 0, 1440, 336, Align::Start, 641},
        {"align middle", 720, 0, 1440, 336, 360, 1440, 299, Align::Middle, 900},
        {"align bottom", 720, 0, 1440, 336, 360, 1440, 299, Align::End, 833},
        // Clamped into its own side first, and onto the other's rows.
        {"from above the side", -50, 0, 1440, 336, 360, 1440, 299, Align::None, 360},
        {"from below it", 5000, 0, 1440, 336, 360, 1440, 299, Align::None, 1439},
    };
    for (const Along& c : cases)
        EXPECT_EQ(PhysicalAlong(c.v, c.a0, c.a1, c.A, c.b0, c.b1, c.B, c.align), c.want) << c.what;
}

// Each row of one monitor, there and back, for many pairs: at most one row off wherever the place
// lies beside the other monitor on the desk; and with equal densities, Windows' own crossing.
TEST(PhysicalAlong, ThereAndBackAndEqualDensities) {
    const std::int32_t heights[] = {768, 1080, 1200, 1440, 2160};
    const double mms[] = {194, 299, 336, 597};
    const std::int32_t offsets[] = {-700, -360, 0, 120, 360};
    const Align aligns[] = {Align::None, Align::Start, Align::Middle, Align::End};
    long checked = 0;
    for (const std::int32_t hA : heights)
        for (const std::int32_t hB : heights)
            for (const double A : mms)
                for (const double B : mms)
                    for (const std::int32_t b0 : offsets)
                        for (const Align align : aligns) {
                            const std::int32_t b1 = b0 + hB;
                            for (std::int32_t y = 0; y < hA; y += 7) {
                                const std::int32_t there =
                                    PhysicalAlong(y, 0, hA, A, b0, b1, B, align);
                                ASSERT_TRUE(there >= b0 && there < b1);
                                if (there == b0 || there == b1 - 1)
                                    continue; // limited to the other's rows
                                // Off by at most a row of the coarser of the two: from the
                                // finer one, a row there holds several here.
                                const std::int32_t back =
                                    PhysicalAlong(there, b0, b1, B, 0, hA, A, align);
                                const double rowA = A / hA, rowB = B / hB;
                                ASSERT_LE(std::abs(back - y) * rowA,
                                          (rowA > rowB ? rowA : rowB) + 1e-9)
                                    << hA << " rows of " << A << " mm, " << hB << " of " << B
                                    << " at " << b0 << ": " << y << " onto " << there;
                                if (rowA >= rowB) {
                                    ASSERT_LE(std::abs(back - y), 1) << "from the coarser";
                                }
                                ++checked;
                            }
                        }
    EXPECT_GT(checked, 100000);

    // Equal densities: the row Windows keeps, wherever the two stand.
    for (const std::int32_t b0 : offsets)
        for (std::int32_t y = 0; y < 1440; ++y) {
            const std::int32_t want = y < b0 ? b0 : y >= b0 + 1080 ? b0 + 1079 : y;
            ASSERT_EQ(PhysicalAlong(y, 0, 1440, 336, b0, b0 + 1080, 252, Align::None), want)
                << y << " with " << b0;
        }
}

// Where one monitor sticks out past the other, the pixel Windows' arrangement has level divides
// the stretch they share as their ends are apart, and the landings keep their distance from it.
TEST(PhysicalAlong, WhereOneSticksOut) {
    // A 24" 1920x1080 at (0,0), a 14" 1920x1200 laptop on its right at (1920,540), lower.
    const TLevel laptop = LevelOf(0, 1080, 540, 1740, Align::None);
    EXPECT_EQ(laptop.What, Level::Row);
    EXPECT_FALSE(laptop.ByAlign);
    EXPECT_DOUBLE_EQ(laptop.Row, 783);
    const Along cases[] = {
        {"onto the laptop", 800, 0, 1080, 299, 540, 1740, 189, Align::None, 813},
        {"back from it", 1000, 540, 1740, 189, 0, 1080, 299, Align::None, 906},
        {"and there again", 906, 0, 1080, 299, 540, 1740, 189, Align::None, 1000},
        {"the level row itself", 783, 0, 1080, 299, 540, 1740, 189, Align::None, 783},
        {"the laptop set higher", 300, 0, 1080, 299, -660, 540, 189, Align::None, 303},
        // A 27" 2560x1440 with a 13.3" 1920x1080 laptop below it, moved right to (1000,1440).
        {"down onto the laptop", 1600, 0, 2560, 597, 1000, 2920, 294, Align::None, 1314},
        {"up from it", 1960, 1000, 2920, 294, 0, 2560, 597, Align::None, 2024},
        {"align keeps its meaning", 800, 0, 1080, 299, 540, 1740, 189, Align::Start, 1740 - 1},
    };
    for (const Along& c : cases)
        EXPECT_EQ(PhysicalAlong(c.v, c.a0, c.a1, c.A, c.b0, c.b1, c.B, c.align), c.want) << c.what;
    EXPECT_DOUBLE_EQ(LevelOf(0, 2560, 1000, 2920, Align::None).Row, 1000 + 1560.0 * 1000 / 1360);

    // What stands level, as status says it.
    struct Named {
        std::int32_t a0, a1, b0, b1;
        Align align;
        Level want;
    };
    const Named named[] = {
        {0, 1440, 0, 1080, Align::None, Level::Tops},
        {0, 1440, 360, 1440, Align::None, Level::Bottoms},
        {0, 1440, 180, 1260, Align::None, Level::Middles},
        {0, 1080, 0, 1080, Align::None, Level::Middles},
        {0, 1080, 100, 1180, Align::None, Level::Row},
        {0, 1080, 540, 1740, Align::Middle, Level::Middles},
        {0, 1080, 540, 1740, Align::End, Level::Bottoms},
    };
    for (const Named& n : named) {
        const TLevel l = LevelOf(n.a0, n.a1, n.b0, n.b1, n.align);
        EXPECT_EQ(l.What, n.want) << n.a0 << " " << n.b0 << " " << n.b1;
        EXPECT_EQ(l.ByAlign, n.align != Align::None);
    }
}

// Where one lies within the other, and for sides of one length, the landings of the release
// before the level pixel was read from the arrangement: its own outputs, there and back.
TEST(PhysicalAlong, WithinTheOtherAsAlways) {
    struct Row {
        std::int32_t v, a0, a1;
        double A;
        std::int32_t b0, b1;
        double B;
        std::int32_t there, back;
    };
    const Row rows[] = {
        {158, 0, 1440, 336, 360, 1440, 299, 360, 159},
        {691, 0, 1440, 336, 360, 1440, 299, 809, 691},
        {1224, 0, 1440, 336, 360, 1440, 299, 1258, 1224},
        {158, 0, 1440, 336, 100, 1300, 189, 100, 262},
        {691, 0, 1440, 336, 100, 1300, 189, 735, 691},
        {1224, 0, 1440, 336, 100, 1300, 189, 1299, 1072},
        {237, 0, 2160, 336, 540, 1620, 299, 606, 237},
        {1036, 0, 2160, 336, 540, 1620, 299, 1055, 1036},
        {1836, 0, 2160, 336, 540, 1620, 299, 1505, 1837},
        {-303, -540, 1620, 336, 0, 1080, 299, 66, -303},
        {496, -540, 1620, 336, 0, 1080, 299, 515, 496},
        {1296, -540, 1620, 336, 0, 1080, 299, 965, 1297},
        // One length, offset either way.
        {118, 0, 1080, 299, 200, 1280, 194, 200, 354},
        {518, 0, 1080, 299, 200, 1280, 194, 452, 518},
        {918, 0, 1080, 299, 200, 1280, 194, 1069, 918},
        {118, 0, 1080, 194, -400, 680, 299, 196, 118},
        {518, 0, 1080, 194, -400, 680, 299, 455, 518},
        {918, 0, 1080, 194, -400, 680, 299, 679, 863},
    };
    for (const Row& r : rows) {
        const std::int32_t there =
            PhysicalAlong(r.v, r.a0, r.a1, r.A, r.b0, r.b1, r.B, Align::None);
        EXPECT_EQ(there, r.there) << r.v << " from " << r.a0 << " onto " << r.b0;
        EXPECT_EQ(PhysicalAlong(there, r.b0, r.b1, r.B, r.a0, r.a1, r.A, Align::None), r.back)
            << r.v << " from " << r.a0 << " onto " << r.b0 << " and back";
    }
}

// Moving one monitor a pixel along the side moves a landing, in the other's own rows, by at most
// 2 + |1 - r| * L rows, r the ratio of the two pixels' pitches and L = max(hA, hB) / |hA - hB|
// (1/2 for sides of one length): how far the level pixel can move (it is continuous in the
// offset, and its slope is largest where the shorter lies within the longer), the 1 of the move
// itself, and 1 of the floor.
TEST(PhysicalAlong, AMonitorMovedAPixelMovesALandingLittle) {
    const std::int32_t heights[] = {768, 900, 1079, 1080, 1081, 1200, 1440, 2160};
    const double mms[] = {166, 189, 299, 336};
    long checked = 0;
    for (const std::int32_t hA : heights)
        for (const std::int32_t hB : heights)
            for (const double A : mms)
                for (const double B : mms) {
                    const double r = (A / hA) / (B / hB);
                    const double L =
                        hA == hB ? 0.5 : static_cast<double>(hA > hB ? hA : hB) / std::abs(hA - hB);
                    const double bound = 2 + std::abs(1 - r) * L + 1e-9;
                    for (std::int32_t b0 = -hB + 1; b0 + 1 < hA; b0 += 13)
                        for (std::int32_t y = 0; y < hA; y += 97) {
                            const std::int32_t was =
                                PhysicalAlong(y, 0, hA, A, b0, b0 + hB, B, Align::None) - b0;
                            const std::int32_t now =
                                PhysicalAlong(y, 0, hA, A, b0 + 1, b0 + 1 + hB, B, Align::None) -
                                (b0 + 1);
                            ASSERT_LE(std::abs(now - was), bound)
                                << hA << " rows of " << A << " mm, " << hB << " of " << B
                                << ", the other at " << b0 << ", row " << y;
                            ++checked;
                        }
                }
    EXPECT_GT(checked, 100000);

    // Nearly one length: the bound is large, and reached. 1081 rows and 1080: moved down a pixel,
    // the level pixel goes from the first row to the last.
    EXPECT_DOUBLE_EQ(LevelOf(0, 1081, 0, 1080, Align::None).Row, 0);
    EXPECT_DOUBLE_EQ(LevelOf(0, 1081, 1, 1081, Align::None).Row, 1081);
}

// The three-head desktop of the end-to-end tests, numbered by place: 1 on the left (1080 rows),
// 2 the primary (1440 rows), 3 up-right of it, touching it only at a corner.
class Physical : public GuardTest {
  protected:
    void SetUp() override {
        GuardTest::SetUp();
        Three({0, 0}, {0, 0});
    }
    // With the EDIDs' sizes, width then height; a width of 0: no EDID.
    void Three(const std::uint16_t (&left)[2], const std::uint16_t (&primary)[2]) {
        desktop.Monitors.clear();
        if (primary[0] != 0)
            desktop.AddMonitor({0, 0, 2560, 1440}, primary[0], primary[1]);
        else
            desktop.AddMonitor({0, 0, 2560, 1440});
        if (left[0] != 0)
            desktop.AddMonitor({-1920, 360, 0, 1440}, left[0], left[1]);
        else
            desktop.AddMonitor({-1920, 360, 0, 1440});
        desktop.AddMonitor({2560, -1080, 4480, 0});
    }
    void Start(const char16_t* arguments) {
        desktop.CommandLine = std::u16string(u"pellavin.exe ") + arguments;
        ReadOptions(desktop);
    }
    // Moves from `from` across the side to `to`, as Windows does: where the next tick leaves it.
    TPoint Crossed(TPoint from, TPoint to, std::int64_t ms) {
        TickAt(from, ms);
        TickAt(to, ms + 10);
        return desktop.Pointer;
    }
};

TEST_F(Physical, CrossesAtTheSamePlaceBothWays) {
    struct Case {
        const char* what;
        const char16_t* arguments;
        std::uint16_t left[2], primary[2]; // the EDIDs' sizes; 0: none
        TPoint onLeft;                     // where Windows' crossing of row 720 is put
        TPoint onPrimary;                  // ...and that of the left monitor's row 900
    };
    const Case cases[] = {
        {"typed", u"physical size 2 597x336 size 1 531x299", {}, {}, {-3, 833}, {4, 799}},
        // 27" of 2560x1440 is 597.7x336.2 mm, 24" of 1920x1080 531.3x298.9 mm.
        {"typed, the inches", u"physical size 2 27in size 1 24in", {}, {}, {-3, 832}, {4, 800}},
        {"from the EDIDs", u"physical", {531, 299}, {597, 336}, {-3, 833}, {4, 799}},
        {"typed over the EDID",
         u"physical size primary 597x336",
         {531, 299},
         {100, 56},
         {-3, 833},
         {4, 799}},
        {"the EDID turned", u"physical", {299, 531}, {336, 597}, {-3, 833}, {4, 799}},
        {"centimetres typed as millimetres: the EDID's",
         u"physical size 1 53.1x29.9",
         {531, 299},
         {597, 336},
         {-3, 833},
         {4, 799}},
        {"typed in centimetres",
         u"physical size 2 59.7x33.6cm size 1 53.1x29.9 cm",
         {},
         {},
         {-3, 833},
         {4, 799}},
        {"a placeholder, with scale",
         u"physical scale",
         {531, 299},
         {160, 90},
         {-3, 900},
         {4, 720}},
        {"no size, no scale: Windows'", u"physical size 1 531x299", {}, {}, {-3, 720}, {4, 900}},
        {"align top", u"physical align top", {531, 299}, {597, 336}, {-3, 967}, {4, 641}},
        {"scale alone", u"scale", {531, 299}, {597, 336}, {-3, 900}, {4, 720}},
    };
    for (const Case& c : cases) {
        SetUp();
        Three(c.left, c.primary);
        Start(c.arguments);
        EXPECT_EQ(Crossed({100, 720}, {-3, 720}, 0), c.onLeft) << c.what;
        EXPECT_EQ(Crossed({-20, 900}, {4, 900}, 100), c.onPrimary) << c.what;
    }
}

// The jump from the stretch with nothing beyond, the search's own jumps onto the partner, and the
// pair of one height in pixels that "scale" leaves alone.
TEST_F(Physical, TheStretchAndTheSearchAndOneHeight) {
    Start(u"physical size 2 597x336 size 1 531x299");
    // Rows 0 to 159 stand above the left monitor: pushed left there, onto its first row.
    TickAt({5, 100}, 0);
    EXPECT_EQ(TickAt({0, 100}, 10), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer, (TPoint{-1, 360}));
    // Caught on the primary's left column at row 800: onto the mapped row (913), not 800.
    TickAt({100, 500}, 100);
    TickAt({5, 800}, 110);
    EXPECT_EQ(TickAt({0, 800}, 120), TickResult::Jump);
    EXPECT_EQ(desktop.Pointer,
              (TPoint{-1, PhysicalAlong(800, 0, 1440, 336, 360, 1440, 299, Align::None)}));

    // Two 1080-row monitors, a 24" and a 15.6" laptop on its right, tops level in Windows.
    SetUp();
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 1920, 1080}, 531, 299);
    desktop.AddMonitor({1920, 0, 3840, 1080}, 344, 194);
    Start(u"physical");
    EXPECT_EQ(Crossed({1900, 100}, {1922, 100}, 0), (TPoint{1922, 0}));
    EXPECT_EQ(Crossed({1940, 100}, {1917, 100}, 100), (TPoint{1917, 254}));
    SetUp();
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 1920, 1080}, 531, 299);
    desktop.AddMonitor({1920, 0, 3840, 1080}, 344, 194);
    Start(u"scale");
    EXPECT_EQ(Crossed({1940, 100}, {1917, 100}, 100), (TPoint{1917, 100})) << "scale's own";
}

// One above the other: the columns, with "align left" and "right"; and a monitor turned to
// portrait, whose EDID says landscape, beside the primary.
TEST_F(Physical, StackedAndTurned) {
    struct Case {
        const char* what;
        const char16_t* arguments;
        TPoint down; // where Windows' crossing of the top monitor's column 1280 is put
    };
    const Case cases[] = {
        {"middles level in Windows", u"physical", {1280, 3}},
        {"align left", u"physical align left", {1986, 3}},
        {"align right", u"physical align right", {574, 3}},
        {"align bottom: for monitors side by side only", u"physical align bottom", {1280, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        desktop.Monitors.clear();
        desktop.AddMonitor({0, -1440, 2560, 0}, 597, 336);
        desktop.AddMonitor({320, 0, 2240, 1080}, 344, 194); // a laptop, centred below
        Start(c.arguments);
        EXPECT_EQ(Crossed({1280, -5}, {1280, 3}, 0), c.down) << c.what;
    }
    EXPECT_EQ(Crossed({1000, 5}, {1000, -3}, 100), (TPoint{1065, -3})) << "back up, align bottom";

    SetUp();
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 2560, 1440}, 597, 336);
    desktop.AddMonitor({2560, 0, 3640, 1920}, 531, 299); // turned, tops level
    Start(u"physical");
    EXPECT_EQ(Crossed({2550, 720}, {2562, 720}, 0), (TPoint{2562, 607}));
    EXPECT_EQ(Crossed({2570, 1000}, {2557, 1000}, 100), (TPoint{2557, 1185}));
}

// A display change Windows does not announce (Wine 10 sends none for one made outside it): the
// first crossing that lists a monitor the sizes do not know reads them again, once, as after an
// announced change; the next crossing goes by them.
TEST_F(Physical, AnUnannouncedDisplayChangeIsSeenAtTheNextCrossing) {
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 1920, 1080}, 531, 299);
    desktop.AddMonitor({1920, 0, 3840, 1200}, 302, 189);
    Start(u"physical");
    EXPECT_EQ(Crossed({1900, 800}, {1925, 800}, 0), (TPoint{1925, 1199})); // tops level
    // The laptop moved 540 rows down; nothing said so.
    desktop.Monitors[1].Rect = {1920, 540, 3840, 1740};
    desktop.Calls = {};
    TickAt({1940, 1000}, 100);
    EXPECT_EQ(TickAt({1910, 1000}, 110), TickResult::None) << "Windows' crossing stays";
    EXPECT_EQ(desktop.Calls.Edid, 2);
    EXPECT_EQ(SizesEntry(Sizes.At[1].Handle, {1920, 540, 3840, 1740}), &Sizes.At[1]);
    EXPECT_EQ(Crossed({1900, 800}, {1925, 800}, 200), (TPoint{1925, 813}));
    EXPECT_EQ(desktop.Calls.Edid, 0) << "read once";
    EXPECT_EQ(Crossed({1940, 1000}, {1915, 1000}, 300), (TPoint{1915, 906}));
    EXPECT_EQ(desktop.Calls.Edid, 0);
}

TEST_F(Physical, SizesAreReadAtTheStartAndAfterADisplayChangeOnly) {
    Three({531, 299}, {597, 336});
    Start(u"scale");
    EXPECT_EQ(desktop.Calls.Edid, 0) << "without physical no EDID is read";
    EXPECT_EQ(Sizes.Count, 0u);

    desktop.Calls = {};
    Start(u"physical size 3 13.3in");
    EXPECT_EQ(desktop.Calls.Edid, 3);
    ASSERT_EQ(Sizes.Count, 3u);
    EXPECT_EQ(Sizes.At[0].From, SizeFrom::Edid);
    EXPECT_EQ(Sizes.At[1].From, SizeFrom::Edid);
    // The diagonal takes the pixels' shape: 1920x1080 at 13.3", 294.5x165.6 mm.
    EXPECT_EQ(Sizes.At[2].From, SizeFrom::Typed);
    EXPECT_NEAR(Sizes.At[2].WidthMm, 294.44, 0.01);
    EXPECT_NEAR(Sizes.At[2].HeightMm, 165.62, 0.01);
    Crossed({100, 720}, {-3, 720}, 0);
    Crossed({-20, 900}, {4, 900}, 100);
    EXPECT_EQ(desktop.Calls.Edid, 0) << "a tick reads no EDID";

    // A display change: the left monitor turned (its EDID still says landscape), a placeholder on
    // the primary.
    desktop.Monitors.clear();
    desktop.AddMonitor({0, 0, 2560, 1440}, 160, 90);
    desktop.AddMonitor({-1080, 0, 0, 1920}, 531, 299);
    ForgetThePlace(desktop);
    ReadSizes(desktop);
    ASSERT_EQ(Sizes.Count, 2u);
    EXPECT_EQ(Sizes.At[0].From, SizeFrom::Ignored);
    EXPECT_EQ(SizeOf(Sizes.At[0].Handle, Sizes.At[0].Rect), nullptr);
    EXPECT_EQ(Sizes.At[1].From, SizeFrom::Edid);
    EXPECT_EQ(Sizes.At[1].WidthMm, 299);
    EXPECT_EQ(Sizes.At[1].HeightMm, 531);
    // A monitor whose rectangle is not the one read is none of those read.
    EXPECT_EQ(SizeOf(Sizes.At[1].Handle, {0, 0, 1, 1}), nullptr);
}

} // namespace
} // namespace pellavin
