// A monitor's EDID, read as the outside input it is: the size it gives and the model.
#pragma once

#include "desktop/desktop.h"

#include <cstddef>
#include <cstdint>

namespace pellavin {

constexpr std::size_t EdidBlock = 128;

// The base block's size and model into edid; false, with edid cleared, when it is shorter than a
// block or its header or checksum is wrong. The size is the first detailed timing's millimetres
// when they lie within 10 % of the block's own centimetres, else those centimetres.
bool ParseEdid(const std::uint8_t* bytes, std::size_t size, TEdid& edid) noexcept;

} // namespace pellavin
