/*
 * Replaces the global new and delete so that each block carries its own size, and counts the bytes
 * handed out and given back while a meter is alive. The counters are shared by the whole process,
 * so blocks of other threads count too.
 */
#include "bench/AllocationMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tarnwick {

namespace {

std::atomic<bool> metering{false};
// Signed, because freeing a block made before the meter started can take it below zero.
std::atomic<std::ptrdiff_t> held{0};
std::atomic<std::ptrdiff_t> peak{0};

// Every block carries its size in a header as large as the default new alignment, so that
// the block handed out stays aligned.
constexpr std::size_t Header = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(Header >= sizeof(std::size_t));

void* Allocate(std::size_t size) {
    // With a 16-byte header, a request of 100 bytes takes 116 from malloc but counts as 100.
    void* block = std::malloc(size + Header);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    if (metering.load(std::memory_order_relaxed)) {
        const auto bytes = static_cast<std::ptrdiff_t>(size);
        const std::ptrdiff_t now = held.fetch_add(bytes) + bytes;
        std::ptrdiff_t seen = peak.load();
        // A failed exchange reloads seen, so the loop ends once this total is stored or another
        // thread has stored one as high.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    return static_cast<char*>(block) + Header;
}

void Free(void* user) {
    if (user == nullptr) {
        return;
    }
    void* block = static_cast<char*>(user) - Header;
    if (metering.load(std::memory_order_relaxed)) {
        held.fetch_sub(static_cast<std::ptrdiff_t>(*static_cast<std::size_t*>(block)));
    }
    std::free(block);
}

}  // namespace

AllocationMeter::AllocationMeter() {
    held = 0;
    peak = 0;
    metering = true;
}

AllocationMeter::~AllocationMeter() {
    metering = false;
}

std::size_t AllocationMeter::PeakBytes() const {
    return static_cast<std::size_t>(peak.load());
}

}  // namespace tarnwick

void* operator new(std::size_t size) {
    return tarnwick::Allocate(size);
}

void* operator new[](std::size_t size) {
    return tarnwick::Allocate(size);
}

void operator delete(void* block) noexcept {
    tarnwick::Free(block);
}

void operator delete[](void* block) noexcept {
    tarnwick::Free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    tarnwick::Free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    tarnwick::Free(block);
}
