#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// One saved value. The kind is kept so that a value reads back as what it was written as.
struct StoreValue {
    enum class Kind { Int, Float };

    Kind Type = Kind::Int;
    std::int64_t Int = 0;
    double Float = 0.0;

    static StoreValue FromInt(std::int64_t value) { return {Kind::Int, value, 0.0}; }
    static StoreValue FromFloat(double value) { return {Kind::Float, 0, value}; }
    // Shortest text that reads back to the same double, for messages.
    static std::string FloatText(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        for (int digits = 1; digits < 17; ++digits) {
            char shorter[32];
            std::snprintf(shorter, sizeof shorter, "%.*g", digits, value);
            if (std::strtod(shorter, nullptr) == value) return shorter;
        }
        return text;
    }
};

// Lets the maps be searched with a std::string_view without building a std::string.
struct StoreKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using StoreValueMap = std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>>;

// A pending change: a value to write, or std::nullopt for a key to delete.
using StorePendingMap = std::unordered_map<std::string, std::optional<StoreValue>, StoreKeyHash, std::equal_to<>>;

}  // namespace engine
