// The EDID parser over arbitrary bytes, as a driver or a monitor may hand them over: it reads only
// a block whose header and checksum are right, gives a size from one of the two places a block
// holds one, and a model and a name that are plain ASCII; the checks of a size never fail open.
#include "fuzz_check.h"
#include "guard/edid.h"
#include "guard/physical.h"

#include <cstdint>
#include <cstring>

using namespace pellavin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TEdid edid;
    std::memset(&edid, 0x5A, sizeof edid); // whatever it held before
    const bool read = ParseEdid(data, size, edid);

    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < size && i < EdidBlock; ++i)
        sum = static_cast<std::uint8_t>(sum + data[i]);
    const std::uint8_t header[] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    const bool block =
        size >= EdidBlock && std::memcmp(data, header, sizeof header) == 0 && sum == 0;
    Check(read == block, "read exactly the blocks with a right header and checksum");
    if (!read) {
        Check(edid.WidthMm == 0 && edid.HeightMm == 0 && edid.Model[0] == 0 && edid.Name[0] == 0,
              "a block that does not read leaves nothing");
        return 0;
    }

    const std::uint32_t cmW = data[21] * 10u, cmH = data[22] * 10u;
    const std::uint32_t mmW = data[66] | (data[68] & 0xF0u) << 4;
    const std::uint32_t mmH = data[67] | (data[68] & 0x0Fu) << 8;
    const bool both = cmW != 0 && cmH != 0;
    const bool timing = (data[54] != 0 || data[55] != 0) && mmW != 0 && mmH != 0;
    Check(both ? (edid.WidthMm == cmW && edid.HeightMm == cmH) ||
                     (edid.WidthMm == mmW && edid.HeightMm == mmH)
          : timing ? edid.WidthMm == mmW && edid.HeightMm == mmH
                   : edid.WidthMm == 0 && edid.HeightMm == 0,
          "the size is the centimetres' or the timing's, the timing's alone without both, or none");
    Check(edid.FromTiming == (!both && timing), "the timing alone is said");
    if (both && edid.WidthMm == mmW && edid.HeightMm == mmH && (mmW != cmW || mmH != cmH))
        Check(mmW * 10 <= cmW * 11 && mmW * 10 >= cmW * 9 && mmH * 10 <= cmH * 11 &&
                  mmH * 10 >= cmH * 9,
              "the timing's millimetres only within a tenth of the centimetres");

    Check(edid.Model[7] == 0 && std::strlen(edid.Model) == 7, "a model of seven characters");
    for (int i = 0; i < 7; ++i) {
        const char c = edid.Model[i];
        Check(i < 3 ? (c >= 'A' && c <= 'Z') || c == '?'
                    : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'),
              "the model: three letters and four hex digits");
    }
    Check(std::memchr(edid.Name, 0, sizeof edid.Name) != nullptr, "the name is ended");
    for (const char* c = edid.Name; *c != 0; ++c)
        Check(*c >= 0x20 && *c < 0x7F && *c != '"', "the name is printable ASCII without quotes");
    Check(edid.Name[0] == 0 || edid.Name[std::strlen(edid.Name) - 1] != ' ', "no trailing spaces");

    // The size's checks against a monitor of any pixels the remaining bytes give.
    if (size >= EdidBlock + 8) {
        std::int32_t w, h;
        std::memcpy(&w, data + EdidBlock, 4);
        std::memcpy(&h, data + EdidBlock + 4, 4);
        const TRect rect{0, 0, w, h};
        if (EdidSizeHolds(edid.WidthMm, edid.HeightMm, rect)) {
            Check(edid.WidthMm != 0 && edid.HeightMm != 0, "no size of 0 holds");
            const double longMm = edid.WidthMm > edid.HeightMm ? edid.WidthMm : edid.HeightMm;
            const double longPx = w > h ? w : h;
            const double dpi = longPx * 25.4 / longMm;
            Check(dpi >= 39.99 && dpi <= 500.01, "a size that holds has 40 to 500 pixels an inch");
        }
    }
    return 0;
}
