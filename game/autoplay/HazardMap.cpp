/*
 * Lists the patches a walk should avoid and picks a spot to stand on when leaving one. For turns
 * the stations in view into footprints and tolls, weighed by whether the player carries anything.
 * StepAwaySpot then tests spots around the patch being left against those footprints; the tolls
 * play no part there.
 */
#include "game/autoplay/HazardMap.h"

#include <algorithm>
#include <cmath>

#include "game/autoplay/PathWalker.h"

namespace game {

// Where and Tolls are filled together, so one index serves both. The order of the cases matters:
// an upgrader taking money gets 400 before anything else is asked, and a locked machine gets 6
// whatever the player carries.
HazardMap HazardMap::For(const StoreView& view, const Goal& goal) {
    HazardMap hazards;
    const bool carrying = view.Player.Carried > 0;
    for (const StationView& s : view.Stations) {
        if (s.Id == goal.Station) continue;
        const bool locked =
            (s.Kind == StationKind::Area || s.Kind == StationKind::Machine || s.Kind == StationKind::Shelf) &&
            s.Offered && !s.Open;
        float toll = 0.0f;
        if (s.Kind == StationKind::Upgrader && s.TakesMoney)
            toll = 400.0f;
        else if (locked)
            toll = 6.0f;
        else if (s.Kind == StationKind::Machine && s.Open)
            toll = carrying ? 4.0f : 40.0f;
        else if (s.Kind == StationKind::TrashBox)
            toll = carrying ? 40.0f : 4.0f;
        if (toll <= 0.0f) continue;
        hazards.Where.push_back(s.Where);
        hazards.Tolls.push_back(toll);
    }
    return hazards;
}

glm::vec3 HazardMap::StepAwaySpot(const Footprint& leave, const glm::vec3& from, float margin,
                                  const std::function<std::optional<glm::vec3>(const glm::vec3&)>& onFloor) const {
    glm::vec3 away = from - leave.Centre;
    away.y = 0.0f;
    // Within 5 cm of the middle the direction means little, and normalizing a zero vector would
    // give NaN, so a fixed way is used.
    away = glm::length(away) > 0.05f ? glm::normalize(away) : glm::vec3(0.0f, 0.0f, -1.0f);
    // A patch with half sizes 1.0 and 0.5 puts the spot 2.2 from its middle.
    const float reach = std::max(leave.HalfSize.x, leave.HalfSize.y) + 1.2f;
    const auto spotAt = [&](float turn) {
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        const glm::vec3 way(c * away.x - s * away.z, 0.0f, s * away.x + c * away.z);
        glm::vec3 spot = leave.Centre + way * reach;
        if (onFloor)
            if (auto floor = onFloor(spot)) spot = *floor;
        return spot;
    };
    const auto clear = [&](const glm::vec3& spot) {
        if (leave.Reaches(spot, margin)) return false;
        return std::none_of(Where.begin(), Where.end(),
                            [&](const Footprint& h) { return h.Reaches(spot, PathWalker::HazardMargin); });
    };
    // Straight away first, then ever wider turns to either side, up to the way back.
    constexpr float Step = 0.7853982f;  // 45 degrees
    // The turns run 0, +45, -45, +90, -90 and so on, and the first clear spot wins. Spots are
    // tested after onFloor has moved them.
    for (int i = 0; i <= 8; ++i) {
        const float turn = static_cast<float>((i + 1) / 2) * Step * (i % 2 == 1 ? 1.0f : -1.0f);
        const glm::vec3 spot = spotAt(turn);
        if (clear(spot)) return spot;
    }
    // With no clear spot the straight one is returned all the same, so the result may lie in a
    // hazard.
    return spotAt(0.0f);
}

}  // namespace game
