#pragma once

namespace engine {
class Object;
}

namespace game {

// Hides or shows what a product looks like without switching its object off (an inactive
// product counts as free in its pool).
class ItemVisuals {
public:
    ItemVisuals() = delete;

    static void Show(engine::Object& product, bool shown);
    static bool Shown(const engine::Object& product);
};

}  // namespace game
