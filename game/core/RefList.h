#pragma once
#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"

namespace game {

// Lists of references that stations and characters keep (who waits, what is carried).

template <class T, class U>
bool HasRef(const std::vector<engine::Ref<T>>& list, const U* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

// Removes the first reference to the item (a list that may hold it more than once keeps the rest).
template <class T, class U>
void EraseFirstRef(std::vector<engine::Ref<T>>& list, const U* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
    if (it != list.end()) list.erase(it);
}

// Removes every reference to the item.
template <class T, class U>
void EraseEveryRef(std::vector<engine::Ref<T>>& list, const U* item) {
    std::erase_if(list, [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

}  // namespace game
