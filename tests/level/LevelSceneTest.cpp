/*
 * Plays the store level through LevelWorld and judges it mostly from JSON dumps of the scene, read
 * with SceneQuery. The first two tests start from FreshStore, move the player onto money and
 * patches, and run the world until something opens. The third takes save keys from a fresh dump
 * and starts another world with them, to compare a restored store with a bought one. A dump is a
 * snapshot, so a new one is taken after the world has run on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoughtStore.h"
#include "LevelWorld.h"
#include "SceneQuery.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/economy/UserData.h"

using nlohmann::json;

namespace {

// The store as a new player first sees it, in play.
std::unique_ptr<LevelWorld> FreshStore() {
    auto level = std::make_unique<LevelWorld>();
    // EXPECT is used because ASSERT needs a function returning void. A failed start is therefore
    // reported, but the caller still gets the world.
    EXPECT_TRUE(level->ReachMainMenu());
    EXPECT_TRUE(level->TapStart());
    level->Run(0.5);
    return level;
}

std::string Names(const std::vector<DumpedComponent>& found) {
    std::string out;
    for (const DumpedComponent& c : found) out += c.Path() + " ";
    return out;
}

// Where a player stands to step onto a station: inside its first trigger volume, near the
// front edge (the side facing the entrance), clear of the station's body.
glm::vec3 StandingPoint(LevelWorld& level, const std::string& path) {
    engine::Object* o = level.Find(path);
    if (!o) return glm::vec3(0.0f);
    for (engine::BoxCollider* box : o->GetComponents<engine::BoxCollider>()) {
        if (!box->IsTrigger) continue;
        // The point moves from the centre towards negative z and stops 0.6 short of the edge. A
        // volume 3 deep gives 1.5 - 0.6 = 0.9 in front of the centre; one 1 deep would give -0.1,
        // which the clamp turns into 0, the centre itself.
        const glm::vec3 front = box->Center - glm::vec3(0.0f, 0.0f, std::max(box->Size.z * 0.5f - 0.6f, 0.0f));
        glm::vec3 p = o->Position() + o->Rotation() * front;
        p.y = 0.0f;
        return p;
    }
    return o->Position();
}

// Runs until the condition holds or the time is up; true if it held.
template <class Fn>
bool RunUntil(LevelWorld& level, double seconds, Fn done) {
    // Checked every tenth of a second: some conditions read a whole state dump.
    for (int i = 0; i < static_cast<int>(seconds / 0.1); ++i) {
        if (done()) return true;
        level.Run(0.1);
    }
    // One last check after the final step, so a condition that comes true in the last tenth of a
    // second still counts.
    return done();
}

// A path that finds no object counts as not shown, just like an object that is inactive itself or
// under an inactive parent.
bool Shown(LevelWorld& level, const std::string& path) {
    engine::Object* o = level.Find(path);
    return o && o->ActiveInHierarchy();
}

}  // namespace

TEST(LevelScene, AFreshSaveShowsOnlyTheTutorialMoneyWhichOpensTheFirstPatch) {
    auto level = FreshStore();
    json dump = level->Dump();
    SceneQuery scene(dump);
    const auto tutorial = scene.All("TutorialMoney");
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_TRUE(tutorial[0].Shown());
    EXPECT_EQ(scene.LockedPatchesShown().size(), 0u) << Names(scene.LockedPatchesShown());
    EXPECT_EQ(game::UserData::GetCurrency(), 0);
    // The path and the number of bills are copied out here because dump is overwritten further
    // down, after the money has been collected.
    const std::string first = SceneQuery::RefPath(tutorial[0]["NextObjectToOpen"]);
    const int bills = static_cast<int>(tutorial[0]["Moneys"].size());
    ASSERT_FALSE(first.empty());
    ASSERT_GT(bills, 0);

    level->PutPlayer(level->Find(tutorial[0].Path())->Position());
    ASSERT_TRUE(RunUntil(*level, 20.0, [&] { return Shown(*level, first); }));
    level->Run(0.5);
    // Each bill is worth one unit, so starting from 0 the balance must equal the number of bills.
    EXPECT_EQ(game::UserData::GetCurrency(), bills);
    dump = level->Dump();
    SceneQuery after(dump);
    const auto patches = after.LockedPatchesShown();
    ASSERT_EQ(patches.size(), 1u) << Names(patches);
    EXPECT_EQ(patches[0].Path(), first);
    // This is the only patch on offer at this point, so the tutorial money has to cover it: 10
    // bills would pay for a cost of 10 but not 11.
    EXPECT_GE(bills, patches[0]["Cost"].get<int>()) << "the tutorial money pays for the first patch";
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(level->Store().GetInt("TutorialMoney", -1), 0);
}

TEST(LevelScene, TheTutorialChainShowsOneOrTwoPatchesAtATimeUntilTheWholeStoreIsBought) {
    auto level = FreshStore();
    {
        const SceneQuery start(level->Dump());
        const auto tutorial = start.All("TutorialMoney");
        ASSERT_EQ(tutorial.size(), 1u);
        level->PutPlayer(level->Find(tutorial[0].Path())->Position());
        const std::string first = SceneQuery::RefPath(tutorial[0]["NextObjectToOpen"]);
        ASSERT_TRUE(RunUntil(*level, 20.0, [&] { return Shown(*level, first); }));
    }
    const glm::vec3 aside{0.0f, 0.0f, -12.5f};
    std::vector<std::string> bought;
    // The loop normally ends when no locked patch is shown. The 60 only bounds it; anything still
    // unbought then fails the check of all purchasables below.
    for (int purchase = 0; purchase < 60; ++purchase) {
        json dump = level->Dump();
        SceneQuery scene(dump);
        const auto patches = scene.LockedPatchesShown();
        if (patches.empty()) break;
        ASSERT_LE(patches.size(), 2u) << "after buying " << bought.size() << ": " << Names(patches);
        const DumpedComponent& next = patches[0];
        const std::string path = next.Path();
        // The exact cost is granted before each purchase, so the test follows the order in which
        // patches open and does not depend on earning money.
        game::UserData::UpdateCurrency(next["Cost"].get<int>(), false);
        level->PutPlayer(StandingPoint(*level, path));
        const std::string type = next["type"].get<std::string>();
        const bool opened = RunUntil(*level, 8.0, [&] {
            // The state is accepted either as the name "Active" or as the number 1.
            const json state = level->Field(path, type, "CurrentState");
            return state == "Active" || state == 1;
        });
        ASSERT_TRUE(opened) << path << " did not open";
        bought.push_back(path);
        // The player leaves the station before the next dump, so it does not stay on a spot where
        // another patch may appear.
        level->PutPlayer(aside);
        level->Run(0.3);
    }
    json dump = level->Dump();
    SceneQuery scene(dump);
    // A purchasable that no earlier purchase leads to never shows a patch, so it is still locked
    // here and gets named.
    for (const DumpedComponent& c : scene.Purchasables())
        EXPECT_TRUE(SceneQuery::IsActive(c)) << c.Path() << " was never offered";
    const json* upgrade = scene.Object("UI/AlwaysOnGroup/BtnUpgrade");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE((*upgrade)["activeInHierarchy"].get<bool>());
}

TEST(LevelScene, RestoringASaveOfTheWholeStoreRebuildsIt) {
    std::map<std::string, int> keys;
    {
        // The inner scope destroys the fresh world before the restored one is built; the key map
        // is what carries the purchases over.
        auto fresh = FreshStore();
        keys = BoughtStore::Keys(fresh->Dump());
    }
    ASSERT_FALSE(keys.empty());
    LevelWorld level(keys);
    ASSERT_TRUE(level.ReachMainMenu());
    EXPECT_TRUE(level.TapStart());
    level.Run(0.5);
    json dump = level.Dump();
    SceneQuery scene(dump);

    const auto all = scene.Purchasables();
    // Sets, because several purchasables may name the same object. The links are gathered from all
    // of them first and checked afterwards, since one purchasable may close what another opens.
    std::set<std::string> opened, closed;
    for (const DumpedComponent& c : all) {
        EXPECT_TRUE(c.Shown()) << c.Path();
        EXPECT_TRUE(SceneQuery::IsActive(c)) << c.Path();
        // Component types differ in which of these lists they have, so each is looked up before it
        // is read.
        for (const char* list : {"NextObjectsToOpen", "NextObject"})
            if (c.Component->contains(list))
                for (const json& ref : c[list]) opened.insert(SceneQuery::RefPath(ref));
        if (c.Component->contains("CloseObjects"))
            for (const json& ref : c["CloseObjects"]) closed.insert(SceneQuery::RefPath(ref));
    }
    EXPECT_EQ(scene.All("Machine").size(), 9u);
    EXPECT_GE(scene.All("Shelf").size(), 9u);
    for (const DumpedComponent& shelf : scene.All("Shelf")) {
        // Checked first because an empty shelf without placers would pass the size comparison
        // below as 0 equal to 0.
        EXPECT_FALSE(shelf["ItemPlacerList"].empty()) << shelf.Path();
        EXPECT_EQ(shelf["Items"].size(), shelf["ItemPlacerList"].size()) << shelf.Path() << " restored full";
    }
    for (const std::string& path : opened) {
        // An object in both sets could not satisfy the two visibility checks, which ask for
        // opposite results.
        EXPECT_EQ(closed.count(path), 0u) << path << " is both opened and closed";
        EXPECT_TRUE(Shown(level, path)) << path;
    }
    for (const std::string& path : closed) EXPECT_FALSE(Shown(level, path)) << path;
    EXPECT_TRUE(scene.All("TutorialMoney").empty()) << "collected tutorial money removes itself";
    for (const DumpedComponent& pad : scene.All("UpgradeMachine")) {
        // TxtCost is a reference to an object, not the text itself, so the label is looked up by
        // path and its UiText component is searched for.
        const json* label = scene.Object(SceneQuery::RefPath(pad["TxtCost"]));
        ASSERT_NE(label, nullptr) << pad.Path();
        for (const json& c : (*label)["components"]) {
            if (c["type"] == "UiText") {
                EXPECT_EQ(c["Text"], "MAX") << pad.Path();
            }
        }
    }
    const json* upgrade = scene.Object("UI/AlwaysOnGroup/BtnUpgrade");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE((*upgrade)["activeInHierarchy"].get<bool>());
}
