#pragma once

namespace game {

// Describes every component of the game, so scene and template files can create them
// and set each configured field. Idempotent; the app and tests call it at start-up.
void RegisterGameComponents();

}  // namespace game
