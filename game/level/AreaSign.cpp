#include "game/level/AreaSign.h"

#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiService.h"
#include "engine/ui/UiText.h"
#include "game/level/HeroArt.h"
#include "game/level/HeroNames.h"

namespace game {

void AreaSign::OnCreated() {
    // The art is normally added when the game is installed; a world set up without it
    // (a test, a tool) still gets it here.
    if (auto* ui = GetWorld().FindService<engine::UiService>()) HeroArt::AddTo(ui->Pictures());
    if (engine::UiText* title = Title.Get()) title->Text = HeroNames::AreaTitle(AreaType);
    if (engine::UiImage* emblem = Emblem.Get()) emblem->Picture = HeroNames::EmblemPicture(AreaType);
}

}  // namespace game
