#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/CxFile.h"

namespace tarnwick {

// Reads everything from the file's position to its end into `bytes`, for decoders that work
// on the whole file in memory. Refuses files larger than any picture we accept before
// allocating; returns an empty string, or why it failed.
std::string ReadRestOfFile(CxFile* file, std::vector<std::uint8_t>& bytes);

}  // namespace tarnwick
