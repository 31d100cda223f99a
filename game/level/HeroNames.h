#pragma once
#include <string>

#include "game/core/AreaType.h"
#include "game/core/ItemType.h"

namespace game {

// Every hero name a player sees: the store's own characters, kept in one place so the
// signs, covers and menus agree. Code and saved keys keep their own identifiers.
class HeroNames {
public:
    // The area's title on its sign ("WEB HERO"); empty for None.
    static std::string AreaTitle(AreaType area);
    // A product's shelf name ("Web Hero Comic"); empty for None.
    static std::string ProductName(ItemType type);
    // The picture names of the area's emblem and of its comic cover.
    static std::string EmblemPicture(AreaType area);
    static std::string CoverPicture(AreaType area);
};

}  // namespace game
