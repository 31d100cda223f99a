#include <cmath>
#include <cstdio>
#include <filesystem>

#include <epoxy/gl.h>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowCache.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/PictureLibrary.h"
#include "engine/ui/PngLoader.h"

namespace engine {
namespace {

// Floor, a red box, a green marker to the left of it and nearer the camera, the sun low from -X so the box's
// shadow falls towards +X, and a camera above looking down at 45 degrees.
const char* KnownScene = R"([
  {"name":"Camera","position":[0,7,-7],"rotation":[45,0,0],
   "components":[{"type":"Camera","FieldOfView":50,"ClearColour":[0.8,0.88,0.93,1]}]},
  {"name":"Sun","rotation":[35,90,0],
   "components":[{"type":"Light","Colour":[1,1,1],"Intensity":0.8,"AmbientColour":[0.5,0.5,0.5],
                  "ShadowStrength":0.7,"ShadowDistance":10,"ShadowSoftness":1.0}]},
  {"name":"Floor","components":[{"type":"MeshRenderer","Shape":4,"Size":[20,1,20],"Colour":[0.9,0.85,0.7]}]},
  {"name":"Box","position":[0,0.5,0],
   "components":[{"type":"MeshRenderer","Shape":0,"Size":[1,1,1],"Colour":[0.9,0.25,0.25]}]},
  {"name":"Marker","position":[-1.2,0.3,-1.5],
   "components":[{"type":"MeshRenderer","Shape":2,"Size":[0.3,0.3,0.3],"Colour":[0,1,0],"Unlit":true,"CastShadows":false}]}
])";

// The lighting model the mesh shader documents: wrapped diffuse, sky ambient, softened
// shadow. `sunlit` is 1 in the sun and 0 fully in shadow.
glm::vec3 Expected(glm::vec3 base, glm::vec3 normal, const Light& light, float sunlit) {
    const float facing = glm::dot(normal, -light.Direction());
    const float diffuse = glm::clamp((facing + 0.35f) / 1.35f, 0.0f, 1.0f);
    const float direct = diffuse * glm::mix(1.0f - light.ShadowStrength, 1.0f, sunlit);
    const glm::vec3 ambient = glm::vec3(light.AmbientColour) * (0.88f + 0.12f * normal.y);
    return glm::clamp(base * (ambient + glm::vec3(light.Colour) * light.Intensity * direct), 0.0f, 1.0f);
}

void ExpectColour(glm::vec3 got, glm::vec3 want, float tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class SceneRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        Build(KnownScene);
        camera = Camera::FindMain(world);
        light = Light::FindMain(world);
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(light, nullptr);
    }
    glm::vec2 ScreenOf(glm::vec3 p) const { return glm::vec2(camera->WorldToScreenPoint(p)); }

    Camera* camera = nullptr;
    Light* light = nullptr;
};

