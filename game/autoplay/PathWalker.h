#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "game/autoplay/Footprint.h"
#include "game/autoplay/GridRoute.h"

namespace engine {
class NavigationService;
}

namespace game {

// Turns "get into that patch" into joystick values: plans a path on the navigation mesh,
// steers along its corners and, on the last stretch, straight at the patch (stations stand
// off the mesh; their trigger volume reaches out to the floor around them). It slows down
// near the patch so as not to overshoot it, and plans again when the player stops making
// headway. The stick maps straight onto the floor: horizontal is +x, vertical is +z.
class PathWalker {
public:
    // How close to the patch counts as in it: the player's own collider reaches this far.
    static constexpr float ArriveMargin = 0.2f;

    explicit PathWalker(const engine::NavigationService* navigation = nullptr) : _navigation(navigation) {}
    void SetNavigation(const engine::NavigationService* navigation) { _navigation = navigation; }

    // The stick for this frame; zero once the player stands in the patch.
    glm::vec2 Steer(const glm::vec3& position, const Footprint& target, double now);
    bool Arrived() const { return _arrived; }
    // Forget the plan (a new goal).
    void Reset();
    // Patches the walk keeps clear of: other stations' trigger patches, which would hand
    // the player products it does not want or take its money. A patch the walk starts or
    // ends in is crossed all the same. `tolls` weigh touching each (by default all alike):
    // where the floor leaves no way clear of them all, the walk crosses the cheapest.
    void SetHazards(std::vector<Footprint> hazards, std::vector<float> tolls = {}) {
        _hazards = std::move(hazards);
        _tolls = std::move(tolls);
    }
    // How far from a hazard the player's centre keeps: its collider and a little more.
    static constexpr float HazardMargin = 0.45f;
    // The player's collider reaches this far from its centre: closer, it stands in the patch.
    static constexpr float TouchMargin = 0.35f;
    int Replans() const { return _replans; }

private:
    void Plan(const glm::vec3& from, double now);
    // A path on the mesh (empty when there is none).
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
    // The first hazard a leg of the path crosses: its index and the leg's; -1 when none.
    std::pair<int, int> FirstCrossing(const std::vector<glm::vec3>& corners, const glm::vec3& from) const;
    // Walks round the hazards the path crosses, past a corner of each.
    void AvoidHazards(const glm::vec3& from);
    bool TouchesHazard(const glm::vec3& position) const;
    // A way round every hazard on the floor grid; false when there is none.
    bool RouteOnGrid(const glm::vec3& from);

    const engine::NavigationService* _navigation;
    Footprint _target;
    bool _hasTarget = false;
    std::vector<glm::vec3> _corners;
    std::vector<Footprint> _hazards;
    std::vector<float> _tolls;
    std::size_t _next = 0;
    bool _arrived = false;
    // Headway check.
    glm::vec3 _checkPosition{0.0f};
    double _checkTime = 0.0;
    int _stalls = 0;
    double _sidestepUntil = -1.0;
    glm::vec2 _sidestep{0.0f};
    int _replans = 0;
    GridRoute _grid;
    int _gridBake = -1;  // the mesh the grid's floor was learnt from
};

}  // namespace game
