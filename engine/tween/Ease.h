#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

// The shape of a tween's progress over its time. Names follow the usual easing vocabulary
// ("OutBack", "InOutSine"); scene files and data use those names.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// Eased progress for linear progress t. t is clamped to [0, 1]; 0 gives exactly 0 and 1
// exactly 1 for every ease, so tweens land on their end value. Back and Elastic overshoot
// in between.
float EaseValue(Ease ease, float t);

// "OutBack" -> Ease::OutBack; empty for unknown names.
std::optional<Ease> TryParseEase(std::string_view name);
// Like TryParseEase, but an unknown name throws std::invalid_argument naming it.
Ease ParseEase(std::string_view name);
const std::string& EaseName(Ease ease);
const std::vector<Ease>& AllEases();

// Scene files name an ease by its name ("TakeItemEase": "OutFlash"); its number is accepted too.
template <>
struct FieldCodec<Ease, void> {
    static std::string TypeName() { return "ease"; }
    static void Read(Ease& v, const nlohmann::json& j, RefResolver&);
    static nlohmann::json Write(Ease v, RefWriter&) { return EaseName(v); }
};

}  // namespace engine
