/*
 * Draws canvases, floor labels and particles together with a small lit scene and checks the result
 * by its pixels. Each test adds its own objects to the scene from SetUp, steps the world through
 * Frame, and only then asks for widget rectangles, renderer counts or colours, since these belong
 * to the frame just drawn. World points are turned into pixels by the main camera, screen widgets
 * are found by their laid-out rectangle. Expected colours are kept far apart, so that loose
 * thresholds still tell a widget from the scene behind it.
 */
#include "RenderFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiService.h"

namespace engine {
namespace {

// A world with widgets: the widget service goes in before the renderer, as the app does.
class WidgetRenderTest : public RenderFixture {
protected:
    // Replaces the fixture's SetUp without calling it, because the widget service has to go in
    // between the platform and the renderer. The Settings and UseGlEs overrides therefore have no
    // effect on tests of this class.
    void SetUp() override {
        std::string why;
        if (!DisplayAvailable(&why)) GTEST_SKIP() << "no display available (" << why << "); run under xvfb-run to draw";
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterAnimComponents();
        WindowSettings settings;
        settings.Size = {Width, Height};
        settings.VSync = false;
        settings.VideoDriver = "x11";
        auto platform = std::make_unique<SdlPlatform>(settings);
        Window = platform.get();
        PinGlDriver();
        world.AddService<PlatformService>(std::move(platform));
        Ui = &world.AddService<UiService>();
        Render = &world.AddService<RenderService>(*Window);
        Build(R"([
          {"name":"Camera","position":[0,7,-7],"rotation":[45,0,0],"components":[{"type":"Camera","FieldOfView":50}]},
          {"name":"Sun","rotation":[50,30,0],"components":[{"type":"Light"}]},
          {"name":"Floor","components":[{"type":"MeshRenderer","Shape":4,"Size":[20,1,20],"Colour":[0.9,0.85,0.7]}]},
          {"name":"Box","position":[0,0.75,0],"components":[{"type":"MeshRenderer","Size":[1.5,1.5,1.5],"Colour":[0.3,0.5,0.9]}]}
        ])");
    }
    static glm::vec2 Centre(const UiRect& r) {
        const glm::vec4 s = r.ScreenRect();
        return {s.x + s.z * 0.5f, s.y + s.w * 0.5f};
    }
    // The path must name an object that has a UiRect: both pointers are followed without a check.
    UiRect& Rect(const std::string& path) { return *world.FindObject(path)->GetComponent<UiRect>(); }

    UiService* Ui = nullptr;
};

TEST_F(WidgetRenderTest, ScreenWidgetsDrawOverTheScene) {
    Build(R"([{"name":"Hud","components":[{"type":"Canvas"}],"children":[
      {"name":"Panel","components":[{"type":"UiRect","SizeDelta":[600,300]},{"type":"UiImage","Colour":[1,1,1,1]}],
       "children":[{"name":"Money","components":[{"type":"UiRect","AnchorMin":[0,0],"AnchorMax":[1,1],"SizeDelta":[0,0]},
          {"type":"UiText","Text":"12.35K","FontSize":160,"Colour":[0.1,0.1,0.1,1],"Bold":true}]}]},
      {"name":"Bar","components":[{"type":"UiRect","AnchoredPosition":[0,-600],"SizeDelta":[600,100]},
          {"type":"UiImage","Colour":[1,0,0,1],"Fill":1,"FillAmount":0.5}]}
    ]}])");
    const Picture frame = Frame();
    const UiRect& panel = Rect("Hud/Panel");
    ASSERT_TRUE(panel.LaidOut());
    // x and y are the top left corner in picture pixels, z and w the width and height.
    const glm::vec4 r = panel.ScreenRect();
    ASSERT_GT(r.z, 50.0f);
    // Count text-dark and panel-white pixels inside the panel; outside it the scene shows.
    int dark = 0, white = 0, total = 0;
    // Two pixels are left out on each side, so that a border falling between pixels is not
    // counted.
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.w) - 2; ++y) {
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.z) - 2; ++x) {
            const float l = Luma(glm::vec3(frame.At(x, y)) / 255.0f);
            // Text of 0.1 grey counts as dark and the panel as white; the blended rims of the
            // letters lie between the two limits and count as neither.
            dark += l < 0.3f;
            white += l > 0.95f;
            ++total;
        }
    }
    EXPECT_GT(dark, total / 50) << "no text drawn";
    EXPECT_GT(white, total / 2) << "panel not drawn";
    // Blue tells the two apart: the panel has 1, the floor's own colour 0.7.
    const glm::vec3 outside = At(frame, {r.x - 10.0f, r.y + r.w * 0.5f});
    EXPECT_LT(outside.b, 0.9f) << "the panel spills over the floor";

    // Half-filled bar: red on the left half only.
    const glm::vec4 b = Rect("Hud/Bar").ScreenRect();
    // The fill ends at half the width, so the points at 0.25 and 0.75 are each a quarter of the
    // bar away from the cut.
    const glm::vec3 left = At(frame, {b.x + b.z * 0.25f, b.y + b.w * 0.5f});
    const glm::vec3 right = At(frame, {b.x + b.z * 0.75f, b.y + b.w * 0.5f});
    EXPECT_GT(left.r, 0.95f);
    EXPECT_LT(left.g, 0.05f);
    // The bar's red would give 1 here, while the floor's own colour gives 0.9 - 0.85 = 0.05.
    EXPECT_LT(right.r - right.g, 0.3f) << "the unfilled half is drawn";
    Render->SaveScreenshot(std::string(MC_BINARY_DIR) + "/render-test-output/widgets.png");
}

