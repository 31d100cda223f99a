#pragma once
#include <nlohmann/json.hpp>

// A game manager and a screen canvas with every screen group, as the first scene lays
// them out: the groups start off; the settings and upgrade menus sit in the always-on
// group; the in-game group has a joystick and three customer panels.
nlohmann::json ScreenScene();
