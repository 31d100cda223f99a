#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace engine::test {
namespace {

using json = nlohmann::json;

// Corners run from the bottom-left (0) through bottom-right (1) and top-right (2) to top-left (3).
// The label tells apart failures from different quads.
void ExpectCorner(const UiDrawCommand& c, int i, glm::vec3 want, const std::string& what) {
    const glm::vec3 got = c.Corner(i);
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what << " corner " << i;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what << " corner " << i;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what << " corner " << i;
}

// The given fields are merged over the type, so an empty call yields an image with its defaults:
// no picture and plain white.
json Image(json fields = json::object()) {
    json c = {{"type", "UiImage"}};
    c.update(fields);
    return c;
}

class DrawList : public UiFixture {
protected:
    // The list is built during a step, so one has to run after loading or changing widgets. The
    // result refers to the list's own storage; a test that compares two frames has to copy it.
    const std::vector<UiDrawCommand>& Screen() {
        world.Step(1.0f / 60.0f);
        return ui->DrawList().ScreenCommands();
    }
};

// Anchor and pivot both sit at the top-right of the 1080 x 1920 window. The offset of -20 puts the
// right edge at 1060 and the top 20 below the window's top; the size of 200 x 100 then gives a
// left edge of 860 and a bottom of 120.
TEST_F(DrawList, AnImageIsAQuadInWindowPixels) {
    Load(json::array(
        {ScreenCanvas("Hud", json::array({{{"name", "Badge"},
                                           {"components",
                                            {{{"type", "UiRect"},
                                              {"AnchorMin", {1, 1}},
                                              {"AnchorMax", {1, 1}},
                                              {"Pivot", {1, 1}},
                                              {"AnchoredPosition", {-20, -20}},
                                              {"SizeDelta", {200, 100}}},
                                             Image({{"Picture", "Circle"}, {"Colour", {1, 0.5, 0.25, 1}}})}}}}))}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 1u);
    const auto& c = cmds[0];
    EXPECT_EQ(c.Space, UiSpace::Screen);
    ExpectCorner(c, 0, {860, 120, 0}, "badge");  // bottom-left: window y grows downwards
    ExpectCorner(c, 2, {1060, 20, 0}, "badge");
    // UvMin belongs to the bottom-left corner. Its v is 1 because picture rows count down from the
    // top.
    EXPECT_EQ(c.UvMin, glm::vec2(0, 1));
    EXPECT_EQ(c.UvMax, glm::vec2(1, 0));
    EXPECT_EQ(c.Colour, glm::vec4(1, 0.5f, 0.25f, 1));
    ASSERT_NE(c.Texture, nullptr);
    EXPECT_EQ(c.Texture->Key(), "Circle");
    EXPECT_EQ(ui->DrawList().ScreenSize(), glm::ivec2(1080, 1920));
}

// An alpha of zero drops the command altogether, so a hidden image costs nothing to draw. A
// missing texture stands for a solid colour and is no error.
TEST_F(DrawList, ImagesWithoutAPictureAreSolidAndClearOnesAreSkipped) {
    Load(json::array({ScreenCanvas(
        "Hud", json::array({Widget("Solid", {0, 0}, {10, 10}, json::array({Image()})),
                            Widget("Clear", {0, 0}, {10, 10}, json::array({Image({{"Colour", {1, 1, 1, 0}}})}))}))}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].Texture, nullptr);
}

// Commands are drawn in list order, later ones on top. The walk goes depth first: A in red, its
// child A1 in green, then B in blue, so a child covers its parent but not its parent's next
// sibling.
TEST_F(DrawList, ParentsDrawBeforeChildrenAndSiblingsInOrder) {
    Load(json::array({ScreenCanvas(
        "Hud", json::array({Widget("A", {0, 0}, {10, 10}, json::array({Image({{"Colour", {1, 0, 0, 1}}})}),
                                   json::array({Widget("A1", {0, 0}, {10, 10},
                                                       json::array({Image({{"Colour", {0, 1, 0, 1}}})}))})),
                            Widget("B", {0, 0}, {10, 10}, json::array({Image({{"Colour", {0, 0, 1, 1}}})}))}))}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].Colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(cmds[1].Colour, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(cmds[2].Colour, glm::vec4(0, 0, 1, 1));
}

// The canvas with the higher order is loaded first, so the test would fail if load order decided.
// Order -1 comes out before 3 and ends up underneath.
TEST_F(DrawList, ScreenCanvasesDrawInSortOrder) {
    Load(json::array(
        {ScreenCanvas(
             "Top", json::array({Widget("X", {0, 0}, {10, 10}, json::array({Image({{"Colour", {1, 0, 0, 1}}})}))}), 3),
         ScreenCanvas("Bottom",
                      json::array({Widget("Y", {0, 0}, {10, 10}, json::array({Image({{"Colour", {0, 1, 0, 1}}})}))}),
                      -1)}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].Colour, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(cmds[1].Colour, glm::vec4(1, 0, 0, 1));
}

// Slicing cuts a picture into a three by three grid whose corners keep their size. The wide widget
// leaves 300 - 2 * 32 = 236 by 100 - 2 * 32 = 36 for the middle, which is the fifth quad. The tiny
// one is smaller than two borders of 32 both ways, so its middle row and column vanish and four
// corners remain.
TEST_F(DrawList, SlicedPicturesKeepTheirCorners) {
    Load(json::array({ScreenCanvas(
        "Hud",
        json::array(
            {Widget("Wide", {0, 0}, {300, 100}, json::array({Image({{"Picture", "RoundedRect"}, {"Type", 1}})})),
             Widget("Tiny", {0, 0}, {50, 40}, json::array({Image({{"Picture", "RoundedRect"}, {"Type", 1}})}))}))}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 9u + 4u) << "nine quads, then four: the tiny one has no middle";
    // Wide: corners stay 32 x 32, the middle stretches to 236 x 36.
    EXPECT_NEAR(cmds[0].Max.x - cmds[0].Min.x, 32.0f, 1e-4f);
    EXPECT_NEAR(cmds[0].Max.y - cmds[0].Min.y, 32.0f, 1e-4f);
    EXPECT_NEAR(cmds[4].Max.x - cmds[4].Min.x, 236.0f, 1e-4f);
    EXPECT_NEAR(cmds[4].Max.y - cmds[4].Min.y, 36.0f, 1e-4f);
    // The border takes 32 of the picture's 96 columns, however far the widget is stretched.
    EXPECT_NEAR(cmds[0].UvMax.x, 32.0f / 96.0f, 1e-5f);
    EXPECT_NEAR(cmds[0].UvMin.y, 1.0f, 1e-5f) << "the bottom-left quad samples the picture's bottom rows";
    // Tiny: the borders shrink to fit exactly.
    float width = 0, height = 0;
    // Quads 9 to 12 belong to the tiny widget. Those sharing the first one's lower edge form a
    // row, whose widths add up; those sharing its left edge form a column, whose heights do.
    for (int i = 9; i < 13; ++i) {
        if (cmds[i].Min.y == cmds[9].Min.y) width += cmds[i].Max.x - cmds[i].Min.x;
        if (cmds[i].Min.x == cmds[9].Min.x) height += cmds[i].Max.y - cmds[i].Min.y;
    }
    EXPECT_NEAR(width, 50.0f, 1e-4f);
    EXPECT_NEAR(height, 40.0f, 1e-4f);
}

// The command keeps the fill settings for the drawing side to apply, rather than a quad already
// cut to shape. An amount of zero would show nothing, so that image is left out of the list.
TEST_F(DrawList, FillsTravelWithTheCommand) {
    Load(json::array(
        {ScreenCanvas("Hud", json::array({Widget("Ring", {0, 0}, {100, 100},
                                                 json::array({Image({{"Picture", "Ring"},
                                                                     {"Fill", 3},
                                                                     {"FillAmount", 0.4},
                                                                     {"FillOrigin", 2},
                                                                     {"FillClockwise", false}})})),
                                          Widget("Empty", {0, 0}, {100, 100},
                                                 json::array({Image({{"Fill", 1}, {"FillAmount", 0.0}})}))}))}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 1u) << "an empty fill draws nothing";
    EXPECT_EQ(cmds[0].Fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(cmds[0].FillAmount, 0.4f);
    EXPECT_EQ(cmds[0].FillOrigin, 2);
    EXPECT_FALSE(cmds[0].FillClockwise);
}

// The picture is wider than it is high, so the width of the square widget limits it: 200 across
// and 200 * 112 / 192, about 116.7, down.
TEST_F(DrawList, PreserveAspectFitsThePicture) {
    ui->Pictures().Add("Bill", std::make_shared<Picture>("Bill", 192, 112));
    Load(json::array({ScreenCanvas(
        "Hud", json::array({Widget("Bill", {0, 0}, {200, 200},
                                   json::array({Image({{"Picture", "Bill"}, {"PreserveAspect", true}})}))}))}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NEAR(cmds[0].Max.x - cmds[0].Min.x, 200.0f, 1e-3f);
    EXPECT_NEAR(cmds[0].Max.y - cmds[0].Min.y, 200.0f * 112.0f / 192.0f, 1e-3f);
}

TEST_F(DrawList, APressedButtonShrinksAndDarkens) {
    Load(json::array({ScreenCanvas(
        "Hud", json::array({Widget("Buy", {0, 0}, {200, 100}, json::array({Image(), {{"type", "UiButton"}}}),
                                   json::array({Widget("Label", {0, 0}, {100, 50}, json::array({Image()}))}))}))}));
    // A copy on purpose: the idle sizes are still needed after the list has been rebuilt for the
    // pressed state.
    const auto idle = Screen();
    // The middle of the 1080 x 1920 window, where both the button and its label are centred.
    Press({540, 960});
    const auto& held = ui->DrawList().ScreenCommands();
    ASSERT_EQ(held.size(), 2u);
    // Tint and scale are read from the component, so the test holds whatever their defaults are.
    const auto& tint = Get<UiButton>("Hud/Buy").PressedTint;
    EXPECT_EQ(held[0].Colour, tint);
    EXPECT_EQ(held[1].Colour, glm::vec4(1.0f)) << "only the target image is tinted";
    const float scale = Get<UiButton>("Hud/Buy").PressedScale;
    for (int i : {0, 1}) {
        const float w0 = idle[i].Corner(1).x - idle[i].Corner(0).x;
        const float w1 = held[i].Corner(1).x - held[i].Corner(0).x;
        EXPECT_NEAR(w1, w0 * scale, 1e-3f) << "child " << i << " shrinks with the button";
        // The middle staying at 540 shows that the scaling is about the centre and not about a
        // corner.
        EXPECT_NEAR((held[i].Corner(0).x + held[i].Corner(1).x) / 2, 540.0f, 1e-3f) << "about the centre";
    }
    Release({540, 960});
    // The tint must be gone once a frame has run after the release.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ui->DrawList().ScreenCommands()[0].Colour, glm::vec4(1.0f));
}

// The image is plain white, so the colour in the command comes from the button's tint alone.
TEST_F(DrawList, NonInteractableButtonsShowTheirDisabledTint) {
    Load(json::array({ScreenCanvas(
        "Hud", json::array({Widget("Off", {0, 0}, {10, 10},
                                   json::array({Image(), {{"type", "UiButton"}, {"Interactable", false}}}))}))}));
    EXPECT_EQ(Screen()[0].Colour, Get<UiButton>("Hud/Off").DisabledTint);
}

// Magenta makes an unknown picture name stand out on screen while the rest of the UI goes on
// working. The second frame checks that the failed lookup neither throws nor drops the image later
// on.
TEST_F(DrawList, AMissingPictureDrawsMagentaWithoutStopping) {
    Load(json::array({ScreenCanvas(
        "Hud", json::array({Widget("Bad", {0, 0}, {10, 10}, json::array({Image({{"Picture", "Nope"}})}))}))}));
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].Colour, glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(cmds[0].Texture, nullptr);
    EXPECT_EQ(Screen().size(), 1u);
}

// The picture is handed over directly and not looked up by name. Comparing pointers shows that the
// command refers to that very picture and not to a copy.
TEST_F(DrawList, RuntimePicturesAreDrawnAsGiven) {
    Load(
        json::array({ScreenCanvas("Hud", json::array({Widget("Product", {0, 0}, {10, 10}, json::array({Image()}))}))}));
    auto pic = std::make_shared<Picture>("made/at/run/time", 4, 4);
    Get<UiImage>("Hud/Product").SetPicture(pic);
    const auto& cmds = Screen();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].Texture.get(), pic.get());
}

// At a scale of 0.01 the 200 x 100 canvas measures 2 x 1 metres, and turning it 90 degrees about x
// lays it flat, with its up direction along +z. Centred on (2, 0.01, 3) it spans x from 1 to 3 and
// z from 2.5 to 3.5. The ring's anchors stretch it over the whole canvas, so it has these same
// corners.
TEST_F(DrawList, WorldCanvasesGoToTheWorldListInMetres) {
    Load(json::array(
        {{{"name", "PriceTag"},
          {"position", {2, 0.01, 3}},
          {"rotation", {90, 0, 0}},
          {"scale", {0.01, 0.01, 0.01}},
          {"components", {{{"type", "Canvas"}, {"RenderMode", 1}}, {{"type", "UiRect"}, {"SizeDelta", {200, 100}}}}},
          {"children",
           {{{"name", "Ring"},
             {"components",
              {{{"type", "UiRect"}, {"AnchorMin", {0, 0}}, {"AnchorMax", {1, 1}}, {"SizeDelta", {0, 0}}},
               Image({{"Picture", "Ring"}, {"Fill", 3}, {"FillAmount", 0.5}})}}},
            {{"name", "Cost"},
             {"components",
              {{{"type", "UiRect"}, {"SizeDelta", {200, 60}}},
               {{"type", "UiText"}, {"Text", "25"}, {"FontSize", 50}}}}}}}}}));
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(ui->DrawList().ScreenCommands().empty());
    const auto& cmds = ui->DrawList().WorldCommands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].Space, UiSpace::World);
    ExpectCorner(cmds[0], 0, {1, 0.01f, 2.5f}, "ring");
    ExpectCorner(cmds[0], 2, {3, 0.01f, 3.5f}, "ring");
    // World text is rendered finely: 50 units at 1 cm are half a metre, 128 pixels.
    EXPECT_EQ(cmds[1].Texture->Height(), ui->Text().Fonts().LineMetrics(128, false).Height);
    // The canvas lies flat, so the text's height runs along z. With 128 pixels to half a metre,
    // the quad is the texture's full height at that rate, which need not be exactly half a metre.
    const float height = cmds[1].Corner(3).z - cmds[1].Corner(0).z;
    EXPECT_NEAR(height, 0.5f * cmds[1].Texture->Height() / 128.0f, 1e-4f);
}

// Turning the list off must stop the drawing work, text rendering included, but not the layout
// that other code reads. The centred widget still gets its place: (1080 - 100) / 2 = 490 and (1920
// - 100) / 2 = 910.
TEST_F(DrawList, HeadlessRunsLayOutWithoutDrawing) {
    Load(json::array(
        {ScreenCanvas("Hud", json::array({Widget("X", {0, 0}, {100, 100},
                                                 json::array({Image(), {{"type", "UiText"}, {"Text", "hi"}}}))}))}));
    ui->SetDrawListEnabled(false);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ui->DrawList().Size(), 0u);
    EXPECT_EQ(ui->Text().Misses(), 0u) << "no text was rendered";
    EXPECT_TRUE(Get<UiRect>("Hud/X").LaidOut());
    EXPECT_EQ(Get<UiRect>("Hud/X").ScreenRect(), glm::vec4(490, 910, 100, 100));
}

// Stands in for the renderer: reads the list in its own OnDraw, added after UiService.
class ReadingRenderer : public Service {
public:
    // Copies the numbers during the draw itself, as the test can look at them only after the step
    // is over. The UI service has to be in the world already, because the lookup result is used
    // unchecked.
    void OnDraw(World& world) override {
        const UiDrawList& list = world.FindService<UiService>()->DrawList();
        SeenFrame = list.Frame();
        SeenCommands = list.Size();
        WorldFrame = world.Time().FrameCount;
    }
    std::uint64_t SeenFrame = 0, WorldFrame = 0;
    std::size_t SeenCommands = 0;
};

// Services draw in the order they were added, so the list is finished by the time this one reads
// it. Two frames are run so that a list left over from the previous frame would show as a
// differing frame number.
TEST_F(DrawList, TheRendererAddedAfterwardsReadsThisFramesList) {
    auto& renderer = world.AddService<ReadingRenderer>();
    Load(json::array({ScreenCanvas("Hud", json::array({Widget("X", {0, 0}, {10, 10}, json::array({Image()}))}))}));
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.SeenFrame, renderer.WorldFrame);
    EXPECT_EQ(renderer.SeenCommands, 1u);
}

// At is a point within the quad, from (0, 0) at the bottom-left to (1, 1) at the top-right. For
// straight fills origin 0 is the left or bottom edge and 1 the opposite one. For radial fills 0 to
// 3 are bottom, right, top and left, where the sweep begins.
struct FillCase {
    const char* What;
    FillMethod Method;
    float Amount;
    int Origin;
    bool Clockwise;
    glm::vec2 At;
    bool Shown;
};

// A radial fill covers a point if its angle from the origin side, measured in the fill's
// direction, is within the amount's share of 360 degrees. Clockwise from the bottom, (0.3, 0.2) is
// at about 34 degrees and inside a quarter, while (0.7, 0.2) is at about 326 and outside even
// three quarters. The points keep clear of the edges of the fill, where rounding would decide.
TEST(UiFillTable, WhichPartAFillShows) {
    using F = FillMethod;
    const FillCase cases[] = {
        {"no fill shows all", F::None, 0.0f, 0, true, {0.9f, 0.9f}, true},
        {"horizontal from the left, inside", F::Horizontal, 0.5f, 0, true, {0.25f, 0.5f}, true},
        {"horizontal from the left, outside", F::Horizontal, 0.5f, 0, true, {0.75f, 0.5f}, false},
        {"horizontal from the right, inside", F::Horizontal, 0.5f, 1, true, {0.75f, 0.5f}, true},
        {"horizontal from the right, outside", F::Horizontal, 0.5f, 1, true, {0.25f, 0.5f}, false},
        {"vertical from the bottom", F::Vertical, 0.3f, 0, true, {0.5f, 0.2f}, true},
        {"vertical from the bottom, above", F::Vertical, 0.3f, 0, true, {0.5f, 0.5f}, false},
        {"vertical from the top", F::Vertical, 0.3f, 1, true, {0.5f, 0.8f}, true},
        {"radial from the bottom, clockwise: bottom-left first", F::Radial360, 0.25f, 0, true, {0.3f, 0.2f}, true},
        {"radial from the bottom, clockwise: not bottom-right", F::Radial360, 0.25f, 0, true, {0.7f, 0.2f}, false},
        {"radial from the bottom, clockwise: not top-left", F::Radial360, 0.25f, 0, true, {0.3f, 0.8f}, false},
        {"radial from the bottom, anticlockwise: bottom-right", F::Radial360, 0.25f, 0, false, {0.7f, 0.2f}, true},
        {"radial from the bottom, anticlockwise: not bottom-left", F::Radial360, 0.25f, 0, false, {0.3f, 0.2f}, false},
        {"radial from the top, clockwise: top-right", F::Radial360, 0.25f, 2, true, {0.7f, 0.8f}, true},
        {"radial from the right, clockwise: bottom-right", F::Radial360, 0.25f, 1, true, {0.7f, 0.3f}, true},
        {"radial from the left, clockwise: top-left", F::Radial360, 0.25f, 3, true, {0.3f, 0.7f}, true},
        {"radial three quarters leaves the last quarter", F::Radial360, 0.75f, 0, true, {0.7f, 0.2f}, false},
        {"radial three quarters covers top-right", F::Radial360, 0.75f, 0, true, {0.7f, 0.8f}, true},
        {"full radial", F::Radial360, 1.0f, 0, true, {0.7f, 0.2f}, true},
        {"empty radial", F::Radial360, 0.0f, 0, true, {0.3f, 0.2f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiFill::Covers(c.Method, c.Amount, c.Origin, c.Clockwise, c.At), c.Shown) << c.What;
}

}  // namespace
}  // namespace engine::test
