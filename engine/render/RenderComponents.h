#pragma once

namespace engine {

// Describes MeshRenderer, Camera, Light and CharacterModel for scene files. Idempotent.
void RegisterRenderComponents();

}  // namespace engine
