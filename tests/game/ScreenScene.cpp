/*
 * Holds the screen scene as one JSON literal, parsed afresh on each call, so a caller can change
 * its copy freely. Components find their targets through "ref" paths that start at a root object,
 * such as "UI/AlwaysOn/Settings/Close". An object's name, its place in the tree and the paths
 * leading to it therefore have to change together. The compiler sees only a string: a slip in the
 * syntax appears at run time, when parse throws. All seven groups start inactive, so a test has to
 * enter a state or switch a group on before it can see one.
 */
#include "ScreenScene.h"

// The three panels differ, and tests depend on it. Bubble0 has all its parts on; Bubble1 has
// Amount and Item off but Emoji on; Bubble2 has no parts or references, so handing it out must
// work without them. Their order in CustomerCanvasPool is the order in which they are offered.
// Keys follow the component's fields, not the object names: "LevelComplateGroup" points at
// "UI/LevelComplete", and both spellings must stay. Settings and Upgrades are inactive themselves,
// so showing AlwaysOn does not open them.
nlohmann::json ScreenScene() {
    return nlohmann::json::parse(R"([
  {"name": "Game", "components": [{"type": "GameManager", "UIManager": {"ref": "UI"}}]},
  {"name": "UI", "components": [
      {"type": "Canvas"},
      {"type": "UIManager", "MainMenuGroup": {"ref": "UI/MainMenu"}, "StartupAnimGroup": {"ref": "UI/StartupAnim"},
       "InGameGroup": {"ref": "UI/InGame"}, "PauseMenuGroup": {"ref": "UI/Pause"},
       "LevelComplateGroup": {"ref": "UI/LevelComplete"}, "GameOverMenuGroup": {"ref": "UI/GameOver"},
       "AlwaysOnGroup": {"ref": "UI/AlwaysOn"}}],
   "children": [
     {"name": "MainMenu", "active": false,
      "components": [{"type": "UiRect"}, {"type": "UIMainMenuGroup", "BtnTapToStart": {"ref": "UI/MainMenu/Start"}}],
      "children": [{"name": "Start", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]},
     {"name": "StartupAnim", "active": false, "components": [{"type": "UiRect"}, {"type": "UIStartupAnim"}]},
     {"name": "InGame", "active": false,
      "components": [{"type": "UiRect"},
                     {"type": "UIInGameGroup", "Joystick": {"ref": "UI/InGame/Stick"},
                      "CustomerCanvasPool": [{"ref": "UI/InGame/Bubble0"}, {"ref": "UI/InGame/Bubble1"},
                                             {"ref": "UI/InGame/Bubble2"}]}],
      "children": [
        {"name": "Stick", "components": [{"type": "UiRect"}, {"type": "Joystick"}]},
        {"name": "Bubble0", "active": false, "components": [{"type": "UiRect"}, {"type": "UICustomerCanvas",
           "TxtItemAmount": {"ref": "UI/InGame/Bubble0/Amount"}, "ImgItem": {"ref": "UI/InGame/Bubble0/Item"},
           "ImgEmoji": {"ref": "UI/InGame/Bubble0/Emoji"}}],
         "children": [{"name": "Amount", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
                      {"name": "Item", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
                      {"name": "Emoji", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
        {"name": "Bubble1", "active": false, "components": [{"type": "UiRect"}, {"type": "UICustomerCanvas",
           "TxtItemAmount": {"ref": "UI/InGame/Bubble1/Amount"}, "ImgItem": {"ref": "UI/InGame/Bubble1/Item"},
           "ImgEmoji": {"ref": "UI/InGame/Bubble1/Emoji"}}],
         "children": [{"name": "Amount", "active": false, "components": [{"type": "UiRect"}, {"type": "UiText"}]},
                      {"name": "Item", "active": false, "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
                      {"name": "Emoji", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
        {"name": "Bubble2", "active": false, "components": [{"type": "UiRect"}, {"type": "UICustomerCanvas"}]}]},
     {"name": "Pause", "active": false, "components": [{"type": "UiRect"}, {"type": "UIPauseMenuGroup"}]},
     {"name": "LevelComplete", "active": false,
      "components": [{"type": "UiRect"}, {"type": "UILevelComplateGroup", "BtnNextLevel": {"ref": "UI/LevelComplete/Next"}}],
      "children": [{"name": "Next", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]},
     {"name": "GameOver", "active": false,
      "components": [{"type": "UiRect"}, {"type": "UIGameOverMenuGroup", "BtnGameOver": {"ref": "UI/GameOver/Retry"}}],
      "children": [{"name": "Retry", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]},
     {"name": "AlwaysOn", "active": false,
      "components": [{"type": "UiRect"},
                     {"type": "UIAlwaysOnGroup", "SettingMenu": {"ref": "UI/AlwaysOn/Settings"},
                      "UpgradeMenu": {"ref": "UI/AlwaysOn/Upgrades"}, "TxtCurrency": {"ref": "UI/AlwaysOn/Money"},
                      "BtnSettings": {"ref": "UI/AlwaysOn/Gear"}, "BtnUpgrade": {"ref": "UI/AlwaysOn/Arrow"}}],
      "children": [
        {"name": "Money", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
        {"name": "Gear", "components": [{"type": "UiRect"}, {"type": "UiButton"}]},
        {"name": "Arrow", "components": [{"type": "UiRect"}, {"type": "UiButton"}]},
        {"name": "Settings", "active": false,
         "components": [{"type": "UiRect"}, {"type": "UISettingMenu", "BtnClose": {"ref": "UI/AlwaysOn/Settings/Close"}}],
         "children": [{"name": "Close", "components": [{"type": "UiRect"}, {"type": "UiButton"}]}]},
        {"name": "Upgrades", "active": false, "components": [{"type": "UiRect"}, {"type": "UIUpgradeMenu"}]}]}]}
])");
}
