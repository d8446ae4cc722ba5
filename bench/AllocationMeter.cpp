#include "bench/AllocationMeter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace tarnwick {

namespace {

std::atomic<bool> metering{false};
std::atomic<std::ptrdiff_t> held{0};
std::atomic<std::ptrdiff_t> peak{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    if (metering.load(std::memory_order_relaxed)) {
        const std::ptrdiff_t now =
            held.fetch_add(static_cast<std::ptrdiff_t>(malloc_usable_size(block))) +
            static_cast<std::ptrdiff_t>(malloc_usable_size(block));
        std::ptrdiff_t seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    return block;
}

void Free(void* block) {
    if (block != nullptr && metering.load(std::memory_order_relaxed)) {
        held.fetch_sub(static_cast<std::ptrdiff_t>(malloc_usable_size(block)));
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