TEST_F(WidgetRenderTest, WorldWidgetsAreHiddenBehindGeometry) {
    // Two green labels lying on the floor: one in the open, one behind the box.
    Build(R"([
      {"name":"Open","position":[-1.5,0.02,-1],"rotation":[90,0,0],"scale":[0.01,0.01,0.01],
       "components":[{"type":"Canvas","RenderMode":1},{"type":"UiRect","SizeDelta":[60,60]},{"type":"UiImage","Colour":[0,1,0,1]}]},
      {"name":"Hidden","position":[0,0.02,1.1],"rotation":[90,0,0],"scale":[0.01,0.01,0.01],
       "components":[{"type":"Canvas","RenderMode":1},{"type":"UiRect","SizeDelta":[40,40]},{"type":"UiImage","Colour":[0,1,0,1]}]}
    ])");
    const Picture frame = Frame();
    Camera* camera = Camera::FindMain(world);
    const glm::vec3 open = At(frame, glm::vec2(camera->WorldToScreenPoint({-1.5f, 0.02f, -1})));
    EXPECT_GT(open.g, 0.9f);
    EXPECT_LT(open.r, 0.1f);
    // The line from the camera at (0, 7, -7) to this label enters the box through its top, near z
    // -0.62, and leaves through the back face at z 0.75, about 0.32 above the floor, so the box
    // covers the label's centre. Moved further back, the label would come into view. If it showed,
    // green minus blue would be 1; the box's blue makes it negative.
    const glm::vec3 hidden = At(frame, glm::vec2(camera->WorldToScreenPoint({0, 0.02f, 1.1f})));
    EXPECT_LT(hidden.g - hidden.b, 0.3f) << "a label behind the box shows through it";
}

