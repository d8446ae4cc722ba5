#pragma once

#include <cstdint>

namespace tarnwick {

// The processor time the calling thread has used so far, in microseconds. Unlike the wall
// clock it leaves out the time other programs held the processor, so that a computation's
// cost can be told on a busy machine. On Windows it advances in steps of the scheduler's
// tick (about 15.6 ms).
std::int64_t ThreadCpuMicroseconds();

}  // namespace tarnwick
