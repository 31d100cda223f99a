/*
 * Connects the balance text and two menu buttons to what drives them. OnCreated subscribes and
 * attaches the hooks; OnStart then sends a zero currency change, which can only reach the text
 * because the subscription is already in place.
 */
#include "game/ui/UIAlwaysOnGroup.h"

#include "game/economy/UserData.h"
#include "game/ui/CurrencyFormat.h"

namespace game {

void UIAlwaysOnGroup::OnCreated() {
    _currencyToken = UserData::OnCurrencyChanged.Add([this](int amount) { OnCurrencyChanged(amount); });
    _settingsHook.Attach(BtnSettings, [this] { FunSettins(); });
    _upgradeHook.Attach(BtnUpgrade, [this] { FunUpgrade(); });
}

void UIAlwaysOnGroup::OnStart() { UserData::UpdateCurrency(0, false); }

void UIAlwaysOnGroup::OnApplicationQuit() { Unsubscribe(); }

void UIAlwaysOnGroup::OnDestroyed() { Unsubscribe(); }

void UIAlwaysOnGroup::Unsubscribe() {
    if (_currencyToken != 0) UserData::OnCurrencyChanged.Remove(_currencyToken);
    // Quitting and destruction both come here; the zeroed token makes a second call do nothing.
    _currencyToken = 0;
}

void UIAlwaysOnGroup::FunSettins() {
    if (UISettingMenu* menu = SettingMenu.Get()) menu->Activate(true);
}

void UIAlwaysOnGroup::FunUpgrade() {
    if (UIUpgradeMenu* menu = UpgradeMenu.Get()) menu->Activate(true);
}

void UIAlwaysOnGroup::OnCurrencyChanged(int) {
    if (engine::UiText* text = TxtCurrency.Get()) text->Text = CurrencyFormat::Text(UserData::GetCurrency());
}

}  // namespace game