TEST_F(SceneRenderTest, FloorBoxAndShadowHaveTheirColours) {
    const Picture frame = Frame();
    ASSERT_EQ(frame.Width(), Width);
    ASSERT_EQ(frame.Height(), Height);
    const glm::vec3 floor{0.9f, 0.85f, 0.7f};
    const glm::vec3 red{0.9f, 0.25f, 0.25f};

    // The box's top face, lit.
    const glm::vec3 top = At(frame, ScreenOf({0, 1, 0}));
    ExpectColour(top, Expected(red, {0, 1, 0}, *light, 1.0f), 0.03f, "box top");
    // The front face (towards the camera, edge-on to the sun) is darker than the top.
    const glm::vec3 front = At(frame, ScreenOf({0.0f, 0.5f, -0.5f}));
    ExpectColour(front, Expected(red, {0, 0, -1}, *light, 1.0f), 0.03f, "box front");
    EXPECT_LT(Luma(front), Luma(top) - 0.1f);

    // Open floor in the sun, on the far side from the shadow.
    const glm::vec3 litFloor = At(frame, ScreenOf({-1.6f, 0.0f, 1.0f}));
    ExpectColour(litFloor, Expected(floor, {0, 1, 0}, *light, 1.0f), 0.03f, "sunlit floor");

    // Where the top of the box throws its shadow: the sun's ray through the top centre.
    const glm::vec3 d = light->Direction();
    const glm::vec3 shadowPoint = glm::vec3(0, 1, 0) + d * (1.0f / -d.y);
    ASSERT_GT(shadowPoint.x, 1.0f);  // clear of the box's footprint
    const glm::vec3 shadow = At(frame, ScreenOf(shadowPoint));
    ExpectColour(shadow, Expected(floor, {0, 1, 0}, *light, 0.0f), 0.04f, "floor in the box's shadow");
    EXPECT_LT(Luma(shadow), Luma(litFloor) * 0.8f);
    // Same floor, same distance, but in front of the box (towards the sun): no shadow.
    const glm::vec3 mirror = At(frame, ScreenOf({-shadowPoint.x, 0.0f, shadowPoint.z}));
    EXPECT_NEAR(Luma(mirror), Luma(litFloor), 0.03f);

    // Soft edge: between shadow and sun the floor passes through in-between values.
    const glm::vec2 inside = ScreenOf(shadowPoint);
    const glm::vec2 outside = ScreenOf(shadowPoint + glm::vec3(0, 0, 2.0f));
    int between = 0;
    for (int i = 0; i <= 40; ++i) {
        const float l = Luma(At(frame, glm::mix(inside, outside, i / 40.0f)));
        if (l > Luma(shadow) + 0.02f && l < Luma(litFloor) - 0.02f) ++between;
    }
    EXPECT_GE(between, 1);
}

// Softness up to one texel takes one filtered lookup; more spreads four of them, so the
// band between shadow and sun, walked pixel by pixel on screen, grows wider.
TEST_F(SceneRenderTest, ShadowSoftnessWidensTheEdge) {
    const glm::vec3 d = light->Direction();
    const glm::vec3 shadowPoint = glm::vec3(0, 1, 0) + d * (1.0f / -d.y);
    const auto band = [&](float softness) {
        light->ShadowSoftness = softness;
        const Picture frame = Frame();
        const glm::vec2 inside = ScreenOf(shadowPoint);
        const glm::vec2 outside = ScreenOf(shadowPoint + glm::vec3(0, 0, 2.0f));
        const float dark = Luma(At(frame, inside));
        const float lit = Luma(At(frame, outside));
        EXPECT_LT(dark, lit - 0.1f) << "softness " << softness << ": no shadow";
        const int steps = static_cast<int>(glm::length(outside - inside));
        int between = 0;
        for (int i = 0; i <= steps; ++i) {
            const float l = Luma(At(frame, glm::mix(inside, outside, static_cast<float>(i) / steps)));
            if (l > dark + 0.02f && l < lit - 0.02f) ++between;
        }
        return between;
    };
    const int hard = band(1.0f);
    const int soft = band(4.0f);
    EXPECT_GE(hard, 1);
    EXPECT_GT(soft, hard + 1);
}

// The shadow map keeps casters that stay still from frame to frame: when one of them
// moves or goes, its shadow must move or go with it in the very next frame.
TEST_F(SceneRenderTest, CachedShadowsFollowACasterThatMovesOrGoes) {
    const glm::vec3 d = light->Direction();
    const glm::vec3 oldShadow = glm::vec3(0, 1, 0) + d * (1.0f / -d.y);
    const glm::vec3 newShadow = oldShadow + glm::vec3(0, 0, 2.5f);
    const auto luma = [&](const Picture& frame, glm::vec3 p) { return Luma(At(frame, ScreenOf(p))); };
    Picture frame = Frame();
    const float lit = luma(frame, newShadow);
    const float dark = luma(frame, oldShadow);
    ASSERT_LT(dark, lit - 0.1f);
    const auto settle = [&] {
        for (int i = 0; i < ShadowCache::StillFrames + 5; ++i) frame = Frame();
    };
    settle();
    EXPECT_EQ(Render->Stats().ShadowRedraws, 0) << "a still scene should not redraw its shadow map";
    EXPECT_NEAR(luma(frame, oldShadow), dark, 0.02f);

    Object* box = world.FindObject("Box");
    box->SetPosition(box->Position() + glm::vec3(0, 0, 2.5f));
    frame = Frame();
    EXPECT_NEAR(luma(frame, oldShadow), lit, 0.03f) << "the shadow stayed where the box was";
    EXPECT_NEAR(luma(frame, newShadow), dark, 0.03f) << "no shadow where the box went";

    settle();
    EXPECT_NEAR(luma(frame, newShadow), dark, 0.03f) << "the box's shadow left once it kept still";
    box->SetActive(false);
    frame = Frame();
    EXPECT_NEAR(luma(frame, newShadow), lit, 0.03f) << "a hidden box still casts its shadow";
}

