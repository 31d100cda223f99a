/*
 * Checks the panels that belong to characters and shelves: where they sit on the screen and what
 * they show. Start loads one scene with a camera, a shopper with a head point and the panels, then
 * runs one frame, so a test begins with the first follow already under way. Placement tests
 * compare a panel with the camera's projection of the head point; content tests call a panel and
 * read back active flags, texts and pictures. Timed behaviour is probed shortly before and shortly
 * after the moment it is due.
 */
#include <functional>
#include <string>

#include "CharacterFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiService.h"
#include "engine/ui/UiText.h"
#include "game/characters/AICharacter.h"
#include "game/ui/UICustomerCanvas.h"
#include "game/ui/UIPlayerCanvas.h"
#include "game/ui/UIShelfCanvas.h"

using nlohmann::json;

namespace {

// A camera above and behind the origin looking down at it, a shopper whose panel point is
// 2 m above its feet, and its bubble on a screen canvas.
const char* PanelScene = R"([
  {"name": "View", "position": [0, 10, -8], "rotation": [50, 0, 0], "components": [{"type": "Camera", "Main": true}]},
  {"name": "Shopper", "position": [1, 0, 2], "components": [
      {"type": "AICharacter", "CanvasPlacer": {"ref": "Shopper/Head"}, "CharacterCanvas": {"ref": "Screen/Bubble"}}],
   "children": [{"name": "Head", "position": [0, 2, 0]}]},
  {"name": "Screen", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bubble", "components": [{"type": "UiRect"},
        {"type": "UICustomerCanvas", "Character": {"ref": "Shopper"},
         "TxtItemAmount": {"ref": "Screen/Bubble/Amount"}, "ImgItem": {"ref": "Screen/Bubble/Item"},
         "ImgEmoji": {"ref": "Screen/Bubble/Emoji"}}],
     "children": [
       {"name": "Amount", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
       {"name": "Item", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
       {"name": "Emoji", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
    {"name": "Notice", "components": [{"type": "UiRect"},
        {"type": "UIPlayerCanvas", "Txt": {"ref": "Screen/Notice/Txt"}}],
     "children": [{"name": "Txt", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
    {"name": "ShelfPanel", "components": [{"type": "UIShelfCanvas", "TxtFull": {"ref": "Screen/ShelfPanel/Full"}}],
     "children": [{"name": "Full", "active": false, "components": [{"type": "UiText"}]}]}
  ]}
])";

class OverheadCanvasTest : public CharacterTest {
protected:
    // The screen size must equal the viewport that Start gives the camera, or projected points and
    // widget positions would be in different pixel spaces.
    OverheadCanvasTest() {
        ui = &world.AddService<engine::UiService>();
        ui->SetScreenSize(540, 960);
    }
    void Start() {
        json scene = ShellScene();
        // PanelScene is an array, so its objects are appended one by one; pushing it whole would
        // nest an array inside the scene list.
        for (auto& o : json::parse(PanelScene)) scene.push_back(o);
        Load(scene);
        Get<engine::Camera>("View").SetViewportSize({540, 960});
        Steps(1);
    }
    // Where the panel of a character belongs: the screen point of its panel point (screen
    // widgets are placed in window pixels).
    glm::vec2 ScreenSpotOf(const std::string& placer) {
        // Projects the point where it is at the moment of the call, so a test can ask for the new
        // target right after moving the character and before any step.
        return glm::vec2(Get<engine::Camera>("View").WorldToScreenPoint(Obj(placer).Position()));
    }
    glm::vec2 PanelAt(const std::string& path) { return glm::vec2(Obj(path).Position()); }
    std::string Text(const std::string& path) { return Get<engine::UiText>(path).Text; }

    engine::UiService* ui = nullptr;
};

TEST_F(OverheadCanvasTest, BubbleSettlesOverItsCharacterAndTrailsItsMoves) {
    Start();
    // Every step starts a fresh 0.1 s ease from where the panel is, so it closes in on a
    // standing character step by step.
    Run(0.5);
    const glm::vec2 spot = ScreenSpotOf("Shopper/Head");
    EXPECT_NEAR(glm::distance(PanelAt("Screen/Bubble"), spot), 0.0f, 0.5f);
    // 270 is half the screen width. A spot off the centre shows that the bubble was really placed
    // and did not merely rest in the middle.
    EXPECT_GT(spot.x, 270.0f) << "the shopper stands right of the centre";

    Obj("Shopper").SetPosition({-2, 0, 4});
    const glm::vec2 next = ScreenSpotOf("Shopper/Head");
    // Two frames are 0.04 s, less than one 0.1 s ease, so the panel has to be clear of both the
    // old and the new spot.
    Steps(2);
    const glm::vec2 between = PanelAt("Screen/Bubble");
    EXPECT_GT(glm::distance(between, spot), 1.0f);
    EXPECT_GT(glm::distance(between, next), 1.0f) << "it eases over 0.1 s instead of jumping";
    Run(0.5);
    EXPECT_NEAR(glm::distance(PanelAt("Screen/Bubble"), next), 0.0f, 0.5f);
}

TEST_F(OverheadCanvasTest, PanelWithoutCharacterStaysWhereItIs) {
    Start();
    auto& bubble = Get<game::UICustomerCanvas>("Screen/Bubble");
    bubble.Character = nullptr;
    Run(0.2);  // the follow started by the first frame ends
    // Set by hand only after the earlier ease has ended, because a running one would overwrite
    // this position. The follow call below then has no character to aim at and must leave the
    // panel here.
    Obj("Screen/Bubble").SetPosition({100, 200, 0});
    bubble.FollowCharacter();
    Run(0.3);
    EXPECT_NEAR(glm::distance(PanelAt("Screen/Bubble"), glm::vec2(100, 200)), 0.0f, 1e-3f);
}

TEST_F(OverheadCanvasTest, PlayerNoticeFollowsEveryFrameWhileOnAndStopsWhenOff) {
    Start();
    auto& notice = Get<game::UIPlayerCanvas>("Screen/Notice");
    notice.Character = &Get<game::AICharacter>("Shopper");  // nobody's own panel: only its frame follow moves it
    Get<game::AICharacter>("Shopper").CharacterCanvas = nullptr;
    Run(0.5);
    EXPECT_NEAR(glm::distance(PanelAt("Screen/Notice"), ScreenSpotOf("Shopper/Head")), 0.0f, 0.5f);

    notice.Activate(false);
    Run(0.2);  // the last follow ends
    const glm::vec2 held = PanelAt("Screen/Notice");
    // Moves the shopper after the notice is off, so a follow that still ran would pull the panel
    // away from the held spot.
    Obj("Shopper").SetPosition({-3, 0, 6});
    Run(0.2);
    EXPECT_NEAR(glm::distance(PanelAt("Screen/Notice"), held), 0.0f, 1e-3f);
}

// What a customer bubble shows after each call: amount, product picture, emoji.
struct ShowCase {
    const char* Name;
    // The table passes generic lambdas; their auto& becomes game::UICustomerCanvas& when they are
    // stored here.
    std::function<void(game::UICustomerCanvas&)> Call;
    // The table fills these by position, so their order must stay amount, item, emoji.
    bool Amount, Item, Emoji;
};

class CustomerBubbleTest : public OverheadCanvasTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(CustomerBubbleTest, ShowsEitherTheWishOrTheEmoji) {
    Start();
    auto& bubble = Get<game::UICustomerCanvas>("Screen/Bubble");
    GetParam().Call(bubble);
    EXPECT_EQ(Obj("Screen/Bubble/Amount").ActiveSelf(), GetParam().Amount);
    EXPECT_EQ(Obj("Screen/Bubble/Item").ActiveSelf(), GetParam().Item);
    EXPECT_EQ(Obj("Screen/Bubble/Emoji").ActiveSelf(), GetParam().Emoji);
}

INSTANTIATE_TEST_SUITE_P(Calls, CustomerBubbleTest,
                         ::testing::Values(ShowCase{"ItemsShow", [](auto& b) { b.ItemsShow(); }, true, true, false},
                                           ShowCase{"EmojisShow", [](auto& b) { b.EmojisShow(); }, false, false, true},
                                           ShowCase{"SingleImage", [](auto& b) { b.UpdateSingleImage("Happy"); }, false,
                                                    false, true},
                                           ShowCase{"SingleImageThenItems",
                                                    [](auto& b) {
                                                        // Shows the emoji first, so ItemsShow has to hide it
                                                        // again as well as bring back amount and picture.
                                                        b.UpdateSingleImage("Cash");
                                                        b.ItemsShow();
                                                    },
                                                    true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OverheadCanvasTest, CustomerBubbleWritesAmountPictureAndEmoji) {
    Start();
    auto& bubble = Get<game::UICustomerCanvas>("Screen/Bubble");
    bubble.UpdateImg("ComicBook:#d32f2f");
    bubble.UpdateTxt("3");
    // With the flag set, the customer bubble must drop the text: the amount below still reads 3.
    // The player notice treats the same flag as a request for a timer.
    bubble.UpdateTxt("ignored", true);
    bubble.UpdateSingleImage("Happy");
    EXPECT_EQ(Get<engine::UiImage>("Screen/Bubble/Item").Picture, "ComicBook:#d32f2f");
    EXPECT_EQ(Text("Screen/Bubble/Amount"), "3");
    EXPECT_EQ(Get<engine::UiImage>("Screen/Bubble/Emoji").Picture, "Happy");
}

TEST_F(OverheadCanvasTest, TimedNoticeIsClearedOnceASecondAfterTheFirstCall) {
    Start();
    auto& notice = Get<game::UIPlayerCanvas>("Screen/Notice");
    // Switched off beforehand to prove that UpdateTxt turns the text widget on by itself.
    Obj("Screen/Notice/Txt").SetActive(false);
    notice.UpdateTxt("MAX", true);
    EXPECT_TRUE(Obj("Screen/Notice/Txt").ActiveSelf());
    EXPECT_EQ(Text("Screen/Notice/Txt"), "MAX");
    Run(0.5);
    notice.UpdateTxt("FULL", true);
    EXPECT_EQ(Text("Screen/Notice/Txt"), "FULL") << "a second call only replaces the text";
    // Brings the time to 0.98 s after the first call; the next 0.06 s make it 1.04 s. Had the
    // second call at 0.5 s restarted the timer, the text would have lasted until 1.5 s.
    Run(0.48);
    EXPECT_EQ(Text("Screen/Notice/Txt"), "FULL");
    Run(0.06);
    EXPECT_EQ(Text("Screen/Notice/Txt"), "");
    EXPECT_TRUE(Obj("Screen/Notice/Txt").ActiveSelf()) << "the widget stays on";
    notice.UpdateTxt("STAYS");
    Run(1.0);
    EXPECT_EQ(Text("Screen/Notice/Txt"), "STAYS") << "no second timer was started";
    // Passing false must act like leaving the argument out: the text is still there after 1.5 s,
    // longer than the timed second.
    notice.UpdateTxt("STAYS TOO", false);
    Run(1.5);
    EXPECT_EQ(Text("Screen/Notice/Txt"), "STAYS TOO");
}

TEST_F(OverheadCanvasTest, NoticeSwitchedOffDuringItsSecondCanStillBeTimedLater) {
    Start();
    auto& notice = Get<game::UIPlayerCanvas>("Screen/Notice");
    notice.UpdateTxt("MAX", true);
    Run(0.5);
    notice.Activate(false);  // the player gave a product away
    // Reaches 1.5 s after the timed call, well past its second, so a timer that survived the
    // switch-off would have cleared the text.
    Run(1.0);
    EXPECT_EQ(Text("Screen/Notice/Txt"), "MAX") << "its timer stopped with the panel";
    notice.Activate(true);
    notice.UpdateTxt("MAX", true);
    // If the panel still believed that its old timer was running, the second timed call would only
    // replace the text and nothing would clear it.
    Run(1.1);
    EXPECT_EQ(Text("Screen/Notice/Txt"), "");
}

TEST_F(OverheadCanvasTest, ShelfPanelShowsOrHidesFull) {
    Start();
    auto& shelf = Get<game::UIShelfCanvas>("Screen/ShelfPanel");
    // The Full widget is inactive in the scene and has no text there, so this call has to both
    // switch it on and write the word.
    shelf.UpdateText(true);
    EXPECT_TRUE(Obj("Screen/ShelfPanel/Full").ActiveSelf());
    EXPECT_EQ(Text("Screen/ShelfPanel/Full"), "FULL");
    shelf.UpdateText(false);
    EXPECT_FALSE(Obj("Screen/ShelfPanel/Full").ActiveSelf());
}

}  // namespace
