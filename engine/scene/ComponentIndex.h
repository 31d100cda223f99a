#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

// The world's answers to "every component of type T", kept until the scene's structure
// changes (an object made, destroyed, moved in the tree or switched on or off, a component
// added, removed, enabled or disabled). A frame that changes nothing walks no tree.
class ComponentIndex {
public:
    std::uint64_t Version() const { return _version; }
    void Invalidate() { ++_version; }

    // Every T under `roots` in tree order (depth first, a parent before its children).
    // The list stays valid until the next call for T after a structure change: copy it
    // before changing the scene while walking it.
    template <class T>
    const std::vector<T*>& Of(const std::vector<Object*>& roots, bool includeInactive) {
        auto& slot = _lists[includeInactive ? 1 : 0][std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<List<T>>();
        auto& list = static_cast<List<T>&>(*slot);
        if (list.Version != _version || !list.Filled) {
            list.Items.clear();
            for (Object* root : roots) root->CollectInChildren(list.Items, includeInactive);
            list.Version = _version;
            list.Filled = true;
        }
        return list.Items;
    }

private:
    struct ListBase {
        virtual ~ListBase() = default;
        std::uint64_t Version = 0;
        bool Filled = false;
    };
    template <class T>
    struct List : ListBase {
        std::vector<T*> Items;
    };

    std::uint64_t _version = 0;
    std::unordered_map<std::type_index, std::unique_ptr<ListBase>> _lists[2];
};

}  // namespace engine
