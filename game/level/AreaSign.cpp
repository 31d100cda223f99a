/*
 * Fills a sign's title and emblem from HeroNames when the sign is created, skipping whichever
 * reference is not set.
 */
#include "game/level/AreaSign.h"

#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/HeroNames.h"

namespace game {

void AreaSign::OnCreated() {
    if (engine::UiText* title = Title.Get()) title->Text = HeroNames::AreaTitle(AreaType);
    if (engine::UiImage* emblem = Emblem.Get()) emblem->Picture = HeroNames::EmblemPicture(AreaType);
}

}  // namespace game
