// Replaces the global allocator of the test program with one that counts.
#pragma once

namespace pellavin {

// Allocations made since counting started; counting stops with StopCounting.
void StartCounting();
int StopCounting();

} // namespace pellavin
