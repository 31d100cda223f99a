/*
 * Covers which layers collide, from the matrix itself up to its effect on falling boxes. The
 * matrix is tested alone first, including its JSON form and the exact messages for bad settings.
 * The fixture then adds a scene manager to the physics world, so that the same settings can also
 * arrive with a scene load, and the stacking tests compare both ways of setting them.
 */
#include "PhysicsFixture.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::LayerMatrix;
// Physics with scene loads: a load hands the scene file's settings to the physics service.
class LayerTest : public PhysicsTest {
protected:
    // An empty scene with these settings (none when null).
    void LoadScene(const std::string& name, const nlohmann::json& settings) {
        nlohmann::json file = {{"objects", nlohmann::json::array()}};
        // Null leaves the key out altogether instead of writing a null value into the scene.
        if (!settings.is_null()) file["settings"] = settings;
        scenes.LoadSceneData(name, file);
    }

    // The base fixture is constructed before this member, so its world already exists here.
    engine::SceneManager& scenes = world.AddService<engine::SceneManager>(world, "", "");
};

// A box resting on the floor on layer 8, another dropped onto it on layer 9.
const char* StackScene = R"([
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "Size": [20, 1, 20]}]},
    {"name": "Low", "position": [0, 0.5, 0], "layer": 8, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
    {"name": "High", "position": [0, 2.5, 0], "layer": 9, "components": [
        {"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "ContactRecorder"}]},
    {"name": "Zone", "position": [0, 1.5, 0], "layer": 8, "components": [
        {"type": "BoxCollider", "IsTrigger": true, "Size": [0.5, 0.5, 0.5]}, {"type": "ContactRecorder"}]}
])";

}  // namespace

TEST(LayerMatrix, EverythingCollidesUntilToldOtherwiseBothWays) {
    LayerMatrix m;
    EXPECT_TRUE(m.Collides(0, 31));
    // One call covers both directions, and only this pair: 3 with itself and 7 with 8 go on
    // colliding.
    m.Set(3, 7, false);
    EXPECT_FALSE(m.Collides(3, 7));
    EXPECT_FALSE(m.Collides(7, 3));
    EXPECT_TRUE(m.Collides(3, 3));
    EXPECT_TRUE(m.Collides(7, 8));
    m.Set(7, 3, true);
    EXPECT_TRUE(m.Collides(3, 7));
    // Valid layers are 0 to 31; one past either end throws.
    EXPECT_THROW(m.Set(32, 0, false), std::out_of_range);
    EXPECT_THROW(m.Set(0, -1, false), std::out_of_range);
}

TEST(LayerMatrix, SettingsRoundTrip) {
    const LayerMatrix m =
        LayerMatrix::FromSettings(nlohmann::json::parse(R"({"ignore": [[8, 9], [4, 4]]})"), "shop.json");
    EXPECT_FALSE(m.Collides(9, 8));
    EXPECT_FALSE(m.Collides(4, 4));
    EXPECT_TRUE(m.Collides(8, 8));
    // Written out in ascending order, whatever the order read: [8, 9], [4, 4] comes back as [4,
    // 4], [8, 9]. A layer may also ignore itself.
    EXPECT_EQ(m.ToSettings(), nlohmann::json::parse(R"({"ignore": [[4, 4], [8, 9]]})"));
    EXPECT_EQ(LayerMatrix::FromSettings(m.ToSettings(), "again"), m);
    EXPECT_EQ(LayerMatrix::FromSettings(nlohmann::json::object(), "empty"), LayerMatrix());
}

struct BadLayers {
    const char* Json;
    const char* Message;
};
inline void PrintTo(const BadLayers& c, std::ostream* os) { *os << c.Json; }

class LayerSettings : public ::testing::TestWithParam<BadLayers> {};

// The whole message is compared, so a change of wording has to be made in the table as well. An
// accepted setting reaches FAIL, and an exception of another type fails the test too.
TEST_P(LayerSettings, ABadSettingIsRefusedWithWhereAndWhat) {
    try {
        LayerMatrix::FromSettings(nlohmann::json::parse(GetParam().Json), "scene 'Main'");
        FAIL() << "accepted " << GetParam().Json;
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerSettings,
    ::testing::Values(
        BadLayers{
            R"([[1, 2]])",
            R"(scene 'Main': settings.collisionLayers: expected an object {"ignore": [[layerA, layerB], ...]}, got [[1,2]])"},
        BadLayers{R"({"ignore": [[1, 2]], "collide": []})",
                  R"(scene 'Main': settings.collisionLayers: unknown entry "collide" (only "ignore"))"},
        BadLayers{R"({"ignore": 3})",
                  R"(scene 'Main': settings.collisionLayers.ignore: expected a list of [layerA, layerB] pairs, got 3)"},
        BadLayers{
            R"({"ignore": [[1, 2], [1, 32]]})",
            R"(scene 'Main': settings.collisionLayers.ignore item 1: expected [layerA, layerB] with layers 0..31, got [1,32])"},
        BadLayers{
            R"({"ignore": [[1]]})",
            R"(scene 'Main': settings.collisionLayers.ignore item 0: expected [layerA, layerB] with layers 0..31, got [1])"},
        BadLayers{
            R"({"ignore": [["a", 2]]})",
            R"(scene 'Main': settings.collisionLayers.ignore item 0: expected [layerA, layerB] with layers 0..31, got ["a",2])"}));

// Dropped on a box of a layer it does not collide with, a box falls through it to the floor
// (and makes no trigger contact with a zone of that layer on its way).
struct StackCase {
    const char* Name;
    bool Ignore;
    // Matters only when Ignore is set; it then picks the scene file over a direct call.
    bool FromScene;
    // The floor's top is at y = 0 and the boxes are 1 m high: 1.5 means resting on Low, 0.5 means
    // on the floor.
    float RestHeight;
    Log Contacts;
};
inline void PrintTo(const StackCase& c, std::ostream* os) { *os << c.Name; }

class LayerStack : public LayerTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(LayerStack, LayersThatDoNotCollidePassThroughEachOther) {
    if (GetParam().Ignore && GetParam().FromScene) {
        LoadScene("Stack", nlohmann::json::parse(R"({"collisionLayers": {"ignore": [[8, 9]]}})"));
    } else if (GetParam().Ignore) {
        physics->SetLayersCollide(8, 9, false);
    }
    Build(StackScene);
    // Asked with the layers swapped, so the setting must hold both ways.
    EXPECT_EQ(physics->LayersCollide(9, 8), !GetParam().Ignore);
    Steps(150);
    EXPECT_NEAR(Obj("High").Position().y, GetParam().RestHeight, 0.03f);
    EXPECT_NEAR(Obj("Low").Position().y, 0.5f, 0.02f);
    Log log = TakeLog();
    // When the layers collide, High comes to rest at 1.5, in the middle of the zone, so there is a
    // begin and no end. Low's top at 1 stays below the zone, which starts at 1.25.
    EXPECT_EQ(log, GetParam().Contacts);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerStack,
                         ::testing::Values(StackCase{"Collide", false, false, 1.5f, {"High +Zone", "Zone +High"}},
                                           StackCase{"IgnoredInCode", true, false, 0.5f, {}},
                                           StackCase{"IgnoredBySceneSettings", true, true, 0.5f, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LayerTest, ASceneWithoutSettingsResetsTheMatrix) {
    physics->SetLayersCollide(1, 2, false);
    // A load replaces the matrix as a whole, so the pair switched off before it collides again.
    LoadScene("Plain", nullptr);
    EXPECT_TRUE(physics->LayersCollide(1, 2));
}

TEST_F(LayerTest, ABadSceneSettingStopsTheLoadWithTheScenesName) {
    try {
        LoadScene("Store", nlohmann::json::parse(R"({"collisionLayers": {"ignore": [[1, 99]]}})"));
        FAIL() << "accepted layer 99";
    } catch (const engine::SceneError& e) {
        // Only the start of the message is looked for; it must carry the name given to the load.
        EXPECT_NE(std::string(e.what()).find("scene 'Store': settings.collisionLayers.ignore item 0"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(LayerTest, ChangingTheMatrixSeparatesBodiesAlreadyTouching) {
    Build(StackScene);
    Steps(150);
    ASSERT_NEAR(Obj("High").Position().y, 1.5f, 0.03f);
    // A sleeping body makes the test strict: the change of the matrix has to wake it, or High
    // would stay hanging at 1.5.
    ASSERT_TRUE(Get<engine::Rigidbody>("High").IsSleeping());
    physics->SetLayersCollide(8, 9, false);
    Steps(100);
    EXPECT_NEAR(Obj("High").Position().y, 0.5f, 0.03f);
}
