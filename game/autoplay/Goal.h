#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "game/core/ItemType.h"

namespace game {

// What the autoplay player is doing now.
enum class GoalKind {
    None,             // nothing to do (not in the game yet)
    TapStart,         // press the start button of the main menu
    CollectTutorial,  // walk onto the tutorial money
    Buy,              // stand on a locked patch or an upgrader pad until it is paid
    BuyMenuUpgrade,   // open the upgrade menu and press one of its buttons
    CollectPile,      // walk onto the register's money
    Serve,            // stand at the register while customers queue
    Fetch,            // stand at a machine and take its products
    Deliver,          // stand at a shelf and lay the stack on it
    Trash,            // throw away a stack no shelf wants
    StepAway,         // leave a station, so that the next visit counts as a new one
    Wait,             // stand somewhere useful and look again soon
};

const char* ToString(GoalKind kind);

struct Goal {
    GoalKind Kind = GoalKind::None;
    std::uint64_t Station = 0;  // the station walked to (its scene object)
    ItemType Item = ItemType::None;
    int MenuIndex = -1;     // BuyMenuUpgrade: which entry of StoreView::MenuUpgrades
    glm::vec3 Point{0.0f};  // StepAway: where to go

    bool operator==(const Goal& other) const {
        return Kind == other.Kind && Station == other.Station && Item == other.Item && MenuIndex == other.MenuIndex;
    }
};

}  // namespace game
