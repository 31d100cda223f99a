/*
 * Stores component descriptions and finds them by name or by exact type. The vector owns them and
 * both maps point into it, so an entry must stay at its address once added.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace engine {

const FieldDesc* ComponentDesc::FindField(const std::string& name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    // The pointer found above goes stale if Fields grows afterwards.
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentDesc& ComponentRegistry::Add(ComponentDesc desc) {
    // A name already taken wins: the new description is dropped and the first one returned.
    if (auto it = _byName.find(desc.Name); it != _byName.end()) return *it->second;
    auto owned = std::make_unique<ComponentDesc>(std::move(desc));
    ComponentDesc& ref = *owned;
    // desc has been moved from, so the keys are read through ref.
    _byName[ref.Name] = &ref;
    _byType[ref.Type] = &ref;
    _descs.push_back(std::move(owned));
    return ref;
}

const ComponentDesc* ComponentRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const ComponentDesc* ComponentRegistry::Find(const Component& component) const {
    // typeid gives the most-derived type, so an unregistered subclass is not found through its
    // registered base.
    auto it = _byType.find(std::type_index(typeid(component)));
    return it == _byType.end() ? nullptr : it->second;
}

const std::string& ComponentRegistry::NameOf(const Component& component) const {
    // Static, because the caller gets a reference.
    static const std::string empty;
    const ComponentDesc* d = Find(component);
    return d ? d->Name : empty;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& d : _descs) out.push_back(d->Name);
    return out;
}

}  // namespace engine
