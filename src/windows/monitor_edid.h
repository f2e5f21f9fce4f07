// A monitor's EDID as Windows keeps it: in the registry of the monitor's device, found through
// SetupAPI's monitor interfaces.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace edid {

// The EDID's bytes, at most size of them, into bytes; size becomes how many were read. False when
// the monitor's interface or its EDID cannot be found.
bool Read(HMONITOR monitor, std::uint8_t* bytes, std::size_t& size) noexcept;

// Whether the monitor's display device shows more than one monitor at once (a duplicated
// display): then no EDID of them can be told to be this monitor's.
bool Shared(HMONITOR monitor) noexcept;

} // namespace edid
