#include "engine/physics/ContactNotifier.h"

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

namespace {

// The lists of listeners, one per depth of nested notices (a handler may end contacts of its
// own), kept from call to call. A deque, so that growing it leaves the outer lists in place.
struct ListenerLists {
    std::deque<std::vector<Ref<Component>>> Lists;
    std::size_t Depth = 0;
};

thread_local ListenerLists lists;

class DepthGuard {
public:
    DepthGuard() : _list(Take()) {}
    ~DepthGuard() {
        _list.clear();
        --lists.Depth;
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    std::vector<Ref<Component>>& List() { return _list; }

private:
    static std::vector<Ref<Component>>& Take() {
        if (lists.Lists.size() <= lists.Depth) lists.Lists.resize(lists.Depth + 1);
        return lists.Lists[lists.Depth++];
    }
    std::vector<Ref<Component>>& _list;
};

}  // namespace

void ContactNotifier::Notify(Object& object, Collider& other, bool begin) {
    // A handler may add or remove components while we go through them.
    DepthGuard guard;
    std::vector<Ref<Component>>& listeners = guard.List();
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
