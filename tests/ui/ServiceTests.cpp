/*
 * Steps whole worlds with a UiService and checks what reaches the widgets: pointer and key input,
 * the window size, field values from scene data, and which canvases are drawn. Scenes are JSON
 * turned into objects by SceneBuilder and then activated, or loaded through the fixture, before a
 * Step is run. Input comes from the platform unless a test hands some to SetInput, which counts
 * for the next Step only, so a gesture is given again frame by frame. Results are read from the
 * components or from the draw list after the Step.
 */
#include <memory>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformService.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine::test {
namespace {

using json = nlohmann::json;

// The test never calls SetInput or sets a screen size, so the drag and the 540 x 960 size can only
// have come through the platform service.
TEST(UiServiceWithPlatform, ReadsThePlatformsInputAndWindowSize) {
    RegisterUiComponents();
    World world;
    auto platform = std::make_unique<HeadlessPlatform>(glm::ivec2{540, 960});
    // The unique_ptr is moved into the world on the next line, so this plain pointer is kept to
    // reach the platform afterwards. The world owns it, and the pointer must not be used once the
    // world is gone.
    HeadlessPlatform* headless = platform.get();
    world.AddService<PlatformService>(std::move(platform));
    auto& ui = world.AddService<UiService>();
    SceneBuilder builder(world, "platform scene");
    auto built =
        builder.Build(json::array({{{"name", "Hud"},
                                    {"components", {{{"type", "Canvas"}}}},
                                    {"children", {{{"name", "Stick"}, {"components", {{{"type", "Joystick"}}}}}}}}}),
                      nullptr);
    engine::SceneBuilder::Activate(world, built);
    int frame = 0;
    // The feed counts its own calls to tell the frames apart: the first presses, the second drags.
    // It holds the counter by reference, so it may only run while this function's locals are
    // alive.
    headless->SetInputFeed([&](const World&, InputState& in) {
        ++frame;
        if (frame == 1) {
            in.PointerDown = in.PointerPressed = true;
            // The press is written both into the state fields and into the event list, so the two
            // descriptions of the pointer agree.
            in.PressPosition = in.PointerPosition = {100, 500};
            in.PointerEvents.push_back({PointerEvent::Kind::Press, {100, 500}});
        } else if (frame == 2) {
            in.PointerPosition = {175, 500};  // a full radius at half scale
            // The pointer has moved 175 - 100 = 75 window pixels, which is 150 canvas units at
            // half scale. It is the same travel as the 150 pixel drag in
            // APlainPointerTapsAndSteers.
            in.PointerEvents.push_back({PointerEvent::Kind::Move, {175, 500}});
        }
    });
    // One Step for each frame of the feed: the press has to be taken before the move can count as
    // a drag.
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ui.ScreenSize(), glm::ivec2(540, 960));
    auto* stick = world.FindObject("Hud/Stick")->GetComponent<Joystick>();
    EXPECT_TRUE(stick->Dragging());
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
}

// No input feed is set here, so the platform has nothing to report and any movement of the stick
// must come from SetInput.
TEST(UiServiceWithPlatform, InputGivenToTheServiceWinsOverThePlatform) {
    RegisterUiComponents();
    World world;
    auto platform = std::make_unique<HeadlessPlatform>(glm::ivec2{540, 960});
    world.AddService<PlatformService>(std::move(platform));
    auto& ui = world.AddService<UiService>();
    SceneBuilder builder(world, "platform scene");
    auto built =
        builder.Build(json::array({{{"name", "Hud"},
                                    {"components", {{{"type", "Canvas"}}}},
                                    {"children", {{{"name", "Stick"}, {"components", {{{"type", "Joystick"}}}}}}}}}),
                      nullptr);
    engine::SceneBuilder::Activate(world, built);
    UiInput keys;
    keys.KeyDown = true;
    ui.SetInput(keys);
    world.Step(1.0f / 60.0f);
    auto* stick = world.FindObject("Hud/Stick")->GetComponent<Joystick>();
    // Down is the negative direction of the vertical axis, and a key gives the full deflection.
    EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-5f);
    world.Step(1.0f / 60.0f);  // nothing given: the platform's (empty) input again
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

