/*
 * Checks which widget a tap reaches and which button, if any, it clicks. Each test loads a scene
 * of overlapping widgets whose buttons add to a shared counter, feeds presses, moves and releases
 * through the fixture and compares the counts. A press goes to the topmost widget that takes taps,
 * and a click needs the release to end on the button where the press began; a press that no widget
 * takes goes to the joystick. Further tests cover the layout done before a press is resolved,
 * handlers that alter the scene, and canvases stacked by sort order.
 */
#include <cstdint>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace engine::test {
namespace {

using json = nlohmann::json;

// Window 1080 x 1920 at scale 1; the canvas centre is window pixel (540, 960).
//   Stick    joystick over the whole canvas (lowest)
//   Back     button 600 x 600 at the centre
//   Front    button 200 x 200 at the centre, with a tap-taking Icon child wider than it
//   Grey     non-interactable button at (-250, 0), over Back
//   Ghost    button with its component disabled at (+250, 0), over Back
//   Shield   image with RaycastTarget at (0, +250), over Back's top edge
//   Hidden   inactive button at (0, -250), over Back
class TapRouting : public UiFixture {
protected:
    // Later children lie on top, so the order of this array matters: Stick comes first and gets
    // only what nothing above it takes, while Grey, Ghost, Shield and Hidden follow Back because
    // each has to cover a part of it.
    void SetUp() override {
        json button = {{"type", "UiButton"}};
        json image = {{"type", "UiImage"}};
        json hidden = Widget("Hidden", {0, -250}, {100, 100}, json::array({button}));
        hidden["active"] = false;
        json ghost = Widget("Ghost", {250, 0}, {100, 100}, json::array({{{"type", "UiButton"}, {"enabled", false}}}));
        Load(json::array({ScreenCanvas(
            "Hud",
            json::array(
                {{{"name", "Stick"}, {"components", {{{"type", "Joystick"}}}}},
                 Widget("Back", {0, 0}, {600, 600}, json::array({image, button})),
                 Widget("Front", {0, 0}, {200, 200}, json::array({image, button}),
                        json::array({Widget("Icon", {0, 0}, {300, 50},
                                            json::array({{{"type", "UiImage"}, {"RaycastTarget", true}}}))})),
                 Widget("Grey", {-250, 0}, {100, 100},
                        json::array({image, {{"type", "UiButton"}, {"Interactable", false}}})),
                 ghost,
                 Widget("Shield", {0, 250}, {100, 100}, json::array({{{"type", "UiImage"}, {"RaycastTarget", true}}})),
                 hidden}))}));
        for (const char* name : {"Back", "Front", "Grey", "Ghost", "Hidden"}) {
            // The name pointer is captured by value and refers to a string literal, so it stays
            // valid after the loop; capturing the loop variable by reference would leave the
            // handlers dangling.
            Get<UiButton>(std::string("Hud/") + name).OnClick.Add([this, name] { ++clicks[name]; });
        }
    }
    std::map<std::string, int> clicks;
};

// At is in window pixels with y down, so canvas offset (0, 250) is pixel (540, 960 - 250) = (540,
// 710).
struct TapCase {
    const char* What;
    glm::vec2 At;
    const char* Clicked;  // "" when no button may click
    bool StickStarts;
};

// Icon spans x 390 to 690 and Front only 440 to 640, so the tap at (400, 960) lands on the child
// alone and still has to click Front.
TEST_F(TapRouting, TheTopMostTapTakingWidgetDecides) {
    const TapCase cases[] = {
        {"front button over the back one", {540, 960}, "Front", false},
        {"back button alone", {260, 700}, "Back", false},
        {"greyed-out button swallows the tap", {290, 960}, "", false},
        {"disabled button component lets it through", {790, 960}, "Back", false},
        {"raycast-target image blocks", {540, 710}, "", false},
        {"inactive button lets it through", {540, 1210}, "Back", false},
        {"child icon outside its button's rect taps the button", {400, 960}, "Front", false},
        {"nothing there: the joystick takes it", {100, 100}, "", true},
    };
    for (const auto& c : cases) {
        clicks.clear();
        Press(c.At);
        EXPECT_EQ(Get<Joystick>("Hud/Stick").Dragging(), c.StickStarts) << c.What;
        Release(c.At);
        int total = 0;
        for (const auto& [name, n] : clicks) total += n;
        if (std::string(c.Clicked).empty()) {
            EXPECT_EQ(total, 0) << c.What;
        } else {
            EXPECT_EQ(clicks[c.Clicked], 1) << c.What;
            EXPECT_EQ(total, 1) << c.What;
        }
    }
}

// A null result means that no widget takes the tap, which is the case in which the joystick may
// start.
TEST_F(TapRouting, HitTestReportsTheWidgetAndItsButton) {
    const UiNode* icon = ui->HitTest(world, {400, 960});
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Owner, &Get("Hud/Front/Icon"));
    EXPECT_EQ(icon->Enclosing, &Get<UiButton>("Hud/Front"));
    EXPECT_EQ(ui->HitTest(world, {100, 100}), nullptr);
}

