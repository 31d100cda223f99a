#pragma once

namespace game {

// Makes the purchasable areas, machines and shelves known to scene files.
void RegisterStationComponents();

}  // namespace game
