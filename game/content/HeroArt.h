#pragma once

namespace game {

// The store's own hero art, drawn by code: an emblem per area for the signs and a cover
// per area for the comics, registered with the picture library under HeroNames' picture
// names.
class HeroArt {
public:
    static void Register();
};

}  // namespace game
