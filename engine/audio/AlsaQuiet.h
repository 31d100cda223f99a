#pragma once

namespace engine {

// ALSA, under SDL's audio, prints its own errors to standard error when a machine has no
// sound card, whatever the game's log switch says. This routes them through our log
// instead (silent unless the log is on). Does nothing where ALSA is not loaded.
void QuietAlsaErrors();

}  // namespace engine
