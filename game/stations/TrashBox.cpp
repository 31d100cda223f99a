/*
 * Empties the stacks of the characters listed as being inside the bin. Stepping in lists a
 * non-customer once and then runs a pass over the whole list, not just the newcomer. Products
 * either hop to the opening and are pooled on landing, or are pooled at once when there is no
 * opening. Leaving removes the character from the list, while products already in the air finish
 * their hop.
 */
#include "game/stations/TrashBox.h"

#include <algorithm>

#include "engine/scene/RefList.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/Customer.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Item.h"

namespace game {

namespace {

constexpr float OpeningGrowth = 1.2f;
constexpr float OpeningTweenSeconds = 0.2f;

// Without a pool the product is only hidden and keeps its current parent.
void BackToPool(engine::Object& product) {
    ObjectPoolingManager* pool = CurrentPool();
    if (!pool) {
        product.SetActive(false);
        return;
    }
    product.SetParent(pool->ItemParent.Get(), true);
    pool->ReturnObjectToPool(&product);
}

}  // namespace

void TrashBox::Interaction(Character& character) {
    if (character.As<Customer>()) {
        InvokeInteraction();
        return;
    }
    // A repeated step-in neither lists the character twice nor restarts the growth; the pass below
    // still runs.
    if (!engine::RefList::Contains(_characters, &character)) {
        _characters.emplace_back(character);
        if (character.IsPlayer())
            if (engine::Object* opening = ItemParent.Get())
                engine::Tweens::Scale(*opening, OpeningGrowth, OpeningTweenSeconds);
    }
    InvokeInteraction();
}

void TrashBox::EndInteraction(Character& character) {
    if (character.IsPlayer())
        if (engine::Object* opening = ItemParent.Get()) engine::Tweens::Scale(*opening, 1.0f, OpeningTweenSeconds);
    engine::RefList::EraseAll(_characters, &character);
}

void TrashBox::InvokeInteraction() {
    // A copy: throwing can reach back into the list (a character leaving mid-pass).
    const std::vector<engine::Ref<Character>> inside = _characters;
    for (const engine::Ref<Character>& ref : inside)
        if (Character* character = ref.Get()) Throw(*character);
}

void TrashBox::Throw(Character& character) {
    engine::Object* opening = ItemParent.Get();
    // Each successful removal has to shorten Items, since the loop otherwise ends only on a null
    // item.
    while (!character.Items.empty()) {
        Item* item = character.RemoveItemList(character.CurrentItem());
        // A stack whose kind went astray: stop rather than spin.
        if (!item) break;
        engine::Object& product = item->Owner();
        if (!opening) {
            BackToPool(product);
            continue;
        }
        product.SetParent(opening, true);
        // The callback holds a Ref because the product may be gone before it lands; the null test
        // then skips the pooling.
        engine::Ref<engine::Object> thrown = product;
        engine::Tweens::LocalJump(product, glm::vec3(0.0f), character.TakeItemJumpPower, 1, character.TakeItemDuration)
            .SetEase(character.TakeItemEase)
            .OnComplete([thrown] {
                if (engine::Object* o = thrown.Get()) BackToPool(*o);
            });
    }
}

}  // namespace game
