#include "engine/physics/ContactNotifier.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

void ContactNotifier::Notify(Object& object, Collider& other, bool begin) {
    // A handler may add or remove components while we go through them.
    std::vector<Ref<Component>> listeners;
    listeners.reserve(object.Components().size());
    for (const auto& c : object.Components()) listeners.emplace_back(c.get());
    Ref<Collider> otherRef(other);
    for (auto& ref : listeners) {
        Component* c = ref.Get();
        if (!c || !c->Created()) continue;
        if (!otherRef) return;
        if (begin)
            c->OnContactBegin(other);
        else
            c->OnContactEnd(other);
    }
}

}  // namespace engine
