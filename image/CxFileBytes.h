#pragma once

#include <cstdint>
#include <vector>

#include "base/Expected.h"
#include "image/CxFile.h"

namespace tarnwick {

// Everything from the file's position to its end, for decoders that work on the whole file
// in memory, or why it cannot be read. Refuses files larger than any picture we accept
// before allocating.
Expected<std::vector<std::uint8_t>> ReadRestOfFile(CxFile* file);

}  // namespace tarnwick
