// A monitor's EDID, read as the outside input it is: the size it gives and the model.
#pragma once

#include "desktop/desktop.h"

#include <cstddef>
#include <cstdint>

namespace pellavin {

constexpr std::size_t EdidBlock = 128;

// The base block's size and model into edid; false, with edid cleared, when it is shorter than a
// block or its header or checksum is wrong. The size is the first detailed timing's millimetres
// when they lie within 10 % of the block's own centimetres, else those centimetres; when the block
// gives none (bytes 21 and 22 zero, or an aspect ratio), the timing's alone (FromTiming); 0x0
// when neither gives one.
bool ParseEdid(const std::uint8_t* bytes, std::size_t size, TEdid& edid) noexcept;

} // namespace pellavin
