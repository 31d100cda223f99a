#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/scene/World.h"
#include "game/economy/Prefs.h"
#include "game/economy/ProgressStoreService.h"

namespace {

// A world with its own saved progress in memory, as InstallGame gives every game world.
std::unique_ptr<engine::World> WorldWithProgress() {
    auto world = std::make_unique<engine::World>();
    world->AddService<game::ProgressStoreService>(std::nullopt);
    return world;
}

game::ProgressStoreService& Progress(engine::World& world) { return world.GetService<game::ProgressStoreService>(); }

}  // namespace

TEST(ProgressStoreService, EachWorldHasItsOwnProgressAndTheNewestOpenOneIsUsed) {
    EXPECT_THROW(game::Prefs::GetInt("CurrencyInt"), std::logic_error) << "no store is open";

    auto first = WorldWithProgress();
    game::Prefs::SetInt("CurrencyInt", 40);
    EXPECT_EQ(Progress(*first).Store().GetInt32("CurrencyInt", -1), 40);

    auto second = WorldWithProgress();
    EXPECT_FALSE(game::Prefs::HasKey("CurrencyInt")) << "a new world starts from its own store";
    game::Prefs::SetInt("CurrencyInt", 7);

    // The older world goes first: the newer one's store stays in use.
    first.reset();
    EXPECT_EQ(game::Prefs::GetInt("CurrencyInt"), 7);
    EXPECT_EQ(&game::Prefs::Store(), &Progress(*second).Store());

    second.reset();
    EXPECT_THROW(game::Prefs::Save(), std::logic_error) << "nothing is left open to write to";
}
