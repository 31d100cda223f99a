#pragma once
#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// Lists of checked references searched by target: whether one is listed, and taking it
// off again (the first entry only, or every entry for it).
class RefList {
public:
    RefList() = delete;

    template <class T, class U>
    static bool Contains(const std::vector<Ref<T>>& list, const U* target) {
        return std::any_of(list.begin(), list.end(), [target](const Ref<T>& r) { return r.Get() == target; });
    }

    template <class T, class U>
    static void EraseFirst(std::vector<Ref<T>>& list, const U* target) {
        auto it = std::find_if(list.begin(), list.end(), [target](const Ref<T>& r) { return r.Get() == target; });
        if (it != list.end()) list.erase(it);
    }

    template <class T, class U>
    static void EraseAll(std::vector<Ref<T>>& list, const U* target) {
        std::erase_if(list, [target](const Ref<T>& r) { return r.Get() == target; });
    }
};

}  // namespace engine
