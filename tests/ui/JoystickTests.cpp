/*
 * Checks how raw input becomes a stick direction, first on the filter functions alone and then
 * through a joystick on a loaded canvas. Window pixels have y down and directions have y up, so
 * dragging up gives a positive vertical value. A drag is measured from where the press started, as
 * a fraction of the radius, and then goes through the dead zone, axis, length and snapping rules;
 * keys and gamepad pass through the same filter. A scripted value wins over a finger, a finger
 * over keys, and keys over the gamepad.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/JoystickFilter.h"
#include "engine/ui/UiButton.h"

namespace engine::test {
namespace {

using json = nlohmann::json;

struct FilterCase {
    const char* What;
    glm::vec2 Raw;
    float DeadZone;
    JoystickAxes Axes;
    bool SnapX, SnapY;
    glm::vec2 Want;
};

// The dead zone cuts but does not rescale: with a zone of 0.1, 0.11 comes out as 0.11, and exactly
// 0.1 still counts as inside. (3, 4) has length 5 and is divided by it to (0.6, 0.8). Snapping
// sets an axis to -1, 0 or 1, so (0.6, 0.8) becomes (1, 1), which is longer than 1, while (0.3,
// 0.9) is close enough to straight up to lose its x.
TEST(JoystickFilterTable, DeadZoneAxesAndSnapping) {
    using A = JoystickAxes;
    const FilterCase cases[] = {
        {"inside the dead zone", {0.05f, 0}, 0.1f, A::Both, false, false, {0, 0}},
        {"just past the dead zone", {0.11f, 0}, 0.1f, A::Both, false, false, {0.11f, 0}},
        {"on the dead zone's edge", {0.1f, 0}, 0.1f, A::Both, false, false, {0, 0}},
        {"half way", {0.5f, 0}, 0.1f, A::Both, false, false, {0.5f, 0}},
        {"beyond the rim is cut to length 1", {2, 0}, 0.1f, A::Both, false, false, {1, 0}},
        {"diagonal beyond the rim", {3, 4}, 0.1f, A::Both, false, false, {0.6f, 0.8f}},
        {"diagonal inside the rim", {0.3f, -0.4f}, 0.1f, A::Both, false, false, {0.3f, -0.4f}},
        {"snap both at 37 degrees", {0.6f, 0.8f}, 0.1f, A::Both, true, true, {1, 1}},
        {"snap both near straight up", {0.3f, 0.9f}, 0.1f, A::Both, true, true, {0, 1}},
        {"snap both near straight right", {0.9f, -0.3f}, 0.1f, A::Both, true, true, {1, 0}},
        {"snap both down-left", {-0.7f, -0.7f}, 0.1f, A::Both, true, true, {-1, -1}},
        {"snap x only keeps y analogue", {0.6f, 0.5f}, 0.1f, A::Both, true, false, {1, 0.5f}},
        {"horizontal axis drops y", {0.5f, 0.5f}, 0.1f, A::Horizontal, false, false, {0.5f, 0}},
        {"vertical axis, snapped", {0.5f, 0.3f}, 0.1f, A::Vertical, false, true, {0, 1}},
        {"dropped axis does not count for the dead zone", {-0.05f, 0.5f}, 0.1f, A::Horizontal, false, false, {0, 0}},
        {"snapping leaves rest at rest", {0, 0}, 0.0f, A::Both, true, true, {0, 0}},
        {"larger dead zone", {0.2f, 0}, 0.25f, A::Both, false, false, {0, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec2 got = JoystickFilter::Apply(c.Raw, c.DeadZone, c.Axes, c.SnapX, c.SnapY);
        EXPECT_NEAR(got.x, c.Want.x, 1e-5f) << c.What;
        EXPECT_NEAR(got.y, c.Want.y, 1e-5f) << c.What;
    }
}

// The arguments are up, down, left, right, and opposite keys cancel. A diagonal comes out as (-1,
// -1), which is longer than 1; bringing it back to the rim is left to the filter.
TEST(JoystickFilterTable, KeysGiveMinusOneZeroOrOnePerAxis) {
    EXPECT_EQ(JoystickFilter::FromKeys(true, false, false, false), glm::vec2(0, 1));
    EXPECT_EQ(JoystickFilter::FromKeys(false, true, true, false), glm::vec2(-1, -1));
    EXPECT_EQ(JoystickFilter::FromKeys(true, true, true, true), glm::vec2(0, 0));
}

// Window 540 x 960: half scale, so the 150-unit radius is 75 pixels.
class StickFixture : public UiFixture {
protected:
    void SetUp() override {
        ui->SetScreenSize(540, 960);
        Load(json::array({ScreenCanvas(
            "Hud", json::array({{{"name", "Stick"}, {"components", {{{"type", "Joystick"}}}}},
                                Widget("Upgrade", {0, 0}, {200, 200}, json::array({{{"type", "UiButton"}}}))}))}));
        stick = &Get<Joystick>("Hud/Stick");
    }
    Joystick* stick = nullptr;
    // Start is clear of the Upgrade button, whose 200 units are 100 pixels here, x 220 to 320 and
    // y 430 to 530; a press on the button would not reach the stick.
    const glm::vec2 Start{100, 800};
};

// Each offset is taken from Start, not from the previous pointer position: 75 pixels are the full
// radius, 37.5 are half of it, and 300 are 4 radii, which is cut to 1.
TEST_F(StickFixture, FollowsTheDragFromWhereThePressStarted) {
    Press(Start);
    EXPECT_TRUE(stick->Dragging());
    EXPECT_EQ(stick->StartPosition(), Start);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f)) << "no deflection yet";
    Move(Start + glm::vec2(75, 0));
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);
    Move(Start + glm::vec2(0, -37.5f));  // up the window is up the stick
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-5f);
    Move(Start + glm::vec2(-300, 0));
    EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(stick->KnobPosition(), Start), 75.0f, 1e-3f) << "the knob stays on the rim";
    Release(Start + glm::vec2(-300, 0));
    EXPECT_FALSE(stick->Dragging());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

TEST_F(StickFixture, APressOnAButtonLeavesTheStickAtRest) {
    int clicks = 0;
    Get<UiButton>("Hud/Upgrade").OnClick.Add([&] { ++clicks; });
    Press({270, 480});
    Move({400, 300});
    EXPECT_FALSE(stick->Dragging());
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    Move({270, 480});
    Release({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

TEST_F(StickFixture, DeadZoneAndSnappingApplyToTheDrag) {
    stick->DeadZone = 0.2f;
    stick->SnapX = true;
    stick->SnapY = true;
    Press(Start);
    Move(Start + glm::vec2(10, 0));  // 0.13 of the radius
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    // (30, -45) pixels is (0.4, 0.6) of the radius, length 0.72, so it passes the dead zone and
    // both axes snap to 1.
    Move(Start + glm::vec2(30, -45));
    EXPECT_EQ(stick->Direction(), glm::vec2(1.0f, 1.0f));
}

struct KeyCase {
    const char* Keys;
    bool Up, Down, Left, Right;
    glm::vec2 DragPixels;  // the same direction dragged well past the rim
};

// Unsnapped, W+D gives (1, 1), cut to about (0.71, 0.71); the drag of (200, -200) pixels is (2.67,
// 2.67) and is cut to the same point. Opposite keys cancel, so W+S has to match a press that does
// not move.
TEST_F(StickFixture, KeysGiveWhatTheStickGivesPushedFullyThatWay) {
    const KeyCase cases[] = {
        {"W", true, false, false, false, {0, -200}},    {"S", false, true, false, false, {0, 200}},
        {"A", false, false, true, false, {-200, 0}},    {"D", false, false, false, true, {200, 0}},
        {"W+D", true, false, false, true, {200, -200}}, {"S+A", false, true, true, false, {-200, 200}},
        {"W+S", true, true, false, false, {0, 0}},      {"W+A+D", true, false, true, true, {0, -200}},
    };
    for (bool snap : {false, true}) {
        stick->SnapX = snap;
        stick->SnapY = snap;
        for (const auto& c : cases) {
            InputState keys;
            keys.KeyUp = c.Up;
            keys.KeyDown = c.Down;
            keys.KeyLeft = c.Left;
            keys.KeyRight = c.Right;
            Frame(keys);
            const glm::vec2 fromKeys = stick->Direction();
            // The empty frame lets go of the keys, so the drag that follows cannot be mistaken for
            // a value left over from them.
            Frame(InputState{});
            EXPECT_EQ(stick->Direction(), glm::vec2(0.0f)) << c.Keys << ": keys released";

            Press(Start);
            Move(Start + c.DragPixels);
            const glm::vec2 fromDrag = stick->Direction();
            Release(Start + c.DragPixels);
            EXPECT_NEAR(fromKeys.x, fromDrag.x, 1e-5f) << c.Keys << (snap ? " snapped" : "");
            EXPECT_NEAR(fromKeys.y, fromDrag.y, 1e-5f) << c.Keys << (snap ? " snapped" : "");
        }
    }
    // And the diagonal really is normalised.
    InputState wd;
    wd.KeyUp = wd.KeyRight = true;
    stick->SnapX = stick->SnapY = false;
    Frame(wd);
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-5f);
}

// Gamepad y already points up, so -1 comes out as -1 with no flip. Sources are not mixed: once the
// right key is held, the gamepad's -1 no longer shows in Vertical.
TEST_F(StickFixture, GamepadFeedsTheSameFilterAndATouchTakesOver) {
    InputState pad;
    pad.GamepadStick = {0.05f, 0.05f};
    Frame(pad);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f)) << "inside the dead zone";
    pad.GamepadStick = {0.0f, -1.0f};
    Frame(pad);
    EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-5f);
    pad.KeyRight = true;
    Frame(pad);
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f) << "keys come before the gamepad";
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);

    InputState touch = Pointer(PointerEvent::Kind::Press, Start);
    touch.KeyRight = true;
    Frame(touch);
    touch = Pointer(PointerEvent::Kind::Move, Start + glm::vec2(0, 75));
    touch.KeyRight = true;
    Frame(touch);
    EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-5f) << "the finger steers while it is down";
    EXPECT_NEAR(stick->Vertical(), -1.0f, 1e-5f);
}

TEST_F(StickFixture, DevicesCanBeSwitchedOff) {
    stick->UseKeys = false;
    InputState keys;
    keys.KeyLeft = true;
    Frame(keys);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

// The direction is read with no frame after the switch, so the stick cannot wait for the next
// input to return to rest.
TEST_F(StickFixture, SwitchingTheStickOffMidDragReturnsItToRest) {
    Press(Start);
    Move(Start + glm::vec2(75, 0));
    Get("Hud/Stick").SetActive(false);
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(stick->Dragging());
    Get("Hud/Stick").SetActive(true);
    Move(Start + glm::vec2(75, 0));
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f)) << "a new press is needed";
    Release(Start);
}

TEST_F(StickFixture, DrawsBackgroundAndKnobOnlyWhileSteering) {
    world.Step(1.0f / 60.0f);
    const std::size_t idle = ui->DrawList().ScreenCommands().size();
    Press(Start);
    // (30, 40) is 50 pixels long, inside the 75-pixel radius, so the knob's centre is exactly
    // under the finger.
    Move(Start + glm::vec2(30, 40));
    const auto& cmds = ui->DrawList().ScreenCommands();
    ASSERT_EQ(cmds.size(), idle + 2);
    const UiDrawCommand& bg = cmds[cmds.size() - 2];
    const UiDrawCommand& knob = cmds.back();
    const glm::vec3 bgCentre = (bg.Corner(0) + bg.Corner(2)) * 0.5f;
    const glm::vec3 knobCentre = (knob.Corner(0) + knob.Corner(2)) * 0.5f;
    EXPECT_NEAR(bgCentre.x, Start.x, 1e-3f);
    EXPECT_NEAR(bgCentre.y, Start.y, 1e-3f);
    EXPECT_NEAR(knobCentre.x, Start.x + 30, 1e-3f);
    EXPECT_NEAR(knobCentre.y, Start.y + 40, 1e-3f);
    EXPECT_NEAR(bg.Corner(2).x - bg.Corner(0).x, 150.0f, 1e-3f) << "300 units at half scale";
    Release(Start);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ui->DrawList().ScreenCommands().size(), idle);
}

class StickArea : public UiFixture {};

// Anchors count from the bottom, so (0, 0) to (1, 0.5) is the lower half, window y 960 to 1920.
TEST_F(StickArea, AStickWithARectStartsOnlyInsideIt) {
    Load(json::array({ScreenCanvas(
        "Hud",
        json::array({{{"name", "Stick"},
                      {"components",
                       {{{"type", "UiRect"}, {"AnchorMin", {0, 0}}, {"AnchorMax", {1, 0.5}}, {"SizeDelta", {0, 0}}},
                        {{"type", "Joystick"}}}}}}))}));
    auto& stick = Get<Joystick>("Hud/Stick");
    Press({540, 400});  // upper half of the window
    EXPECT_FALSE(stick.Dragging());
    Release({540, 400});
    Press({540, 1500});
    EXPECT_TRUE(stick.Dragging());
    Release({540, 1500});
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The scripted value skips snapping, which would turn (0.3, -0.4) into (1, -1), and is limited on
// each axis by itself: (3, -2) becomes (1, -1), where cutting by length would give about (0.83,
// -0.55). The drag is still tracked underneath, so clearing the value brings the finger's
// deflection back without a new press.
TEST_F(StickFixture, AScriptedValueIsReportedAsGivenUntilCleared) {
    stick->SnapX = stick->SnapY = true;
    stick->SetScriptedValue(glm::vec2(0.3f, -0.4f));
    EXPECT_EQ(stick->Direction(), glm::vec2(0.3f, -0.4f)) << "no filter: a replay gives back what was recorded";
    InputState keys;
    keys.KeyLeft = true;
    Frame(keys);
    Press(Start);
    Move(Start + glm::vec2(75, 0));
    EXPECT_EQ(stick->Direction(), glm::vec2(0.3f, -0.4f)) << "before fingers and keys";
    stick->SetScriptedValue(glm::vec2(3.0f, -2.0f));
    EXPECT_EQ(stick->Direction(), glm::vec2(1.0f, -1.0f));
    stick->SetScriptedValue(std::nullopt);
    EXPECT_FALSE(stick->Scripted());
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f) << "the finger steers again";
    Release(Start);
}

}  // namespace
}  // namespace engine::test
