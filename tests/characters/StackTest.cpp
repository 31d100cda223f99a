/*
 * Checks how a character stacks products in its hands: taking, the flight, landing, giving away
 * and emptying. A take enters ItemsCount and raises the anchor at once, while Items gets the
 * product only when it lands, and RemoveItemList hands out landed products from the top down.
 * Tests therefore call Land between a take and a give, or leave it out to catch a product in the
 * air. The fixture logs the announced kinds in changes and keeps the products by name, because
 * their parents change during a test.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CharacterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/AICharacter.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Item.h"

using game::AICharacter;
using game::CharacterUpperStateType;
using game::Item;
using game::ItemType;
using nlohmann::json;

namespace {

// A product lying on the floor: a figure (0.7) or a comic (0.1) of the first area, or a
// Batman comic for the one-kind rule.
json ProductJson(const std::string& name, const std::string& kind, float x) {
    // A kind other than the two named here gets 4, so adding a product kind to these tests needs a
    // branch of its own.
    const int type = kind == "SpidermanFigure" ? 2 : kind == "SpidermanComic" ? 1 : 4;
    // The name doubles as the reference target for the body and the collider, so it must be unique
    // in the scene.
    return {{"name", name},
            {"position", {x, 0.5, 4}},
            {"components",
             {{{"type", "Rigidbody"}, {"UseGravity", false}},
              {{"type", "BoxCollider"}, {"Size", {0.3, 0.3, 0.3}}},
              {{"type", kind}, {"Type", type}, {"Rigidbody", {{"ref", name}}}, {"Colliders", {{{"ref", name}}}}}}}};
}

class StackTest : public CharacterTest {
protected:
    StackTest() {
        json scene = ShellScene();
        scene.push_back(json::parse(R"({"name": "Carrier", "components": [
            {"type": "Animator"},
            {"type": "AICharacter", "Animator": {"ref": "Carrier"}, "TakeItemDuration": 0.2,
             "ItemParent": {"ref": "Carrier/Hands"}, "ItemRefPos": {"ref": "Carrier/Hands/Top"}}],
          "children": [{"name": "Hands", "position": [0, 1, 0.5], "children": [{"name": "Top"}]}]})"));
        for (int i = 0; i < 3; ++i) {
            scene.push_back(ProductJson("Fig" + std::to_string(i), "SpidermanFigure", static_cast<float>(i)));
            scene.push_back(ProductJson("Comic" + std::to_string(i), "SpidermanComic", static_cast<float>(10 + i)));
        }
        scene.push_back(ProductJson("Bat", "BatmanComic", 5.0f));
        // Objects without an Item, such as the shell and the carrier, are passed over.
        for (engine::Object* o : Load(scene))
            if (auto* item = o->GetComponent<Item>()) products[o->Name()] = item;
        Steps(1);  // before-first-frame steps: idle and hands-free
        carrier = &Get<AICharacter>("Carrier");
        // Added after the first step, so changes holds only what the test itself sets off.
        carrier->OnItemsChanged.Add([this](ItemType type) { changes.push_back(type); });
    }

    // Products move under the hands and the pool, so they are looked up by name here.
    Item& Product(const std::string& name) { return *products.at(name); }
    engine::Object& P(const std::string& name) { return Product(name).Owner(); }
    float AnchorHeight() { return Obj("Carrier/Hands/Top").LocalPosition().y; }
    // 0.3 s is 15 frames, longer than the carrier's TakeItemDuration of 0.2 s, so a product taken
    // just before has landed afterwards.
    void Land() { Run(0.3); }
    bool Carrying() { return Get<engine::Animator>("Carrier").GetBool("Carry"); }

    AICharacter* carrier = nullptr;
    std::vector<ItemType> changes;
    std::map<std::string, Item*> products;
};

struct HeightCase {
    const char* Kind;
    int Taken;
    // Anchor height after the takes: the number taken times the product's height, such as 3 * 0.7
    // = 2.1 for figures.
    float Expected;
};

class StackHeightTest : public StackTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(StackHeightTest, AnchorRisesByEveryTakenProductAtOnceAndFallsByTheGivenOne) {
    const HeightCase c = GetParam();
    const std::string prefix = std::string(c.Kind) == "SpidermanFigure" ? "Fig" : "Comic";
    // No step runs between the takes, so all of them are in the air together when the heights are
    // checked.
    for (int i = 0; i < c.Taken; ++i) carrier->AddItemList(Product(prefix + std::to_string(i)));
    // Raised at the take, before anything has landed.
    EXPECT_NEAR(AnchorHeight(), c.Expected, 1e-5f);
    EXPECT_EQ(carrier->ItemsCount.size(), static_cast<std::size_t>(c.Taken));
    EXPECT_TRUE(carrier->Items.empty());

    Land();
    ASSERT_EQ(carrier->Items.size(), static_cast<std::size_t>(c.Taken));
    const float height = Product(prefix + "0").Height();
    Item* top = carrier->RemoveItemList(Product(prefix + "0").Type);
    ASSERT_NE(top, nullptr);
    // The last one taken is the top one: with three taken that is index 2, and the anchor drops
    // from 2.1 to 1.4.
    EXPECT_EQ(top->Owner().Name(), prefix + std::to_string(c.Taken - 1));
    EXPECT_NEAR(AnchorHeight(), c.Expected - height, 1e-5f);
    EXPECT_EQ(carrier->ItemsCount.size(), static_cast<std::size_t>(c.Taken - 1));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StackHeightTest,
                         ::testing::Values(HeightCase{"SpidermanFigure", 3, 2.1f},
                                           HeightCase{"SpidermanComic", 3, 0.3f},
                                           HeightCase{"SpidermanFigure", 1, 0.7f}),
                         [](const auto& info) {
                             return std::string(info.param.Kind) + "x" + std::to_string(info.param.Taken);
                         });

TEST_F(StackTest, TakenProductFliesUnderTheHandsKinematicAndLandsUpright) {
    Item& fig = Product("Fig0");
    // Tilted by one radian beforehand, otherwise the upright landing would prove nothing.
    fig.Owner().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    carrier->AddItemList(fig);
    EXPECT_EQ(fig.Owner().Parent(), &Obj("Carrier/Hands"));
    EXPECT_TRUE(fig.Rigidbody->IsKinematic);
    // 0.06 s into a flight of 0.2 s. The figure starts at y = 0.5 and the hands are at y = 1, so
    // the straight line runs from -0.5 up to 0 in local height, and a positive value means an arc.
    Steps(3);
    EXPECT_GT(fig.Owner().LocalPosition().y, 0.0f) << "mid-jump it is above the straight line";
    Land();
    EXPECT_NEAR(glm::length(fig.Owner().LocalPosition()), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(fig.Owner().LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    // The second one aims above the first.
    carrier->AddItemList(Product("Fig1"));
    Land();
    // One figure height up, which is where the anchor stood before this take raised it further.
    EXPECT_NEAR(P("Fig1").LocalPosition().y, 0.7f, 1e-4f);
}

TEST_F(StackTest, KindIsAnnouncedOnFirstTakeAndNoneWhenLastIsGivenAway) {
    carrier->AddItemList(Product("Comic0"));
    EXPECT_EQ(changes, std::vector<ItemType>{ItemType::ComicSpider});
    EXPECT_EQ(carrier->UpperStateType(), CharacterUpperStateType::Carrying);
    EXPECT_TRUE(Carrying());
    Land();
    carrier->AddItemList(Product("Comic1"));
    Land();
    EXPECT_EQ(changes.size(), 1u) << "further takes of the same kind announce nothing";

    ASSERT_NE(carrier->RemoveItemList(ItemType::ComicSpider), nullptr);
    // One comic is left after the first give, so the carrying pose has to hold until the second
    // give empties the stack.
    EXPECT_TRUE(Carrying());
    ASSERT_NE(carrier->RemoveItemList(ItemType::ComicSpider), nullptr);
    EXPECT_EQ(changes.back(), ItemType::None);
    EXPECT_EQ(carrier->CurrentItem(), ItemType::None);
    EXPECT_EQ(carrier->UpperStateType(), CharacterUpperStateType::HandsFree);
    EXPECT_FALSE(Carrying());
    EXPECT_NEAR(AnchorHeight(), 0.0f, 1e-5f);
}

TEST_F(StackTest, ProductOfAnotherKindIsRefusedAndLeftUntouched) {
    // Refused both after a landing and while the first product is still in the air: a
    // stack holds one kind only.
    for (bool landed : {true, false}) {
        SCOPED_TRACE(landed ? "after landing" : "while flying");
        // Starts the round from an empty stack. In the second round this also sends the comic of
        // the first round back to the pool, inactive, which is why it is switched on again below.
        carrier->CleaItems();
        P("Bat").SetParent(nullptr);
        P("Bat").SetPosition({5, 0.5f, 4});
        P("Comic0").SetActive(true);
        carrier->AddItemList(Product("Comic0"));
        if (landed) Land();
        Item& bat = Product("Bat");
        carrier->AddItemList(bat);
        EXPECT_EQ(bat.Owner().Parent(), nullptr);
        // Compared exactly, because a refused product must not move at all.
        EXPECT_EQ(bat.Owner().Position(), glm::vec3(5, 0.5f, 4));
        EXPECT_FALSE(bat.Rigidbody->IsKinematic);
        EXPECT_EQ(carrier->ItemsCount.size(), 1u);
        EXPECT_EQ(carrier->CurrentItem(), ItemType::ComicSpider);
        // 0.1 is the one comic; a refused product that had still raised the anchor would show
        // here.
        EXPECT_NEAR(AnchorHeight(), 0.1f, 1e-5f);
    }
}

TEST_F(StackTest, OnlyLandedProductsCanBeGivenAway) {
    carrier->AddItemList(Product("Fig0"));
    EXPECT_EQ(carrier->RemoveItemList(ItemType::FigureSpider), nullptr) << "the only one is still in the air";
    EXPECT_EQ(carrier->RemoveItemList(ItemType::ComicSpider), nullptr) << "wrong kind";
    Land();
    carrier->AddItemList(Product("Fig1"));
    // Fig1 was taken last but is still flying, so the landed Fig0 below it is the one handed out.
    Item* given = carrier->RemoveItemList(ItemType::FigureSpider);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->Owner().Name(), "Fig0");
    EXPECT_EQ(given->Owner().Parent(), &Obj("Carrier/Hands")) << "the caller moves it";
    // The one in the air keeps the stack's kind and can be given once it has landed.
    EXPECT_EQ(carrier->CurrentItem(), ItemType::FigureSpider);
    EXPECT_TRUE(Carrying());
    Land();
    ASSERT_EQ(carrier->Items.size(), 1u);
    Item* last = carrier->RemoveItemList(ItemType::FigureSpider);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Owner().Name(), "Fig1");
    EXPECT_EQ(carrier->CurrentItem(), ItemType::None);
    EXPECT_TRUE(carrier->ItemsCount.empty());
}

TEST_F(StackTest, EmptyingGivesBackLandedAndFlyingProductsToThePool) {
    carrier->AddItemList(Product("Fig0"));
    carrier->AddItemList(Product("Fig1"));
    Land();
    carrier->AddItemList(Product("Fig2"));
    // 0.04 s into the flight of 0.2 s, so the stack holds two landed products and one in the air
    // when it is emptied.
    Steps(2);
    carrier->CleaItems();
    EXPECT_TRUE(carrier->Items.empty());
    EXPECT_TRUE(carrier->ItemsCount.empty());
    EXPECT_NEAR(AnchorHeight(), 0.0f, 1e-5f);
    // Emptying does not reset the kind, unlike giving the last product away, which sets it to
    // None.
    EXPECT_EQ(carrier->CurrentItem(), ItemType::FigureSpider) << "left as it was";
    for (const char* name : {"Fig0", "Fig1", "Fig2"}) {
        SCOPED_TRACE(name);
        Item& item = Product(name);
        EXPECT_FALSE(item.Owner().ActiveSelf());
        EXPECT_EQ(item.Owner().Parent(), &Obj("Pool/Items"));
        // The physics flags must be back to what ProductJson gave: not kinematic and without
        // gravity.
        EXPECT_FALSE(item.Rigidbody->IsKinematic);
        EXPECT_FALSE(item.Rigidbody->UseGravity);
    }
    // Nothing lands later into the emptied stack, and the next take sets the kind anew.
    Land();
    // The wait outlasts the flight of Fig2, so a landing that had not been cancelled would have
    // put it into Items by now.
    EXPECT_TRUE(carrier->Items.empty());
    P("Bat").SetActive(true);
    carrier->AddItemList(Product("Bat"));
    // The old figure kind was still set, yet an empty stack must accept a comic: the one-kind rule
    // binds only while something is carried.
    EXPECT_EQ(carrier->CurrentItem(), ItemType::ComicBatman);
}

TEST_F(StackTest, EmptyingSwitchesTheCollidersOfEveryProductBackOn) {
    carrier->AddItemList(Product("Comic0"));
    Land();
    // Switched off by hand, so the check does not depend on whether a take or a landing does it.
    P("Comic0").GetComponent<engine::Collider>()->SetEnabled(false);
    carrier->CleaItems();
    EXPECT_TRUE(P("Comic0").GetComponent<engine::Collider>()->Enabled());
}

TEST_F(StackTest, ReEnablingPutsTheAnchorBackAtItsStart) {
    carrier->AddItemList(Product("Fig0"));
    // Makes sure the anchor had really risen, otherwise finding it at zero below would prove
    // nothing.
    ASSERT_GT(AnchorHeight(), 0.0f);
    carrier->Owner().SetActive(false);
    carrier->Owner().SetActive(true);
    EXPECT_EQ(Obj("Carrier/Hands/Top").LocalPosition(), glm::vec3(0.0f));
}

class AnimSpeedTest : public StackTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(AnimSpeedTest, WalkingSpeedSetsThePlaybackSpeed) {
    carrier->SetMoveSpeed(GetParam().first);
    EXPECT_EQ(carrier->MoveSpeed, GetParam().first);
    EXPECT_FLOAT_EQ(Get<engine::Animator>("Carrier").Speed, GetParam().second);
}

// The pairs fit 0.8 + speed / 10: 2 gives 1.0, 5 gives 1.3 and 8 gives 1.6.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimSpeedTest,
                         ::testing::Values(std::pair{2, 1.0f}, std::pair{5, 1.3f}, std::pair{8, 1.6f}),
                         [](const auto& info) {
                             return std::string("Speed").append(std::to_string(info.param.first));
                         });

TEST_F(StackTest, CapacityIsSetAsGiven) {
    carrier->SetCapacity(6);
    EXPECT_EQ(carrier->ItemCapacity, 6);
}

}  // namespace
