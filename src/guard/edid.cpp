// The EDID's base block: its header and checksum, its size in two places, its model and name.
#include "guard/edid.h"

namespace pellavin {

namespace {

constexpr std::uint8_t Header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::size_t Descriptors = 54, DescriptorSize = 18;

// Whether the detailed timing's millimetres agree with the block's centimetres, within 10 %.
bool Near(std::uint32_t mm, std::uint32_t cm) {
    const std::uint32_t byCm = cm * 10, off = mm > byCm ? mm - byCm : byCm - mm;
    return off * 10 <= byCm;
}

} // namespace

bool ParseEdid(const std::uint8_t* b, std::size_t size, TEdid& edid) noexcept {
    edid = {};
    if (b == nullptr || size < EdidBlock)
        return false;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < EdidBlock; ++i) {
        sum = static_cast<std::uint8_t>(sum + b[i]);
        if (i < sizeof Header && b[i] != Header[i])
            return false;
    }
    if (sum != 0)
        return false;

    // Bytes 21 and 22: centimetres, or (one of them 0) an aspect ratio, which is no size: then,
    // or when both are 0, the first detailed timing's millimetres stand alone.
    const std::uint32_t cmW = b[21], cmH = b[22];
    const bool blockSize = cmW != 0 && cmH != 0;
    std::uint32_t w = blockSize ? cmW * 10 : 0, h = blockSize ? cmH * 10 : 0;
    // The first descriptor is a detailed timing when its pixel clock is not 0.
    const std::uint8_t* t = b + Descriptors;
    if (t[0] != 0 || t[1] != 0) {
        const std::uint32_t mmW = t[12] | (static_cast<std::uint32_t>(t[14] & 0xF0) << 4);
        const std::uint32_t mmH = t[13] | (static_cast<std::uint32_t>(t[14] & 0x0F) << 8);
        if (blockSize ? Near(mmW, cmW) && Near(mmH, cmH) : mmW != 0 && mmH != 0)
            w = mmW, h = mmH, edid.FromTiming = !blockSize;
    }
    edid.WidthMm = static_cast<std::uint16_t>(w);
    edid.HeightMm = static_cast<std::uint16_t>(h);

    // Three letters of five bits each, then the product code, low byte first.
    const unsigned id = static_cast<unsigned>(b[8] << 8 | b[9]);
    const unsigned product = static_cast<unsigned>(b[11] << 8 | b[10]);
    const char* hex = "0123456789ABCDEF";
    for (int i = 0; i < 3; ++i) {
        const unsigned letter = (id >> (10 - 5 * i)) & 0x1F;
        edid.Model[i] = letter >= 1 && letter <= 26 ? static_cast<char>('A' + letter - 1) : '?';
    }
    for (int i = 0; i < 4; ++i)
        edid.Model[3 + i] = hex[(product >> (12 - 4 * i)) & 0xF];

    // The name descriptor: up to 13 characters, ended by a line feed, padded with spaces.
    for (std::size_t d = 0; d < 4; ++d) {
        const std::uint8_t* x = b + Descriptors + d * DescriptorSize;
        if (x[0] != 0 || x[1] != 0 || x[3] != 0xFC)
            continue;
        std::size_t n = 0;
        for (std::size_t i = 5; i < DescriptorSize && x[i] != 0x0A; ++i)
            edid.Name[n++] =
                x[i] >= 0x20 && x[i] < 0x7F && x[i] != '"' ? static_cast<char>(x[i]) : '?';
        while (n > 0 && edid.Name[n - 1] == ' ')
            edid.Name[--n] = 0;
        break;
    }
    return true;
}

} // namespace pellavin
