#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavigationService.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/autoplay/Footprint.h"
#include "game/autoplay/PathWalker.h"

using namespace game;

namespace {

// A 20 m x 20 m floor with a 10 m wall across the middle (z = 0, from x = -7 to x = 3).
const nlohmann::json WalledFloor = nlohmann::json::parse(R"([
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "NavSurface", "Size": [20, 0.2, 20]}]},
  {"name": "Wall", "position": [-2, 1, 0], "components": [{"type": "NavObstacle", "Size": [10, 2, 0.4]}]}
])");

class PathWalkerTest : public ::testing::Test {
protected:
    PathWalkerTest() : _navigation(_world.AddService<engine::NavigationService>(_world)) {
        engine::NavigationService::RegisterComponents();
        _world.AddService<engine::SceneManager>(_world, "", "").LoadSceneData("walled", {{"objects", WalledFloor}});
    }

    static bool InWall(const glm::vec3& p) { return p.x > -7.0f && p.x < 3.0f && std::abs(p.z) < 0.2f; }

    // Moves a point as the player's move command does (stick x speed per step), without
    // physics; returns the game time it took to arrive, or -1.
    double Walk(PathWalker& walker, glm::vec3& position, const Footprint& target, double limit = 20.0) {
        constexpr float dt = 1.0f / 60.0f;
        constexpr float speed = 5.0f;
        for (double t = 0.0; t < limit; t += dt) {
            const glm::vec2 stick = walker.Steer(position, target, t);
            if (walker.Arrived()) return t;
            EXPECT_LE(std::abs(stick.x), 1.0f);
            EXPECT_LE(std::abs(stick.y), 1.0f);
            position += glm::vec3(stick.x, 0.0f, stick.y) * speed * dt;
            EXPECT_FALSE(InWall(position)) << "walked through the wall at " << position.x << ", " << position.z;
            if (InWall(position)) return -1.0;
        }
        return -1.0;
    }

    engine::World _world;
    engine::NavigationService& _navigation;
};

TEST_F(PathWalkerTest, WalksRoundTheWallIntoThePatchAndStops) {
    ASSERT_TRUE(_navigation.IsBaked());
    PathWalker walker(&_navigation);
    glm::vec3 position(-4.0f, 0.0f, -5.0f);
    Footprint shelf;
    shelf.Centre = glm::vec3(-4.0f, 0.0f, 5.0f);
    shelf.HalfSize = glm::vec2(0.6f, 0.4f);
    const double took = Walk(walker, position, shelf);
    ASSERT_GE(took, 0.0) << "did not arrive";
    EXPECT_TRUE(shelf.Reaches(position, PathWalker::ArriveMargin));
    // Straight through would be 10 m (2 s at 5 m/s); round the wall's nearer end about 12 m.
    EXPECT_GT(took, 2.2);
    EXPECT_LT(took, 3.5);
    // Standing in the patch, the stick stays at rest.
    EXPECT_EQ(walker.Steer(position, shelf, took + 0.1), glm::vec2(0.0f));
}

TEST_F(PathWalkerTest, ReachesAPatchAroundAStationOffTheMesh) {
    // The patch's centre lies in the wall (a machine on the floor): its trigger reaches out.
    PathWalker walker(&_navigation);
    glm::vec3 position(0.0f, 0.0f, -6.0f);
    Footprint machine;
    machine.Centre = glm::vec3(0.0f, 0.0f, 0.0f);
    machine.HalfSize = glm::vec2(1.0f, 1.0f);
    ASSERT_GE(Walk(walker, position, machine), 0.0);
    EXPECT_LT(position.z, -0.2f) << "stays on the near side";
}

TEST_F(PathWalkerTest, PlansAgainWhenHeldInPlace) {
    PathWalker walker(&_navigation);
    const glm::vec3 stuck(-4.0f, 0.0f, -5.0f);
    Footprint target;
    target.Centre = glm::vec3(5.0f, 0.0f, 5.0f);
    walker.Steer(stuck, target, 0.0);
    const int first = walker.Replans();
    glm::vec2 sidestep(0.0f);
    for (double t = 0.0; t < 2.0; t += 1.0 / 60.0) {
        const glm::vec2 stick = walker.Steer(stuck, target, t);
        if (walker.Replans() > first && sidestep == glm::vec2(0.0f)) sidestep = stick;
    }
    EXPECT_GE(walker.Replans(), first + 2);
    EXPECT_GT(glm::length(sidestep), 0.5f) << "steps aside before trying again";
}

TEST_F(PathWalkerTest, KeepsClearOfOtherStationsPatchesOnTheWay) {
    // A machine's patch square in the way, turned or not: the walk goes round it and still arrives.
    for (const float yaw : {0.0f, 0.6f}) {
        PathWalker walker(&_navigation);
        Footprint hazard;
        hazard.Centre = glm::vec3(6.0f, 0.6f, 0.0f);  // a trigger's centre stands above the floor
        hazard.HalfSize = glm::vec2(1.5f, 0.8f);
        hazard.Yaw = yaw;
        walker.SetHazards({hazard});
        glm::vec3 position(6.0f, 0.0f, -6.0f);
        Footprint shelf;
        shelf.Centre = glm::vec3(6.0f, 0.0f, 6.0f);
        shelf.HalfSize = glm::vec2(0.6f, 0.4f);
        constexpr float dt = 1.0f / 60.0f;
        bool arrived = false;
        float closest = 100.0f;
        for (double t = 0.0; t < 20.0 && !arrived; t += dt) {
            const glm::vec2 stick = walker.Steer(position, shelf, t);
            arrived = walker.Arrived();
            position += glm::vec3(stick.x, 0.0f, stick.y) * 5.0f * dt;
            closest = std::min(closest, hazard.Distance(position));
        }
        EXPECT_TRUE(arrived) << "yaw " << yaw;
        EXPECT_GT(closest, PathWalker::HazardMargin - 0.1f) << "yaw " << yaw;
    }
}

