/*
 * Checks the path from scene components to grouped draw calls. SceneCollector walks a world and
 * turns visible mesh renderers and character parts into DrawItems with a matrix, colour, texture
 * and shadow flag. MeshBatcher then orders such items into one instance list and describes runs of
 * it as batches, by First and Count. The collector tests fill a world through Add and read the
 * result of Collect, while the batcher tests build items by hand and tag them so that each can be
 * traced through the reordering.
 */
#include <gtest/gtest.h>

#include "engine/render/CharacterModel.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneCollector.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class SceneCollectorTest : public ::testing::Test {
protected:
    // Returns the component, and Owner() leads from it to the object for tests that move or switch
    // it off. The default colour is opaque white, so an item is neither hidden nor transparent
    // unless a test asks for it.
    MeshRenderer& Add(const std::string& name, Shape shape, glm::vec4 colour = glm::vec4(1.0f)) {
        Object& o = world.CreateObject(name);
        auto& r = o.AddComponent<MeshRenderer>();
        r.ShapeKind = shape;
        r.Colour = colour;
        return r;
    }
    std::vector<DrawItem> Collect() {
        std::vector<DrawItem> items;
        // Has no texture lookup, so tests that need textures build their own collector.
        SceneCollector(nullptr).Collect(world, items);
        return items;
    }
    World world;
};

TEST_F(SceneCollectorTest, SkipsInactiveDisabledAndInvisible) {
    Add("Shown", Shape::Box);
    Add("Off", Shape::Box).Owner().SetActive(false);
    Add("Disabled", Shape::Box).SetEnabled(false);
    // Alpha 0 would draw nothing, so such a renderer is left out altogether and not just marked
    // transparent.
    Add("Clear", Shape::Box, {1, 1, 1, 0});
    Object& parent = world.CreateObject("Parent");
    // The child itself stays switched on; only its parent is inactive, and that has to hide it as
    // well. Of the five renderers added, just "Shown" is left.
    Add("Child", Shape::Sphere).Owner().SetParent(&parent);
    parent.SetActive(false);
    EXPECT_EQ(Collect().size(), 1u);
}

