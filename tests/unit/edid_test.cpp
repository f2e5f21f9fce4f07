// The EDID as the outside input it is: the size it gives, the model, and every reason to ignore
// one.
#include "guard/edid.h"
#include "guard/physical.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pellavin {
namespace {

// A base block shaped like a real monitor's: its maker and product code, its size in centimetres
// at bytes 21 and 22, a first detailed timing with millimetres, a name descriptor, the checksum.
struct Block {
    std::array<std::uint8_t, 128> b{};
    Block(const char* maker, std::uint16_t product, std::uint8_t cmW, std::uint8_t cmH,
          std::uint16_t mmW, std::uint16_t mmH, const char* name = nullptr) {
        const std::uint8_t header[] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
        std::copy(std::begin(header), std::end(header), b.begin());
        const unsigned id = static_cast<unsigned>((maker[0] - 'A' + 1) << 10 |
                                                  (maker[1] - 'A' + 1) << 5 | (maker[2] - 'A' + 1));
        b[8] = static_cast<std::uint8_t>(id >> 8), b[9] = static_cast<std::uint8_t>(id);
        b[10] = static_cast<std::uint8_t>(product), b[11] = static_cast<std::uint8_t>(product >> 8);
        b[18] = 1, b[19] = 4; // EDID 1.4
        b[21] = cmW, b[22] = cmH;
        // The first detailed timing: a pixel clock, then the image size in millimetres.
        b[54] = 0x56, b[55] = 0x5E;
        b[66] = static_cast<std::uint8_t>(mmW), b[67] = static_cast<std::uint8_t>(mmH);
        b[68] = static_cast<std::uint8_t>((mmW >> 8) << 4 | (mmH >> 8));
        // The second descriptor: the name, ended by a line feed and padded with spaces.
        if (name != nullptr) {
            std::uint8_t* d = &b[72];
            d[3] = 0xFC;
            std::size_t i = 0;
            for (; name[i] != 0 && i < 13; ++i)
                d[5 + i] = static_cast<std::uint8_t>(name[i]);
            if (i < 13)
                d[5 + i++] = 0x0A;
            for (; i < 13; ++i)
                d[5 + i] = ' ';
        }
        Sum();
    }
    void Sum() {
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i < 127; ++i)
            sum = static_cast<std::uint8_t>(sum + b[i]);
        b[127] = static_cast<std::uint8_t>(0x100 - sum);
    }
    bool Parse(TEdid& edid, std::size_t size = 128) const {
        return ParseEdid(b.data(), size, edid);
    }
};

TEST(Edid, ARealMonitorsSizeModelAndName) {
    TEdid edid;
    ASSERT_TRUE(Block("DEL", 0xA0B1, 60, 34, 597, 336, "DELL U2722D").Parse(edid));
    EXPECT_EQ(edid.WidthMm, 597);
    EXPECT_EQ(edid.HeightMm, 336);
    EXPECT_STREQ(edid.Model, "DELA0B1");
    EXPECT_STREQ(edid.Name, "DELL U2722D");

    // A laptop's panel: no name descriptor, millimetres above 255 in the high nibbles.
    ASSERT_TRUE(Block("BOE", 0x0747, 34, 19, 344, 194).Parse(edid));
    EXPECT_EQ(edid.WidthMm, 344);
    EXPECT_EQ(edid.HeightMm, 194);
    EXPECT_STREQ(edid.Model, "BOE0747");
    EXPECT_STREQ(edid.Name, "");

    // A name of 13 characters fills the descriptor with no line feed; marks that are no printable
    // ASCII, or a quote, come out as '?'.
    Block odd("GSM", 0x5B7F, 70, 39, 698, 393, "LG \"ULTRA\"\x01GEAR");
    ASSERT_TRUE(odd.Parse(edid));
    EXPECT_STREQ(edid.Name, "LG ?ULTRA??GE");
    // Extension blocks follow: only the base block counts.
    std::vector<std::uint8_t> longer(odd.b.begin(), odd.b.end());
    longer.resize(256, 0x55);
    EXPECT_TRUE(ParseEdid(longer.data(), longer.size(), edid));
}

