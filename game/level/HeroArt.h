#pragma once

namespace engine {
class PictureLibrary;
}

namespace game {

// The store's own hero art, drawn by code: an emblem per area for the signs and a cover
// per area for the comics, added to the picture library under HeroNames' picture names.
class HeroArt {
public:
    static void AddTo(engine::PictureLibrary& pictures);
};

}  // namespace game
