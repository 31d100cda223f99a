/*
 * Translates eases to and from their names and reads them from JSON, with a single table behind
 * all of it. Lookups scan that table and compare names exactly, case included. The list of all
 * eases is derived from it too, so a new ease has to be added both to the enum and here.
 */
#include <stdexcept>
#include <utility>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Read checks numbers against the entry count, so the table needs exactly one entry for each
// enumerator. Being a local static, it is built on first use and is ready even for callers that
// run during static initialization.
const std::vector<std::pair<Ease, std::string>>& Table() {
    static const std::vector<std::pair<Ease, std::string>> table = {
        {Ease::Linear, "Linear"},
        {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},
        {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"},
        {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},
        {Ease::InExpo, "InExpo"},
        {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},
        {Ease::InBack, "InBack"},
        {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},
        {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"},
        {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBounce, "InBounce"},
        {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"},
        {Ease::Flash, "Flash"},
        {Ease::InFlash, "InFlash"},
        {Ease::OutFlash, "OutFlash"},
        {Ease::InOutFlash, "InOutFlash"},
    };
    return table;
}

std::string KnownNames() {
    std::string names;
    for (const auto& [ease, name] : Table()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

// An empty result leaves the reaction to the caller: ParseEase throws, while Read reports the
// offending JSON.
std::optional<Ease> TryParseEase(std::string_view name) {
    for (const auto& [ease, known] : Table())
        if (known == name) return ease;
    return std::nullopt;
}

Ease ParseEase(std::string_view name) {
    if (auto ease = TryParseEase(name)) return *ease;
    throw std::invalid_argument("unknown ease \"" + std::string(name) + "\" (known: " + KnownNames() + ")");
}

const std::string& EaseName(Ease ease) {
    for (const auto& [known, name] : Table())
        if (known == ease) return name;
    // Static because the function returns a reference. The word is not in the table, so it does
    // not parse back to an ease.
    static const std::string unknown = "Unknown";
    return unknown;
}

const std::vector<Ease>& AllEases() {
    static const std::vector<Ease> all = [] {
        std::vector<Ease> out;
        for (const auto& entry : Table()) out.push_back(entry.first);
        return out;
    }();
    return all;
}

void FieldCodec<Ease, void>::Read(Ease& v, const nlohmann::json& j, RefResolver&) {
    if (j.is_string()) {
        if (auto ease = TryParseEase(j.get<std::string>())) {
            v = *ease;
            return;
        }
        // Reached only when the name is not in the table; v still holds its old value.
        throw FieldError("expected an ease name (" + KnownNames() + "), got " + j.dump());
    }
    // The type test comes first because get<int> throws the JSON library's own error on a value
    // such as an array. The table has 26 entries, so 25, InOutFlash, is the last number.
    detail::Expect(j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < static_cast<int>(AllEases().size()),
                   "an ease name or number", j);
    v = static_cast<Ease>(j.get<int>());
}

}  // namespace engine