// Only what another caster's shadow can reach looks the shadow map up, the floor piece by
// piece: the picture must be the one where everything looks it up (the fixture's).
TEST_F(SceneRenderTest, PickingShadowReceiversKeepsThePicture) {
    const char* more = R"([
      {"name":"Ball","position":[2.5,1.2,2],"components":[{"type":"MeshRenderer","Shape":2,"Size":[0.8,0.8,0.8],"Colour":[0.3,0.5,0.9]}]},
      {"name":"Post","position":[-3,1,3],"components":[{"type":"MeshRenderer","Shape":1,"Size":[0.4,2,0.4],"Colour":[0.4,0.8,0.4]}]},
      {"name":"Deck","position":[-2.5,0.15,2.5],"components":[{"type":"MeshRenderer","Shape":0,"Size":[4,0.3,3],"Colour":[0.7,0.6,0.9]}]}])";
    Build(more);
    ASSERT_FALSE(Render->Settings().PickReceivers);
    World picking;
    RenderSettings settings;
    settings.PickReceivers = true;
    auto& picker = picking.AddService<RenderService>(*Window, settings);
    for (const char* scene : {KnownScene, more}) {
        SceneBuilder builder(picking, "render-test.scene");
        SceneBuilder::Activate(picking, builder.Build(nlohmann::json::parse(scene), nullptr));
    }
    // Long enough for the casters to count as still: both paths of the picking are drawn.
    for (int i = 0; i < ShadowCache::StillFrames + 3; ++i) {
        const Picture full = Frame();
        picking.Step(1.0f / 60.0f);
        const Picture picked = picker.ReadPixels();
        if (i != 0 && i != ShadowCache::StillFrames + 2) continue;
        ASSERT_EQ(picked.Width(), full.Width());
        int differ = 0;
        for (int y = 0; y < picked.Height(); ++y)
            for (int x = 0; x < picked.Width(); ++x) {
                const glm::ivec4 d = glm::abs(glm::ivec4(picked.At(x, y)) - glm::ivec4(full.At(x, y)));
                if (std::max({d.r, d.g, d.b}) > 3) ++differ;
            }
        // Only along the ball's own shading edge, where the lookup's offset shows, and in
        // one-pixel seams where a box stands on floor pieces (depth ties fall either way).
        EXPECT_LE(differ, picked.Width() * picked.Height() / 250) << "frame " << i;
        EXPECT_GT(picker.Stats().Instances, Render->Stats().Instances) << "the floor drawn in pieces";
        EXPECT_GT(picker.Stats().ShadowReceivers, 0) << "frame " << i;
    }
}

TEST_F(SceneRenderTest, WorldToScreenLandsOnTheMarker) {
    const Picture frame = Frame();
    const glm::vec3 marker = world.FindObject("Marker")->Position();
    const glm::vec2 projected = ScreenOf(marker);
    // The marker sits to the left of the box and nearer the camera: left and lower on screen.
    EXPECT_LT(projected.x, ScreenOf({0, 0.5f, 0}).x);
    EXPECT_GT(projected.y, ScreenOf({0, 0.5f, 0}).y);

    glm::vec2 sum{0.0f};
    int count = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const glm::u8vec4 p = frame.At(x, y);
            if (p.g > 200 && p.r < 60 && p.b < 60) {
                sum += glm::vec2(x + 0.5f, y + 0.5f);
                ++count;
            }
        }
    }
    ASSERT_GT(count, 20) << "the green marker is not on screen";
    const glm::vec2 centroid = sum / static_cast<float>(count);
    EXPECT_NEAR(centroid.x, projected.x, 1.5f);
    EXPECT_NEAR(centroid.y, projected.y, 1.5f);
    ExpectColour(At(frame, projected), {0, 1, 0}, 0.01f, "unlit marker");
}

