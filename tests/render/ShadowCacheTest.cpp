#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowCache.h"
#include "engine/render/ShadowFrustum.h"

namespace engine {
namespace {

constexpr int Resolution = 512;

// A light straight down over a 20 m square around the origin, and unit boxes standing on it.
class ShadowCacheTest : public ::testing::Test {
protected:
    ShadowCacheTest() : light(ShadowFrustum::Compute({0, -1, 0}, {0, 0, 0}, 10.0f, Resolution)) {}

    DrawItem& Add(glm::vec3 at, int source) {
        DrawItem item;
        item.Instance.Model = glm::translate(glm::mat4(1.0f), at);
        item.Source = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(source));
        item.ComputeBounds();
        items.push_back(item);
        return items.back();
    }
    void Move(DrawItem& item, glm::vec3 to) {
        item.Instance.Model = glm::translate(glm::mat4(1.0f), to);
        item.ComputeBounds();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) cache.Plan(items, light, plan);
    }
    TexelRect RectAt(glm::vec3 at) const {
        DrawItem probe;
        probe.Instance.Model = glm::translate(glm::mat4(1.0f), at);
        probe.ComputeBounds();
        return ShadowCache::RectOf(probe, light, Resolution);
    }
    static bool Covers(const std::vector<TexelRect>& rects, const TexelRect& r) {
        // Every texel of r lies in one of the rects (they are tile-aligned and disjoint).
        long long area = 0;
        for (const TexelRect& c : rects) {
            const glm::ivec2 lo = glm::max(c.Min, r.Min), hi = glm::min(c.Max, r.Max);
            if (hi.x > lo.x && hi.y > lo.y) area += static_cast<long long>(hi.x - lo.x) * (hi.y - lo.y);
        }
        return area == static_cast<long long>(r.Max.x - r.Min.x) * (r.Max.y - r.Min.y);
    }
    static bool Touches(const std::vector<TexelRect>& rects, const TexelRect& r) {
        for (const TexelRect& c : rects)
            if (c.Overlaps(r)) return true;
        return false;
    }

    glm::mat4 light;
    ShadowCache cache{Resolution};
    ShadowPlan plan;
    std::vector<DrawItem> items;
};

TEST_F(ShadowCacheTest, StillCastersAreDrawnOnceAndOnlyMoversAfter) {
    Add({-5, 0.5f, -5}, 1);
    Add({5, 0.5f, 5}, 2);
    DrawItem posed;  // a character's part: posed anew every frame
    posed.Instance.Model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    posed.ComputeBounds();
    items.push_back(posed);

    Frames(1);
    EXPECT_TRUE(plan.Full);
    EXPECT_EQ(plan.MovingCasters.size(), 3u);
    Frames(ShadowCache::StillFrames + 1);
    // Both boxes joined the still map ...
    EXPECT_EQ(plan.StillCasters.size(), 2u);
    Frames(1);
    // ... and from then on only the posed part is drawn, over what it covered last frame.
    EXPECT_FALSE(plan.Full);
    EXPECT_TRUE(plan.StillRedraw.empty());
    EXPECT_EQ(plan.MovingCasters, std::vector<int>{2});
    const TexelRect posedRect = ShadowCache::RectOf(items[2], light, Resolution);
    EXPECT_TRUE(Covers(plan.Restore, posedRect));
    EXPECT_FALSE(Touches(plan.Restore, RectAt({-5, 0.5f, -5})));
    EXPECT_FALSE(Touches(plan.Restore, RectAt({5, 0.5f, 5})));
}

