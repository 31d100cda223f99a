#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace game {

class Character;
class Item;

// Lays tall products carried in the arms side by side in columns, so a full load of figures
// reads as an armful rather than a tower above the walls. Only the products' meshes move:
// each product's own transform stays where the stack puts it (the anchor still rises by
// every product's Height), so capacity, landing, hand-over order and colliders are the
// stack's as before. Short products (comics) stay in their single pile.
class StackLook : public engine::Component {
public:
    // Products taller than this are laid in columns.
    float TallerThan = 0.3f;
    int Columns = 2;
    // From one column's centre to the next.
    float Spacing = 0.46f;
    // How fast a product's meshes glide to their place (1/s), on the way in and out.
    float Rate = 12.0f;

    // Where the k-th of `count` products of this height is drawn, relative to where the
    // straight stack has it: its row's columns centred, rows one product height apart.
    static glm::vec3 Shift(int k, int count, float height, int columns, float spacing);

    void OnStart() override;
    void OnEnabled() override;
    void OnLateUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Shifted {
        engine::Ref<Item> Product;
        std::vector<engine::Ref<engine::Object>> Parts;
        std::vector<glm::vec3> Rest;
        glm::vec3 Offset{0.0f};
    };
    Shifted* Find(const Item& item);
    Shifted& Track(Item& item);
    void Place(Shifted& s) const;
    static void Restore(Shifted& s);
    // Puts the product's meshes back at once and forgets it (another carrier takes it).
    void Release(const Item& item);

    // Sets a part's local position, leaving it untouched when it stands there already.
    static void Put(engine::Object& part, const glm::vec3& local);
    // Takes the records of products no longer shifted out of the list, keeping them for reuse.
    void DropSettled();

    engine::Ref<Character> _character;
    std::vector<Shifted> _shifted;
    // Kept from frame to frame: the records of products that settled (their lists keep their
    // room) and the targets of one pass.
    std::vector<Shifted> _spare;
    std::vector<glm::vec3> _targets;
};

}  // namespace game
