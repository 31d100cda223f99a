/*
 * Checks the height of the item kinds and the search for a free slot in a list of placers. The
 * search comes in two forms that differ in one thing: the plain one just looks, while the claiming
 * one also marks the slot it returns as full.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameTestWorld.h"
#include "game/stations/BatmanComic.h"
#include "game/stations/BatmanFigure.h"
#include "game/stations/DrDoomFigure.h"
#include "game/stations/DrOctopusFigure.h"
#include "game/stations/IronmanComic.h"
#include "game/stations/IronmanFigure.h"
#include "game/stations/JokerFigure.h"
#include "game/stations/PlacerSearch.h"
#include "game/stations/SpidermanComic.h"
#include "game/stations/SpidermanFigure.h"

using engine::Ref;
using game::ItemPlacer;
using game::PlacerSearch;

namespace {

TEST(ItemTest, ComicsAreOneTenthAndFiguresSevenTenthsOfAStackStep) {
    // Filled by a lambda because an initializer list would have to copy its elements, and
    // unique_ptr cannot be copied.
    const std::vector<std::pair<std::unique_ptr<game::Item>, float>> kinds = [] {
        std::vector<std::pair<std::unique_ptr<game::Item>, float>> v;
        v.emplace_back(std::make_unique<game::SpidermanComic>(), 0.1f);
        v.emplace_back(std::make_unique<game::SpidermanFigure>(), 0.7f);
        v.emplace_back(std::make_unique<game::DrOctopusFigure>(), 0.7f);
        v.emplace_back(std::make_unique<game::BatmanComic>(), 0.1f);
        v.emplace_back(std::make_unique<game::BatmanFigure>(), 0.7f);
        v.emplace_back(std::make_unique<game::JokerFigure>(), 0.7f);
        v.emplace_back(std::make_unique<game::IronmanComic>(), 0.1f);
        v.emplace_back(std::make_unique<game::IronmanFigure>(), 0.7f);
        v.emplace_back(std::make_unique<game::DrDoomFigure>(), 0.7f);
        return v;
    }();
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i].first->Height(), kinds[i].second) << i;
}

class PlacerSearchTest : public GameTestWorld {
protected:
    // Makes one slot for each flag, in the order given, which is also the order of the search. The
    // world owns the placers; the list only refers to them.
    std::vector<Ref<ItemPlacer>> Placers(std::initializer_list<bool> full) {
        std::vector<Ref<ItemPlacer>> out;
        for (bool f : full) {
            auto& placer = world->CreateObject("Slot").AddComponent<ItemPlacer>();
            placer.IsItFull = f;
            out.emplace_back(&placer);
        }
        return out;
    }
};

TEST_F(PlacerSearchTest, PlainSearchLeavesTheFlagAndFindsTheSameSlotAgain) {
    // The full slot in front must be skipped. Finding the second one twice shows that looking
    // claims nothing.
    auto slots = Placers({true, false, false});
    EXPECT_EQ(PlacerSearch::FirstFree(slots), slots[1].Get());
    EXPECT_EQ(PlacerSearch::FirstFree(slots), slots[1].Get());
    EXPECT_FALSE(slots[1]->IsItFull);
}

TEST_F(PlacerSearchTest, ClaimingSearchTakesSuccessiveSlots) {
    // The first claim takes slot 0. The next passes it, now full, and slot 1, full from the start,
    // and takes slot 2. After that nothing is left and the result is null.
    auto slots = Placers({false, true, false});
    EXPECT_EQ(PlacerSearch::ClaimFirstFree(slots), slots[0].Get());
    EXPECT_EQ(PlacerSearch::ClaimFirstFree(slots), slots[2].Get());
    EXPECT_TRUE(slots[0]->IsItFull && slots[2]->IsItFull);
    EXPECT_EQ(PlacerSearch::ClaimFirstFree(slots), nullptr);
}

TEST_F(PlacerSearchTest, FullAndEmptyListsYieldNoSlot) {
    auto full = Placers({true, true});
    // With no slots at all the search gives null too, the same answer as for a full list.
    const std::vector<Ref<ItemPlacer>> empty;
    EXPECT_EQ(PlacerSearch::FirstFree(full), nullptr);
    EXPECT_EQ(PlacerSearch::ClaimFirstFree(full), nullptr);
    EXPECT_EQ(PlacerSearch::FirstFree(empty), nullptr);
    EXPECT_EQ(PlacerSearch::ClaimFirstFree(empty), nullptr);
}

}  // namespace
