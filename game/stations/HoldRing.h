#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {
class Component;
class UiImage;
}  // namespace engine

namespace game {

// The ring of a hold-to-buy patch (purchasable areas, hiring spots, offices).
class HoldRing {
public:
    HoldRing() = delete;

    // Fills the ring to 1 in `seconds`, kept in `fill` and ending with `owner`. On each update,
    // once `nobodyOn` holds, the ring empties and the fill stops; when it is full, `filled` runs.
    static void Fill(engine::Component& owner, engine::UiImage& ring, engine::Tween& fill, float seconds,
                     std::function<bool()> nobodyOn, std::function<void()> filled);
};

}  // namespace game
