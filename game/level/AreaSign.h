#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AreaType.h"

namespace engine {
class UiText;
class UiImage;
}  // namespace engine

namespace game {

// An area's sign: when created it writes the area's title and emblem (HeroNames) into its
// text and image, so every sign shows the names kept in one place.
class AreaSign : public engine::Component {
public:
    game::AreaType AreaType = game::AreaType::None;
    engine::Ref<engine::UiText> Title;
    engine::Ref<engine::UiImage> Emblem;

    void OnCreated() override;
};

}  // namespace game
