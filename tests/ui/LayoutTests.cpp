/*
 * Checks where widgets end up, from the rectangle arithmetic up to the layout service. The first
 * tests call the functions for anchors, aspect and canvas scale with plain numbers; later ones
 * load a canvas, change a component or the window, call Layout and read the rectangles back, since
 * these are brought up to date by a layout. Screen rectangles are window pixels with y down, while
 * anchored positions are canvas units with y up. The last tests compare the service's tree, which
 * is kept between layouts and partly redone, with a tree built from nothing.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace engine::test {
namespace {

using json = nlohmann::json;

void ExpectRect(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what << " x";
    EXPECT_NEAR(got.y, want.y, 0.01f) << what << " y";
    EXPECT_NEAR(got.z, want.z, 0.01f) << what << " width";
    EXPECT_NEAR(got.w, want.w, 0.01f) << what << " height";
}

// WantPivot is in the parent's coordinates, but WantMin and WantMax are measured from the pivot,
// so a pivot in the top-right corner gives a Max of (0, 0).
struct PlaceCase {
    const char* Name;
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    glm::vec2 WantPivot, WantMin, WantMax;
};

// The size is the part of the parent between the anchors plus SizeDelta, and the pivot goes at its
// own fraction of that part plus Position. For the bottom strip the part is 200 wide and 0 high at
// y -50: the size is (200, 30), the pivot lands at (0, -50 + 5) = (0, -45), and with a Pivot y of
// 0 the strip runs from 0 to 30 above it.
TEST(UiLayoutPlace, AnchorsPivotAndSizeDelta) {
    // Parent rectangle from (-100, -50) to (100, 50).
    const PlaceCase cases[] = {
        {"pinned to the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {40, 20},
         {0, 0},
         {-20, -10},
         {20, 10}},
        {"pinned top-right, pivot in its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -5},
         {40, 20},
         {90, 45},
         {-40, -20},
         {0, 0}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-100, -50}, {100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0}, {-90, -45}, {90, 45}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, -45}, {-100, 0}, {100, 30}},
        {"left half, pivot bottom-left", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {-100, -50}, {0, 0}, {100, 100}},
    };
    for (const auto& c : cases) {
        const UiPlacement p =
            UiLayout::Place({-100, -50}, {100, 50}, c.AnchorMin, c.AnchorMax, c.Pivot, c.Position, c.SizeDelta);
        EXPECT_NEAR(p.PivotPosition.x, c.WantPivot.x, 1e-4f) << c.Name;
        EXPECT_NEAR(p.PivotPosition.y, c.WantPivot.y, 1e-4f) << c.Name;
        EXPECT_NEAR(p.Min.x, c.WantMin.x, 1e-4f) << c.Name;
        EXPECT_NEAR(p.Min.y, c.WantMin.y, 1e-4f) << c.Name;
        EXPECT_NEAR(p.Max.x, c.WantMax.x, 1e-4f) << c.Name;
        EXPECT_NEAR(p.Max.y, c.WantMax.y, 1e-4f) << c.Name;
    }
}

// The anchors span 200 x 50 of this parent, so the delta has to be (100, 450); Place adds the span
// back and arrives at 300 x 500.
TEST(UiLayoutPlace, SizeDeltaForGivesTheAskedSize) {
    const glm::vec2 delta = UiLayout::SizeDeltaFor({300, 500}, {200, 100}, {0, 0}, {1, 0.5f});
    const UiPlacement p = UiLayout::Place({0, 0}, {200, 100}, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, delta);
    EXPECT_NEAR(p.Max.x - p.Min.x, 300.0f, 1e-4f);
    EXPECT_NEAR(p.Max.y - p.Min.y, 500.0f, 1e-4f);
}

TEST(UiLayoutPlace, FitAspectCentresTheLargestFit) {
    glm::vec2 min(0, 0), max(200, 100);
    UiLayout::FitAspect(1.0f, min, max);
    EXPECT_FLOAT_EQ(min.x, 50.0f);
    EXPECT_FLOAT_EQ(max.x, 150.0f);
    EXPECT_FLOAT_EQ(min.y, 0.0f);
    EXPECT_FLOAT_EQ(max.y, 100.0f);
}

struct ScaleCase {
    glm::vec2 Window;
    float Match;
    float Want;
};

// Match 0 takes the width ratio, 1 the height ratio, and values between blend their logarithms.
// For 2160 x 1920 the ratios are 2 and 1, and half way gives 2^0.5 = 1.41, not the mean 1.5; for
// 1920 x 1080 they are 1.78 and 0.56, which cancel to 1.
TEST(CanvasScale, MatchesWidthHeightOrTheLogBlend) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.5f, 1.0f}, {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},   {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f}, {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{1920, 1080}, 0.5f, 1.0f}, {{1920, 1080}, 0.0f, 1920.0f / 1080.0f},
        {{1080, 1920}, 7.0f, 1.0f},  // out of range: clamped to 1
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactor(c.Window, {1080, 1920}, c.Match), c.Want, 1e-4f)
            << c.Window.x << "x" << c.Window.y << " match " << c.Match;
}

// The tree has five nodes: the Hud canvas, TopRight, BottomBar, Panel and Panel's child Quarter.
// The layout counts in the tests below rest on this number, so adding a widget here changes them.
class WidgetLayout : public UiFixture {
protected:
    void SetUp() override {
        Load(json::array(
            {ScreenCanvas("Hud", json::array({{{"name", "TopRight"},
                                               {"components",
                                                {{{"type", "UiRect"},
                                                  {"AnchorMin", {1, 1}},
                                                  {"AnchorMax", {1, 1}},
                                                  {"Pivot", {1, 1}},
                                                  {"AnchoredPosition", {-20, -20}},
                                                  {"SizeDelta", {200, 100}}}}}},
                                              {{"name", "BottomBar"},
                                               {"components",
                                                {{{"type", "UiRect"},
                                                  {"AnchorMin", {0, 0}},
                                                  {"AnchorMax", {1, 0}},
                                                  {"Pivot", {0.5, 0}},
                                                  {"SizeDelta", {0, 150}}}}}},
                                              Widget("Panel", {0, 0}, {400, 400}, json::array(),
                                                     json::array({{{"name", "Quarter"},
                                                                   {"components",
                                                                    {{{"type", "UiRect"},
                                                                      {"AnchorMin", {0, 0}},
                                                                      {"AnchorMax", {0.5, 0.5}},
                                                                      {"SizeDelta", {-20, -20}}}}}}}))}))}));
    }
};

struct WindowCase {
    glm::ivec2 Window;
    glm::vec4 TopRight, BottomBar, Quarter;  // window pixels: x, y (top-left, y down), width, height
};

// Quarter at 1080 x 1920: Panel covers x 340 to 740 and y 760 to 1160, its lower-left quarter is
// 200 x 200 from (340, 960), and the SizeDelta of -20 takes 10 off each side, giving (350, 970,
// 180, 180). At 1920 x 1080 the scale is 1 as well, because the width and height ratios cancel, so
// Quarter keeps its size and only moves.
TEST_F(WidgetLayout, RectanglesFollowTheWindowSize) {
    const WindowCase cases[] = {
        {{1080, 1920}, {860, 20, 200, 100}, {0, 1770, 1080, 150}, {350, 970, 180, 180}},
        {{540, 960}, {430, 10, 100, 50}, {0, 885, 540, 75}, {175, 485, 90, 90}},
        {{1920, 1080}, {1700, 20, 200, 100}, {0, 930, 1920, 150}, {770, 550, 180, 180}},
    };
    for (const auto& c : cases) {
        ui->SetScreenSize(c.Window.x, c.Window.y);
        ui->Layout(world);
        const std::string at = std::to_string(c.Window.x) + "x" + std::to_string(c.Window.y);
        ExpectRect(Get<UiRect>("Hud/TopRight").ScreenRect(), c.TopRight, at + " TopRight");
        ExpectRect(Get<UiRect>("Hud/BottomBar").ScreenRect(), c.BottomBar, at + " BottomBar");
        ExpectRect(Get<UiRect>("Hud/Panel/Quarter").ScreenRect(), c.Quarter, at + " Quarter");
    }
}

TEST_F(WidgetLayout, ScreenWidgetsSitAtTheirWindowPixelsInTheWorld) {
    ui->SetScreenSize(540, 960);
    ui->Layout(world);
    // Pivot of TopRight: its top-right corner, 10 px in from the window corner, in the
    // camera's screen-point space (y down).
    const glm::vec3 p = Get("Hud/TopRight").Position();
    EXPECT_NEAR(p.x, 530.0f, 0.01f);
    EXPECT_NEAR(p.y, 10.0f, 0.01f);
    EXPECT_NEAR(Get<UiRect>("Hud/TopRight").ScreenPosition().y, 10.0f, 0.01f);
    // A world position tween target from the camera lands the widget there.
    Get("Hud/Panel").SetPosition({100, 200, 0});
    // This layout takes the new world position into the widget; Panel's pivot is its centre, so
    // the centre of the rectangle is what lands on (100, 200).
    ui->Layout(world);
    const glm::vec4 r = Get<UiRect>("Hud/Panel").ScreenRect();
    EXPECT_NEAR(r.x + r.z / 2, 100.0f, 0.01f);
    EXPECT_NEAR(r.y + r.w / 2, 200.0f, 0.01f);
}

// The layout turns the object's shift into a change of AnchoredPosition. y is up in canvas units,
// so -10 goes down the window, and the corner moves from (340, 760) to (370, 770).
TEST_F(WidgetLayout, MovingTheObjectMovesTheWidgetForGood) {
    ui->Layout(world);
    Object& panel = Get("Hud/Panel");
    panel.SetLocalPosition(panel.LocalPosition() + glm::vec3(30, -10, 0));
    ui->Layout(world);
    ui->Layout(world);  // a second layout must not move it again
    auto& rect = Get<UiRect>("Hud/Panel");
    EXPECT_NEAR(rect.AnchoredPosition.x, 30.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition.y, -10.0f, 1e-3f);
    ExpectRect(rect.ScreenRect(), {370, 770, 400, 400}, "moved panel");
}

TEST_F(WidgetLayout, SetScreenPositionPutsThePivotOnThatPixel) {
    ui->SetScreenSize(540, 960);
    ui->Layout(world);
    auto& rect = Get<UiRect>("Hud/Panel");
    rect.SetScreenPosition({100, 200});
    ui->Layout(world);
    EXPECT_NEAR(rect.ScreenPosition().x, 100.0f, 0.01f);
    EXPECT_NEAR(rect.ScreenPosition().y, 200.0f, 0.01f);
    // 400 units at half scale around the pivot.
    ExpectRect(rect.ScreenRect(), {0, 100, 200, 200}, "panel moved on screen");
}

// The pivot at (540, 960) stays put and distances from it grow by 1.5: Panel's half width goes
// from 200 to 300, so its left edge is at 240. Quarter's margin of 10 becomes 15, hence x 255, and
// its side of 180 becomes 270.
TEST_F(WidgetLayout, ScaleOfTheObjectGrowsItAndItsChildrenAboutThePivot) {
    Get("Hud/Panel").SetLocalScale({1.5f, 1.5f, 1.0f});
    ui->Layout(world);
    ExpectRect(Get<UiRect>("Hud/Panel").ScreenRect(), {240, 660, 600, 600}, "scaled panel");
    ExpectRect(Get<UiRect>("Hud/Panel/Quarter").ScreenRect(), {255, 975, 270, 270}, "child of scaled panel");
}

// The bar's anchors span the full width of 1080, so a width of 500 needs a SizeDelta x of 500 -
// 1080 = -580; writing 500 there would give 1580.
TEST_F(WidgetLayout, SetSizeWithCurrentAnchorsResizesStretchedRects) {
    ui->Layout(world);
    auto& bar = Get<UiRect>("Hud/BottomBar");
    bar.SetSizeWithCurrentAnchors({500, 250});
    ui->Layout(world);
    EXPECT_NEAR(bar.Size().x, 500.0f, 1e-3f);
    EXPECT_NEAR(bar.Size().y, 250.0f, 1e-3f);
}

TEST_F(WidgetLayout, InactiveBranchesAreNotLaidOutAgain) {
    ui->Layout(world);
    Get("Hud/Panel").SetActive(false);
    ui->SetScreenSize(540, 960);
    ui->Layout(world);
    // Still the rectangle of the last layout it took part in.
    ExpectRect(Get<UiRect>("Hud/Panel/Quarter").ScreenRect(), {350, 970, 180, 180}, "inactive child");
    ExpectRect(Get<UiRect>("Hud/TopRight").ScreenRect(), {430, 10, 100, 50}, "active sibling");
}

class WorldCanvasLayout : public UiFixture {};

// The corner is (100, 50) units from the canvas centre, which at 0.01 is (1, 0.5) metres; turned
// onto the floor and added to (2, 0, 3), this gives (3, 0, 3.5). The canvas lies in the world and
// not in the window, so ScreenRect stays all zero.
TEST_F(WorldCanvasLayout, ChildrenLieInTheCanvasPlaneInMetres) {
    // A 200 x 100 unit label at centimetre scale, lying flat on the floor at (2, 0, 3).
    Load(json::array(
        {{{"name", "Label"},
          {"position", {2, 0, 3}},
          {"rotation", {90, 0, 0}},
          {"scale", {0.01, 0.01, 0.01}},
          {"components", {{{"type", "Canvas"}, {"RenderMode", 1}}, {{"type", "UiRect"}, {"SizeDelta", {200, 100}}}}},
          {"children",
           {{{"name", "Corner"},
             {"components",
              {{{"type", "UiRect"}, {"AnchorMin", {1, 1}}, {"AnchorMax", {1, 1}}, {"SizeDelta", {0, 0}}}}}}}}}}));
    ui->Layout(world);
    const glm::vec3 corner = Get("Label/Corner").Position();
    // Canvas +x stays +x; canvas +y (up in the plane) turns to +z on the floor.
    EXPECT_NEAR(corner.x, 3.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 3.5f, 1e-4f);
    EXPECT_EQ(Get<UiRect>("Label/Corner").ScreenRect(), glm::vec4(0.0f));
}

// The service lays out again only what changed; the result must be the full layout's.
TEST_F(WidgetLayout, ALayoutAfterAChangeMatchesAFullOneAndRedoesOnlyThatBranch) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::size_t laidOut;  // nodes laid out again by the service
    };
    // laidOut counts the changed node and everything below it: Panel takes Quarter along, which
    // makes 2, while Quarter and the bar have no children. The window size and the canvas's own
    // scale reach all 5 nodes.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"panel moved",
         [this] {
             Get("Hud/Panel").SetLocalPosition({30, -10, 0});
         },
         2},
        {"panel resized",
         [this] {
             Get<UiRect>("Hud/Panel").SizeDelta = {300, 200};
         },
         2},
        {"child anchors",
         [this] {
             Get<UiRect>("Hud/Panel/Quarter").AnchorMax = {1, 1};
         },
         1},
        {"bar pivot",
         [this] {
             Get<UiRect>("Hud/BottomBar").Pivot = {0.5f, 1.0f};
         },
         1},
        {"window size", [this] { ui->SetScreenSize(540, 960); }, 5},
        {"canvas scaled by hand",
         [this] {
             Get("Hud").SetLocalScale({2, 2, 1});
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ui->SetScreenSize(1080, 1920);
        // The first layout takes in the window size and whatever the previous case put back, and
        // the second leaves nothing pending, so the count after apply belongs to that change
        // alone.
        ui->Layout(world);
        ui->Layout(world);
        c.apply();
        const UiTree& tree = ui->Layout(world);
        EXPECT_EQ(tree.LaidOutLastBuild(), c.laidOut);
        std::vector<UiNode> incremental = tree.Nodes();
        // The rectangles are copied now because the full build below writes its results to the
        // same UiRect components; without copies the check would compare those values with
        // themselves.
        std::vector<glm::vec4> rects;
        for (const UiNode& n : incremental) rects.push_back(n.Rect ? n.Rect->ScreenRect() : glm::vec4(0.0f));
        UiTree full;
        full.Build({world.FindComponent<Canvas>()}, ui->ScreenSize());
        ASSERT_EQ(full.Nodes().size(), incremental.size());
        for (std::size_t i = 0; i < incremental.size(); ++i) {
            const UiNode& a = incremental[i];
            const UiNode& b = full.Nodes()[i];
            EXPECT_EQ(a.Owner, b.Owner);
            EXPECT_EQ(a.HitMatrix, b.HitMatrix) << a.Owner->Name();
            EXPECT_EQ(a.DrawMatrix, b.DrawMatrix) << a.Owner->Name();
            EXPECT_EQ(a.Min, b.Min) << a.Owner->Name();
            EXPECT_EQ(a.Max, b.Max) << a.Owner->Name();
            if (b.Rect) {
                EXPECT_EQ(rects[i], b.Rect->ScreenRect()) << a.Owner->Name();
            }
        }
        // Put the scene back for the next case.
        Get("Hud").SetLocalScale({1, 1, 1});
        // The layout has folded the object's move into AnchoredPosition, so resetting this undoes
        // the move as well.
        Get<UiRect>("Hud/Panel").AnchoredPosition = {0, 0};
        Get<UiRect>("Hud/Panel").SizeDelta = {400, 400};
        Get<UiRect>("Hud/Panel/Quarter").AnchorMax = {0.5f, 0.5f};
        Get<UiRect>("Hud/BottomBar").Pivot = {0.5f, 0.0f};
    }
}

TEST_F(WidgetLayout, ASwitchedOffBranchLeavesTheTreeAtTheNextLayout) {
    ui->Layout(world);
    const std::size_t before = ui->Layout(world).Nodes().size();
    Get("Hud/Panel").SetActive(false);
    EXPECT_EQ(ui->Layout(world).Nodes().size(), before - 2);
    Get("Hud/Panel").SetActive(true);
    EXPECT_EQ(ui->Layout(world).Nodes().size(), before);
}

// Each canvas is gathered as a whole and apart from the other. Hud has 5 nodes and Side has 2,
// itself and Tag, so there are 7 at rest; objects without a UiRect, such as Tag, count too. Moving
// Crate under Quarter brings Lid along, so Hud is redone with 7 nodes and the total is 9. A new
// Badge on Side redoes its 3 nodes and leaves Hud alone.
TEST_F(WidgetLayout, OnlyChangesUnderACanvasGatherTheWidgetsAgain) {
    Object& crate = world.CreateObject("Crate");
    world.CreateObject("Lid", &crate);
    Object& side = world.CreateObject("Side");  // a second canvas, whose widgets stay put
    side.AddComponent<Canvas>();
    world.CreateObject("Tag", &side);
    struct Case {
        const char* change;
        std::function<void()> apply, undo;
        std::size_t laidOut;  // 0: the tree was left alone; 5 (all of the Hud): gathered anew
        std::size_t nodes;    // of both canvases (the side one has 2)
    };
    const std::vector<Case> cases = {
        {"an object off the canvas switched off", [&] { crate.SetActive(false); }, [&] { crate.SetActive(true); }, 0,
         7},
        {"an object made off the canvas", [&] { world.CreateObject("Box", &crate); },
         [&] { world.Destroy(*crate.Child(crate.ChildCount() - 1)); }, 0, 7},
        {"a component added off the canvas", [&] { crate.AddComponent<UiRect>(); },
         [&] { world.Destroy(*crate.GetComponent<UiRect>()); }, 0, 7},
        {"an object off the canvas destroyed", [&] { world.Destroy(*crate.Child(0)); },
         [&] { world.CreateObject("Lid", &crate); }, 0, 7},
        {"a widget switched off", [&] { Get("Hud/Panel").SetActive(false); }, [&] { Get("Hud/Panel").SetActive(true); },
         3, 5},
        {"a widget's rectangle disabled", [&] { Get<UiRect>("Hud/TopRight").SetEnabled(false); },
         [&] { Get<UiRect>("Hud/TopRight").SetEnabled(true); }, 5, 7},
        {"an object moved into the canvas", [&] { crate.SetParent(&Get("Hud/Panel/Quarter")); },
         [&] { crate.SetParent(nullptr); }, 7, 9},
        {"a widget made", [&] { world.CreateObject("Badge", &Get("Hud/BottomBar")); },
         [&] { world.Destroy(*Get("Hud/BottomBar").Child(0)); }, 6, 8},
        {"a widget made on the other canvas", [&] { world.CreateObject("Badge", &side); },
         [&] { world.Destroy(*side.Child(1)); }, 3, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ui->Layout(world);
        // Confirms that the undo of the previous case has settled, since leftover work would be
        // added to this case's count.
        ASSERT_EQ(ui->Layout(world).LaidOutLastBuild(), 0u);
        c.apply();
        const UiTree& tree = ui->Layout(world);
        EXPECT_EQ(tree.LaidOutLastBuild(), c.laidOut);
        EXPECT_EQ(tree.Nodes().size(), c.nodes);
        UiTree full;
        full.Build(world.FindComponents<Canvas>(), ui->ScreenSize());
        ASSERT_EQ(full.Nodes().size(), tree.Nodes().size());
        for (std::size_t i = 0; i < full.Nodes().size(); ++i) {
            EXPECT_EQ(tree.Nodes()[i].Owner, full.Nodes()[i].Owner);
            EXPECT_EQ(tree.Nodes()[i].Rect, full.Nodes()[i].Rect);
        }
        c.undo();
        // Destroyed objects are cleared out here so that the next case starts with the child
        // counts and indices its lambdas rely on, such as Child(1) for the Badge after Tag.
        world.FlushDestroyed();
    }
}

}  // namespace
}  // namespace engine::test
