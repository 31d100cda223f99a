/*
 * Turns JSON text into values and measures how deep they nest. Parse watches depth from a parser
 * callback, so it gives up at the first bracket too deep, and it turns each JSON failure into a
 * std::runtime_error. Depth walks a finished value with its own stack, and Describe asks it first
 * whether the value may be written out at all.
 */
#include "engine/scene/JsonShape.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {
// Thrown from the parser callback to stop at the first level too deep.
struct TooDeep {};

constexpr std::size_t kDescribeDepth = 8;
constexpr std::size_t kDescribeLength = 40;
}  // namespace

json JsonShape::Parse(const std::string& text, std::size_t maxDepth) {
    // The parser gives depth 0 for the outermost bracket, so maxDepth 1 accepts [] and stops at
    // the second bracket of [[]].
    const json::parser_callback_t limit = [maxDepth](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            static_cast<std::size_t>(depth) >= maxDepth)
            throw TooDeep{};
        return true;
    };
    // out_of_range derives from json::exception, so its handler must stand before the general one.
    try {
        return json::parse(text, limit);
    } catch (const TooDeep&) {
        throw std::runtime_error("nested deeper than " + std::to_string(maxDepth) + " levels");
    } catch (const json::out_of_range& e) {
        // A number beyond what a double holds ("1e400").
        throw std::runtime_error("a number is out of range (" + std::string(e.what()) + ")");
    } catch (const json::exception& e) {
        throw std::runtime_error("not valid JSON (" + std::string(e.what()) + ")");
    }
}

std::size_t JsonShape::Depth(const json& value, std::size_t stopAt) {
    std::size_t deepest = 0;
    std::vector<std::pair<const json*, std::size_t>> todo{{&value, 0}};
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        if (!node->is_structured()) continue;
        ++depth;
        if (depth > deepest) deepest = depth;
        // Stopping here bounds the answer, not just the work: Describe passes 9, and a result of 9
        // means "more than 8".
        if (deepest >= stopAt) return deepest;
        for (const json& child : *node) todo.emplace_back(&child, depth);
    }
    return deepest;
}

std::string JsonShape::Describe(const json& value) {
    if (Depth(value, kDescribeDepth + 1) > kDescribeDepth) {
        const std::size_t n = value.size();
        const std::string count = std::to_string(n);
        return value.is_array() ? "an array of " + count + (n == 1 ? " item" : " items") + ", nested deep"
                                : "an object of " + count + (n == 1 ? " key" : " keys") + ", nested deep";
    }
    // dump recurses, so it runs only once the depth check above has passed.
    std::string s = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > kDescribeLength) s = s.substr(0, kDescribeLength - 3) + "...";
    return s;
}

}  // namespace engine
