/*
 * Draws a small store scene with the real renderer and checks the picture's colours and the number
 * of instances. The fixture builds the world from JSON, the test steps it so that the animators
 * pose the people, and then a frame is drawn and read back. Points on the bodies are turned from
 * local to world to screen coordinates to find the pixels to sample.
 */
#include "RenderFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"

namespace engine {
namespace {

// A small corner of a store: two people (one walking with a stack in its arms), a shelf
// with products, seen by the game's follow camera.
const char* StoreCorner = R"([
  {"name":"Camera","position":[0,9,-7.5],"rotation":[50,0,0],"components":[{"type":"Camera","FieldOfView":45}]},
  {"name":"Sun","rotation":[55,35,0],"components":[{"type":"Light"}]},
  {"name":"Floor","components":[{"type":"MeshRenderer","Shape":4,"Size":[30,1,30],"Colour":[0.93,0.89,0.80]}]},
  {"name":"Rug","position":[0,0.01,0],"components":[{"type":"MeshRenderer","Shape":4,"Size":[4,1,3],"Colour":[0.55,0.78,0.86]}]},
  {"name":"Shelf","position":[-2,0,2.2],"components":[
     {"type":"MeshRenderer","Shape":0,"Size":[2.4,0.9,0.8],"Offset":[0,0.45,0],"Colour":[0.98,0.66,0.45]}],
   "children":[
     {"name":"A","position":[-0.8,1.1,0],"components":[{"type":"MeshRenderer","Shape":0,"Size":[0.35,0.4,0.1],"Colour":[0.95,0.35,0.35]}]},
     {"name":"B","position":[-0.3,1.1,0],"components":[{"type":"MeshRenderer","Shape":3,"Size":[0.2,0.4,0.2],"Colour":[0.35,0.55,0.95]}]},
     {"name":"C","position":[0.2,1.1,0],"components":[{"type":"MeshRenderer","Shape":5,"Size":[0.3,0.4,0.3],"Colour":[0.55,0.85,0.5]}]},
     {"name":"D","position":[0.7,1.1,0],"components":[{"type":"MeshRenderer","Shape":1,"Size":[0.3,0.4,0.3],"Colour":[0.98,0.82,0.35]}]}]},
  {"name":"Player","position":[0.3,0,0],"rotation":[0,-30,0],"components":[
     {"type":"Animator"},{"type":"CharacterModel","BodyColour":[0.96,0.45,0.45]}],
   "children":[
     {"name":"Stack1","position":[0,0.95,0.55],"components":[{"type":"MeshRenderer","Size":[0.4,0.12,0.3],"Colour":[0.4,0.6,0.95]}]},
     {"name":"Stack2","position":[0,1.08,0.55],"components":[{"type":"MeshRenderer","Size":[0.4,0.12,0.3],"Colour":[0.4,0.6,0.95]}]}]},
  {"name":"Customer","position":[1.8,0,1.2],"rotation":[0,200,0],"components":[
     {"type":"Animator"},{"type":"CharacterModel","BodyColour":[0.5,0.8,0.55],"SkinColour":[0.78,0.58,0.45]}]}
])";

class CharacterRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // scene would be built with no renderer behind it.
        if (IsSkipped()) return;
        // Must come before Build, which looks up the Animator and CharacterModel types the scene
        // names.
        RegisterAnimComponents();
        Build(StoreCorner);
    }
};

TEST_F(CharacterRenderTest, PartsShowInTheirColours) {
    auto* player = world.FindObject("Player");
    auto* animator = player->GetComponent<Animator>();
    animator->SetBool("Move", true);
    animator->SetBool("Carry", true);
    // A third of a second, so the picture shows a pose from the walk rather than the rest pose.
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
    const Picture frame = Frame();
    // Kept for people to look at; no check depends on it.
    Render->SaveScreenshot(std::string(MC_BINARY_DIR) + "/render-test-output/store-corner.png");
    Camera* camera = Camera::FindMain(world);

    // The shirt of the player: red dominant. The customer's shirt: green dominant.
    const glm::vec3 shirt = At(frame, glm::vec2(camera->WorldToScreenPoint(player->TransformPoint({0, 0.8f, 0.21f}))));
    // The shirt's red is 0.51 above its green and blue before lighting, so a margin of 0.2 leaves
    // room for shading.
    EXPECT_GT(shirt.r, shirt.g + 0.2f);
    EXPECT_GT(shirt.r, shirt.b + 0.2f);
    auto* customer = world.FindObject("Customer");
    const glm::vec3 green =
        At(frame, glm::vec2(camera->WorldToScreenPoint(customer->TransformPoint({0, 0.85f, 0.21f}))));
    // A smaller margin, as this shirt's green leads by only 0.3 over red and 0.25 over blue.
    EXPECT_GT(green.g, green.r + 0.1f);
    EXPECT_GT(green.g, green.b + 0.1f);
    // The player's head is skin coloured: warm and light.
    const glm::vec3 head = At(frame, glm::vec2(camera->WorldToScreenPoint(player->TransformPoint({0, 1.5f, 0.0f}))));
    EXPECT_GT(head.r, 0.75f);
    EXPECT_GT(head.r, head.b + 0.15f);
    // Floor and rug, the shelf, its four products, the two boxes carried, and eight parts for each
    // of the two people: 25. Adding anything visible to the scene changes this number.
    EXPECT_EQ(Render->Stats().Instances, 2 + 1 + 4 + 2 + 2 * 8);
}

}  // namespace
}  // namespace engine
