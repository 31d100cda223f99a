/*
 * Checks that scene JSON reaches the fields of the render components, that bad values are reported
 * usefully, and what the defaults are. Component types have to be registered before a scene is
 * built, which SetUp does for each test. Build then parses the text, creates the objects in the
 * fixture's world and activates them, after which the tests find them by name. A bad field
 * surfaces as an exception out of Build.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterRenderComponents();  // twice is harmless
    }
    std::vector<Object*> Build(const char* json) {
        // This name stands in for the scene's file name, and the bad-field tests look for it in
        // the error text.
        SceneBuilder builder(world, "test.scene");
        auto objects = builder.Build(nlohmann::json::parse(json), nullptr);
        // Building and activating are separate steps, and the objects are handed to the tests
        // after both.
        engine::SceneBuilder::Activate(world, objects);
        return objects;
    }
    World world;
};

TEST_F(RenderComponentsTest, SceneFilesSetEveryField) {
    Build(R"([
      {"name":"Shelf","components":[{"type":"MeshRenderer","Shape":1,"Size":[1,2,3],"Offset":[0,1,0],
        "Colour":[0.2,0.4,0.6],"Texture":"wood","CastShadows":false,"Unlit":true}]},
      {"name":"Cam","components":[{"type":"Camera","FieldOfView":40,"Near":0.5,"Far":200,
        "ClearColour":[0.1,0.2,0.3,1],"Main":true}]},
      {"name":"Sun","components":[{"type":"Light","Colour":[1,0.9,0.8],"Intensity":1.2,"AmbientColour":[0.3,0.3,0.4],
        "Shadows":false,"ShadowStrength":0.4,"ShadowDistance":30,"ShadowSoftness":2}]},
      {"name":"Hero","components":[{"type":"CharacterModel","BodyColour":[1,0,0],"SkinColour":[0,1,0],
        "LegColour":[0,0,1],"Height":1.2,"StepRate":2.5}]}
    ])");
    auto* mesh = world.FindObject("Shelf")->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    // The JSON gives the shape as the number 1, so this pins the numeric value of Cylinder;
    // reordering the enum would change what scene files mean.
    EXPECT_EQ(mesh->ShapeKind, Shape::Cylinder);
    EXPECT_EQ(mesh->Size, glm::vec3(1, 2, 3));
    EXPECT_EQ(mesh->Offset, glm::vec3(0, 1, 0));
    // The file gives three numbers, and the missing alpha is filled in as 1.
    EXPECT_EQ(mesh->Colour, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(mesh->Texture, "wood");
    EXPECT_FALSE(mesh->CastShadows);
    EXPECT_TRUE(mesh->Unlit);

    auto* cam = world.FindObject("Cam")->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->FieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(cam->Near, 0.5f);
    EXPECT_FLOAT_EQ(cam->Far, 200.0f);
    // Here four numbers are given, so both lengths of colour are accepted.
    EXPECT_EQ(cam->ClearColour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(cam->Main);

    auto* sun = world.FindObject("Sun")->GetComponent<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->Intensity, 1.2f);
    EXPECT_FALSE(sun->Shadows);
    EXPECT_FLOAT_EQ(sun->ShadowStrength, 0.4f);
    EXPECT_FLOAT_EQ(sun->ShadowDistance, 30.0f);
    EXPECT_FLOAT_EQ(sun->ShadowSoftness, 2.0f);
    // AmbientColour has three numbers in the file too, and gets the same alpha of 1.
    EXPECT_EQ(sun->AmbientColour, glm::vec4(0.3f, 0.3f, 0.4f, 1.0f));

    auto* hero = world.FindObject("Hero")->GetComponent<CharacterModel>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->BodyColour, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(hero->Height, 1.2f);
    EXPECT_FLOAT_EQ(hero->StepRate, 2.5f);
}

// Name becomes the suffix of the test's name, so it may hold only letters and digits. Mentions is
// the text the error has to contain.
struct BadField {
    const char* Name;
    const char* Json;
    const char* Mentions;
};

// Adds the parameter through WithParamInterface because RenderComponentsTest already derives from
// Test; TestWithParam would bring in a second Test base.
class RenderComponentsBadFieldTest : public RenderComponentsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(RenderComponentsBadFieldTest, ErrorNamesFileObjectAndField) {
    try {
        Build(GetParam().Json);
        // Reached only if Build accepted the bad value. By default FAIL records the failure and
        // returns, so the handler below does not take it for the expected error.
        FAIL() << "expected an error";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("test.scene"), std::string::npos) << what;
        // Every case below names its object "Thing", so this checks that the error tells which
        // object is at fault.
        EXPECT_NE(what.find("Thing"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().Mentions), std::string::npos) << what;
    }
}

// The cases cover a number where a vector is needed, an unknown shape name, a colour with two
// numbers and text where a number is needed. Each has a single bad field, so the field named in
// the error is unambiguous.
INSTANTIATE_TEST_SUITE_P(
    Fields, RenderComponentsBadFieldTest,
    ::testing::Values(
        BadField{"SizeNotAVector", R"([{"name":"Thing","components":[{"type":"MeshRenderer","Size":5}]}])", "Size"},
        BadField{"ShapeUnknown", R"([{"name":"Thing","components":[{"type":"MeshRenderer","Shape":"Pyramid"}]}])",
                 "Shape"},
        BadField{"ColourTooShort", R"([{"name":"Thing","components":[{"type":"Light","Colour":[1,1]}]}])", "Colour"},
        BadField{"FovNotANumber", R"([{"name":"Thing","components":[{"type":"Camera","FieldOfView":"wide"}]}])",
                 "FieldOfView"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RenderComponentsTest, DefaultsLookSoftAndLit) {
    Build(R"([{"name":"Sun","components":[{"type":"Light"}]},{"name":"Cam","components":[{"type":"Camera"}]}])");
    auto* sun = world.FindObject("Sun")->GetComponent<Light>();
    EXPECT_TRUE(sun->Shadows);
    EXPECT_GT(sun->ShadowStrength, 0.0f);
    EXPECT_LT(sun->ShadowStrength, 1.0f);  // never pitch-black shadows
    auto* cam = world.FindObject("Cam")->GetComponent<Camera>();
    EXPECT_FALSE(cam->Main);
    // No camera is marked Main here, so the lookup has to fall back to the one that exists.
    EXPECT_EQ(Camera::FindMain(world), cam);
    EXPECT_EQ(Light::FindMain(world), sun);
}

}  // namespace
}  // namespace engine
