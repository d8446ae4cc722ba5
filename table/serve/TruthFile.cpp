/*
 * Writes version and reading as one JSON line to a neighbouring file, then renames it over the
 * real one.
 */
#include "table/serve/TruthFile.h"

#include <fstream>
#include <system_error>

namespace tarnwick {

void TruthFile::Write(std::uint64_t version, const Json& reading) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream file(partial, std::ios::out | std::ios::trunc);
        file << Json{{"version", version}, {"reading", reading}}.dump() << '\n';
        if (!file.good()) {
            return;
        }
    }
    std::error_code fault;
    std::filesystem::rename(partial, path, fault);
    if (!fault) {
        written = version;
    }
}

}  // namespace tarnwick
