#pragma once
#include "engine/scene/Ref.h"
#include "engine/schedule/Event.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/ButtonHook.h"
#include "game/ui/UIBase.h"
#include "game/ui/UISettingMenu.h"
#include "game/ui/UIUpgradeMenu.h"

namespace game {

// Always on once the main menu has been shown: the money display and the buttons that
// open the settings and upgrade menus.
class UIAlwaysOnGroup : public UIBase {
public:
    engine::Ref<UISettingMenu> SettingMenu;
    engine::Ref<UIUpgradeMenu> UpgradeMenu;
    engine::Ref<engine::UiText> TxtCurrency;
    engine::Ref<engine::UiButton> BtnSettings;
    engine::Ref<engine::UiButton> BtnUpgrade;

    void FunSettins();
    void FunUpgrade();
    // Repaints the balance; the amount itself is not used.
    void OnCurrencyChanged(int amount);

    void OnCreated() override;
    void OnStart() override;
    void OnApplicationQuit() override;
    // Also unsubscribes: the currency event outlives every scene.
    void OnDestroyed() override;

private:
    void Unsubscribe();

    ButtonHook _settingsHook;
    ButtonHook _upgradeHook;
    engine::EventToken _currencyToken = 0;
};

}  // namespace game
