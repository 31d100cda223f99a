#include <map>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "game/characters/AICharacter.h"
#include "game/stations/Item.h"

using game::AICharacter;
using game::Item;
using nlohmann::json;

namespace {

// A carrier with the stack look, and real figures and comics of the store lying about.
class StackLookTest : public CharacterTest {
protected:
    StackLookTest() {
        json scene = ShellScene();
        scene.push_back(json::parse(R"({"name": "Carrier", "components": [
            {"type": "Animator"}, {"type": "StackLook"},
            {"type": "AICharacter", "Animator": {"ref": "Carrier"}, "TakeItemDuration": 0.2,
             "ItemParent": {"ref": "Carrier/Hands"}, "ItemRefPos": {"ref": "Carrier/Hands/Top"}}],
          "children": [{"name": "Hands", "position": [0, 1, 0.5], "children": [{"name": "Top"}]}]})"));
        scene.push_back(json::parse(R"({"name": "Slot", "position": [4, 1, 4]})"));
        for (int i = 0; i < 5; ++i) {
            const float x = static_cast<float>(i) - 2.0f;
            scene.push_back(
                {{"template", "SpidermanFigure"}, {"name", "Fig" + std::to_string(i)}, {"position", {x, 0, 3}}});
            scene.push_back(
                {{"template", "SpidermanComic"}, {"name", "Comic" + std::to_string(i)}, {"position", {x, 0, 6}}});
        }
        for (engine::Object* o : Load(scene))
            if (auto* item = o->GetComponent<Item>()) {
                products[o->Name()] = item;
                for (engine::Object* part : o->Children()) rest[part] = part->LocalPosition();
            }
        Steps(1);
        carrier = &Get<AICharacter>("Carrier");
    }

    Item& Product(const std::string& name) { return *products.at(name); }
    // Every mesh of the product where its template has it.
    bool AtRest(const std::string& name) {
        for (engine::Object* part : Product(name).Owner().Children())
            if (glm::length(part->LocalPosition() - rest.at(part)) > 1e-5f) return false;
        return true;
    }
    // Where a product's base is drawn, in the carrier's hands.
    glm::vec3 Drawn(const std::string& name) {
        engine::Object& base = *Product(name).Owner().Children().front();
        return Obj("Carrier/Hands").InverseTransformPoint(base.Position()) - rest.at(&base);
    }

    AICharacter* carrier = nullptr;
    std::map<std::string, Item*> products;
    std::map<engine::Object*, glm::vec3> rest;
};

}  // namespace

// Five figures in the arms: the stack itself is as tall as ever (anchor and products at every
// 0.7), but they are drawn two abreast, three rows high, none on another.
TEST_F(StackLookTest, FiguresInTheArmsAreDrawnTwoAbreastWhileTheStackKeepsItsHeights) {
    for (int i = 0; i < 5; ++i) carrier->AddItemList(Product("Fig" + std::to_string(i)));
    Run(1.0);
    ASSERT_EQ(carrier->Items.size(), 5u);
    EXPECT_NEAR(Obj("Carrier/Hands/Top").LocalPosition().y, 3.5f, 1e-4f);
    float top = 0.0f;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Fig" + std::to_string(i);
        SCOPED_TRACE(name);
        EXPECT_NEAR(Product(name).Owner().LocalPosition().y, 0.7f * static_cast<float>(i), 1e-4f);
        const glm::vec3 at = Drawn(name);
        top = std::max(top, at.y);
        EXPECT_LE(std::abs(at.x), 0.24f) << "within the arms";
        EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        for (int j = 0; j < i; ++j) {
            const glm::vec3 other = Drawn("Fig" + std::to_string(j));
            EXPECT_TRUE(std::abs(at.x - other.x) > 0.43f || std::abs(at.y - other.y) > 0.69f) << "drawn into Fig" << j;
        }
    }
    EXPECT_NEAR(top, 1.4f, 0.01f) << "three rows";
    // Comics stay one straight pile.
    carrier->CleaItems();
    for (int i = 0; i < 3; ++i) carrier->AddItemList(Product("Comic" + std::to_string(i)));
    Run(1.0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AtRest("Comic" + std::to_string(i)));
}

// A figure given away glides back into its own shape; one sent back to its pool is put right
// at once, before anyone can take it again.
TEST_F(StackLookTest, AFigureThatLeavesTheArmsIsDrawnWhereItIsAgain) {
    for (int i = 0; i < 4; ++i) carrier->AddItemList(Product("Fig" + std::to_string(i)));
    Run(1.0);
    ASSERT_FALSE(AtRest("Fig3")) << "the top one is drawn beside the one below it";
    Item* given = carrier->RemoveItemList(Product("Fig3").Type);
    ASSERT_NE(given, nullptr);
    given->Owner().SetParent(&Obj("Slot"), true);
    Run(1.0);
    EXPECT_TRUE(AtRest("Fig3"));
    ASSERT_FALSE(AtRest("Fig1"));
    carrier->CleaItems();
    Steps(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AtRest("Fig" + std::to_string(i)));
    // Carrying on after a pause starts from the template's shape, not from a stale offset.
    Obj("Carrier").SetActive(false);
    Obj("Carrier").SetActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AtRest("Fig" + std::to_string(i)));
}
