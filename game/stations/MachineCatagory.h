#pragma once

namespace game {

// What a production machine makes, and so which animation it plays; None makes nothing.
enum class MachineCatagory {
    None = 0,
    Figure = 1,
    Comic = 2,
};

}  // namespace game