TEST_F(TapRouting, ReleaseOutsideCancelsAndComingBackRestores) {
    auto& front = Get<UiButton>("Hud/Front");
    Press({540, 960});
    EXPECT_TRUE(front.Pressed());
    Move({100, 100});
    EXPECT_FALSE(front.Pressed()) << "the pressed look goes when the pointer leaves";
    Release({100, 100});
    EXPECT_EQ(clicks["Front"], 0);

    Press({540, 960});
    Move({100, 100});
    // The pointer need only be back inside Front, x 440 to 640 and y 860 to 1060, not at the pixel
    // where it was pressed.
    Move({520, 950});
    EXPECT_TRUE(front.Pressed());
    Release({520, 950});
    EXPECT_EQ(clicks["Front"], 1);
    EXPECT_FALSE(front.Pressed());
}

// No move comes in between, so the release position alone has to cancel Front's click; Back gets
// none because the press did not begin there.
TEST_F(TapRouting, ReleasingOverAnotherButtonClicksNeither) {
    Press({540, 960});
    Release({260, 700});
    EXPECT_EQ(clicks["Front"], 0);
    EXPECT_EQ(clicks["Back"], 0);
}

// Both events arrive in one frame, so PointerDown is already false at its end; code that looked
// only at that state would miss the tap.
TEST_F(TapRouting, PressAndReleaseInOneFrameIsATap) {
    InputState quick = Pointer(PointerEvent::Kind::Press, {540, 960});
    quick.PointerEvents.push_back({PointerEvent::Kind::Release, {540, 960}});
    quick.PointerDown = false;
    quick.PointerReleased = true;
    Frame(quick);
    EXPECT_EQ(clicks["Front"], 1);
}

TEST_F(TapRouting, EventsOfOneFrameAreTakenInOrder) {
    // Pressed on Front, slid off and released on Back within one frame: no click at all.
    InputState slide = Pointer(PointerEvent::Kind::Press, {540, 960});
    slide.PointerEvents.push_back({PointerEvent::Kind::Move, {260, 700}});
    slide.PointerEvents.push_back({PointerEvent::Kind::Release, {260, 700}});
    slide.PointerDown = false;
    Frame(slide);
    EXPECT_EQ(clicks["Front"], 0);
    EXPECT_EQ(clicks["Back"], 0);
}

TEST_F(TapRouting, FlagsAloneWorkWithoutEvents) {
    InputState in;
    in.PointerPressed = in.PointerReleased = true;
    in.PressPosition = in.PointerPosition = {540, 960};
    Frame(in);
    EXPECT_EQ(clicks["Front"], 1);
}

TEST_F(TapRouting, AButtonSwitchedOffWhileHeldDoesNotClick) {
    Press({540, 960});
    Get("Hud/Front").SetActive(false);
    Release({540, 960});
    EXPECT_EQ(clicks["Front"], 0);
    EXPECT_EQ(clicks["Back"], 0);
    EXPECT_FALSE(Get<UiButton>("Hud/Front").Pressed());
}

TEST_F(TapRouting, APressWithoutReleaseIsDroppedWhenThePointerIsUp) {
    Press({540, 960});
    Frame(InputState{});  // focus lost: no release came
    EXPECT_FALSE(Get<UiButton>("Hud/Front").Pressed());
    Release({540, 960});
    EXPECT_EQ(clicks["Front"], 0);
}

