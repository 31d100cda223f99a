/*
 * Checks how the navigation service turns scene objects into a baked mesh and keeps it current.
 * Each test gets a fresh world, loads JSON through the scene manager, which triggers the first
 * bake, then changes objects and steps the world to see whether a rebake follows. Results are read
 * from bake counts, error texts and paths: two corners mean a straight walk, three or more a
 * detour around an obstacle. Changes show up in paths only after a Step or an explicit Bake.
 */
#include "NavPathChecks.h"

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

using test::PathClearance;
using test::Polygon2;

// A 20 m x 20 m floor with its top at y = 0 and a 4 m x 1 m shelf turned by 30 degrees in the
// middle, as a scene file would give them.
const nlohmann::json StoreScene = nlohmann::json::parse(R"([
  {"name": "Store", "children": [
    {"name": "Floor", "position": [0, -0.1, 0],
     "components": [{"type": "NavSurface", "Size": [20, 0.2, 20]}]},
    {"name": "Shelf", "position": [0, 1, 0], "rotation": [0, 30, 0],
     "components": [{"type": "NavObstacle", "Size": [4, 2, 1]}]}
  ]}
])");

class NavigationServiceTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so _world has to stay declared above the two
    // references, whose initialisers call AddService on it.
    NavigationServiceTest()
        : _navigation(_world.AddService<NavigationService>(_world)),
          _scenes(_world.AddService<SceneManager>(_world, "", "")) {}

    // Loads the objects as a scene: the scene-loaded step bakes the mesh.
    void Load(const nlohmann::json& objects) { _scenes.LoadSceneData("store", {{"objects", objects}}); }

    // The ground outline of an obstacle worked out from its object's transform, point by point.
    static Polygon2 Outline(const NavObstacle& obstacle) {
        // Size is the full edge length, so the shelf's 4 x 1 m gives corners at +-2 and +-0.5
        // before its transform is applied.
        const glm::vec3 half = obstacle.Size * 0.5f;
        Polygon2 outline;
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            // The corners run around the rectangle in order, as the polygon helpers need. All are
            // taken at the height of Center, which does not affect x and z as long as objects are
            // turned only about Y.
            const glm::vec3 local = obstacle.Center + glm::vec3(corner.x * half.x, 0.0f, corner.y * half.z);
            const glm::vec3 world = obstacle.Owner().TransformPoint(local);
            outline.emplace_back(world.x, world.z);
        }
        return outline;
    }

    World _world;
    NavigationService& _navigation;
    SceneManager& _scenes;
};

TEST_F(NavigationServiceTest, SceneLoadBakesFromSurfacesAndObstacles) {
    Load(StoreScene);
    ASSERT_TRUE(_navigation.LastBake()) << _navigation.LastBake().Error;
    EXPECT_EQ(_navigation.BakeCount(), 1);
    EXPECT_FALSE(_navigation.Dirty());
    EXPECT_EQ(_world.FindService<NavigationService>(), &_navigation);

    const NavObstacle* shelf = _world.FindObject("Store/Shelf")->GetComponent<NavObstacle>();
    ASSERT_NE(shelf, nullptr);
    // The straight line between these points passes through the origin, where the shelf stands, so
    // a complete path needs at least one corner besides its two ends.
    const NavPath path = _navigation.FindPath({-1, 0, -8}, {1, 0, 8});
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_GE(path.Corners.size(), 3u);
    EXPECT_GE(PathClearance(path, {Outline(*shelf)}), _navigation.Agent().Radius - 0.05f);
    EXPECT_LT(glm::distance(path.Corners.back(), glm::vec3(1, 0, 8)), 0.06f);

    // Floor edges at +-10 less the radius.
    EXPECT_TRUE(_navigation.SamplePosition({9.4f, 0, 0}, 0.2f).has_value());
    // A search of 1 m around x = 12 gets no nearer than x = 11, still beyond the floor's edge at
    // 10.
    EXPECT_FALSE(_navigation.SamplePosition({12, 0, 0}, 1.0f).has_value());
}

