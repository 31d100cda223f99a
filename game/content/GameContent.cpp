/*
 * Gathers the registration of sounds, store pictures and hero art in one call.
 */
#include "game/content/GameContent.h"

#include "game/content/HeroArt.h"
#include "game/content/StorePictures.h"
#include "game/content/StoreSounds.h"

namespace game {

void GameContent::Register() {
    StoreSounds::Register();
    StorePictures::Register();
    HeroArt::Register();
}

}  // namespace game
