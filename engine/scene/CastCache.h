#pragma once
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// dynamic_cast for components without walking the class tree on every call. A component's
// most-derived type is fixed once it is attached, so "is a component of type D also a T,
// and where does its T start" has one answer per pair of types: the first cast of a pair
// asks dynamic_cast and keeps the answer as an offset from the pointer it started from.
// Types are numbered densely (TypeSlot) as they are first attached. Main thread only, like
// the scene itself.
class CastCache {
public:
    // The number of a most-derived type, given out the first time the type is seen.
    static int TypeSlot(const std::type_info& type);

    // dynamic_cast<T*>(from), where `from` points into a component whose slot is `slot`
    // (a negative slot: not attached yet, asked the slow way).
    template <class T, class From>
    static T* Cast(From* from, int slot) {
        if (!from) return nullptr;
        if (slot < 0) return dynamic_cast<T*>(from);
        std::vector<std::ptrdiff_t>& offsets = Offsets<std::remove_cv_t<T>, std::remove_cv_t<From>>();
        if (static_cast<std::size_t>(slot) >= offsets.size())
            offsets.resize(static_cast<std::size_t>(slot) + 1, Unknown);
        std::ptrdiff_t& offset = offsets[static_cast<std::size_t>(slot)];
        char* bytes = const_cast<char*>(reinterpret_cast<const char*>(from));
        if (offset == Unknown) {
            T* cast = dynamic_cast<T*>(from);
            offset = cast ? const_cast<char*>(reinterpret_cast<const char*>(cast)) - bytes : NotA;
            return cast;
        }
        return offset == NotA ? nullptr : reinterpret_cast<T*>(bytes + offset);
    }

    // The same for an attached component (or a pointer into one that has TypeSlot()).
    template <class T, class From>
    static T* Cast(From* from) {
        return from ? Cast<T>(from, from->TypeSlot()) : nullptr;
    }

private:
    // Offsets are never this far: they mark "not asked yet" and "not a T".
    static constexpr std::ptrdiff_t Unknown = static_cast<std::ptrdiff_t>(1) << 40;
    static constexpr std::ptrdiff_t NotA = Unknown + 1;

    template <class T, class From>
    static std::vector<std::ptrdiff_t>& Offsets() {
        static std::vector<std::ptrdiff_t> offsets;
        return offsets;
    }
};

}  // namespace engine