// An empty subclass gives the tests a suite name of their own; the world, the service and the
// loading helpers come from UiFixture.
class PlainInput : public UiFixture {};

// Only the plain Pointer value is filled in here, without a list of pointer events, and it must
// still be enough for a click and a drag.
TEST_F(PlainInput, APlainPointerTapsAndSteers) {
    Load(json::array(
        {ScreenCanvas("Hud", json::array({{{"name", "Stick"}, {"components", {{{"type", "Joystick"}}}}},
                                          Widget("Ok", {0, 0}, {200, 200}, json::array({{{"type", "UiButton"}}}))}))}));
    int clicks = 0;
    Get<UiButton>("Hud/Ok").OnClick.Add([&] { ++clicks; });
    UiInput in;
    // As used in this test, the three flags mean pressed in this frame, held, and released in this
    // frame. A quick tap sets the first and the last without ever being held, and must still count
    // as one click. The position is the centre of the screen, where the button lies.
    in.Pointer = {true, false, true, {540, 960}};  // down and up within one frame
    ui->SetInput(in);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    // Starts a new gesture far from the button, which reaches only 100 units from the centre, so
    // this press belongs to the stick.
    in.Pointer = {true, true, false, {100, 100}};
    ui->SetInput(in);
    world.Step(1.0f / 60.0f);
    // Held without a new press, 250 - 100 = 150 to the right, which is enough for the full
    // deflection of 1.
    in.Pointer = {false, true, false, {250, 100}};
    ui->SetInput(in);
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(Get<Joystick>("Hud/Stick").Horizontal(), 1.0f, 1e-5f);
    // Letting go must bring the stick back to zero although the pointer is still at the dragged
    // position.
    in.Pointer = {false, false, true, {250, 100}};
    ui->SetInput(in);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Get<Joystick>("Hud/Stick").Direction(), glm::vec2(0.0f));
}

// Groups the tests of the component descriptions, meaning the field names, types and defaults that
// scene data relies on; the set-up is that of UiFixture.
class Registration : public UiFixture {};