// The smoothed frame and the screen widgets go straight into the window from the second
// frame at a size on (the first goes through the off-screen frame while the window's
// buffers catch up): the picture is the same either way, labels on the floor and text too.
TEST_F(WidgetRenderTest, FramesDrawnIntoTheWindowMatchTheOffScreenOnes) {
    Build(R"([
      {"name":"Label","position":[-1.5,0.02,-1],"rotation":[90,30,0],"scale":[0.01,0.01,0.01],
       "components":[{"type":"Canvas","RenderMode":1},{"type":"UiRect","SizeDelta":[80,60]},{"type":"UiImage","Colour":[0,0.6,0.2,1]}]},
      {"name":"Hud","components":[{"type":"Canvas"}],"children":[
        {"name":"Money","components":[{"type":"UiRect","AnchoredPosition":[0,700],"SizeDelta":[600,200]},
          {"type":"UiText","Text":"12.35K","FontSize":120,"Colour":[0.1,0.1,0.1,1],"Bold":true}]}]}
    ])");
    // Turned by 30 degrees, the box has slanting edges on screen, where smoothing changes the most
    // pixels and a difference between the two paths would show.
    world.FindObject("Box")->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 30, 0))));
    // This has to be the first frame at this window size. With another Frame call before it, both
    // pictures would come from the window path and the comparison would prove nothing.
    const Picture first = Frame();
    EXPECT_FALSE(Render->Stats().InWindow);
    const Picture second = Frame();
    EXPECT_TRUE(Render->Stats().InWindow) << "the default draws the smoothed frame into the window";
    ASSERT_EQ(first.Width(), second.Width());
    ASSERT_EQ(first.Height(), second.Height());
    int differ = 0, dark = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) {
            // Widened to signed integers first: in unsigned bytes 3 - 5 would wrap to 254 and
            // count as a large difference.
            const glm::ivec4 a(first.At(x, y)), b(second.At(x, y));
            const glm::ivec4 d = glm::abs(a - b);
            // The largest colour channel decides, and a step of up to 2 out of 255 passes as
            // rounding. Alpha is not compared.
            differ += std::max({d.r, d.g, d.b}) > 2;
            dark += Luma(glm::vec3(b) / 255.0f) < 0.2f;
        }
    EXPECT_EQ(differ, 0) << "the frame drawn into the window differs from the off-screen one";
    // Two frames that both lack the text or the label would also match, so their presence is
    // checked separately.
    EXPECT_GT(dark, 500) << "the text is not in the window's frame";
    const glm::vec3 label = At(second, glm::vec2(Camera::FindMain(world)->WorldToScreenPoint({-1.5f, 0.02f, -1})));
    EXPECT_GT(label.g - label.r, 0.3f) << "the floor label is not in the window's frame";
}

TEST_F(WidgetRenderTest, ParticlesShowAtTheirEffect) {
    // Without speed or gravity the particles stay on the effect's position, and a lifetime of 5
    // seconds outlasts the single step of 1/60, so all 12 are there to be counted.
    Build(R"([{"name":"Sparkle","position":[1.5,1,-1],
      "components":[{"type":"ParticleEffect","Count":12,"Speed":0,"Gravity":0,"Size":0.4,"Lifetime":5,
                     "Colour":[1,0,1,1]}]}])");
    auto* effect = world.FindObject("Sparkle")->GetComponent<ParticleEffect>();
    effect->Play();
    const Picture frame = Frame();
    EXPECT_EQ(Render->Stats().Particles, 12);
    Camera* camera = Camera::FindMain(world);
    const glm::vec3 c = At(frame, glm::vec2(camera->WorldToScreenPoint({1.5f, 1, -1})));
    EXPECT_GT(c.r, 0.85f);
    EXPECT_GT(c.b, 0.85f);
    EXPECT_LT(c.g, 0.2f);
    // The particles are far from the end of their lifetime, so a count of 0 in the next frame can
    // only come from this call clearing them.
    effect->Stop(true);
    const Picture after = Frame();
    EXPECT_EQ(Render->Stats().Particles, 0);
    const glm::vec3 gone = At(after, glm::vec2(camera->WorldToScreenPoint({1.5f, 1, -1})));
    EXPECT_GT(gone.g, 0.5f);
}

TEST_F(WidgetRenderTest, WidgetPicturesAreFreedWhenNoLongerDrawn) {
    Build(R"([{"name":"Hud","components":[{"type":"Canvas"}],"children":[
      {"name":"Coin","components":[{"type":"UiRect"},{"type":"UiImage","Picture":"Circle"}]}]}])");
    Frame();
    // The number is kept instead of a fixed 1, since the test only needs the same textures to be
    // freed later.
    const std::size_t withCoin = Render->CachedTextures();
    EXPECT_GE(withCoin, 1u);
    EXPECT_EQ(Render->ReleaseUnused().Textures, 0u);
    // Unlike an inactive MeshRenderer, which keeps its mesh, a hidden canvas does not hold its
    // textures. The frame drawn after hiding it comes before the release, so that the last frame
    // no longer uses them.
    world.FindObject("Hud")->SetActive(false);
    Frame();
    EXPECT_EQ(Render->ReleaseUnused().Textures, withCoin);
    EXPECT_EQ(Render->CachedTextures(), 0u);
}

}  // namespace
}  // namespace engine
