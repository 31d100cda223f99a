/*
 * Passes each footstep on to SoundManager as the Walk effect.
 */
#include "game/audio/FootSteps.h"

#include "game/audio/SoundManager.h"

namespace game {

void FootSteps::FootStepsSound() { SoundManager::PlaySound(Sound::Walk); }

}  // namespace game