TEST_F(PathWalkerTest, GoesRoundAPadWhereTheMeshsPathTurnsACorner) {
    // The mesh's way round the wall turns right at its end, where a pad lies (and, in the
    // second case, a second pad leaves only a narrow gap beside it): the walk still keeps
    // clear of both.
    struct Case {
        std::vector<Footprint> Pads;
    };
    Footprint atTheEnd;
    atTheEnd.Centre = glm::vec3(3.4f, 0.5f, 0.0f);
    atTheEnd.HalfSize = glm::vec2(0.65f);
    Footprint beside = atTheEnd;
    beside.Centre.x = 6.1f;  // a gap of 1.4 m between the two, as between two machines' pads
    for (const Case& c : {Case{{atTheEnd}}, Case{{atTheEnd, beside}}}) {
        PathWalker walker(&_navigation);
        walker.SetHazards(c.Pads);
        glm::vec3 position(1.0f, 0.0f, -5.0f);
        Footprint shelf;
        shelf.Centre = glm::vec3(1.0f, 0.0f, 5.0f);
        shelf.HalfSize = glm::vec2(0.6f, 0.4f);
        float closest = 100.0f;
        constexpr float dt = 1.0f / 60.0f;
        for (double t = 0.0; t < 20.0 && !walker.Arrived(); t += dt) {
            const glm::vec2 stick = walker.Steer(position, shelf, t);
            position += glm::vec3(stick.x, 0.0f, stick.y) * 5.0f * dt;
            for (const Footprint& pad : c.Pads) closest = std::min(closest, pad.Distance(position));
            ASSERT_FALSE(InWall(position));
        }
        EXPECT_TRUE(walker.Arrived()) << c.Pads.size() << " pads, at " << position.x << ", " << position.z;
        EXPECT_GT(closest, PathWalker::TouchMargin) << c.Pads.size() << " pads";
    }
}

TEST_F(PathWalkerTest, StopsInThePatchClearOfAPadBesideIt) {
    PathWalker walker(&_navigation);
    Footprint machine;
    machine.Centre = glm::vec3(6.0f, 0.6f, 6.0f);
    machine.HalfSize = glm::vec2(1.8f, 0.8f);
    Footprint pad;  // overlaps the machine patch's near right corner
    pad.Centre = glm::vec3(8.2f, 0.5f, 4.8f);
    pad.HalfSize = glm::vec2(0.65f);
    walker.SetHazards({pad});
    glm::vec3 position(8.9f, 0.0f, 5.55f);  // starting at the pad: no way round it, straight in
    constexpr float dt = 1.0f / 60.0f;
    double t = 0.0;
    for (; t < 10.0 && !walker.Arrived(); t += dt) {
        const glm::vec2 stick = walker.Steer(position, machine, t);
        position += glm::vec3(stick.x, 0.0f, stick.y) * 5.0f * dt;
    }
    ASSERT_TRUE(walker.Arrived());
    EXPECT_TRUE(machine.Reaches(position, PathWalker::ArriveMargin));
    EXPECT_GT(pad.Distance(position), PathWalker::TouchMargin) << position.x << ", " << position.z;
}

TEST(Footprint, DistanceIsMeasuredInThePatchsOwnTurn) {
    Footprint patch;
    patch.Centre = glm::vec3(2.0f, 0.0f, 1.0f);
    patch.HalfSize = glm::vec2(2.0f, 0.5f);
    struct Case {
        float Yaw;
        glm::vec3 Point;
        float Distance;
    };
    const float quarter = 1.5707964f;
    const Case cases[] = {
        {0.0f, {2.0f, 0.0f, 1.0f}, 0.0f},     // centre
        {0.0f, {3.9f, 5.0f, 1.4f}, 0.0f},     // inside (height does not count)
        {0.0f, {5.0f, 0.0f, 1.0f}, 1.0f},     // beyond the long side's end
        {0.0f, {2.0f, 0.0f, 2.5f}, 1.0f},     // beyond the short side
        {0.0f, {7.0f, 0.0f, 5.5f}, 5.0f},     // off a corner: 3-4-5
        {quarter, {2.0f, 0.0f, 2.9f}, 0.0f},  // turned a quarter: the long side runs along z
        {quarter, {3.5f, 0.0f, 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        patch.Yaw = c.Yaw;
        EXPECT_NEAR(patch.Distance(c.Point), c.Distance, 1e-4f) << c.Point.x << ", " << c.Point.z << " yaw " << c.Yaw;
    }
}

}  // namespace
