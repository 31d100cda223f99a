#pragma once
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace bench {

// A busy store for frame benchmarks while the real stations and customers are not all in
// the level: characters walking loops through the store, each with a carried stack of
// boxes and an overhead panel (bubble, product picture, count) that follows it on the
// screen every physics step, the way the game's characters move theirs.
class StoreCrowd {
public:
    // Adds `count` walkers under a new root object and their panels under `panelParent`
    // (the in-game screen group). Walkers spread over a `radius` around `centre`.
    static std::vector<engine::Object*> Add(engine::World& world, engine::Object& panelParent, int count,
                                            float radius = 5.0f);
};

}  // namespace bench
