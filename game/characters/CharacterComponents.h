#pragma once

namespace game {

// Describes the characters, the camera pieces and the overhead panels for scene and
// template files. Idempotent; RegisterGameComponents calls it.
void RegisterCharacterComponents();

}  // namespace game