// Puts one of each widget component on a single object and reads every value back. Enum fields are
// written as numbers: RenderMode 1 is World, Type 1 is Sliced, Fill 2 is Vertical, Align 2 is
// Right, VerticalAlign 2 is Bottom and Axes 2 is Vertical. Reordering one of those enums would
// change the meaning of existing scene data, and this test would show it.
TEST_F(Registration, SceneFilesSetEveryField) {
    Load(json::array({{{"name", "Hud"},
                       {"components",
                        {{{"type", "Canvas"},
                          {"RenderMode", 1},
                          {"ReferenceResolution", {720, 1280}},
                          {"MatchWidthOrHeight", 1.0},
                          {"SortOrder", 4}}}},
                       {"children",
                        {{{"name", "W"},
                          {"components",
                           {{{"type", "UiRect"},
                             {"AnchorMin", {0.1, 0.2}},
                             {"AnchorMax", {0.3, 0.4}},
                             {"Pivot", {0, 1}},
                             {"AnchoredPosition", {5, 6}},
                             {"SizeDelta", {7, 8}}},
                            {{"type", "UiImage"},
                             {"Picture", "Gear"},
                             {"Colour", {0.5, 0.5, 0.5}},
                             {"Type", 1},
                             {"SliceScale", 0.5},
                             {"PreserveAspect", true},
                             {"Fill", 2},
                             {"FillAmount", 0.25},
                             {"FillOrigin", 1},
                             {"FillClockwise", false},
                             {"RaycastTarget", true}},
                            {{"type", "UiText"},
                             {"Text", "Max"},
                             {"FontSize", 30},
                             {"Colour", {1, 0, 0, 0.5}},
                             {"Align", 2},
                             {"VerticalAlign", 2},
                             {"Bold", true},
                             {"RaycastTarget", true}},
                            {{"type", "UiButton"},
                             {"Interactable", false},
                             {"Target", {{"ref", "Hud/W"}}},
                             {"PressedScale", 0.8},
                             {"PressedTint", {0.1, 0.2, 0.3, 1}},
                             {"DisabledTint", {0.4, 0.4, 0.4, 0.4}}},
                            {{"type", "Joystick"},
                             {"Radius", 90},
                             {"HandleRange", 0.5},
                             {"DeadZone", 0.3},
                             {"Axes", 2},
                             {"SnapX", true},
                             {"SnapY", true},
                             {"UseKeys", false},
                             {"UseGamepad", false},
                             {"BackgroundPicture", "Ring"},
                             {"BackgroundColour", {0, 0, 0, 1}},
                             {"BackgroundSize", 200},
                             {"KnobPicture", "Coin"},
                             {"KnobColour", {1, 1, 0, 1}},
                             {"KnobSize", 80}}}}}}}}}));
    const auto& canvas = Get<Canvas>("Hud");
    EXPECT_EQ(canvas.RenderMode, CanvasRenderMode::World);
    EXPECT_EQ(canvas.ReferenceResolution, glm::vec2(720, 1280));
    EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight, 1.0f);
    EXPECT_EQ(canvas.SortOrder, 4);
    const auto& r = Get<UiRect>("Hud/W");
    // The JSON numbers are doubles narrowed to float, so they can be compared exactly with float
    // literals such as 0.1f.
    EXPECT_EQ(r.AnchorMin, glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(r.AnchorMax, glm::vec2(0.3f, 0.4f));
    EXPECT_EQ(r.Pivot, glm::vec2(0, 1));
    EXPECT_EQ(r.AnchoredPosition, glm::vec2(5, 6));
    EXPECT_EQ(r.SizeDelta, glm::vec2(7, 8));
    const auto& img = Get<UiImage>("Hud/W");
    EXPECT_EQ(img.Picture, "Gear");
    // The scene gives three numbers for this colour, and the missing alpha is filled in as 1.
    EXPECT_EQ(img.Colour, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(img.Type, ImageType::Sliced);
    EXPECT_FLOAT_EQ(img.SliceScale, 0.5f);
    EXPECT_TRUE(img.PreserveAspect);
    EXPECT_EQ(img.Fill, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(img.FillAmount, 0.25f);
    EXPECT_EQ(img.FillOrigin, 1);
    EXPECT_FALSE(img.FillClockwise);
    EXPECT_TRUE(img.RaycastTarget);
    const auto& text = Get<UiText>("Hud/W");
    EXPECT_EQ(text.Text, "Max");
    EXPECT_FLOAT_EQ(text.FontSize, 30);
    EXPECT_EQ(text.Colour, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(text.Align, TextAlign::Right);
    EXPECT_EQ(text.VerticalAlign, TextVerticalAlign::Bottom);
    EXPECT_TRUE(text.Bold);
    EXPECT_TRUE(text.RaycastTarget);
    const auto& b = Get<UiButton>("Hud/W");
    EXPECT_FALSE(b.Interactable);
    // The scene names only the object by its path. The reference finds the image among the
    // components there, in this case on the button's own object.
    EXPECT_EQ(b.Target.Get(), &img);
    EXPECT_FLOAT_EQ(b.PressedScale, 0.8f);
    EXPECT_EQ(b.PressedTint, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    // All four channels were given as 0.4, which the one-argument vec4 repeats.
    EXPECT_EQ(b.DisabledTint, glm::vec4(0.4f));
    const auto& j = Get<Joystick>("Hud/W");
    EXPECT_FLOAT_EQ(j.Radius, 90);
    EXPECT_FLOAT_EQ(j.HandleRange, 0.5f);
    EXPECT_FLOAT_EQ(j.DeadZone, 0.3f);
    EXPECT_EQ(j.Axes, JoystickAxes::Vertical);
    EXPECT_TRUE(j.SnapX && j.SnapY);
    EXPECT_FALSE(j.UseKeys || j.UseGamepad);
    EXPECT_EQ(j.BackgroundPicture, "Ring");
    EXPECT_EQ(j.BackgroundColour, glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(j.BackgroundSize, 200);
    EXPECT_EQ(j.KnobPicture, "Coin");
    EXPECT_EQ(j.KnobColour, glm::vec4(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(j.KnobSize, 80);
}

// Gives a string where a number is needed. The message must hold the path of the object and the
// component with its field, so that the author of a scene can find the wrong entry.
TEST_F(Registration, AWrongValueNamesTheObjectAndTheField) {
    try {
        Load(json::array({ScreenCanvas(
            "Hud", json::array({Widget("Ring", {0, 0}, {1, 1},
                                       json::array({{{"type", "UiImage"}, {"FillAmount", "full"}}}))}))}));
        // Reached only if loading accepted the string; without it a missing exception would let
        // the test pass.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("Hud/Ring"), std::string::npos) << msg;
        EXPECT_NE(msg.find("UiImage.FillAmount"), std::string::npos) << msg;
    }
}

TEST_F(Registration, RegisteringTwiceChangesNothing) {
    RegisterUiComponents();
    const auto* desc = ComponentRegistry::Instance().Find("UiImage");
    ASSERT_NE(desc, nullptr);
    // The ten are the UiImage fields set in SceneFilesSetEveryField. Entries appended by a second
    // registration would raise the count, and a newly added field needs this number changed.
    EXPECT_EQ(desc->Fields.size(), 10u);
    // Defaults are kept as JSON values, so the comparison is with json and not with a float.
    EXPECT_EQ(desc->FindField("FillAmount")->Default, json(1.0));
}

// Groups the tests of how the service finds canvases and decides which of them to draw.
class CanvasRegistry : public UiFixture {};

// Uses a world of its own because the fixture's world already has its service. The order is the
// point: the canvas is built and activated first, and the service is added afterwards and must
// still find it.
TEST_F(CanvasRegistry, CanvasesMadeBeforeTheServiceAreFoundAndSwitchedOffOnesLeft) {
    World other;
    RegisterUiComponents();
    SceneBuilder builder(other, "early scene");
    auto built = builder.Build(
        json::array({ScreenCanvas("Early",
                                  json::array({Widget("X", {0, 0}, {10, 10}, json::array({{{"type", "UiImage"}}}))}))}),
        nullptr);
    engine::SceneBuilder::Activate(other, built);
    auto& late = other.AddService<UiService>();
    other.Step(1.0f / 60.0f);
    // The scene holds one image, so one command means its canvas was found and drawn once.
    EXPECT_EQ(late.DrawList().ScreenCommands().size(), 1u);
    // The canvas is switched off, not removed, so it can be switched on again below. A Step
    // follows each switch because that is when the draw list takes up the change.
    other.FindObject("Early")->GetComponent<Canvas>()->SetEnabled(false);
    other.Step(1.0f / 60.0f);
    EXPECT_TRUE(late.DrawList().ScreenCommands().empty());
    other.FindObject("Early")->GetComponent<Canvas>()->SetEnabled(true);
    other.Step(1.0f / 60.0f);
    EXPECT_EQ(late.DrawList().ScreenCommands().size(), 1u);
}

// An inner canvas must not count as a root as well. If it did, its image would be drawn through
// both canvases and two commands would appear.
TEST_F(CanvasRegistry, ANestedCanvasIsPartOfTheOuterOne) {
    json inner =
        ScreenCanvas("Inner", json::array({Widget("Y", {0, 0}, {10, 10}, json::array({{{"type", "UiImage"}}}))}), 99);
    Load(json::array({ScreenCanvas("Outer", json::array({inner}))}));
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ui->DrawList().ScreenCommands().size(), 1u) << "drawn once, through the outer canvas";
}

}  // namespace
}  // namespace engine::test
