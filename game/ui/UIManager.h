/*
 * Declares the manager that swaps screens as the game state changes. A state within the enum's
 * range turns its own group on and the other state groups off. The always-on group stands apart:
 * reaching the main menu switches it on with its two menus closed.
 */
#pragma once
#include "engine/scene/Ref.h"
#include "game/core/ManagerBase.h"
#include "game/ui/UIAlwaysOnGroup.h"
#include "game/ui/UIGameOverMenuGroup.h"
#include "game/ui/UIInGameGroup.h"
#include "game/ui/UILevelComplateGroup.h"
#include "game/ui/UIMainMenuGroup.h"
#include "game/ui/UIPauseMenuGroup.h"
#include "game/ui/UIStartupAnim.h"

namespace game {

class GameComponentRegistration;

// Shows exactly the screen groups of the current game state.
class UIManager : public ManagerBase {
public:
    // A group left unset is skipped when the state changes.
    engine::Ref<UIMainMenuGroup> MainMenuGroup;
    engine::Ref<UIStartupAnim> StartupAnimGroup;
    engine::Ref<UIInGameGroup> InGameGroup;
    engine::Ref<UIPauseMenuGroup> PauseMenuGroup;
    engine::Ref<UILevelComplateGroup> LevelComplateGroup;
    engine::Ref<UIGameOverMenuGroup> GameOverMenuGroup;
    engine::Ref<UIAlwaysOnGroup> AlwaysOnGroup;

    bool IsVideoUI() const { return isVideoUI; }

    void OnGameStateChanged(GameState newState) override;
    void OnCreated() override;

private:
    friend class GameComponentRegistration;
    bool isVideoUI = false;
};

}  // namespace game
