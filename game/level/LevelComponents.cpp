/*
 * Describes AreaSign to the component registry, pairing its area, title and emblem fields with the
 * names they go by there.
 */
#include "game/level/LevelComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/level/AreaSign.h"

namespace game {

void RegisterLevelComponents() {
    engine::Describe<AreaSign>("AreaSign")
        .Field("AreaType", &AreaSign::AreaType)
        .Field("Title", &AreaSign::Title)
        .Field("Emblem", &AreaSign::Emblem);
}

}  // namespace game
