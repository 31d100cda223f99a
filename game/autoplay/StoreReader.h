#pragma once
#include "game/autoplay/StoreView.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

// Copies the store's state out of the running game into a StoreView. The only part of the
// autoplay player that knows the game's classes; it only reads them.
class StoreReader {
public:
    void Read(const engine::World& world, StoreView& view) const;

    // The floor patch of an object's trigger collider (the first enabled trigger on the
    // object or below it); the object's own spot when it has none.
    static Footprint TriggerPatch(const engine::Object& object);

private:
    void ReadScreens(StoreView& view) const;
    void ReadPlayer(StoreView& view) const;
};

}  // namespace game
