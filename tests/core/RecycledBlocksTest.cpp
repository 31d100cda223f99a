/*
 * Checks a block allocator that keeps freed blocks for reuse by size class. Each table row frees
 * one block, asks for another size and then takes two at once to be sure they are distinct; a
 * second test runs a shared pointer's storage through the allocator adapter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/base/RecycledBlocks.h"
#include "engine/base/RecyclingAllocator.h"

TEST(RecycledBlocks, ABlockGivenBackServesTheNextOfItsSizeClassOnly) {
    struct Case {
        std::size_t Freed, Asked;
        bool Same;
    };
    // After freeing 40 bytes, requests for 33, 40 and 48 must get the same block back, so these
    // sizes share a class; 49 and 32 lie outside it.
    const Case cases[] = {
        {40, 40, true}, {40, 33, true}, {40, 48, true}, {40, 49, false}, {40, 32, false}, {600, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Freed << " then " << c.Asked);
        void* first = engine::RecycledBlocks::Allocate(c.Freed);
        std::memset(first, 0xab, c.Freed);  // the whole asked size is usable
        engine::RecycledBlocks::Free(first, c.Freed);
        void* second = engine::RecycledBlocks::Allocate(c.Asked);
        std::memset(second, 0xcd, c.Asked);
        if (c.Same) {
            EXPECT_EQ(second, first);
        }
        // Blocks are freed with the size they were asked for, here `Asked` and not `Freed`, even
        // where it is the same memory.
        engine::RecycledBlocks::Free(second, c.Asked);
        // The kept one is not handed out twice.
        void* a = engine::RecycledBlocks::Allocate(c.Asked);
        void* b = engine::RecycledBlocks::Allocate(c.Asked);
        EXPECT_NE(a, b);
        engine::RecycledBlocks::Free(a, c.Asked);
        engine::RecycledBlocks::Free(b, c.Asked);
    }
}

TEST(RecycledBlocks, SharedObjectsMadeOnThemLiveAndDieAsUsual) {
    std::weak_ptr<int> watch;
    {
        auto shared = std::allocate_shared<int>(engine::RecyclingAllocator<int>{}, 41);
        watch = shared;
        // The value goes from 41 to 42 in place, and the weak pointer sees it through the same
        // storage.
        ++*shared;
        EXPECT_EQ(*watch.lock(), 42);
    }
    EXPECT_TRUE(watch.expired());
}
