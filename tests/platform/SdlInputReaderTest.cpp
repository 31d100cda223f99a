/*
 * Feeds hand-made SDL events straight into SdlInputReader and checks the InputState it keeps, with
 * no window or SDL event queue involved. The small builders below fill in just the event fields a
 * test needs. Handle applies events one after another within a frame, and BeginFrame starts the
 * next one by dropping momentary flags and the event list while held state stays. A test that
 * calls no BeginFrame therefore sees everything it fed as one frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/SdlInputReader.h"

namespace engine {
namespace {

// The defaults describe the left button of an ordinary mouse. Passing SDL_TOUCH_MOUSEID as which
// makes the event look like one that SDL synthesises from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL reports finger positions as fractions of the window, 0 to 1, not as pixels. The id tells the
// fingers apart over a gesture.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is set, that is the physical key position, so these tests do not depend on a
// keyboard layout.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

class SdlInputReaderTest : public ::testing::Test {
protected:
    // Finger events need a window size to become pixels. Width and height differ, so mixing up the
    // two axes would show.
    void SetUp() override { reader.State().WindowSize = {500, 1000}; }
    // Does not call BeginFrame, so several Feed calls in a row add to the same frame.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const auto& e : events) reader.Handle(e);
    }
    const InputState& In() const { return reader.State(); }
    SdlInputReader reader;
};

TEST_F(SdlInputReaderTest, MouseDragIsPressMovesRelease) {
    Feed({MouseMove(5, 5), MouseButton(true, 10, 20), MouseMove(30, 40), MouseMove(50, 60)});
    EXPECT_TRUE(In().PointerDown);
    EXPECT_TRUE(In().PointerPressed);
    EXPECT_EQ(In().PressPosition, glm::vec2(10, 20));
    EXPECT_EQ(In().PointerPosition, glm::vec2(50, 60));
    ASSERT_EQ(In().PointerEvents.size(), 3u);  // hovering before the press is no event
    EXPECT_EQ(In().PointerEvents[0].Type, PointerEvent::Kind::Press);
    EXPECT_EQ(In().PointerEvents[2].Position, glm::vec2(50, 60));

    // The press and the moves belonged to the frame before; only the held button may carry over.
    reader.BeginFrame();
    EXPECT_TRUE(In().PointerDown);  // still held
    EXPECT_FALSE(In().PointerPressed);
    EXPECT_TRUE(In().PointerEvents.empty());
    Feed({MouseButton(false, 55, 65)});
    EXPECT_FALSE(In().PointerDown);
    EXPECT_TRUE(In().PointerReleased);
    EXPECT_EQ(In().PointerPosition, glm::vec2(55, 65));
    // The release moves the pointer but leaves the press position, so the whole drag from (10, 20)
    // to (55, 65) can still be measured.
    EXPECT_EQ(In().PressPosition, glm::vec2(10, 20));
}

// Both flags have to survive the frame even though the pointer ends up released; code that looked
// only at PointerDown would miss the tap.
TEST_F(SdlInputReaderTest, QuickTapInOneFrameIsBothPressAndRelease) {
    Feed({MouseButton(true, 7, 8), MouseButton(false, 7, 8)});
    EXPECT_TRUE(In().PointerPressed);
    EXPECT_TRUE(In().PointerReleased);
    EXPECT_FALSE(In().PointerDown);
    EXPECT_EQ(In().PointerEvents.size(), 2u);
}

// SDL can send a mouse event as well as the finger event for one touch. Taking both would count
// that touch twice.
TEST_F(SdlInputReaderTest, OtherButtonsAndTouchMiceAreIgnored) {
    Feed({MouseButton(true, 1, 1, 0, SDL_BUTTON_RIGHT), MouseButton(true, 2, 2, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(In().PointerDown);
    EXPECT_TRUE(In().PointerEvents.empty());
}

// Finger 7 touches first and owns the pointer until it lifts. In the 500x1000 window its touch at
// (0.5, 0.25) is pixel (250, 250), and its move to (0.6, 0.5) is (300, 500).
TEST_F(SdlInputReaderTest, FirstFingerSteersInWindowPixels) {
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
          Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f)});
    EXPECT_TRUE(In().PointerDown);
    EXPECT_EQ(In().PressPosition, glm::vec2(250, 250));
    EXPECT_EQ(In().PointerPosition, glm::vec2(300, 500));
    // Four events went in, but only the press and the move of finger 7 are recorded.
    EXPECT_EQ(In().PointerEvents.size(), 2u);
    Feed({Finger(SDL_FINGERUP, 8, 0.1f, 0.1f)});
    EXPECT_TRUE(In().PointerDown);  // the second finger's lift changes nothing
    Feed({Finger(SDL_FINGERUP, 7, 0.6f, 0.5f)});
    EXPECT_FALSE(In().PointerDown);
    EXPECT_TRUE(In().PointerReleased);
}

// The pointer stays at the finger, 0.5 of 500 and 0.5 of 1000, rather than jumping to the mouse at
// (3, 3).
TEST_F(SdlInputReaderTest, MouseMovesWhileAFingerIsDownDoNotSteal) {
    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseMove(3, 3)});
    EXPECT_EQ(In().PointerPosition, glm::vec2(250, 500));
}

struct KeyCase {
    const char* Name;
    SDL_Scancode Code;
    glm::vec2 Axis;
};

class SdlKeyTest : public SdlInputReaderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeyTest, WasdAndArrowsSteer) {
    Feed({Key(GetParam().Code, true)});
    EXPECT_EQ(In().KeyAxis(), GetParam().Axis);
    reader.BeginFrame();
    EXPECT_EQ(In().KeyAxis(), GetParam().Axis);  // held across frames
    Feed({Key(GetParam().Code, false)});
    EXPECT_EQ(In().KeyAxis(), glm::vec2(0, 0));
}

// The generator at the end turns Name into the test's suffix, so names must be unique and free of
// spaces and punctuation. OtherKey shows that an unmapped key leaves the axis at zero.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyTest,
                         ::testing::Values(KeyCase{"W", SDL_SCANCODE_W, {0, 1}}, KeyCase{"A", SDL_SCANCODE_A, {-1, 0}},
                                           KeyCase{"S", SDL_SCANCODE_S, {0, -1}}, KeyCase{"D", SDL_SCANCODE_D, {1, 0}},
                                           KeyCase{"Up", SDL_SCANCODE_UP, {0, 1}},
                                           KeyCase{"Left", SDL_SCANCODE_LEFT, {-1, 0}},
                                           KeyCase{"Down", SDL_SCANCODE_DOWN, {0, -1}},
                                           KeyCase{"Right", SDL_SCANCODE_RIGHT, {1, 0}},
                                           KeyCase{"OtherKey", SDL_SCANCODE_Q, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SdlInputReaderTest, GamepadStickIsUpPositive) {
    // SDL's vertical stick axis grows downwards, so the reader flips its sign. Both ends of the
    // 16-bit range must give exactly 1, although the negative end reaches one step further (-32768
    // against 32767).
    Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    EXPECT_TRUE(In().GamepadConnected);
    EXPECT_FLOAT_EQ(In().GamepadStick.x, 1.0f);
    EXPECT_FLOAT_EQ(In().GamepadStick.y, 1.0f);  // pushed away from the player
    Feed({Axis(SDL_CONTROLLER_AXIS_LEFTY, 16384), Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1000)});
    // 16384 is about half of the range pulled towards the player, hence -0.5. The x value from the
    // earlier event stays, because each event changes a single axis.
    EXPECT_NEAR(In().GamepadStick.y, -0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(In().GamepadStick.x, 1.0f);  // the right stick does not steer
}

TEST_F(SdlInputReaderTest, ResizeUpdatesTheWindowSize) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this window event SDL puts the new width in data1 and the height in data2.
    e.window.data1 = 800;
    e.window.data2 = 600;
    Feed({e});
    EXPECT_EQ(In().WindowSize, glm::ivec2(800, 600));
    // Finger positions follow the new size.
    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_EQ(In().PointerPosition, glm::vec2(400, 300));
}

// Once the focus is gone the matching key-up and button-up may not arrive, so held input would
// stick. The pointer gets a proper release, which lets code waiting for the end of a drag finish
// it.
TEST_F(SdlInputReaderTest, LosingFocusLetsGoOfEverything) {
    Feed({Key(SDL_SCANCODE_W, true), MouseButton(true, 10, 10)});
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed({e});
    EXPECT_EQ(In().KeyAxis(), glm::vec2(0, 0));
    EXPECT_FALSE(In().PointerDown);
    EXPECT_TRUE(In().PointerReleased);
}

}  // namespace
}  // namespace engine
