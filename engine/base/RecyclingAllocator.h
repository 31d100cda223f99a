#pragma once
#include <cstddef>

#include "engine/base/RecycledBlocks.h"

namespace engine {

// An allocator over RecycledBlocks, for std::allocate_shared (object and count in one block).
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(RecycledBlocks::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RecycledBlocks::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
