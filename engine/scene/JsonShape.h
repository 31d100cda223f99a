#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Checks on the shape of JSON read from files, done without recursion so that a hostile
// file (arrays nested a million deep) cannot overflow the stack while it is read, checked
// or quoted in a message.
class JsonShape {
public:
    // Deepest nesting a scene or template file may have. Objects nest in "children"
    // arrays, two levels each, so this leaves room for every object depth the builder takes.
    static constexpr std::size_t MaxDepth = 256;

    // Parses text; throws std::runtime_error with a plain reason for text that is not JSON,
    // a number too large to hold, or nesting deeper than maxDepth.
    static nlohmann::json Parse(const std::string& text, std::size_t maxDepth = MaxDepth);

    // How deep a value nests (a scalar is 0, [] and {} are 1), counting no further than stopAt.
    static std::size_t Depth(const nlohmann::json& value, std::size_t stopAt = MaxDepth + 1);

    // A short text of a value for messages: at most about 40 characters, bytes that are not
    // UTF-8 replaced, and deep values summarised instead of written out.
    static std::string Describe(const nlohmann::json& value);
};

}  // namespace engine
