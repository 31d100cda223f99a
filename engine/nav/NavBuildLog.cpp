/*
 * Joins Recast's error messages with semicolons into one string and ignores warnings and progress
 * lines.
 */
#include "engine/nav/NavBuildLog.h"

namespace engine {

void NavBuildLog::doLog(const rcLogCategory category, const char* message, const int length) {
    if (category != RC_LOG_ERROR) return;
    if (!_errors.empty()) _errors += "; ";
    _errors.append(message, static_cast<std::size_t>(length));
}

}  // namespace engine
