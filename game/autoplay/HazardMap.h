#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "game/autoplay/Footprint.h"
#include "game/autoplay/Goal.h"
#include "game/autoplay/StoreView.h"

namespace game {

// What a walk keeps clear of: the patches of stations that would take the player's money,
// hand it products or throw its stack away, each with what touching it costs (a step on
// clear floor costs 1). A pad takes money at once, also the pad of a machine not bought
// yet; a machine fills empty hands with products of its kind; the bin empties full ones; a
// locked patch takes money only after a moment's stand.
struct HazardMap {
    std::vector<Footprint> Where;
    std::vector<float> Tolls;

    // The hazards of a walk to `goal` (its own station is none of them).
    static HazardMap For(const StoreView& view, const Goal& goal);

    // Where to stand to be off `leave` (by `margin`) from `from`: straight away from its
    // middle when that spot is clear of every hazard, else the nearest turn of that way
    // that is. `onFloor` puts a spot on the walkable floor (nullopt: none near).
    glm::vec3 StepAwaySpot(const Footprint& leave, const glm::vec3& from, float margin,
                           const std::function<std::optional<glm::vec3>(const glm::vec3&)>& onFloor) const;
};

}  // namespace game
