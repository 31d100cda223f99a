#pragma once

namespace engine {

// Describes Canvas, UiRect, UiImage, UiText, UiButton and Joystick for scene files.
// Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
