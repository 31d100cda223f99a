/*
 * Draws tall carried products in columns by moving only their child objects. Each late update
 * works out a target offset for the products in the carrier's stack, eases the recorded offsets
 * towards the targets, places the parts and drops the records that are back at zero. A record
 * holds the parts' resting positions, so they can be restored exactly. A list shared by all
 * enabled looks makes sure that a product taken over by one carrier is first released by the
 * others.
 */
#include "game/characters/StackLook.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "game/characters/Character.h"
#include "game/stations/Item.h"

namespace game {

// With 3 products of height 0.5, 2 columns and spacing 0.46, k = 1 is in row 0 and shifts by
// (0.23, -0.5), down beside the first. k = 2 is alone in row 1, so it stays centred and shifts by
// (0, -0.5). A k outside the stack gets no shift.
glm::vec3 StackLook::Shift(int k, int count, float height, int columns, float spacing) {
    if (columns < 1 || k < 0 || k >= count) return glm::vec3(0.0f);
    const int row = k / columns;
    const int inRow = std::min(columns, count - row * columns);
    const float column = static_cast<float>(k % columns) - static_cast<float>(inRow - 1) * 0.5f;
    return glm::vec3(column * spacing, static_cast<float>(row - k) * height, 0.0f);
}

namespace {
// Every stack look that is on: a product taken by one carrier is let go by any other that
// still glides it, so only one ever moves its meshes.
std::vector<StackLook*>& LiveLooks() {
    static std::vector<StackLook*> looks;
    return looks;
}
}  // namespace

void StackLook::OnStart() { _character = Owner().GetComponent<Character>(); }

void StackLook::OnEnabled() {
    if (std::find(LiveLooks().begin(), LiveLooks().end(), this) == LiveLooks().end()) LiveLooks().push_back(this);
}

void StackLook::Release(const Item& item) {
    if (Shifted* s = Find(item)) {
        Restore(*s);
        // A zero offset is what marks a record as settled, so DropSettled removes it.
        s->Offset = glm::vec3(0.0f);
        DropSettled();
    }
}

StackLook::Shifted* StackLook::Find(const Item& item) {
    for (Shifted& s : _shifted)
        if (s.Product.Get() == &item) return &s;
    return nullptr;
}

StackLook::Shifted& StackLook::Track(Item& item) {
    if (Shifted* s = Find(item)) return *s;
    for (StackLook* other : LiveLooks())
        if (other != this) other->Release(item);
    if (_spare.empty()) {
        _shifted.emplace_back();
    } else {
        _shifted.push_back(std::move(_spare.back()));
        _spare.pop_back();
    }
    Shifted& s = _shifted.back();
    s.Product = item;
    s.Offset = glm::vec3(0.0f);
    // Read only after the other looks have let go: a part still displaced by one of them would
    // have its shifted place recorded as its rest.
    for (engine::Object* part : item.Owner().Children()) {
        s.Parts.emplace_back(part);
        s.Rest.push_back(part->LocalPosition());
    }
    return s;
}

// The offset is kept in the carrier's frame and turned into the product's own, which spins
// to upright while it flies onto the stack.
void StackLook::Place(Shifted& s) const {
    const Item* item = s.Product.Get();
    const Character* carrier = _character.Get();
    const engine::Object* frame = carrier ? carrier->ItemParent.Get() : nullptr;
    if (!item) return;
    glm::quat turn = item->Owner().Rotation();
    if (frame) turn = glm::inverse(frame->Rotation()) * turn;
    // Undoing the product's turn relative to the carrier's frame keeps the offset pointing the
    // same way for the carrier while the product spins. Without a frame the offset is taken along
    // the world axes.
    const glm::vec3 local = glm::inverse(turn) * s.Offset;
    for (size_t i = 0; i < s.Parts.size(); ++i)
        if (engine::Object* part = s.Parts[i].Get()) Put(*part, s.Rest[i] + local);
}

void StackLook::Restore(Shifted& s) {
    for (size_t i = 0; i < s.Parts.size(); ++i)
        if (engine::Object* part = s.Parts[i].Get()) Put(*part, s.Rest[i]);
}

void StackLook::Put(engine::Object& part, const glm::vec3& local) {
    if (part.LocalPosition() != local) part.SetLocalPosition(local);
}

// Records still shifted are swapped to the front in their order and the rest move to the spares.
// Pointers and indexes into the list do not survive this call.
void StackLook::DropSettled() {
    auto kept = _shifted.begin();
    for (auto it = _shifted.begin(); it != _shifted.end(); ++it) {
        if (it->Offset != glm::vec3(0.0f)) {
            if (kept != it) std::swap(*kept, *it);
            ++kept;
        }
    }
    for (auto it = kept; it != _shifted.end(); ++it) {
        it->Product.Reset();
        it->Parts.clear();
        it->Rest.clear();
        _spare.push_back(std::move(*it));
    }
    _shifted.erase(kept, _shifted.end());
}

void StackLook::OnLateUpdate() {
    const Character* carrier = _character.Get();
    // Exponential easing, independent of the frame rate: at rate 12 a frame of 1/60 s covers about
    // 18% of the remaining way.
    const float blend = 1.0f - std::exp(-Rate * GetWorld().DeltaTime());
    std::vector<glm::vec3>& targets = _targets;
    // Zero is the default target, so a record whose product is no longer in the stack glides home.
    targets.assign(_shifted.size(), glm::vec3(0.0f));
    if (carrier) {
        const int count = static_cast<int>(carrier->ItemsCount.size());
        for (int k = 0; k < count; ++k) {
            Item* item = carrier->ItemsCount[static_cast<size_t>(k)].Get();
            if (!item || item->Height() <= TallerThan) continue;
            const glm::vec3 target = Shift(k, count, item->Height(), Columns, Spacing);
            const bool known = Find(*item) != nullptr;
            // A product that needs no shift and has no record, such as a single one, is left
            // alone.
            if (!known && target == glm::vec3(0.0f)) continue;
            Shifted& s = Track(*item);
            // Kept as an index because a later Track may grow the list and move its records. The
            // targets grow along with it.
            const size_t at = static_cast<size_t>(&s - _shifted.data());
            targets.resize(_shifted.size(), glm::vec3(0.0f));
            targets[at] = target;
        }
    }
    // Products that left the stack glide back to their own place; one that went back to its
    // pool is put right at once, before anything takes it again.
    for (size_t i = 0; i < _shifted.size(); ++i) {
        Shifted& s = _shifted[i];
        const Item* item = s.Product.Get();
        if (!item || !item->Owner().ActiveInHierarchy()) {
            s.Offset = glm::vec3(0.0f);
        } else {
            s.Offset += (targets[i] - s.Offset) * blend;
            // Easing alone only approaches zero, so a tiny remainder is cut off to let the record
            // settle.
            if (targets[i] == glm::vec3(0.0f) && glm::length(s.Offset) < 0.002f) s.Offset = glm::vec3(0.0f);
        }
        if (s.Offset == glm::vec3(0.0f))
            Restore(s);
        else
            Place(s);
    }
    DropSettled();
}

void StackLook::OnDisabled() {
    for (Shifted& s : _shifted) {
        Restore(s);
        // Zeroing every offset makes the call below drop all records.
        s.Offset = glm::vec3(0.0f);
    }
    DropSettled();
    std::erase(LiveLooks(), this);
}

// Keeps the shared list free of pointers to destroyed looks; erasing one already removed does
// nothing.
void StackLook::OnDestroyed() { std::erase(LiveLooks(), this); }

}  // namespace game