TEST_F(SceneRenderTest, ScreenRightIsWorldPlusX) {
    // Move the marker right of the box: it must show right of the box's pixel.
    world.FindObject("Marker")->SetPosition({1.2f, 0.3f, -1.5f});
    const Picture frame = Frame();
    const glm::vec2 projected = ScreenOf({1.2f, 0.3f, -1.5f});
    EXPECT_GT(projected.x, Width / 2.0f);
    ExpectColour(At(frame, projected), {0, 1, 0}, 0.01f, "marker on the right");
}

TEST_F(SceneRenderTest, ScreenshotFileMatchesTheFrame) {
    const Picture frame = Frame();
    const std::string path = std::string(MC_BINARY_DIR) + "/render-test-output/known-scene.png";
    std::filesystem::remove(path);
    Render->SaveScreenshot(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    auto loaded = PngLoader::Load(path, "shot");
    ASSERT_EQ(loaded->Width(), frame.Width());
    ASSERT_EQ(loaded->Height(), frame.Height());
    EXPECT_EQ(loaded->Pixels(), frame.Pixels());
    // Opaque everywhere: blending must not leak alpha into the file.
    for (int y = 0; y < frame.Height(); y += 37)
        for (int x = 0; x < frame.Width(); x += 29) ASSERT_EQ(frame.At(x, y).a, 255);
}

TEST_F(SceneRenderTest, ScreenshotIntoAMissingFolderIsCreatedAndBadPathsThrow) {
    Frame();
    const std::string folder = std::string(MC_BINARY_DIR) + "/render-test-output/new-folder";
    std::filesystem::remove_all(folder);
    Render->SaveScreenshot(folder + "/a.png");
    EXPECT_TRUE(std::filesystem::exists(folder + "/a.png"));
    try {
        Render->SaveScreenshot("/proc/no-such-place/shot.png");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/proc/no-such-place/shot.png"), std::string::npos) << e.what();
    }
}

TEST_F(SceneRenderTest, HiddenObjectsAreNotDrawn) {
    const glm::vec2 boxTop = ScreenOf({0, 1, 0});
    world.FindObject("Box")->SetActive(false);
    const Picture frame = Frame();
    const glm::vec3 there = At(frame, boxTop);
    EXPECT_LT(there.r - there.g, 0.2f) << "the box is still drawn";
}

TEST_F(SceneRenderTest, FollowsTheWindowSize) {
    Window->SetWindowSize({300, 400});
    const Picture frame = Frame();
    EXPECT_EQ(frame.Width(), Window->DrawableSize().x);
    EXPECT_EQ(frame.Height(), Window->DrawableSize().y);
    EXPECT_EQ(camera->ViewportSize(), Window->DrawableSize());
    ExpectColour(At(frame, ScreenOf(world.FindObject("Marker")->Position())), {0, 1, 0}, 0.01f, "marker after resize");
}

TEST_F(SceneRenderTest, ReleaseUnusedFreesOnlyWhatNoComponentUses) {
    Frame();
    // Plane, box and sphere: flat-faced shapes have one mesh for the scene and the shadow
    // map alike, and the sphere (the marker) casts no shadow.
    EXPECT_EQ(Render->CachedMeshes(), 3u);
    EXPECT_EQ(Render->ReleaseUnused().Meshes, 0u);
    world.Destroy(*world.FindObject("Box"));
    Frame();
    // The world-wide call (what the scene loader's "release unused assets" makes) reaches
    // the renderer.
    EXPECT_EQ(world.ReleaseUnusedAssets(), 1u);  // the box
    EXPECT_EQ(Render->CachedMeshes(), 2u);
    // An inactive renderer still holds its mesh: it may come back any frame.
    world.FindObject("Marker")->SetActive(false);
    EXPECT_EQ(Render->ReleaseUnused().Meshes, 0u);
    world.FindObject("Marker")->SetActive(true);
    const Picture frame = Frame();
    ExpectColour(At(frame, ScreenOf(world.FindObject("Marker")->Position())), {0, 1, 0}, 0.01f, "marker after release");
}

TEST_F(SceneRenderTest, TexturesAreDrawnTheRightWayUp) {
    // A picture red on its top half, blue below, on a plane lying on the floor: seen from
    // the camera (looking along +Z) its top is the far side.
    auto picture = std::make_shared<Picture>("halves", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture->Set(x, y, y < 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255));
    picture->Touch();
    Render->Pictures().Add("halves", picture);
    Build(R"([{"name":"Poster","position":[-2,0.02,2],"components":[
      {"type":"MeshRenderer","Shape":4,"Size":[2,1,2],"Texture":"halves","Unlit":true,"CastShadows":false}]}])");
    const Picture frame = Frame();
    const glm::vec3 far = At(frame, ScreenOf({-2, 0.02f, 2.6f}));
    const glm::vec3 near = At(frame, ScreenOf({-2, 0.02f, 1.4f}));
    EXPECT_GT(far.r, 0.8f);
    EXPECT_LT(far.b, 0.2f);
    EXPECT_GT(near.b, 0.8f);
    EXPECT_LT(near.r, 0.2f);
    EXPECT_EQ(Render->CachedTextures(), 1u);
}

