#pragma once

#include <cstddef>

namespace tarnwick {

// Counts the heap bytes the process holds while a measurement runs (this executable replaces
// the global operator new and delete). Only one measurement at a time.
class AllocationMeter {
  public:
    AllocationMeter();
    ~AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    // The most bytes held at once since the meter started, beyond what was held then.
    std::size_t PeakBytes() const;
};

}  // namespace tarnwick