TEST_F(SceneCollectorTest, ModelMatrixCarriesSizeOffsetAndTransform) {
    auto& r = Add("Box", Shape::Box);
    r.Owner().SetPosition({1, 2, 3});
    r.Owner().SetLocalScale({2, 2, 2});
    r.Size = {1, 0.5f, 3};
    r.Offset = {0, 1, 0};
    const auto items = Collect();
    ASSERT_EQ(items.size(), 1u);
    const glm::mat4& m = items[0].Instance.Model;
    // The unit box's top-right-front corner.
    const glm::vec3 corner = glm::vec3(m * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // Size and Offset apply first, then the object's scale, then its position. The corner goes
    // from (0.5, 0.5, 0.5) to (0.5, 0.25, 1.5) by Size, to (0.5, 1.25, 1.5) by Offset, to (1, 2.5,
    // 3) by the scale of 2 and ends at (2, 4.5, 6). Offset is therefore scaled by the object but
    // not by Size.
    EXPECT_NEAR(corner.x, 1 + 2 * 0.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 2 + 2 * (1 + 0.25f), 1e-5f);
    EXPECT_NEAR(corner.z, 3 + 2 * 1.5f, 1e-5f);
}

TEST_F(SceneCollectorTest, NormalMatrixUndoesNonUniformScale) {
    auto& r = Add("Slab", Shape::Box);
    r.Size = {4, 1, 1};
    const auto items = Collect();
    const auto& n = items[0].Instance.NormalColumns;
    // Rebuilds the 3x3 matrix from the xyz of each stored column.
    const glm::mat3 normal{glm::vec3(n[0]), glm::vec3(n[1]), glm::vec3(n[2])};
    // A 45-degree face normal of the unit shape tilts towards the short axis once stretched.
    const glm::vec3 out = glm::normalize(normal * glm::normalize(glm::vec3(1, 1, 0)));
    // Normals need the inverse scale: (1, 1, 0) becomes (0.25, 1, 0), whose y is 0.97 at unit
    // length. Using the model matrix by mistake would give (4, 1, 0) and a y of only 0.24.
    EXPECT_GT(out.y, 0.9f);
}

TEST_F(SceneCollectorTest, TransparentItemsCastNoShadow) {
    Add("Glass", Shape::Box, {1, 1, 1, 0.5f});
    auto& solid = Add("Solid", Shape::Box);
    solid.CastShadows = true;
    auto& noShadow = Add("NoShadow", Shape::Box);
    noShadow.CastShadows = false;
    const auto items = Collect();
    ASSERT_EQ(items.size(), 3u);
    // Items are expected in the order the renderers were added, so index 0 is the glass, 1 the
    // solid box and 2 the one with shadows off.
    EXPECT_TRUE(items[0].Transparent);
    EXPECT_FALSE(items[0].CastShadows);
    EXPECT_TRUE(items[1].CastShadows);
    EXPECT_FALSE(items[2].CastShadows);
}

TEST_F(SceneCollectorTest, CapsulesOfOneShapeShareAMesh) {
    auto& a = Add("A", Shape::Capsule);
    a.Size = {0.5f, 1.5f, 0.5f};
    auto& b = Add("B", Shape::Capsule);
    b.Size = {1.0f, 3.0f, 1.0f};
    auto& c = Add("C", Shape::Capsule);
    c.Size = {1.0f, 1.0f, 1.0f};
    // The mesh depends on height over width: 1.5 / 0.5 and 3 / 1 are both 3, while C has 1 / 1 =
    // 1. Overall size is left to the instance matrix, so A and B can go into one batch.
    EXPECT_EQ(a.Mesh(), b.Mesh());
    EXPECT_NE(a.Mesh(), c.Mesh());
    EXPECT_EQ(a.Mesh().CapsuleRatio(), 3.0f);
}

TEST_F(SceneCollectorTest, TexturesComeFromTheLookup) {
    auto& r = Add("Poster", Shape::Plane);
    r.Texture = "poster";
    Add("Plain", Shape::Plane);
    auto picture = std::make_shared<Picture>("poster", 2, 2);
    std::vector<std::string> asked;
    // Records each name asked for and returns the same picture whatever the name, so a null
    // texture below shows that the lookup was not used for that item.
    SceneCollector collector([&](const std::string& name, const Component&) {
        asked.push_back(name);
        return picture;
    });
    std::vector<DrawItem> items;
    collector.Collect(world, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Texture, picture);
    EXPECT_EQ(items[1].Texture, nullptr);
    // One entry means that a renderer without a texture name causes no lookup.
    EXPECT_EQ(asked, std::vector<std::string>{"poster"});
}

TEST_F(SceneCollectorTest, CharacterModelAddsItsParts) {
    Object& o = world.CreateObject("Hero");
    o.SetPosition({4, 0, 0});
    auto& model = o.AddComponent<CharacterModel>();
    const auto items = Collect();
    EXPECT_EQ(items.size(), model.Parts().size());
    const auto parts = model.Parts();
    // Item i is compared with part i, so the collector has to keep the order of Parts().
    for (std::size_t i = 0; i < items.size(); ++i) {
        const glm::vec3 centre = glm::vec3(items[i].Instance.Model * glm::vec4(0, 0, 0, 1));
        // The object stands at x = 4, and a part's centre may lie up to 0.5 to either side of it.
        EXPECT_NEAR(centre.x, 4.0f, 0.5f);
        EXPECT_GT(centre.y, 0.0f);
        EXPECT_LT(centre.y, model.Height);
        // Everything casts a shadow but the eyes, which the head's shadow covers.
        EXPECT_EQ(items[i].CastShadows, parts[i].PartRole != CharacterPart::Role::Eye) << "part " << i;
    }
}

TEST(MeshBatcher, GroupsByMeshAndTextureWithTransparentLast) {
    auto red = std::make_shared<Picture>("red", 1, 1);
    // The tag goes into the colour, which is copied along with the instance, so a reordered
    // instance still tells which item it came from.
    auto item = [](Shape s, std::shared_ptr<const Picture> t, bool transparent, float tag) {
        DrawItem d;
        d.Mesh = {s, 0};
        d.Texture = std::move(t);
        d.Transparent = transparent;
        d.CastShadows = !transparent;
        d.Instance.Colour = glm::vec4(tag);
        return d;
    };
    const std::vector<DrawItem> items = {item(Shape::Box, nullptr, false, 0), item(Shape::Sphere, nullptr, true, 1),
                                         item(Shape::Box, red, false, 2), item(Shape::Box, nullptr, false, 3),
                                         item(Shape::Sphere, nullptr, false, 4)};
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    MeshBatcher::ForColour(items, instances, batches);
    ASSERT_EQ(instances.size(), items.size());
    // The four groups are the plain boxes 0 and 3, the red box 2, the opaque sphere 4 and the
    // transparent sphere 1.
    ASSERT_EQ(batches.size(), 4u);
    int total = 0;
    for (const auto& b : batches) {
        // First and Count mark a run in instances, and everything in that run has to share the
        // batch's mesh, texture and transparency, since it is drawn in one go.
        for (int i = b.First; i < b.First + b.Count; ++i) {
            const DrawItem& source = items[static_cast<int>(instances[i].Colour.x)];
            EXPECT_EQ(source.Mesh, b.Mesh);
            EXPECT_EQ(source.Texture, b.Texture);
            EXPECT_EQ(source.Transparent, b.Transparent);
        }
        total += b.Count;
    }
    // Together with the equal sizes above, this catches batches that overlap or leave instances
    // out.
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(batches.back().Transparent);
    // The two plain boxes keep their order inside their batch.
    EXPECT_EQ(instances[batches[0].First].Colour.x, 0.0f);
    EXPECT_EQ(instances[batches[0].First + 1].Colour.x, 3.0f);

    // Passes the vectors that ForColour filled; the sizes below hold only if the old contents are
    // replaced and not added to.
    MeshBatcher::ForShadow(items, instances, batches);
    EXPECT_EQ(instances.size(), 4u);                          // the transparent sphere casts nothing
    ASSERT_EQ(batches.size(), 2u);                            // boxes (textures do not split), spheres
    EXPECT_EQ(batches[0].Mesh, (MeshKey{Shape::Box, 0, 0}));  // one box mesh for every use
    EXPECT_EQ(batches[1].Mesh, (MeshKey{Shape::Sphere, 0, MeshKey::CoarseDetail}));
    // Items 0, 2 and 3: the red box joins the plain ones because the texture is ignored for
    // shadows.
    EXPECT_EQ(batches[0].Count, 3);
    EXPECT_EQ(batches[1].Count, 1);
}

TEST(MeshBatcher, FromTheEyeOpaqueGoesNearFirstAndTransparentFarFirst) {
    // Tag = the item's index; distance from the eye at the origin = its z.
    auto item = [](Shape s, bool transparent, float z, float tag) {
        DrawItem d;
        d.Mesh = {s, 0};
        d.Transparent = transparent;
        // Set by hand because the depth order is taken from Centre and these items have no real
        // model matrix.
        d.Centre = {0.0f, 0.0f, z};
        d.Instance.Colour = glm::vec4(tag);
        return d;
    };
    const std::vector<DrawItem> items = {
        item(Shape::Box, false, 9, 0),    item(Shape::Sphere, false, 2, 1), item(Shape::Box, false, 4, 2),
        item(Shape::Sphere, true, 3, 3),  item(Shape::Sphere, true, 8, 4),  item(Shape::Box, true, 5, 5),
        item(Shape::Sphere, false, 6, 6),
    };
    const glm::vec3 eye(0.0f);
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    // Passing the eye turns on sorting by distance; the call in the test above leaves it out and
    // keeps the plain boxes in item order.
    MeshBatcher::ForColour(items, instances, batches, nullptr, &eye);
    std::vector<int> drawn;
    for (const auto& i : instances) drawn.push_back(static_cast<int>(i.Colour.x));
    // Spheres (nearest at 2) before boxes (nearest at 4), each near to far; then the
    // transparent ones far to near, the spheres at 8 and 3 split by the box at 5.
    EXPECT_EQ(drawn, (std::vector<int>{1, 6, 2, 0, 4, 5, 3}));
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[0].Count, 2);
    EXPECT_EQ(batches[1].Count, 2);
    // Blending depends on draw order, so the two transparent spheres may not be merged although
    // they share a mesh: the box at 5 has to be drawn after the sphere at 8 and before the one at
    // 3.
    for (std::size_t b = 2; b < batches.size(); ++b) {
        EXPECT_TRUE(batches[b].Transparent);
        EXPECT_EQ(batches[b].Count, 1);
    }
}

}  // namespace
}  // namespace engine
