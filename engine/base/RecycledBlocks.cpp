#include "engine/base/RecycledBlocks.h"

#include <new>
#include <vector>

namespace engine {
namespace {

// Kept blocks by size class (multiples of 16 bytes). Never destroyed: objects freed while
// statics are torn down still find it.
std::vector<void*>& Kept(std::size_t sizeClass) {
    static auto* kept = new std::vector<std::vector<void*>>();
    if (sizeClass >= kept->size()) kept->resize(sizeClass + 1);
    return (*kept)[sizeClass];
}

}  // namespace

void* RecycledBlocks::Allocate(std::size_t size) {
    if (size == 0 || size > Largest) return ::operator new(size);
    const std::size_t sizeClass = (size + Step - 1) / Step;
    std::vector<void*>& kept = Kept(sizeClass);
    if (kept.empty()) return ::operator new(sizeClass* Step);
    void* block = kept.back();
    kept.pop_back();
    return block;
}

void RecycledBlocks::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > Largest) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& kept = Kept((size + Step - 1) / Step);
    try {
        kept.push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

}  // namespace engine