TEST_F(ShadowCacheTest, AStillCasterThatMovesOrGoesRedrawsWhereItWasAndIs) {
    for (int i = 0; i < 6; ++i) Add({-8.0f + 3.0f * i, 0.5f, 0}, i + 1);
    Frames(ShadowCache::StillFrames + 2);
    ASSERT_FALSE(plan.Full);
    ASSERT_EQ(plan.StillCasters.size(), 6u);

    const TexelRect was = RectAt({-8, 0.5f, 0});
    const TexelRect now = RectAt({-8, 0.5f, 6});
    Move(items[0], {-8, 0.5f, 6});
    Frames(1);
    EXPECT_FALSE(plan.Full);
    EXPECT_TRUE(Covers(plan.StillRedraw, was)) << "its old shadow must be taken out of the still map";
    EXPECT_TRUE(Covers(plan.Restore, was));
    EXPECT_EQ(plan.MovingCasters, std::vector<int>{0});
    // Drawn as a mover this frame: the live map gets it, the next frame clears it again.
    Frames(1);
    EXPECT_TRUE(Covers(plan.Restore, now));

    // Once still again it goes into the still map; when it goes away, its texels are redrawn.
    Frames(ShadowCache::StillFrames - 2);
    EXPECT_EQ(plan.StillCasters.size(), 5u);
    Frames(1);
    EXPECT_EQ(plan.StillCasters.size(), 6u);
    EXPECT_TRUE(Covers(plan.StillRedraw, now));
    items.erase(items.begin());
    Frames(1);
    EXPECT_TRUE(Covers(plan.StillRedraw, now));
    EXPECT_TRUE(Covers(plan.Restore, now));
    EXPECT_FALSE(Touches(plan.StillRedraw, RectAt({7, 0.5f, 0})));
}

TEST_F(ShadowCacheTest, AnotherLightViewOrAForgottenCacheDrawsItAllAgain) {
    Add({0, 0.5f, 0}, 1);
    Frames(ShadowCache::StillFrames + 2);
    ASSERT_FALSE(plan.Full);
    light = ShadowFrustum::Compute({0, -1, 0}, {4, 0, 0}, 10.0f, Resolution);
    Frames(1);
    EXPECT_TRUE(plan.Full);
    Frames(1);
    EXPECT_FALSE(plan.Full);
    cache.Invalidate();
    Frames(1);
    EXPECT_TRUE(plan.Full);
}

TEST(ShadowCacheRects, ItemRectBoundsItsShapeAndSubProjectionFramesTheRect) {
    const glm::mat4 light = ShadowFrustum::Compute({0, -1, 0}, {0, 0, 0}, 10.0f, Resolution);
    DrawItem item;
    item.Instance.Model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(2, 0.5f, 3)), glm::vec3(2.0f));
    item.ComputeBounds();
    const TexelRect r = ShadowCache::RectOf(item, light, Resolution);
    // Every corner of the 2 m box lands inside its rect.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        const glm::vec4 clip = light * item.Instance.Model * glm::vec4(corner, 1.0f);
        const glm::vec2 texel = (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(Resolution);
        EXPECT_GE(texel.x, r.Min.x);
        EXPECT_LE(texel.x, r.Max.x);
        EXPECT_GE(texel.y, r.Min.y);
        EXPECT_LE(texel.y, r.Max.y);
    }
    // Not much bigger than the box: 2 m is about 51 texels here.
    EXPECT_LT(r.Max.x - r.Min.x, 100);

    // The rect's corners map to the corners of the sub-projection's clip square.
    const glm::mat4 sub = ShadowCache::SubProjection(light, r, Resolution);
    const auto worldOfTexel = [&](glm::vec2 texel) {
        const glm::vec2 ndc = texel / static_cast<float>(Resolution) * 2.0f - 1.0f;
        return glm::vec3(glm::inverse(light) * glm::vec4(ndc, 0.5f, 1.0f));
    };
    const glm::vec4 lo = sub * glm::vec4(worldOfTexel(glm::vec2(r.Min)), 1.0f);
    const glm::vec4 hi = sub * glm::vec4(worldOfTexel(glm::vec2(r.Max)), 1.0f);
    EXPECT_NEAR(lo.x, -1.0f, 1e-3f);
    EXPECT_NEAR(lo.y, -1.0f, 1e-3f);
    EXPECT_NEAR(hi.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-3f);

    // Far outside the map: nothing to draw.
    item.Instance.Model = glm::translate(glm::mat4(1.0f), glm::vec3(50, 0, 0));
    item.ComputeBounds();
    EXPECT_TRUE(ShadowCache::RectOf(item, light, Resolution).Empty());
}

}  // namespace
}  // namespace engine
