#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "game/autoplay/Footprint.h"

namespace game {

// A way over the floor on a grid of small squares, for when the navigation mesh's own path
// would cross another station's patch: squares on the mesh can be walked, squares near a
// patch to keep clear of cost many times more, so the way keeps clear of them wherever the
// floor leaves room between them and crosses as little of them as it must. What it learns of
// the floor is kept until Forget (a new mesh).
class GridRoute {
public:
    static constexpr float Cell = 0.2f;  // metres, the side of a square
    // A step in a square within the margin of a patch, but not touching it, costs this many
    // steps on clear floor; a step touching it costs the patch's toll.
    static constexpr float MarginCost = 3.0f;
    // Half the side of the floor the grid covers, around the origin.
    static constexpr float Reach = 40.0f;

    // Is this floor point on the mesh?
    using OnFloor = std::function<bool(const glm::vec2&)>;
    // A floor point that ends the walk (in the target's patch, clear of the rest).
    using Done = std::function<bool(const glm::vec2&)>;

    void Forget();
    // A patch to keep `margin` away from, and what a step touching it (within `touch`) costs.
    struct Patch {
        Footprint Where;
        float Toll = 40.0f;
    };
    // The corners of the way from `from` to the nearest square that is done, the start
    // first. Empty when no such square is reached.
    std::vector<glm::vec2> Find(const glm::vec2& from, const glm::vec2& towards, const std::vector<Patch>& keepClear,
                                float margin, float touch, const OnFloor& onFloor, const Done& done);

private:
    static constexpr int Side = static_cast<int>(2.0f * Reach / Cell);
    int IndexOf(const glm::vec2& p) const;
    glm::vec2 CentreOf(int index) const;
    bool Floor(int index, const OnFloor& onFloor);
    // What a step in the square costs over clear floor (1 where no patch is near).
    float Toll(int index);
    // The straight line from a to b stays on the floor and clear of the patches.
    bool Clear(const glm::vec2& a, const glm::vec2& b, const OnFloor& onFloor);

    std::vector<std::int8_t> _floor;        // per square: -1 not yet asked, 0 off the mesh, 1 on it
    std::vector<float> _toll;               // per square, for one search
    std::vector<std::uint32_t> _tollAsked;  // search number for which _toll was worked out
    const std::vector<Patch>* _keepClear = nullptr;
    float _margin = 0.0f;
    float _touch = 0.0f;
    std::vector<float> _cost;
    std::vector<int> _from;
    std::vector<std::uint32_t> _seen;  // search number that last touched the square
    std::uint32_t _search = 0;
};

}  // namespace game
