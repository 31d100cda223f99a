#pragma once

namespace game {

// The nine product kinds, three per store area, in area order.
enum class ItemType {
    None = 0,
    ComicSpider = 1,
    FigureSpider = 2,
    FigureDrOctopus = 3,
    ComicBatman = 4,
    FigureBatman = 5,
    FigureJoker = 6,
    ComicIron = 7,
    FigureIron = 8,
    FigureDoom = 9,
};

constexpr bool IsProductKind(ItemType type) { return static_cast<int>(type) >= 1 && static_cast<int>(type) <= 9; }

}  // namespace game
