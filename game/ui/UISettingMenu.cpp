/*
 * Wires the close button to switch the menu off.
 */
#include "game/ui/UISettingMenu.h"

namespace game {

void UISettingMenu::OnCreated() {
    _btnCloseHook.Attach(BtnClose, [this] { FunClose(); });
}

void UISettingMenu::FunClose() { Activate(false); }

}  // namespace game