TEST_F(NavigationServiceTest, BoxesFollowCenterScaleAndParentTransform) {
    Load(nlohmann::json::parse(R"([
      {"name": "Hall", "position": [30, 2, 0], "rotation": [0, 90, 0], "children": [
        {"name": "Floor", "scale": [2, 1, 2],
         "components": [{"type": "NavSurface", "Center": [0, -0.1, 0], "Size": [10, 0.2, 10]}]},
        {"name": "Crate", "position": [0, 0, 0], "rotation": [0, -45, 0], "scale": [1, 1, 3],
         "components": [{"type": "NavObstacle", "Center": [1, 1, 0], "Size": [1, 2, 1]}]}
      ]}
    ])"));
    // Floor size 10 times scale 2 gives the 20 m, and Center -0.1 with half a height of 0.1 puts
    // the top exactly at the hall's y = 2.
    ASSERT_TRUE(_navigation.LastBake()) << _navigation.LastBake().Error;
    // The floor is 20 m x 20 m around (30, 2, 0).
    EXPECT_TRUE(_navigation.SamplePosition({39.3f, 2, 9.3f}, 0.1f).has_value());
    // The opposite corner: together the two samples would catch a floor that is shifted or not
    // scaled on one side.
    EXPECT_TRUE(_navigation.SamplePosition({20.7f, 2, -9.3f}, 0.1f).has_value());
    EXPECT_FALSE(_navigation.SamplePosition({30, 0, 0}, 1.0f).has_value()) << "the floor is at y = 2";

    const NavObstacle* crate = _world.FindObject("Hall/Crate")->GetComponent<NavObstacle>();
    const Polygon2 outline = Outline(*crate);
    // The mean of the four corners is the middle of the box, which Center moves 1 m away from the
    // crate's own position. The yaws 90 and -45 add up to 45 degrees, so it lies near (30.71,
    // -0.71). Ends placed 6 m to either side in x and z make the straight line run through it and
    // stay on the floor.
    glm::vec2 middle(0.0f);
    for (const glm::vec2& corner : outline) middle += corner * 0.25f;
    const glm::vec3 before(middle.x - 6, 2, middle.y - 6);
    const glm::vec3 after(middle.x + 6, 2, middle.y + 6);
    const NavPath path = _navigation.FindPath(before, after);
    ASSERT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_GE(path.Corners.size(), 3u) << "the crate stands in the way";
    EXPECT_GE(PathClearance(path, {outline}), _navigation.Agent().Radius - 0.05f);
    EXPECT_NEAR(path.Corners.front().y, 2.0f, 0.05f);
}

TEST_F(NavigationServiceTest, SwitchingAnObstacleRebakesOnceAtTheEndOfTheFrame) {
    Load(StoreScene);
    Object& shelf = *_world.FindObject("Store/Shelf");
    const glm::vec3 start(-1, 0, -8);
    const glm::vec3 end(1, 0, 8);
    // Confirms that the shelf forces a detour first; otherwise the two-corner result after
    // switching it off would prove nothing.
    ASSERT_GE(_navigation.FindPath(start, end).Corners.size(), 3u);

    // Three switches end with the shelf inactive and must cost a single bake, taking the count
    // from 1 to 2 on the next Step.
    shelf.SetActive(false);
    shelf.SetActive(true);
    shelf.SetActive(false);
    EXPECT_TRUE(_navigation.Dirty());
    EXPECT_EQ(_navigation.BakeCount(), 1) << "no bake before the frame ends";
    _world.Step(1.0f / 60.0f);
    EXPECT_EQ(_navigation.BakeCount(), 2);
    EXPECT_FALSE(_navigation.Dirty());
    EXPECT_EQ(_navigation.FindPath(start, end).Corners.size(), 2u) << "the shelf is gone";

    _world.Step(1.0f / 60.0f);
    EXPECT_EQ(_navigation.BakeCount(), 2) << "nothing changed, no bake";

    // An obstacle is carved only while its object is active and its component is enabled.
    // Disabling the component before reactivating the object leaves one condition unmet, so the
    // path must stay straight.
    shelf.GetComponent<NavObstacle>()->SetEnabled(false);
    shelf.SetActive(true);  // active again, but its obstacle component is switched off
    _world.Step(1.0f / 60.0f);
    EXPECT_EQ(_navigation.FindPath(start, end).Corners.size(), 2u);

    shelf.GetComponent<NavObstacle>()->SetEnabled(true);
    _world.Step(1.0f / 60.0f);
    EXPECT_GE(_navigation.FindPath(start, end).Corners.size(), 3u) << "the shelf is back";
}

TEST_F(NavigationServiceTest, DestroyedSurfaceLeavesNoMesh) {
    Load(StoreScene);
    // The rebake at the end of the Step finds no surface and must drop the old mesh, so queries
    // return Invalid instead of a path over a floor that is gone.
    _world.Destroy(*_world.FindObject("Store/Floor"));
    _world.Step(1.0f / 60.0f);
    EXPECT_FALSE(_navigation.IsBaked());
    EXPECT_EQ(_navigation.FindPath({-1, 0, -8}, {1, 0, 8}).Status, NavPathStatus::Invalid);
}