TEST(Edid, TheTimingsMillimetresOnlyWithinATenthOfTheCentimetres) {
    struct Case {
        std::uint8_t cmW, cmH;
        std::uint16_t mmW, mmH;
        std::uint16_t wantW, wantH;
    };
    const Case cases[] = {
        {60, 34, 597, 336, 597, 336},
        {60, 34, 660, 374, 660, 374}, // 10 % off, both: still the timing's
        {60, 34, 661, 336, 600, 340}, // beyond 10 %: the centimetres
        {71, 40, 160, 90, 710, 400},  // a placeholder in the timing (a 32" TV)
        {60, 34, 0, 0, 600, 340},     // no millimetres in the timing
        // No size in the block (zeros, or an aspect ratio, EDID 1.4): the timing's alone.
        {0, 0, 597, 336, 597, 336},
        {0, 62, 302, 189, 302, 189},
        {79, 0, 302, 189, 302, 189},
        {0, 0, 0, 0, 0, 0}, // a projector: no size at all
        {0, 62, 0, 189, 0, 0},
    };
    for (const Case& c : cases) {
        TEdid edid;
        ASSERT_TRUE(Block("DEL", 1, c.cmW, c.cmH, c.mmW, c.mmH).Parse(edid));
        EXPECT_EQ(edid.WidthMm, c.wantW) << int(c.cmW) << "x" << int(c.cmH) << " cm, " << c.mmW;
        EXPECT_EQ(edid.HeightMm, c.wantH) << int(c.cmW) << "x" << int(c.cmH) << " cm, " << c.mmH;
        EXPECT_EQ(edid.FromTiming, (c.cmW == 0 || c.cmH == 0) && c.wantW != 0)
            << int(c.cmW) << "x" << int(c.cmH) << " cm";
    }
    // The first descriptor is no timing (pixel clock 0): the centimetres.
    Block b("DEL", 1, 60, 34, 597, 336);
    b.b[54] = b.b[55] = 0;
    b.Sum();
    TEdid edid;
    ASSERT_TRUE(b.Parse(edid));
    EXPECT_EQ(edid.WidthMm, 600);
}

TEST(Edid, BlocksThatDoNotRead) {
    TEdid edid;
    const Block good("DEL", 0xA0B1, 60, 34, 597, 336, "DELL U2722D");
    EXPECT_FALSE(good.Parse(edid, 127)) << "shorter than a block";
    EXPECT_FALSE(good.Parse(edid, 1));
    EXPECT_FALSE(ParseEdid(nullptr, 128, edid));
    Block header = good;
    header.b[7] = 0xFF;
    header.Sum();
    EXPECT_FALSE(header.Parse(edid)) << "header";
    Block sum = good;
    sum.b[66] ^= 1;
    EXPECT_FALSE(sum.Parse(edid)) << "checksum";
    EXPECT_EQ(edid.WidthMm, 0) << "a block that does not read leaves nothing";
    EXPECT_STREQ(edid.Model, "");
}

// What a width and a height alone can tell: zero, the placeholders, a density no monitor has.
TEST(EdidSize, HoldsOnlyForASizeAMonitorCanHave) {
    struct Case {
        std::uint32_t w, h;
        TRect rect;
        bool holds;
    };
    const TRect qhd{0, 0, 2560, 1440}, portrait{0, 0, 1440, 2560}, uhd{0, 0, 3840, 2160};
    const Case cases[] = {
        {597, 336, qhd, true},
        {336, 597, qhd, true}, // given the other way round: turned to the pixels
        {597, 336, portrait, true},
        {0, 336, qhd, false},
        {597, 0, qhd, false},
        {40, 30, qhd, false},
        {30, 40, qhd, false},
        {50, 40, qhd, false},
        {160, 90, qhd, false},
        {160, 100, qhd, false},
        {170, 90, qhd, true},    // 382 dpi: a small panel, but one that exists
        {190, 110, uhd, false},  // 513 dpi
        {1600, 900, qhd, false}, // TVs' placeholders, in centimetres: 160x90 and 160x100
        {900, 1600, qhd, false},
        {1600, 1000, qhd, false},
        {1500, 850, qhd, true}, // 43 dpi: a 68" screen
        {1700, 960, qhd, false},
        {597, 336, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdidSizeHolds(c.w, c.h, c.rect), c.holds)
            << c.w << "x" << c.h << " on " << c.rect.Right << "x" << c.rect.Bottom;
}

} // namespace
} // namespace pellavin
