#pragma once

namespace game {

// Describes the staff's and the store's back-room components for scene files: the trash
// box, doors, the outside zone, the offices, the machine upgraders, the employees' own
// fields and the upgrade menu with its panels.
void RegisterStaffComponents();

}  // namespace game
