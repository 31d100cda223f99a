/*
 * Checks which items are told to look up the shadow map and how a big flat box is cut so that only
 * its shadowed parts do. The fixture keeps the scene as built; Frame copies it to `drawn`, makes
 * up the plan a shadow cache would deliver, and lets Pick mark the copy and append the floor's
 * pieces behind the scene's own items. FloorAt then reads the result, so it needs a Frame first.
 * The receivers object lives across frames, which lets the tests count how often its still marks
 * are rebuilt.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowFrustum.h"
#include "engine/render/ShadowReceivers.h"

namespace engine {
namespace {

// Sun from -X at 45 degrees: a shadow falls towards +X, one metre per metre of drop. The
// scene stands on a 30 m floor slab whose top is at y = 0.
class ShadowReceiversTest : public ::testing::Test {
protected:
    const glm::vec3 sun = glm::normalize(glm::vec3(1, -1, 0));
    const glm::mat4 light = ShadowFrustum::Compute(sun, {0, 0, 0}, 20.0f, 1024);
    // Scaling by 0.005 puts the clip planes 200 m out on each axis, so the view leaves out nothing
    // the tests place, not even the box at x = 70.
    const Frustum everywhere{glm::scale(glm::mat4(1.0f), glm::vec3(0.005f))};

    // The floor must come first: FloorAt and the tests take index 0 for it. The post is 2 m high
    // and 0.4 m wide, so its shadow on the floor ends at x = 0.2 + 2 = 2.2 and is 0.4 m wide in z.
    ShadowReceiversTest() {
        Box({0, -0.1f, 0}, {30, 0.2f, 30});
        post = Box({0, 1, 0}, {0.4f, 2, 0.4f});
    }

    // Returns an index rather than a reference, since a later Box may move the vector's items.
    int Box(glm::vec3 at, glm::vec3 size, bool unlit = false) {
        DrawItem item;
        item.Instance = InstanceData::From(glm::scale(glm::translate(glm::mat4(1.0f), at), size), glm::vec4(1), unlit);
        // An identity made from the index, 16 for the floor and 32 for the post: distinct and
        // never null, which sets scene items apart from the floor's pieces, whose Source is null.
        item.Source = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(16 * (scene.size() + 1)));
        item.ComputeBounds();
        scene.push_back(item);
        return static_cast<int>(scene.size()) - 1;
    }
    void Place(int index, glm::vec3 at) {
        glm::mat4& m = scene[index].Instance.Model;
        // Only the translation column is replaced; the size sits in the other three and stays.
        m[3] = glm::vec4(at, 1.0f);
        scene[index].ComputeBounds();
    }
    // Draws a frame: everything keeps still but `moving`; `stillChanged` as the shadow
    // cache would report a still caster that came, went or moved.
    const std::vector<DrawItem>& Frame(std::vector<int> moving, bool stillChanged = false) {
        plan.StillCasters.clear();
        for (int i = 0; i < static_cast<int>(scene.size()); ++i)
            if (std::find(moving.begin(), moving.end(), i) == moving.end()) plan.StillCasters.push_back(i);
        // Only the first frame of a test is a full redraw; later ones must live on what the
        // receivers have kept.
        plan.Full = first;
        plan.StillRedraw.clear();
        // The tests count on the list not being empty, not on where the rect lies: 32 of 1024
        // texels is 1.25 m in a corner of the 40 m map, far from the post.
        if (stillChanged) plan.StillRedraw.push_back({{0, 0}, {32, 32}});
        first = false;
        // A fresh copy each frame, because Pick changes flags and appends pieces; doing that to
        // `scene` would upset the indices and add pieces to pieces.
        drawn = scene;
        receivers.Pick(drawn, everywhere, plan, moving, light, sun, {0, 0, 0}, 20.0f);
        return drawn;
    }
    // The floor as drawn at `point`: the whole slab or the piece of it there.
    ShadowReceive FloorAt(glm::vec2 point) const {
        // Pieces of the top face only (the sides span the floor's edges).
        if (drawn[0].ColourPass) return drawn[0].Receive;
        int found = 0;
        ShadowReceive kind = ShadowReceive::None;
        for (std::size_t i = scene.size(); i < drawn.size(); ++i) {
            glm::vec3 lo, hi;
            ShadowReceivers::BoundsOf(drawn[i], lo, hi);
            // The point's y is the world's z. The comparisons are strict, so a point right on a
            // seam would belong to no piece; test points must keep clear of seams.
            if (std::abs(hi.y) < 0.01f && point.x > lo.x && point.x < hi.x && point.y > lo.z && point.y < hi.z) {
                ++found;
                kind = drawn[i].Receive;
            }
        }
        // None found means a gap in the floor, two mean pieces that overlap.
        EXPECT_EQ(found, 1) << "pieces over (" << point.x << ", " << point.y << ")";
        return kind;
    }

    std::vector<DrawItem> scene, drawn;
    ShadowReceivers receivers;
    ShadowPlan plan;
    bool first = true;
    int post = 0;
};

TEST_F(ShadowReceiversTest, OnlyWhatAnotherCastersShadowCanReachLooksTheMapUp) {
    struct Case {
        const char* what;
        glm::vec3 at, size;
        bool unlit;
        ShadowReceive expected;
    };
    // All of these stand in one scene, placed so that they do not shadow each other. From the
    // first box, the way back to the sun climbs one metre per metre and meets the post's side at x
    // = 0.2, 1.15 m up, below its 2 m top. The box beside the shadow is at z = 2.5, well clear of
    // the post's half width of 0.2.
    const Case cases[] = {
        {"on the floor in the post's shadow", {1.2f, 0.15f, 0}, glm::vec3(0.3f), false, ShadowReceive::Map},
        {"on the floor on the sun's side", {-1.5f, 0.15f, 0}, glm::vec3(0.3f), false, ShadowReceive::Self},
        {"on the floor beside the shadow", {1.2f, 0.15f, 2.5f}, glm::vec3(0.3f), false, ShadowReceive::Self},
        {"on top of the post", {0, 2.15f, 0}, glm::vec3(0.3f), false, ShadowReceive::Self},
        {"unlit, in the shadow", {1.2f, 0.15f, -0.5f}, glm::vec3(0.3f), true, ShadowReceive::None},
        {"far outside the map", {70, 0.15f, 0}, glm::vec3(0.3f), false, ShadowReceive::None},
    };
    std::vector<int> at;
    for (const Case& c : cases) at.push_back(Box(c.at, c.size, c.unlit));
    const auto& items = Frame({});
    EXPECT_EQ(items[post].Receive, ShadowReceive::Map) << "the box on top shadows the post";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(items[at[i]].Receive, cases[i].expected) << cases[i].what;
}

TEST_F(ShadowReceiversTest, BigFlatBoxesAreCutWhereTheShadowsEnd) {
    // A rug a centimetre high: too low to shadow the floor, and nothing shadows it.
    const int rug = Box({-5, 0.005f, -5}, {2, 0.01f, 2});
    const auto& items = Frame({});
    ASSERT_FALSE(items[0].ColourPass) << "the floor is drawn in pieces";
    EXPECT_TRUE(items[0].CastShadows) << "and still casts as one";
    EXPECT_EQ(items[post].Receive, ShadowReceive::Self) << "a caster does not shadow itself";
    EXPECT_TRUE(items[rug].ColourPass);
    EXPECT_EQ(items[rug].Receive, ShadowReceive::Self);
    float area = 0.0f;
    int faces = 0;
    for (std::size_t i = scene.size(); i < items.size(); ++i) {
        // The uncut floor still casts, so a casting piece would put the same shadow into the map
        // twice.
        EXPECT_FALSE(items[i].CastShadows);
        EXPECT_EQ(items[i].Source, nullptr);
        EXPECT_EQ(items[i].Mesh.ShapeKind, Shape::Plane);
        glm::vec3 lo, hi;
        ShadowReceivers::BoundsOf(items[i], lo, hi);
        // Top pieces have both ends of their height at y = 0. The sides reach down to -0.2 and the
        // bottom lies there, so these count as faces.
        if (std::abs(hi.y) < 0.01f && std::abs(lo.y) < 0.01f)
            area += (hi.x - lo.x) * (hi.z - lo.z);
        else
            ++faces;
    }
    EXPECT_EQ(faces, 5) << "four sides and the bottom, whole";
    // 30 m by 30 m. A gap would make the sum smaller, an overlap larger.
    EXPECT_NEAR(area, 900.0f, 1.0f) << "the pieces cover the floor once";
    EXPECT_LT(items.size(), scene.size() + 40) << "like pieces are drawn together";
    EXPECT_EQ(FloorAt({1.2f, 0}), ShadowReceive::Map);
    // Close to the shadow's end at x = 2.2 and its side at z = 0.2, so a cut made too tight would
    // show here.
    EXPECT_EQ(FloorAt({2.0f, 0.1f}), ShadowReceive::Map);
    EXPECT_EQ(FloorAt({-1.5f, 0}), ShadowReceive::Self);
    EXPECT_EQ(FloorAt({1.2f, 3}), ShadowReceive::Self);
    EXPECT_EQ(FloorAt({-5, -5}), ShadowReceive::Self) << "under the rug";
    EXPECT_EQ(FloorAt({10, 10}), ShadowReceive::Self);
}

TEST_F(ShadowReceiversTest, AMovingCasterTakesTheLookupAlongWhileStillMarksAreKept) {
    // The post is a mover from the start, so the still marks are built once without it and its own
    // mark can follow it freely.
    Frame({post});
    EXPECT_EQ(FloorAt({1.2f, 0}), ShadowReceive::Map);
    EXPECT_EQ(receivers.StillRebuilds(), 1);

    Place(post, {-8, 1, 0});
    Frame({post});
    // The cut from the last frame must not linger once the mover has left.
    EXPECT_EQ(FloorAt({1.2f, 0}), ShadowReceive::Self) << "the lookup stayed where the post was";
    EXPECT_EQ(FloorAt({-6.8f, 0}), ShadowReceive::Map) << "no lookup where the post went";
    EXPECT_EQ(receivers.StillRebuilds(), 1) << "nothing still changed";

    // The post keeps still where it is now: its mark joins the still ones.
    Frame({}, true);
    EXPECT_EQ(receivers.StillRebuilds(), 2);
    EXPECT_EQ(FloorAt({-6.8f, 0}), ShadowReceive::Map);
    Place(post, {8, 1, 0});
    // The post jumps while counted as still, so its old mark can only go if the still marks are
    // built again.
    Frame({}, true);
    EXPECT_EQ(FloorAt({-6.8f, 0}), ShadowReceive::Self);
    EXPECT_EQ(FloorAt({9.2f, 0}), ShadowReceive::Map);
}

// Here the sun drops only 0.1 m per metre, so the 2 m post throws a shadow 20 m long, past the
// floor's edge at 15 m. Cutting would gain nothing: no item is added and each one looks the map
// up.
TEST_F(ShadowReceiversTest, ALowSunLooksEverythingUp) {
    // Frame would pass the fixture's sun, so the plan is filled in by hand and Pick is called
    // directly.
    drawn = scene;
    plan.Full = true;
    plan.StillCasters = {0, 1};
    receivers.Pick(drawn, everywhere, plan, {}, light, glm::normalize(glm::vec3(1, -0.1f, 0)), {0, 0, 0}, 20.0f);
    for (const DrawItem& item : drawn) EXPECT_EQ(item.Receive, ShadowReceive::Map);
    EXPECT_EQ(drawn.size(), scene.size());
}

}  // namespace
}  // namespace engine
