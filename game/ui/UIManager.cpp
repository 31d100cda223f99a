#include "game/ui/UIManager.h"

namespace game {

namespace {
template <class G>
void Switch(const engine::Ref<G>& group, bool on) {
    if (G* g = group.Get()) g->Activate(on);
}
}  // namespace

void UIManager::OnCreated() {
    ManagerBase::OnCreated();
    isVideoUI = false;
}

void UIManager::OnGameStateChanged(GameState newState) {
    const int s = static_cast<int>(newState);
    if (s < static_cast<int>(GameState::None) || s > static_cast<int>(GameState::GameOver)) return;
    // The six state groups: exactly the one of the new state is on (none for None).
    Switch(MainMenuGroup, newState == GameState::MainMenu);
    Switch(StartupAnimGroup, newState == GameState::StartupAnim);
    Switch(InGameGroup, newState == GameState::InGame);
    Switch(PauseMenuGroup, newState == GameState::Pause);
    Switch(LevelComplateGroup, newState == GameState::LevelComplate);
    Switch(GameOverMenuGroup, newState == GameState::GameOver);
    if (newState != GameState::MainMenu) return;
    // The always-on group comes with the main menu and never goes; its menus start closed.
    Switch(AlwaysOnGroup, true);
    if (UIAlwaysOnGroup* always = AlwaysOnGroup.Get()) {
        Switch(always->SettingMenu, false);
        Switch(always->UpgradeMenu, false);
    }
}

}  // namespace game
