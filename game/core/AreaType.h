#pragma once

namespace game {

// The store area of a station, a product kind or an employee.
enum class AreaType {
    None = 0,
    Spiderman = 1,
    Batman = 2,
    Ironman = 3,
};

}  // namespace game