TEST_F(NavigationServiceTest, RebakeOnChangeCanBeSwitchedOff) {
    Load(StoreScene);
    _navigation.SetRebakeOnChange(false);
    _world.FindObject("Store/Shelf")->SetActive(false);
    _world.Step(1.0f / 60.0f);
    EXPECT_EQ(_navigation.BakeCount(), 1);
    EXPECT_GE(_navigation.FindPath({-1, 0, -8}, {1, 0, 8}).Corners.size(), 3u) << "old mesh kept";
    // An explicit Bake still works with automatic rebaking off, and only now does the hidden shelf
    // disappear from the paths.
    ASSERT_TRUE(_navigation.Bake());
    EXPECT_EQ(_navigation.FindPath({-1, 0, -8}, {1, 0, 8}).Corners.size(), 2u);
}

TEST_F(NavigationServiceTest, SceneWithoutFloorClearsTheMeshQuietly) {
    Load(StoreScene);
    ASSERT_TRUE(_navigation.IsBaked());
    for (Object* root : _world.RootObjects()) _world.Destroy(*root);
    // Completes the destruction without running a frame, so the bake that follows the next load
    // should not meet the old floor.
    _world.FlushDestroyed();
    Load(nlohmann::json::parse(R"([{"name": "Loading screen"}])"));
    EXPECT_FALSE(_navigation.IsBaked());
    EXPECT_EQ(_navigation.FindPath({0, 0, 0}, {1, 0, 0}).Status, NavPathStatus::Invalid);

    // Loading a scene without a surface just leaves nothing baked, but asking for a bake directly
    // has to return a failure that says why.
    const NavBakeResult asked = _navigation.Bake();
    EXPECT_FALSE(asked);
    EXPECT_NE(asked.Error.find("no active and enabled NavSurface"), std::string::npos) << asked.Error;
}

// Name becomes the test's suffix, so it must be unique and made of letters and digits. Message
// only has to occur somewhere in the bake error, which lets a case quote just the start of a
// longer text.
struct BadComponentCase {
    const char* Name;
    const char* Scene;
    const char* Message;
};

class NavigationServiceBadSceneTest : public NavigationServiceTest,
                                      public ::testing::WithParamInterface<BadComponentCase> {};

TEST_P(NavigationServiceBadSceneTest, BakeErrorNamesTheObject) {
    Load(nlohmann::json::parse(GetParam().Scene));
    // Load hands back no result here, so the failure has to be read from LastBake afterwards.
    EXPECT_FALSE(_navigation.IsBaked());
    EXPECT_FALSE(_navigation.LastBake());
    EXPECT_NE(_navigation.LastBake().Error.find(GetParam().Message), std::string::npos) << _navigation.LastBake().Error;
}

// The first two cases fail on a Size that is not positive, and the error names the component and
// its object's path. The last two have valid sizes but end up with no floor: a z scale of 0
// flattens the 20 m depth to nothing, and the 6 x 6 crate reaches 1 m past each edge of the 4 x 4
// floor.
INSTANTIATE_TEST_SUITE_P(
    BadScenes, NavigationServiceBadSceneTest,
    ::testing::Values(
        BadComponentCase{"FlatSurface",
                         R"([{"name": "Store", "children": [{"name": "Floor", "components": [
                               {"type": "NavSurface", "Size": [20, 0, 20]}]}]}])",
                         "NavSurface on 'Store/Floor': Size must be positive on every axis, got (20, 0, 20)"},
        BadComponentCase{"NegativeObstacle",
                         R"([{"name": "Floor", "components": [{"type": "NavSurface", "Size": [20, 0.2, 20]}]},
                             {"name": "Pillar", "components": [{"type": "NavObstacle", "Size": [1, -2, 1]}]}])",
                         "NavObstacle on 'Pillar': Size must be positive"},
        BadComponentCase{"ZeroScaledFloor",
                         R"([{"name": "Floor", "scale": [1, 1, 0],
                              "components": [{"type": "NavSurface", "Size": [20, 0.2, 20]}]}])",
                         "no walkable area is left"},
        BadComponentCase{"CoveredFloor",
                         R"([{"name": "Floor", "components": [{"type": "NavSurface", "Size": [4, 0.2, 4]}]},
                             {"name": "Crate", "components": [{"type": "NavObstacle", "Size": [6, 2, 6]}]}])",
                         "no walkable area is left"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace engine
