#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIBase.h"

namespace engine {
class Camera;
}

namespace game {

class Character;

// A small screen panel that floats over a character. The character moves it every physics
// step (the player's panel also moves itself every frame); each move eases the panel to
// the screen point of the character's CanvasPlacer in 0.1 s, so it trails a little.
// The operations below do nothing here; the customer's and the player's panels fill them.
class UICharacterCanvas : public UIBase {
public:
    // The character the panel floats over; set by the character that takes it.
    engine::Ref<game::Character> Character;

    virtual void ItemsShow() {}
    virtual void EmojisShow() {}
    virtual void UpdateTxt(const std::string& /*s*/) {}
    virtual void UpdateTxt(const std::string& /*s*/, bool /*b*/) {}
    // Pictures are named as the picture library knows them.
    virtual void UpdateImg(const std::string& /*s*/) {}
    virtual void UpdateSingleImage(const std::string& /*image*/) {}

    void FollowCharacter();

    static constexpr float FollowDuration = 0.1f;
    // Closer than this (window pixels) to where it should be, a panel is there.
    static constexpr float AtTargetPixels = 1e-3f;

private:
    // Each follow replaces the last: only the newest move would show anyway.
    engine::Tween _follow;
    // The camera the panel is placed for, looked up again only once it is gone or switched
    // off (the look-up walks every object of the world, and every panel follows every step).
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
