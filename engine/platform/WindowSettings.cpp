/*
 * Splits a size text at its first x or X and parses both halves strictly, so one bad half rejects
 * the whole.
 */
#include "engine/platform/WindowSettings.h"

#include <charconv>

namespace engine {
namespace {

std::optional<int> ParseDimension(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so the end check is what rejects "540x960x2", whose
    // second half is "960x2".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 16 || value > 16384) return std::nullopt;
    return value;
}

}  // namespace

std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const auto w = ParseDimension(text.substr(0, x));
    const auto h = ParseDimension(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

}  // namespace engine
