#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

class Component;
class Object;

// One described field of a component: its name, type, default and how it is read from
// and written to JSON. The same description serves scene files, template copies and dumps.
struct FieldDesc {
    std::string Name;
    std::string Type;        // "float", "int", "vec3", "ref<Object>", "list<ref<Item>>"...
    nlohmann::json Default;  // the value of a freshly made component
    std::function<void(Component&, const nlohmann::json&, RefResolver&)> Read;
    std::function<nlohmann::json(const Component&, RefWriter&)> Write;
};

struct ComponentDesc {
    std::string Name;
    std::type_index Type = std::type_index(typeid(void));
    std::function<Component&(Object&)> Add;
    std::vector<FieldDesc> Fields;
    const FieldDesc* FindField(const std::string& name) const;
};

// Every component type that scene files can name. Types are registered once at start-up
// by each module's registration function.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    const ComponentDesc* Find(const std::string& name) const;
    const ComponentDesc* Find(const Component& component) const;
    const std::string& NameOf(const Component& component) const;
    std::vector<std::string> Names() const;

    ComponentDesc& Add(ComponentDesc desc);

private:
    std::vector<std::unique_ptr<ComponentDesc>> _descs;
    std::unordered_map<std::string, ComponentDesc*> _byName;
    std::unordered_map<std::type_index, ComponentDesc*> _byType;
};

// Describes a component type:
//   Describe<Shelf>("Shelf").Field("Capacity", &Shelf::Capacity).Field("Slots", &Shelf::Slots);
template <class T>
class Describe {
public:
    explicit Describe(const std::string& name) {
        ComponentDesc desc;
        desc.Name = name;
        desc.Type = std::type_index(typeid(T));
        desc.Add = [](Object& o) -> Component& { return o.template AddComponent<T>(); };
        _desc = &ComponentRegistry::Instance().Add(std::move(desc));
    }

    // The member may be declared in a base class of T (fields shared by a family).
    template <class V, class C>
    Describe& Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type or a base of it");
        if (_desc->FindField(name)) return *this;  // registered before
        FieldDesc f;
        f.Name = name;
        f.Type = FieldCodec<V>::TypeName();
        {
            const T fresh{};
            RefWriter plain;
            f.Default = FieldCodec<V>::Write(static_cast<const C&>(fresh).*member, plain);
        }
        f.Read = [member](Component& c, const nlohmann::json& j, RefResolver& r) {
            FieldCodec<V>::Read(static_cast<C&>(static_cast<T&>(c)).*member, j, r);
        };
        f.Write = [member](const Component& c, RefWriter& w) {
            return FieldCodec<V>::Write(static_cast<const C&>(static_cast<const T&>(c)).*member, w);
        };
        _desc->Fields.push_back(std::move(f));
        return *this;
    }

    // A number field that takes only min..max (a count that cannot be negative, a field of
    // view above zero, a pool size that a machine can hold); a file outside is refused.
    template <class V, class C>
    Describe& Field(const std::string& name, V C::*member, V min, V max) {
        static_assert(std::is_arithmetic_v<V>, "a range needs a number field");
        Field(name, member);
        FieldDesc* f = const_cast<FieldDesc*>(_desc->FindField(name));
        auto read = std::move(f->Read);
        f->Read = [read = std::move(read), member, min, max](Component& c, const nlohmann::json& j, RefResolver& r) {
            V& field = static_cast<C&>(static_cast<T&>(c)).*member;
            const V before = field;
            read(c, j, r);
            if (field < min || field > max) {
                field = before;
                detail::Expect(false, "a number in " + FormatNumber(min) + ".." + FormatNumber(max), j);
            }
        };
        return *this;
    }

private:
    template <class V>
    static std::string FormatNumber(V v) {
        if constexpr (std::is_integral_v<V>) {
            return std::to_string(v);
        } else {
            return nlohmann::json(v).dump();
        }
    }

public:
private:
    ComponentDesc* _desc;
};

}  // namespace engine
