#pragma once
#include "engine/scene/Ref.h"
#include "engine/schedule/Routine.h"
#include "game/ui/UICharacterCanvas.h"

namespace engine {
class UiText;
}

namespace game {

// The notice over the player ("MAX" when its hands are full). It follows the player every
// frame while it is on, besides the player's own per-physics-step follow.
class UIPlayerCanvas : public UICharacterCanvas {
public:
    engine::Ref<engine::UiText> Txt;

    void UpdateTxt(const std::string& s) override;
    // Shows s; with b, clears the text 1 s later. A second timed notice during that second
    // only replaces the text: the first one's timer clears it.
    void UpdateTxt(const std::string& s, bool b) override;

    // A timed notice is waiting to be cleared.
    bool Waiting() const { return control; }

    void OnUpdate() override;
    void OnDisabled() override;

    static constexpr double NoticeSeconds = 1.0;

private:
    engine::Routine ClearLater();

    bool control = false;
};

}  // namespace game
