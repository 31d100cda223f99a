/*
 * Keeps one 32-bit row per layer, where bit b of row a tells whether layers a and b collide. Set
 * writes both mirrored bits, so Collides needs to read just one row. FromSettings starts from a
 * matrix where everything collides and clears the listed pairs; ToSettings lists the cleared pairs
 * in the same form.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>

#include "engine/scene/SceneError.h"

namespace engine {

namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMatrix::LayerCount; }

void CheckLayer(int layer) {
    if (!ValidLayer(layer))
        throw std::out_of_range("collision layer " + std::to_string(layer) + " is outside 0.." +
                                std::to_string(LayerMatrix::LayerCount - 1));
}

}  // namespace

LayerMatrix::LayerMatrix() { Reset(); }

void LayerMatrix::Reset() { _rows.fill(0xFFFFFFFFu); }

bool LayerMatrix::Collides(int a, int b) const {
    // Unlike Set, an invalid layer is answered with false rather than an exception; the check also
    // keeps the index and the shift in range.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // After Set(2, 5, false), row 2 has lost bit 5, so shifting it right by 5 leaves 0 in the low
    // bit.
    return (_rows[a] >> b) & 1u;
}

void LayerMatrix::Set(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    if (collide) {
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

LayerMatrix LayerMatrix::FromSettings(const nlohmann::json& j, const std::string& where) {
    const std::string field = where + ": settings.collisionLayers";
    if (!j.is_object())
        throw SceneError(field + ": expected an object {\"ignore\": [[layerA, layerB], ...]}, got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ignore") throw SceneError(field + ": unknown entry \"" + it.key() + "\" (only \"ignore\")");
    LayerMatrix m;
    if (!j.contains("ignore")) return m;
    const auto& ignore = j["ignore"];
    if (!ignore.is_array())
        throw SceneError(field + ".ignore: expected a list of [layerA, layerB] pairs, got " + ignore.dump());
    for (std::size_t i = 0; i < ignore.size(); ++i) {
        const auto& pair = ignore[i];
        // The checks stop at the first failure, so elements are indexed only in a two-item array
        // and read as int only when they are integers.
        const bool ok = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                        pair[1].is_number_integer() && ValidLayer(pair[0].get<int>()) && ValidLayer(pair[1].get<int>());
        if (!ok)
            throw SceneError(field + ".ignore item " + std::to_string(i) +
                             ": expected [layerA, layerB] with layers 0..31, got " + pair.dump());
        m.Set(pair[0].get<int>(), pair[1].get<int>(), false);
    }
    return m;
}

nlohmann::json LayerMatrix::ToSettings() const {
    nlohmann::json ignore = nlohmann::json::array();
    // Starting b at a lists a pair once, as [2, 5] and not also [5, 2], and still covers a layer
    // that ignores itself.
    for (int a = 0; a < LayerCount; ++a)
        for (int b = a; b < LayerCount; ++b)
            if (!Collides(a, b)) ignore.push_back({a, b});
    return {{"ignore", ignore}};
}

}  // namespace engine