TEST_F(TapRouting, OneLayoutAFrameYetATapFindsButtonsWhereTheyAreNow) {
    Frame(InputState{});
    const std::uint64_t before = ui->LayoutCount();
    for (int i = 0; i < 3; ++i) Frame(InputState{});
    Press({100, 1800});  // the joystick
    const std::uint64_t dragging = ui->LayoutCount();
    for (float x : {150.0f, 200.0f, 250.0f}) Move({x, 1800});
    // Three idle frames make 3 layouts and the press frame makes 2, one to resolve the press and
    // one for the frame itself, so 5 in all; each of the three moves then costs 1.
    EXPECT_EQ(dragging - before, 3u + 2u);  // a press looks where the buttons are first
    EXPECT_EQ(ui->LayoutCount() - dragging, 3u);
    EXPECT_TRUE(Get<Joystick>("Hud/Stick").Dragging());
    Release({250, 1800});

    // Each change is made between frames, after the last layout, and tapped at once.
    struct Case {
        const char* What;
        std::function<void()> Change;
        glm::vec2 At;
        const char* Clicked;
    };
    // The changes add up from case to case. The second puts Front at (540 - 400, 960 + 800) =
    // (140, 1760). Hidden stays on after the first, and the third moves it to (940, 160), so that
    // Back is again the top button at (540, 1210).
    const Case cases[] = {
        {"a button switched on under the tap", [this] { Get("Hud/Hidden").SetActive(true); }, {540, 1210}, "Hidden"},
        {"a button moved onto the tap",
         [this] {
             Get<UiRect>("Hud/Front").AnchoredPosition = {-400, -800};
         },
         {140, 1760},
         "Front"},
        {"a button moved away from the tap",
         [this] {
             Get<UiRect>("Hud/Hidden").AnchoredPosition = {400, 800};
         },
         {540, 1210},
         "Back"},
        {"an object moved with its button",
         [this] {
             Get("Hud/Front").SetLocalPosition({0, -250, 0});
         },
         {540, 1210},
         "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        clicks.clear();
        c.Change();
        Tap(c.At);
        EXPECT_EQ(clicks[c.Clicked], 1);
        // The lookup above adds the expected name if it is absent, so a size of 1 means no other
        // button clicked.
        EXPECT_EQ(clicks.size(), 1u);
    }
}

TEST_F(TapRouting, ClickHandlersMayChangeTheScene) {
    Get<UiButton>("Hud/Front").OnClick.Add([this] {
        Get("Hud/Front").SetActive(false);
        world.Destroy(Get("Hud/Back"));
    });
    Tap({540, 960});
    EXPECT_EQ(clicks["Front"], 1);
    Tap({260, 700});  // Back is gone: the joystick gets it and nothing clicks
    EXPECT_EQ(clicks["Back"], 0);
}

TEST_F(TapRouting, TheServiceHearsEveryClickFirst) {
    std::vector<std::string> heard;
    // The suffix looks at Front's count, not at that of the button heard: Front reports "before"
    // because its own handler has not run yet, and Back reports "after" because Front was counted
    // by the earlier tap.
    ui->OnButtonClicked.Add(
        [&](UiButton& b) { heard.push_back(b.Owner().Path() + (clicks["Front"] ? " after" : " before")); });
    Tap({540, 960});
    Tap({100, 100});  // the joystick's: no click
    Get<UiButton>("Hud/Back").Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"Hud/Front before", "Hud/Back after"}));
}

// Click() goes by Interactable at the time of the call, so setting the flag takes effect with no
// frame in between.
TEST_F(TapRouting, ClickFromCodeHonoursInteractable) {
    Get<UiButton>("Hud/Grey").Click();
    EXPECT_EQ(clicks["Grey"], 0);
    Get<UiButton>("Hud/Grey").Interactable = true;
    Get<UiButton>("Hud/Grey").Click();
    EXPECT_EQ(clicks["Grey"], 1);
}

class CanvasOrder : public UiFixture {};

TEST_F(CanvasOrder, HigherSortOrderCanvasTakesTheTap) {
    json button = {{"type", "UiButton"}};
    // Created first but sorted above.
    Load(json::array(
        {ScreenCanvas("Popup", json::array({Widget("Ok", {0, 0}, {300, 300}, json::array({button}))}), 10),
         ScreenCanvas("Hud", json::array({Widget("Under", {0, 0}, {300, 300}, json::array({button}))}), 0)}));
    int ok = 0, under = 0;
    Get<UiButton>("Popup/Ok").OnClick.Add([&] { ++ok; });
    Get<UiButton>("Hud/Under").OnClick.Add([&] { ++under; });
    Tap({540, 960});
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(under, 0);
    Get("Popup").SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(under, 1);
}

}  // namespace
}  // namespace engine::test
