/*
 * Converts component fields to and from JSON, with one FieldCodec specialisation chosen at compile
 * time by the field's C++ type. Read checks the shape of the value and throws FieldError when it
 * does not fit; Write gives a form that carries the value back to a file. References go through
 * the RefResolver and RefWriter passed along each call, and the other codecs ignore them, apart
 * from lists, which hand them on to their items. Lists call the codec of their item type, so they
 * can nest.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/JsonShape.h"
#include "engine/scene/MathUtil.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;

// A field value that does not fit its description; the loader adds the file, object and
// field to the message.
struct FieldError : std::runtime_error {
    explicit FieldError(const std::string& expected) : std::runtime_error(expected) {}
};

// Turns {"ref": "path"} into an object of the world being built.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // For a component reference the result must not be null, because the codec looks up components
    // on it directly.
    virtual Object* Resolve(const nlohmann::json& ref) = 0;
};

// Turns an object into the JSON that refers to it. The plain writer gives its path.
class RefWriter {
public:
    virtual ~RefWriter() = default;
    // A null object becomes JSON null, which the reference codec reads back as an empty reference.
    virtual nlohmann::json Write(const Object* object) {
        return object ? nlohmann::json{{"ref", object->Path()}} : nlohmann::json(nullptr);
    }
};

namespace detail {
inline std::string Describe(const nlohmann::json& j) { return JsonShape::Describe(j); }
// The message is put together only on failure, but the caller builds the expected text on every
// call.
inline void Expect(bool ok, const std::string& expected, const nlohmann::json& got) {
    if (!ok) throw FieldError("expected " + expected + ", got " + Describe(got));
}
// An integer of the file as a V, refusing what V cannot hold instead of wrapping it.
template <class V>
V ReadInteger(const nlohmann::json& j, const std::string& expected) {
    Expect(j.is_number_integer(), expected, j);
    constexpr auto lo = std::numeric_limits<V>::min();
    constexpr auto hi = std::numeric_limits<V>::max();
    const std::string range = expected + " in " + std::to_string(lo) + ".." + std::to_string(hi);
    // The JSON library keeps non-negative parsed integers as unsigned, so this branch takes most
    // file values. Testing them as 64-bit unsigned also catches numbers above the signed range:
    // 300 for an 8-bit unsigned field fails against 255.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        Expect(u <= static_cast<std::uint64_t>(hi), range, j);
        return static_cast<V>(u);
    }
    const auto s = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<V>) {
        Expect(s >= static_cast<std::int64_t>(lo) && s <= static_cast<std::int64_t>(hi), range, j);
    } else {
        // A negative number has no unsigned counterpart: -1 is refused here instead of turning
        // into the largest value.
        Expect(s >= 0, range, j);
    }
    return static_cast<V>(s);
}
// A number of the file as a V; one too large for V (it would become infinite) is refused.
template <class V>
V ReadFinite(const nlohmann::json& j, const std::string& expected) {
    Expect(j.is_number(), expected, j);
    const V v = j.get<V>();
    // With V as float, 1e39 is past the largest value of about 3.4e38 and ends up here as
    // infinite.
    Expect(std::isfinite(v), "a finite number", j);
    return v;
}
template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class V>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <int N>
void ReadFloats(float* out, const nlohmann::json& j, const char* what) {
    // The length must match exactly; extra numbers are refused, not ignored.
    Expect(j.is_array() && j.size() == N, what, j);
    for (int i = 0; i < N; ++i) {
        Expect(j[i].is_number(), what, j);
        // Elements are stored as they are checked, so a failure at the third leaves the first two
        // already overwritten. Callers pass the address of x and rely on glm keeping the
        // components next to each other.
        out[i] = j[i].get<float>();
        Expect(std::isfinite(out[i]), std::string(what) + " of finite size", j);
    }
}
}  // namespace detail

// Names of an enumeration's values for scene files: specialise with
//   template <> struct EnumNames<Shape> { static const EnumNameList<Shape>& List(); };
// and files may write "Box" where they would write 0; dumps then show the names.
template <class E>
using EnumNameList = std::vector<std::pair<std::string, E>>;
// Left undefined on purpose of the test below: an enumeration without its own specialisation has
// no List to find.
template <class E>
struct EnumNames;

namespace detail {
template <class E, class = void>
struct HasEnumNames : std::false_type {};
// Chosen only if EnumNames<E>::List() compiles. The specialisation must be visible before the
// codec for E is first used, since the answer is then fixed for that type.
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::List())>> : std::true_type {};
}  // namespace detail

// There is no general definition, so a field of an unsupported type fails to compile. Enable is
// the slot where the specialisations below put their type conditions.
template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static void Read(bool& v, const nlohmann::json& j, RefResolver&) {
        // Numbers do not pass as booleans: 0 and 1 are refused.
        detail::Expect(j.is_boolean(), "true or false", j);
        v = j.get<bool>();
    }
    static nlohmann::json Write(bool v, RefWriter&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static std::string TypeName() { return "int"; }
    static void Read(V& v, const nlohmann::json& j, RefResolver&) { v = detail::ReadInteger<V>(j, "an integer"); }
    static nlohmann::json Write(V v, RefWriter&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static std::string TypeName() { return "enum"; }
    // A named enumeration takes either a listed name, matched with case, or the number of a listed
    // value. Without names, whatever integer fits the underlying type is accepted.
    static void Read(V& v, const nlohmann::json& j, RefResolver&) {
        if constexpr (detail::HasEnumNames<V>::value) {
            const auto& names = EnumNames<V>::List();
            std::string expected = "one of";
            for (const auto& [name, value] : names) expected += " " + name;
            if (j.is_string()) {
                for (const auto& [name, value] : names)
                    if (name == j.get<std::string>()) {
                        v = value;
                        return;
                    }
                // An unknown name stops here, with the list of accepted names in the message.
                detail::Expect(false, expected, j);
            }
            detail::Expect(j.is_number_integer(), expected, j);
            const auto number = detail::ReadInteger<std::int64_t>(j, expected);
            for (const auto& [name, value] : names)
                if (static_cast<std::int64_t>(value) == number) {
                    v = value;
                    return;
                }
            // The number is an integer but belongs to no listed value: with only 0 and 1 listed, 7
            // is refused.
            detail::Expect(false, expected, j);
        } else {
            v = static_cast<V>(detail::ReadInteger<std::underlying_type_t<V>>(j, "an integer (enumeration value)"));
        }
    }
    static nlohmann::json Write(V v, RefWriter&) {
        if constexpr (detail::HasEnumNames<V>::value) {
            // If two names share a value, the first in the list is written. A value without a name
            // falls through to its number.
            for (const auto& [name, value] : EnumNames<V>::List())
                if (value == v) return name;
        }
        return static_cast<int>(v);
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static std::string TypeName() { return "float"; }
    static void Read(V& v, const nlohmann::json& j, RefResolver&) { v = detail::ReadFinite<V>(j, "a number"); }
    static nlohmann::json Write(V v, RefWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static void Read(std::string& v, const nlohmann::json& j, RefResolver&) {
        // Numbers are not turned into text; a value such as 12 must be quoted in the file.
        detail::Expect(j.is_string(), "a string", j);
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, RefWriter&) { return v; }
};

template <>
struct FieldCodec<glm::vec2> {
    static std::string TypeName() { return "vec2"; }
    static void Read(glm::vec2& v, const nlohmann::json& j, RefResolver&) {
        detail::ReadFloats<2>(&v.x, j, "an array of 2 numbers");
    }
    // Two numbers in braces become a JSON array, the same shape that Read expects.
    static nlohmann::json Write(const glm::vec2& v, RefWriter&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<glm::vec3> {
    static std::string TypeName() { return "vec3"; }
    static void Read(glm::vec3& v, const nlohmann::json& j, RefResolver&) {
        detail::ReadFloats<3>(&v.x, j, "an array of 3 numbers");
    }
    static nlohmann::json Write(const glm::vec3& v, RefWriter&) { return {v.x, v.y, v.z}; }
};

// Colours and other 4-vectors; three numbers mean an opaque colour.
template <>
struct FieldCodec<glm::vec4> {
    static std::string TypeName() { return "vec4"; }
    static void Read(glm::vec4& v, const nlohmann::json& j, RefResolver&) {
        // [1, 0, 0] is read as (1, 0, 0, 1). Write gives four numbers, so the short form is not
        // kept.
        if (j.is_array() && j.size() == 3) {
            detail::ReadFloats<3>(&v.x, j, "an array of 3 or 4 numbers");
            v.w = 1.0f;
        } else {
            detail::ReadFloats<4>(&v.x, j, "an array of 3 or 4 numbers");
        }
    }
    static nlohmann::json Write(const glm::vec4& v, RefWriter&) { return {v.x, v.y, v.z, v.w}; }
};

// Rotations: three numbers are Euler degrees, four are a quaternion (x, y, z, w).
template <>
struct FieldCodec<glm::quat> {
    static std::string TypeName() { return "rotation"; }
    // Both forms end as a quaternion, and Write gives four numbers, so angles read from a file
    // come back as x, y, z, w.
    static void Read(glm::quat& v, const nlohmann::json& j, RefResolver&) {
        if (j.is_array() && j.size() == 3) {
            glm::vec3 e;
            detail::ReadFloats<3>(&e.x, j, "3 Euler angles or a quaternion of 4 numbers");
            v = EulerToQuat(e);
        } else {
            float q[4];
            detail::ReadFloats<4>(q, j, "3 Euler angles or a quaternion of 4 numbers");
            // All zeros have no length to normalise, so they are refused before the next step.
            detail::Expect(q[0] != 0.0f || q[1] != 0.0f || q[2] != 0.0f || q[3] != 0.0f,
                           "a quaternion that is not all zeros", j);
            // glm's constructor takes w first while the file has it last, hence q[3] in front.
            // Normalising accepts input that is not of unit length: [0, 0, 0, 2] becomes w = 1.
            v = glm::normalize(glm::quat(q[3], q[0], q[1], q[2]));
        }
    }
    static nlohmann::json Write(const glm::quat& v, RefWriter&) { return {v.x, v.y, v.z, v.w}; }
};

template <>
struct FieldCodec<nlohmann::json> {
    static std::string TypeName() { return "json"; }
    // The value is kept as it is, without a check, and references inside it are not resolved.
    static void Read(nlohmann::json& v, const nlohmann::json& j, RefResolver&) { v = j; }
    static nlohmann::json Write(const nlohmann::json& v, RefWriter&) { return v; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    // Component references share one name whatever T is, so the description does not tell which
    // component type is wanted.
    static std::string TypeName() { return std::is_same_v<T, Object> ? "ref<Object>" : "ref<Component>"; }
    static void Read(Ref<T>& v, const nlohmann::json& j, RefResolver& r) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        detail::Expect(j.is_object() && j.contains("ref"), "a reference {\"ref\": \"path\"} or null", j);
        Object* o = r.Resolve(j);
        if constexpr (std::is_same_v<T, Object>) {
            v = o;
        } else {
            // "index" picks one of several components of the type on the object (0: the first).
            std::size_t index = 0;
            if (j.contains("index")) {
                // A negative or fractional index is refused here, before it could be converted to
                // a size.
                detail::Expect(j["index"].is_number_unsigned(), "a component index of 0 or more", j["index"]);
                index = j["index"].get<std::size_t>();
            }
            // With two components of the type, index 1 takes the second and 2 is refused. An
            // object with none fails the same test even at index 0.
            const std::vector<T*> found = o->GetComponents<T>();
            if (index >= found.size())
                throw FieldError("expected an object with a component of the referenced type at " +
                                 detail::Describe(j));
            v = found[index];
        }
    }
    static nlohmann::json Write(const Ref<T>& v, RefWriter& w) {
        const T* p = v.Get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return w.Write(p);
        } else {
            nlohmann::json out = w.Write(&p->Owner());
            const std::vector<T*> found = p->Owner().template GetComponents<T>();
            // Starts at 1 because a missing index already means the first component. The position
            // comes from the same GetComponents list that Read indexes, so the two must keep using
            // the same order. The is_object test is for a writer that answers with something other
            // than an object, which cannot take an index.
            for (std::size_t i = 1; i < found.size(); ++i)
                if (found[i] == p && out.is_object()) out["index"] = i;
            return out;
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "list<" + FieldCodec<T>::TypeName() + ">"; }
    static void Read(std::vector<T>& v, const nlohmann::json& j, RefResolver& r) {
        detail::Expect(j.is_array(), "an array", j);
        // Items are collected apart and moved into the field at the end, so a bad item leaves the
        // old list untouched.
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                // A separate item is needed for lists of bool, whose packed elements cannot be
                // passed as bool&.
                T item{};
                FieldCodec<T>::Read(item, j[i], r);
                out[i] = std::move(item);
            } catch (const FieldError& e) {
                // Nested lists add a prefix per level, so the message reads like "item 2: item 0:
                // expected a number, got ...".
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static nlohmann::json Write(const std::vector<T>& v, RefWriter& w) {
        // Starts as an array so that an empty list is written as [] and not as null, which Read
        // would refuse.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item, w));
        return out;
    }
};

}  // namespace engine
