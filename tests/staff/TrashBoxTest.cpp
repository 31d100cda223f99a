/*
 * Tests how the bin empties the stacks of those who step into it. The fixture sets a player, an
 * employee and a customer well away from the bin, so nobody touches it at first. Most checks call
 * Interaction and EndInteraction directly, which fixes the moment of the throw; the last one moves
 * the player and lets the physics contact make the calls.
 */
#include "StaffFixture.h"
#include "game/characters/AICharacter.h"
#include "game/characters/Player.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/TrashBox.h"

using game::Character;
using game::TrashBox;
using nlohmann::json;

namespace {

class TrashBoxTest : public StaffTest {
protected:
    TrashBoxTest() {
        json scene = ShellScene();
        scene.push_back(json::parse(R"({"name": "Bin", "position": [4, 0, 0], "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [1.5, 2, 1.5], "Center": [0, 1, 0]},
            {"type": "TrashBox", "ItemParent": {"ref": "Bin/Opening"}}],
          "children": [{"name": "Opening", "position": [0, 0.8, 0]}]})"));
        scene.push_back({{"template", "Player"}, {"position", {-4, 0, 0}}});
        scene.push_back(Walker("Helper", "Employee", {-4, 0, 3}));
        scene.push_back(Walker("Shopper", "Customer", {-4, 0, -3}));
        Load(scene);
        // One frame passes before the pointers are taken and a test begins.
        Steps(1);
        player = &Get<game::Player>("Player");
        bin = &Get<TrashBox>("Bin");
    }
    float OpeningScale() { return Obj("Bin/Opening").LocalScale().x; }
    int ActiveUnder(const std::string& path) {
        int n = 0;
        // Counts direct children by their own active flag, so pooled, switched-off products are
        // left out.
        for (engine::Object* child : Obj(path).Children())
            if (child->ActiveSelf()) ++n;
        return n;
    }

    game::Player* player = nullptr;
    TrashBox* bin = nullptr;
};

TEST_F(TrashBoxTest, PlayerLosesAllFiveInOneFrameEachFliesIntoTheBinAndBackToItsPool) {
    GiveComics(*player, 5);
    ASSERT_EQ(player->Items.size(), 5u);
    // No frame runs between this call and the checks below, which is what proves that the whole
    // stack leaves at once.
    bin->Interaction(*player);
    EXPECT_TRUE(player->Items.empty()) << "all five leave in the same frame";
    EXPECT_TRUE(player->ItemsCount.empty());
    EXPECT_EQ(player->CurrentItem(), game::ItemType::None);
    EXPECT_EQ(ActiveUnder("Bin/Opening"), 5) << "they fly under the bin's opening";
    Run(0.25);
    EXPECT_NEAR(OpeningScale(), 1.2f, 1e-4f) << "the opening grows while the player stands in";
    // Together with the 0.25 s above, this outlasts the flight, so each product has landed and
    // gone back.
    Run(player->TakeItemDuration);
    EXPECT_EQ(ActiveUnder("Pool/Items"), 0) << "landed products are free members of their pool again";
    for (engine::Object* child : Obj("Pool/Items").Children()) EXPECT_FALSE(child->ActiveSelf());
    // Five children, all inactive: the products were returned for reuse and not destroyed.
    EXPECT_EQ(Obj("Pool/Items").Children().size(), 5u);
    bin->EndInteraction(*player);
    Run(0.25);
    EXPECT_NEAR(OpeningScale(), 1.0f, 1e-4f);
    EXPECT_TRUE(bin->Characters().empty());
}

TEST_F(TrashBoxTest, ProductsStillFlyingOntoTheStackAreKept) {
    GiveComics(*player, 2);
    json late = json::array({Product("Late", "SpidermanComic", player->Owner().Position() + glm::vec3(0, 0.5f, 1))});
    Load(late);
    // No time passes after this, so the third comic is counted in ItemsCount but has not reached
    // Items.
    player->AddItemList(Get<game::Item>("Late"));
    bin->Interaction(*player);
    EXPECT_TRUE(player->Items.empty());
    ASSERT_EQ(player->ItemsCount.size(), 1u) << "the one in the air is not thrown";
    // The player is still inside while the comic lands, and keeps it: the throw belongs to the
    // call of Interaction and is not repeated as time passes.
    Run(1.0);
    EXPECT_EQ(player->Items.size(), 1u);
}

TEST_F(TrashBoxTest, CustomersAreNeverListedAndOnlyRepeatThePassForThoseInside) {
    auto& helper = Get<game::AICharacter>("Helper");
    auto& shopper = Get<game::AICharacter>("Shopper");
    // The employee has to enter before it gets its comics. Entering with them would empty the
    // stack at once and leave nothing for the customer's pass to take.
    bin->Interaction(helper);  // steps in empty-handed: nothing to throw
    GiveComics(helper, 3);
    GiveComics(shopper, 2);
    bin->Interaction(shopper);
    EXPECT_EQ(shopper.Items.size(), 2u) << "a customer keeps what it carries";
    EXPECT_TRUE(helper.Items.empty()) << "the employee already inside loses its stack";
    ASSERT_EQ(bin->Characters().size(), 1u);
    EXPECT_EQ(bin->Characters()[0].Get(), &helper);
    bin->Interaction(helper);
    EXPECT_EQ(bin->Characters().size(), 1u) << "listed once";
    // A customer was never on the list, so its leaving must not remove the employee.
    bin->EndInteraction(shopper);
    EXPECT_EQ(bin->Characters().size(), 1u);
    Run(0.3);
    EXPECT_NEAR(OpeningScale(), 1.0f, 1e-4f) << "only the player grows the opening";
}

TEST_F(TrashBoxTest, WalkingIntoTheVolumeThrowsThroughTheContact) {
    GiveComics(*player, 3);
    // The move is a jump and not a walk; the frames after it let the physics notice the overlap.
    // The way back works the same.
    player->Owner().SetPosition({4, 0, 0});
    Steps(3);
    EXPECT_TRUE(player->Items.empty());
    ASSERT_EQ(bin->Characters().size(), 1u);
    player->Owner().SetPosition({-4, 0, 0});
    Steps(3);
    EXPECT_TRUE(bin->Characters().empty());
}

}  // namespace
