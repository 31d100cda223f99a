/*
 * Checks that upgrade counts, currency and level pass correctly between the UserData accessors,
 * the Prefs store and the save file. One table pairs each upgrade key with its setter and getter,
 * and the default, write and no-op tests walk the same rows. Values are checked from two sides:
 * Saved reads the file itself, while the getters answer from the running game. The tests expect
 * the fixture to start them on an empty save, as the exact balances and zeros depend on it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameTestWorld.h"
#include "SavedFile.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"

using game::ItemType;
using game::UserData;

namespace {

// std::function lets a row hold either a plain UserData function or a lambda that has captured an
// item type.
struct KeyCase {
    std::string Key;
    std::function<void(int)> Set;
    std::function<int()> Get;
};

std::vector<KeyCase> KeyTable() {
    // Both lambdas capture t by value because they outlive this call; a reference would dangle
    // once item returns.
    auto item = [](ItemType t, const char* key) {
        return KeyCase{key, [t](int i) { UserData::SetItemUpgradeTime(t, i); },
                       [t] { return UserData::GetItemUpgradeTime(t); }};
    };
    // The key strings are compared letter for letter with what the setters write, so spellings
    // such as "PlayeCapacityInt" must stay as they are.
    return {
        {"PlayeCapacityInt", UserData::SetPlayerCapacityUpgradeTime, UserData::GetPlayerCapacityUpgradeTime},
        {"PlayerMoveSpeedInt", UserData::SetPlayerMoveSpeedUpgradeTime, UserData::GetPlayerMoveSpeedUpgradeTime},
        {"spidiEmployeeCapacityInt", UserData::SetSpidiEmployeeCapacityUpgradeTime,
         UserData::GetSpidiEmployeeCapacityUpgradeTime},
        {"spidiEmployeeMoveSpeedInt", UserData::SetSpidiEmployeeMoveSpeedUpgradeTime,
         UserData::GetSpidiEmployeeMoveSpeedUpgradeTime},
        {"batmanEmployeeCapacityInt", UserData::SetBatmanEmployeeCapacityUpgradeTime,
         UserData::GetBatmanEmployeeCapacityUpgradeTime},
        {"batmanEmployeeMoveSpeedInt", UserData::SetBatmanEmployeeMoveSpeedUpgradeTime,
         UserData::GetBatmanEmployeeMoveSpeedUpgradeTime},
        {"ironmanEmployeeCapacityInt", UserData::SetIronEmployeeCapacityUpgradeTime,
         UserData::GetIronEmployeeCapacityUpgradeTime},
        {"ironmanEmployeeMoveSpeedInt", UserData::SetIronmanEmployeeMoveSpeedUpgradeTime,
         UserData::GetIronEmployeeMoveSpeedUpgradeTime},
        item(ItemType::ComicSpider, "spidiComicItemInt"),
        item(ItemType::FigureSpider, "spidiFigureItemInt"),
        item(ItemType::FigureDrOctopus, "drOctopusFigureIteInt"),
        item(ItemType::ComicBatman, "batmanComicItemInt"),
        item(ItemType::FigureBatman, "batmanFigureItemInt"),
        item(ItemType::FigureJoker, "jokerFigureIteInt"),
        item(ItemType::ComicIron, "ironComicItemInt"),
        item(ItemType::FigureIron, "ironFigureItemInt"),
        item(ItemType::FigureDoom, "drDoomFigureIteInt"),
    };
}

class UserDataTest : public GameTestWorld {
protected:
    // An empty optional equals no number, so a comparison with 0 fails on a missing value instead
    // of passing by default.
    std::optional<long long> Saved(const std::string& key) { return SavedFile::Int(SaveFile(), key); }
};

TEST_F(UserDataTest, FreshInstallHasLevelOneNoMoneyAndEveryLevelZero) {
    EXPECT_EQ(UserData::GetLevel(), 1);
    EXPECT_EQ(UserData::GetCurrency(), 0);
    for (const KeyCase& c : KeyTable()) EXPECT_EQ(c.Get(), 0) << c.Key;
    EXPECT_EQ(UserData::GetItemUpgradeTime(ItemType::None), 0);
}

TEST_F(UserDataTest, EverySetterWritesItsExactKeyDurablyAndALaterRunReadsIt) {
    const auto table = KeyTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Index plus 3 gives each row its own nonzero value, from 3 for the first to 19 for the
        // last. If two setters shared a key, the later write would show up as a wrong value in the
        // second loop.
        table[i].Set(static_cast<int>(i) + 3);
        // Read from the file by another connection: the write is flushed already.
        EXPECT_EQ(Saved(table[i].Key), static_cast<long long>(i) + 3) << table[i].Key;
    }
    // Getters can answer from a cached value, so only a restart proves that the numbers come back
    // from the save.
    Restart();
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].Get(), static_cast<int>(i) + 3) << table[i].Key;
}

TEST_F(UserDataTest, GettersReadWhatAnEarlierRunLeftAndKeepTheCacheForAbsentKeys) {
    // Writing through Prefs goes round the UserData setters, so the getters must look in the store
    // to see these values.
    game::Prefs::SetInt("CurrencyInt", 640);
    game::Prefs::SetInt("CurrentLevelInt", 4);
    game::Prefs::SetInt("jokerFigureIteInt", 2);
    EXPECT_EQ(UserData::GetCurrency(), 640);
    EXPECT_EQ(UserData::GetLevel(), 4);
    EXPECT_EQ(UserData::GetItemUpgradeTime(ItemType::FigureJoker), 2);

    UserData::SetPlayerMoveSpeedUpgradeTime(2);
    game::Prefs::Store().DeleteKey("PlayerMoveSpeedInt");
    EXPECT_EQ(UserData::GetPlayerMoveSpeedUpgradeTime(), 2) << "an absent key leaves the cached value";
}

TEST_F(UserDataTest, CurrencyChangesAreSavedAndAnnouncedWithTheAmountPassedIn) {
    std::vector<int> heard;
    // The listener holds a reference to the local heard, so it must be removed before the test
    // returns. The checks in between are EXPECTs, which do not return early and skip the removal.
    const auto token = UserData::OnCurrencyChanged.Add([&](int amount) { heard.push_back(amount); });
    UserData::UpdateCurrency(25, false);
    UserData::UpdateCurrency(25, false);
    EXPECT_EQ(Saved("CurrencyInt"), 50);
    UserData::UpdateCurrency(-80, false);
    EXPECT_EQ(UserData::GetCurrency(), -30) << "the balance is not clamped";
    // With true the balance ends at 0 whatever the amount: -30 and 7 do not add up to -23.
    // Listeners still hear the 7.
    UserData::UpdateCurrency(7, true);
    EXPECT_EQ(Saved("CurrencyInt"), 0);
    UserData::UpdateCurrency(0, false);
    EXPECT_EQ(heard, (std::vector<int>{25, 25, -80, 7, 0}));
    UserData::OnCurrencyChanged.Remove(token);
}

TEST_F(UserDataTest, NextLevelOnAFreshInstallStoresTwo) {
    // With nothing stored the level counts as 1, so the first step must save 2 and the second 3.
    UserData::SetNextLevel();
    EXPECT_EQ(Saved("CurrentLevelInt"), 2);
    UserData::SetNextLevel();
    EXPECT_EQ(UserData::GetLevel(), 3);
}

TEST_F(UserDataTest, KindNoneAndUnknownKindsTouchNothing) {
    for (int kind : {0, 10, -1}) {
        UserData::SetItemUpgradeTime(static_cast<ItemType>(kind), 5);
        EXPECT_EQ(UserData::GetItemUpgradeTime(static_cast<ItemType>(kind)), 0) << kind;
    }
    EXPECT_EQ(game::Prefs::Store().PendingCount(), 0u);
    // A kind that fell through to a real item would leave that item's key behind, which this loop
    // would find.
    for (const KeyCase& c : KeyTable()) EXPECT_FALSE(game::Prefs::HasKey(c.Key)) << c.Key;
}

}  // namespace
