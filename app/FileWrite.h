#pragma once
#include <string>

namespace app {

// Writes `content` to a side file and renames it over `path`, so a crash mid-write never
// leaves a half-written file behind. False (and the old file kept) when it could not.
bool WriteFileWhole(const std::string& path, const std::string& content);

}  // namespace app
