#pragma once

namespace game {

// The game's sounds: the music and seven effects.
enum class Sound {
    Music = 0,
    Walk = 1,
    Payment = 2,
    Item = 3,
    Money = 4,
    DropItem = 5,
    DropMoney = 6,
    BuyArea = 7,
};

}  // namespace game
