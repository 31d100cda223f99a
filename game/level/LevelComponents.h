#pragma once

namespace game {

// Registers the level's own scene components (signs) with the component registry.
void RegisterLevelComponents();

}  // namespace game
