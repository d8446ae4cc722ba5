#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Expected.h"
#include "game/CardsData.h"
#include "game/Move.h"

namespace tarnwick {

// Key order is kept as written, so output reads in the order of the fields.
using Json = nlohmann::ordered_json;

// JSON form of cards, positions and move lists: the format of test fixtures, the command
// line and bug reports. Readers treat the text as untrusted: on bad input they fail with a
// one-line description of the first fault.

Json CardToJson(const Card& card);
Json PositionToJson(const CardsData& state);
Json MoveToJson(const Move& move);
Json MovesToJson(const std::vector<Move>& moves);

Expected<CardsData> ReadPositionJson(const Json& json);
Expected<std::vector<Move>> ReadMovesJson(const Json& json);

// Reads and parses a position file; a missing file or broken JSON is reported like any
// other fault.
Expected<CardsData> LoadPositionFile(const std::filesystem::path& path);

}  // namespace tarnwick