TEST_F(SceneRenderTest, MissingTextureDrawsPlainColour) {
    Build(R"([{"name":"Sign","position":[-2,0.02,2],"components":[
      {"type":"MeshRenderer","Shape":4,"Size":[2,1,2],"Texture":"no-such-picture.png","Colour":[0,0,1],"Unlit":true}]}])");
    const Picture frame = Frame();
    ExpectColour(At(frame, ScreenOf({-2, 0.02f, 2})), {0, 0, 1}, 0.01f, "untextured sign");
}

TEST_F(SceneRenderTest, TransparentShapesBlendOverTheScene) {
    Build(R"([{"name":"Glass","position":[0,2.5,-1],"components":[
      {"type":"MeshRenderer","Shape":0,"Size":[8,0.1,1],"Colour":[0,0,1,0.5],"Unlit":true}]}])");
    const Picture frame = Frame();
    const glm::vec3 c = At(frame, ScreenOf({-2.5f, 2.55f, -1}));
    // Half blue over the pale background or floor.
    EXPECT_GT(c.b, 0.6f);
    EXPECT_GT(c.r, 0.25f);
    EXPECT_LT(c.r, 0.6f);
}

TEST(RenderWithoutWindow, HeadlessPlatformDrawsNothingAndScreenshotsSayWhy) {
    World world;
    HeadlessPlatform headless;
    auto& render = world.AddService<RenderService>(headless);
    world.Step(1.0f / 60.0f);
    EXPECT_THROW(render.ReadPixels(), std::runtime_error);
    try {
        render.SaveScreenshot("x.png");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("x.png"), std::string::npos);
    }
    EXPECT_EQ(render.ReleaseUnused().Meshes, 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RenderShutdown, PlatformGoingFirstFreesTheGpuSideCleanly) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display available; run under xvfb-run";
    RegisterRenderComponents();
    WindowSettings settings;
    settings.Size = {200, 200};
    settings.VSync = false;
    settings.VideoDriver = "x11";
    auto platform = std::make_unique<SdlPlatform>(settings);
    PinGlDriver();
    World world;
    RenderService render(*platform);
    Object& camera = world.CreateObject("Camera");
    camera.AddComponent<Camera>();
    world.CreateObject("Box").AddComponent<MeshRenderer>().Owner().SetPosition({0, 0, 5});
    render.OnDraw(world);
    EXPECT_NO_THROW(render.ReadPixels());
    EXPECT_EQ(render.CachedMeshes(), 1u);
    platform.reset();
    // The hook freed everything while the context was still there; nothing draws after.
    EXPECT_EQ(render.CachedMeshes(), 0u);
    EXPECT_THROW(render.ReadPixels(), std::runtime_error);
    render.OnDraw(world);
    EXPECT_EQ(render.ReleaseUnused().Meshes, 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The same scene through an OpenGL ES 3.0 context, as on a phone: same shaders, same look.
class GlEsSceneRenderTest : public SceneRenderTest {
protected:
    bool UseGlEs() const override { return true; }
};

TEST_F(GlEsSceneRenderTest, DrawsTheKnownSceneLikeDesktopGl) {
    ASSERT_FALSE(epoxy_is_desktop_gl()) << Window->GlDescription();
    const Picture frame = Frame();
    const glm::vec3 red{0.9f, 0.25f, 0.25f};
    ExpectColour(At(frame, ScreenOf({0, 1, 0})), Expected(red, {0, 1, 0}, *light, 1.0f), 0.03f, "box top (ES)");
    ExpectColour(At(frame, ScreenOf(world.FindObject("Marker")->Position())), {0, 1, 0}, 0.01f, "marker (ES)");
    const glm::vec3 d = light->Direction();
    const glm::vec3 shadowPoint = glm::vec3(0, 1, 0) + d * (1.0f / -d.y);
    const glm::vec3 floor{0.9f, 0.85f, 0.7f};
    ExpectColour(At(frame, ScreenOf(shadowPoint)), Expected(floor, {0, 1, 0}, *light, 0.0f), 0.04f, "shadow (ES)");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Anti-aliasing without multisampling: one smoothing pass over the finished scene blends
// the stair steps of a hard diagonal edge; switched off, every pixel is either the shape's
// or the background's.
class EdgeSmoothingTest : public RenderFixture, public ::testing::WithParamInterface<bool> {
protected:
    RenderSettings Settings() const override {
        RenderSettings s;
        s.Samples = 0;
        s.Shadows = false;
        s.EdgeSmoothing = GetParam();
        return s;
    }
};

TEST_P(EdgeSmoothingTest, BlendsDiagonalEdgesOnlyWhenOn) {
    Build(R"([
      {"name":"Camera","position":[0,7,-7],"rotation":[45,0,0],
       "components":[{"type":"Camera","FieldOfView":50,"ClearColour":[0.8,0.88,0.93,1]}]},
      {"name":"Box","position":[0,0.5,0],"rotation":[0,30,0],
       "components":[{"type":"MeshRenderer","Shape":0,"Size":[2,1,2],"Colour":[0,0,0],"Unlit":true}]}
    ])");
    const Picture frame = Frame();
    const float sky = Luma({0.8f, 0.88f, 0.93f});
    int between = 0, dark = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const float l = Luma(glm::vec3(frame.At(x, y)) / 255.0f);
            if (l < 0.02f) ++dark;
            if (l > 0.1f && l < sky - 0.1f) ++between;
        }
    ASSERT_GT(dark, 2000) << "the box is not in the picture";
    if (GetParam())
        EXPECT_GT(between, 100) << "the edges were not smoothed";
    else
        EXPECT_EQ(between, 0) << "without anti-aliasing no pixel lies between box and sky";
}

