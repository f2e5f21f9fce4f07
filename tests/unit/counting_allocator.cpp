// Counts every allocation, so that a test can show a tick makes none.
#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// StartCounting and StopCounting bound a span in which each call of the replaced operator new adds
// one, on whichever thread; the memory comes from malloc and goes back through free.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (counting)
        ++allocations;
    // malloc(0) may return null, which would pass for a failure, so a zero size asks for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace pellavin {

void StartCounting() {
    allocations = 0;
    counting = true;
}

int StopCounting() {
    counting = false;
    return allocations;
}

} // namespace pellavin
