#pragma once
#include <string>
#include <variant>

#include "app/AppOptions.h"

namespace app {

// Either the options to run with, or the exit code to leave with at once (--help and
// --version give 0, a bad flag or value gives 2 after printing why).
using ParseResult = std::variant<AppOptions, int>;

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
