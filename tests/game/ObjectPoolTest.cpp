/*
 * Checks the pools that hand out items, bills, customers and employees: start-up filling, growth,
 * reuse, prices and the saved number of staff. A test loads the pool scene through Start and
 * reaches the pool by way of the game manager. Members in use are active and sleeping ones
 * inactive, so taking and returning are mostly seen through activity and pool size. Prices and the
 * staff count also depend on saved values, which have to be written before Start or before the
 * game is entered.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameTestWorld.h"
#include "PoolScene.h"
#include "SavedFile.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/SpidermanComic.h"

using game::ItemType;
using game::ObjectPoolingManager;

namespace {

class ObjectPoolTest : public GameTestWorld {
protected:
    // The count becomes the number of copies made per pre-filled kind. Saved values that start-up
    // reads must be in place before this call.
    ObjectPoolingManager& Start(int itemCount, bool withEmployeeTemplate = true) {
        Load(PoolScene(itemCount, withEmployeeTemplate));
        auto* pool = game::GameManager::Instance()->ObjectPoolingManager.Get();
        EXPECT_NE(pool, nullptr) << "the pool registers itself in the game manager";
        return *pool;
    }
    template <class T>
    static int InUse(const std::vector<engine::Ref<T>>& members) {
        int n = 0;
        // A bool adds 0 or 1. Activity in the hierarchy counts, so a member under a sleeping
        // parent is not in use.
        for (const auto& m : members) n += m->Owner().ActiveInHierarchy();
        return n;
    }
};

TEST_F(ObjectPoolTest, StartUpMakesItemCountSleepingMembersOfEveryPreFilledKind) {
    ObjectPoolingManager& pool = Start(3);
    const std::vector<std::pair<const char*, std::size_t>> sizes = {
        {"SpidermanComic", pool.SpidermanComicPool.size()},
        {"SpidermanFigure", pool.SpidermanFigurePool.size()},
        {"DrOctopusFigure", pool.DrOctopusFigurePool.size()},
        {"BatmanComic", pool.BatmanComicPool.size()},
        {"BatmanFigure", pool.BatmanFigurePool.size()},
        {"JokerFigure", pool.JokerFigurePool.size()},
        {"IronmanComic", pool.IronmanComicPool.size()},
        {"IronmanFigure", pool.IronmanFigurePool.size()},
        {"DrDoomFigure", pool.DrDoomFigurePool.size()},
        {"Customer", pool.CustomerPool.size()},
        {"Money", pool.MoneyPool.size()},
        {"NonInteractableMoney", pool.NonInteractableMoneyPool.size()},
    };
    for (const auto& [kind, size] : sizes) EXPECT_EQ(size, 3u) << kind;
    // Employees are not made ahead; their pool grows when one is asked for.
    EXPECT_TRUE(pool.EmployeePool.empty());
    EXPECT_EQ(pool.GetActiveCustomersCount(), 0);
    EXPECT_EQ(InUse(pool.SpidermanComicPool) + InUse(pool.MoneyPool), 0);
    // Nine item kinds and two kinds of bills share this parent: 27 + 6 = 33 children. Customers
    // are kept elsewhere.
    EXPECT_EQ(world->FindObject("Items")->ChildCount(), 9u * 3 + 2 * 3);
    for (const auto& customer : pool.CustomerPool) {
        EXPECT_EQ(customer->Owner().LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(customer->Owner().Parent()->LocalPosition(), glm::vec3(0.0f));
        // A customer hangs under a parent object of its own, and that one under "AI"; both start
        // at the local origin.
        EXPECT_EQ(customer->Owner().Parent()->Parent(), world->FindObject("AI"));
    }
}

TEST_F(ObjectPoolTest, NoItemCountMeansEmptyPools) {
    for (int count : {0, -2}) {
        // A second manager loaded into the same world would remove itself, so the next count needs
        // a new world.
        Restart();
        ObjectPoolingManager& pool = Start(count);
        EXPECT_TRUE(pool.SpidermanComicPool.empty() && pool.CustomerPool.empty() && pool.MoneyPool.empty()) << count;
    }
}

TEST_F(ObjectPoolTest, PoolsGrowWhenAllAreInUseAndReuseWhatWasGivenBack) {
    ObjectPoolingManager& pool = Start(3);
    std::vector<game::Item*> taken;
    // Three copies exist, so the fourth request finds none asleep and has to make one.
    for (int i = 0; i < 4; ++i) taken.push_back(pool.GetItemFromPool(ItemType::ComicSpider));
    // Stops the test if the pool did not grow, since the next line reads index 3.
    ASSERT_EQ(pool.SpidermanComicPool.size(), 4u);
    EXPECT_EQ(taken[3], pool.SpidermanComicPool[3].Get()) << "the new copy goes to the end";
    for (game::Item* item : taken) {
        ASSERT_NE(dynamic_cast<game::SpidermanComic*>(item), nullptr);
        EXPECT_TRUE(item->Owner().ActiveInHierarchy());
    }
    EXPECT_EQ(taken[3]->Owner().Parent(), world->FindObject("Items"));

    // Now exactly one comic sleeps, so the next request must return this very object and leave the
    // size at 4.
    pool.ReturnObjectToPool(&taken[1]->Owner());
    EXPECT_EQ(pool.GetItemFromPool(ItemType::ComicSpider), taken[1]);
    EXPECT_EQ(pool.SpidermanComicPool.size(), 4u);
    EXPECT_EQ(pool.BatmanComicPool.size(), 3u) << "other kinds are untouched";
}

TEST_F(ObjectPoolTest, EveryKindComesFromItsOwnPoolAndUnknownKindsYieldNothing) {
    ObjectPoolingManager& pool = Start(1);
    // Walks the kinds by number, 1 to 9, which also takes the single copy of each.
    for (int kind = 1; kind <= 9; ++kind) {
        game::Item* item = pool.GetItemFromPool(static_cast<ItemType>(kind));
        ASSERT_NE(item, nullptr) << kind;
        EXPECT_EQ(static_cast<int>(item->Type), kind);
    }
    EXPECT_EQ(pool.GetItemFromPool(ItemType::None), nullptr);
    EXPECT_EQ(pool.GetItemFromPool(static_cast<ItemType>(12)), nullptr);
    // With the one copy of this kind already out, the request can be met only by copying a
    // template, and those are gone now.
    pool.Items.clear();
    EXPECT_EQ(pool.GetItemFromPool(ItemType::ComicIron), nullptr) << "no template, no item";
}

TEST_F(ObjectPoolTest, ReturningResetsRotationAndSleepsButLeavesPlaceAndParent) {
    ObjectPoolingManager& pool = Start(1);
    game::Item* item = pool.GetItemFromPool(ItemType::FigureIron);
    engine::Object& o = item->Owner();
    engine::Object& shelf = world->CreateObject("Shelf");
    // Parent, place and turn are all changed, to tell apart what a return resets (the rotation)
    // from what it leaves alone.
    o.SetParent(&shelf, false);
    o.SetLocalPosition({1, 2, 3});
    o.SetEulerAngles({0, 90, 0});
    pool.ReturnObjectToPool(&o);
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_EQ(o.Parent(), &shelf);
    EXPECT_EQ(o.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(o.Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
    // Returning null must simply do nothing.
    pool.ReturnObjectToPool(nullptr);
}

// Level is the saved upgrade level, and Price the cost expected from it.
struct PriceCase {
    ItemType Kind;
    int Level;
    int Price;
};

class PriceTableTest : public ObjectPoolTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTableTest, CostIsBaseTimesSavedLevelPlusOne) {
    const PriceCase& c = GetParam();
    // Saved before Start because start-up works out the prices. For FigureSpider at level 3 that
    // is 2 * (3 + 1) = 8.
    game::UserData::SetItemUpgradeTime(c.Kind, c.Level);
    ObjectPoolingManager& pool = Start(1);
    // GetItemFromType gives the template, and the line below takes a pooled copy; both must show
    // the same price.
    EXPECT_EQ(pool.GetItemFromType(static_cast<int>(c.Kind))->Cost, c.Price);
    EXPECT_EQ(pool.GetItemFromPool(c.Kind)->Cost, c.Price) << "copies carry the start-up price";
}

// Nine kinds at four levels each make 36 cases. The unit is the price at level 0, as 1 * (0 + 1) =
// 1 for a comic.
std::vector<PriceCase> PriceCases() {
    const std::map<ItemType, int> base = {
        {ItemType::ComicSpider, 1}, {ItemType::FigureSpider, 2}, {ItemType::FigureDrOctopus, 3},
        {ItemType::ComicBatman, 1}, {ItemType::FigureBatman, 2}, {ItemType::FigureJoker, 3},
        {ItemType::ComicIron, 1},   {ItemType::FigureIron, 2},   {ItemType::FigureDoom, 3},
    };
    std::vector<PriceCase> out;
    for (const auto& [kind, unit] : base)
        for (int level = 0; level <= 3; ++level) out.push_back({kind, level, unit * (level + 1)});
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllKindsAndLevels, PriceTableTest, ::testing::ValuesIn(PriceCases()));

TEST_F(ObjectPoolTest, RepricingReachesEveryPooledCopyButNotTheTemplate) {
    ObjectPoolingManager& pool = Start(3);
    game::Item* onShelf = pool.GetItemFromPool(ItemType::ComicSpider);
    // Level 1 turns the comic's price into 1 * (1 + 1) = 2, on the copy in use and on the two
    // asleep alike.
    pool.SwicthItemCost(1, *onShelf);
    for (const auto& comic : pool.SpidermanComicPool) EXPECT_EQ(comic->Cost, 2);
    EXPECT_EQ(pool.BatmanComicPool[0]->Cost, 1) << "other kinds keep their price";

    // These two requests use up the sleeping copies, so the third one makes a new comic from the
    // template, whose price is still 1.
    pool.GetItemFromPool(ItemType::ComicSpider);
    pool.GetItemFromPool(ItemType::ComicSpider);
    game::Item* grown = pool.GetItemFromPool(ItemType::ComicSpider);
    EXPECT_EQ(grown->Cost, 1) << "a copy made later carries the template's start-up price";

    game::SpidermanComic stray;
    // A type that matches no kind. If it were taken for a comic, level 3 would raise the price to
    // 4; it must stay 2.
    stray.Type = static_cast<ItemType>(11);
    pool.SwicthItemCost(3, stray);
    EXPECT_EQ(pool.SpidermanComicPool[0]->Cost, 2);
}

TEST_F(ObjectPoolTest, ReusedDecorativeBillsAreHalfSizeAndUnrotatedCollectableOnesKeepTheirScale) {
    ObjectPoolingManager& pool = Start(1);
    // The pool holds one such bill, so this request reuses it and the next one has to make a new
    // bill. The two paths give different scales: 0.5 on reuse, the template's 3 when new.
    game::Money* deco = pool.GetMoneyFromPoolNonInteractable();
    EXPECT_EQ(deco->Owner().LocalScale(), glm::vec3(0.5f));
    EXPECT_NEAR(glm::dot(deco->Owner().Rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
    game::Money* grownDeco = pool.GetMoneyFromPoolNonInteractable();
    EXPECT_EQ(grownDeco->Owner().LocalScale(), glm::vec3(3.0f)) << "a new one keeps the template's scale";

    game::Money* bill = pool.GetMoneyFromPool();
    // An odd scale set by hand, to show that neither the return nor the reuse of a collectable
    // bill touches it.
    bill->Owner().SetLocalScale(glm::vec3(0.2f));
    pool.ReturnObjectToPool(&bill->Owner());
    EXPECT_EQ(pool.GetMoneyFromPool(), bill);
    EXPECT_EQ(bill->Owner().LocalScale(), glm::vec3(0.2f));
}

TEST_F(ObjectPoolTest, EveryCustomerShowsExactlyOneLook) {
    ObjectPoolingManager& pool = Start(2);
    for (int round = 0; round < 20; ++round) {
        game::Customer* customer = pool.GetCustomerFromPool();
        ASSERT_NE(customer, nullptr);
        int shown = 0;
        // Adds 0 or 1 per look. Reused customers must hide the look they wore before, or the sum
        // would pass 1 in later rounds.
        for (const auto& look : customer->Hots) shown += look->ActiveSelf();
        EXPECT_EQ(shown, 1) << "round " << round;
        EXPECT_TRUE(customer->Owner().ActiveInHierarchy());
        // Rounds 2, 5, 8, 11, 14 and 17 keep their customer, which makes the six counted below.
        // Rounds 18 and 19 share a seventh and give it back.
        if (round % 3 != 2) pool.ReturnObjectToPool(&customer->Owner());
    }
    EXPECT_EQ(pool.GetActiveCustomersCount(), 6);
    EXPECT_EQ(pool.CustomerPool.size(), 7u) << "six kept out, one more for the passers-by, no more";
}

// An empty optional means the save file has no such entry, which is a different case from a saved
// 0.
struct EmployeeCountCase {
    std::optional<int> Saved;
    int Taken;
    std::optional<int> SavedAfter;
};

class EmployeeCountTest : public ObjectPoolTest, public ::testing::WithParamInterface<EmployeeCountCase> {};

TEST_P(EmployeeCountTest, EnteringTheGameTakesTheSavedNumberOfEmployees) {
    const EmployeeCountCase& c = GetParam();
    if (c.Saved) {
        // Written before the game is entered, since that is when the number is read.
        game::Prefs::SetInt("EmployeeCount", *c.Saved);
        game::Prefs::Save();
    }
    ObjectPoolingManager& pool = Start(1);
    // Passing through the main menu first shows that it is the change to InGame that takes the
    // employees.
    game::GameManager::Instance()->SetState(game::GameState::MainMenu);
    EXPECT_EQ(pool.GetActiveEmployeeCount(), 0) << "nothing before the game starts";
    game::GameManager::Instance()->SetState(game::GameState::InGame);
    EXPECT_EQ(pool.GetActiveEmployeeCount(), c.Taken);
    EXPECT_EQ(static_cast<int>(pool.GetActiveEmployee().size()), c.Taken);
    const auto saved = SavedFile::Int(SaveFile(), "EmployeeCount");
    EXPECT_EQ(saved ? std::optional<int>(static_cast<int>(*saved)) : std::nullopt, c.SavedAfter);
}

// Counts 1 to 3 are taken as they are. The values 4 and -1 take nobody, and the saved number stays
// untouched, as does a missing entry.
INSTANTIATE_TEST_SUITE_P(Cases, EmployeeCountTest,
                         ::testing::Values(EmployeeCountCase{std::nullopt, 0, std::nullopt}, EmployeeCountCase{0, 0, 0},
                                           EmployeeCountCase{1, 1, 1}, EmployeeCountCase{2, 2, 2},
                                           EmployeeCountCase{3, 3, 3}, EmployeeCountCase{4, 0, 4},
                                           EmployeeCountCase{-1, 0, -1}));

TEST_F(ObjectPoolTest, WithoutAnEmployeeTemplateTheSavedCountIsKept) {
    game::Prefs::SetInt("EmployeeCount", 2);
    game::Prefs::Save();
    ObjectPoolingManager& pool = Start(1, false);
    game::GameManager::Instance()->SetState(game::GameState::InGame);
    EXPECT_EQ(pool.GetActiveEmployeeCount(), 0);
    // Nobody could be made, but the saved 2 must not be overwritten with 0, or the staff would be
    // lost for later runs.
    EXPECT_EQ(SavedFile::Int(SaveFile(), "EmployeeCount"), 2);
}

TEST_F(ObjectPoolTest, EmployeesAreReusedAndTheCashierCountsOnce) {
    ObjectPoolingManager& pool = Start(1);
    // The pool starts empty, so both requests make a new employee. The saved count has followed by
    // the check below, with no explicit save.
    game::Employee* first = pool.GetEmployeeFromPool();
    game::Employee* second = pool.GetEmployeeFromPool();
    ASSERT_TRUE(first && second && first != second);
    EXPECT_EQ(SavedFile::Int(SaveFile(), "EmployeeCount"), 2);
    pool.ReturnObjectToPool(&first->Owner());
    // Stores the count again after the return: one of the two is asleep, so 1 is written.
    pool.SaveEmployeeCount();
    EXPECT_EQ(SavedFile::Int(SaveFile(), "EmployeeCount"), 1);

    game::Casier* cashier = pool.GetCasier();
    ASSERT_NE(cashier, nullptr);
    EXPECT_TRUE(world->FindObject("Cashier")->ActiveSelf());
    // Asking again gives the same cashier and adds nothing, so the pool holds three: the two
    // employees and the cashier.
    EXPECT_EQ(pool.GetCasier(), cashier);
    EXPECT_EQ(pool.EmployeePool.size(), 3u);
    // The second employee and the cashier make 2; the first one is still asleep.
    EXPECT_EQ(SavedFile::Int(SaveFile(), "EmployeeCount"), 2);
    EXPECT_EQ(pool.GetEmployeeFromPool(), first) << "the cashier is never handed out as an employee";
}

}  // namespace