// A frame with nothing drawn in it skips the smoothing; what it shows is still that
// frame's clear colour, not the last frame that had something in it.
TEST_P(EdgeSmoothingTest, AnEmptyFrameShowsTheClearColour) {
    Build(R"([
      {"name":"Camera","position":[0,7,-7],"rotation":[45,0,0],
       "components":[{"type":"Camera","FieldOfView":50,"ClearColour":[0.8,0.88,0.93,1]}]},
      {"name":"Box","position":[0,0.5,0],
       "components":[{"type":"MeshRenderer","Shape":0,"Size":[2,1,2],"Colour":[0,0,0],"Unlit":true}]}
    ])");
    const glm::vec2 middle(Width / 2.0f, Height / 2.0f);
    ASSERT_LT(Luma(At(Frame(), middle)), 0.05f) << "the box is not in the middle of the picture";
    world.FindObject("Box")->SetActive(false);
    const Picture empty = Frame();
    const glm::vec3 sky{0.8f, 0.88f, 0.93f};
    for (glm::vec2 p : {middle, glm::vec2(5, 5), glm::vec2(Width - 5, Height - 5)}) {
        const glm::vec3 got = At(empty, p);
        EXPECT_NEAR(got.r, sky.r, 0.01f);
        EXPECT_NEAR(got.g, sky.g, 0.01f);
        EXPECT_NEAR(got.b, sky.b, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, EdgeSmoothingTest, ::testing::Bool());

}  // namespace
}  // namespace engine
