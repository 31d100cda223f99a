/*
 * Checks how placed templates and copied objects keep their references apart. The fixture serves
 * one Station template for every template name, builds a scene from JSON text, activates it and
 * looks the parts up by path in its World. Good placements are checked by comparing the pointers
 * that the references resolve to, bad ones by the full SceneError text. Part is registered in the
 * fixture's constructor, before any test can build.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/World.h"

using engine::Object;
using engine::Ref;
using engine::World;
using nlohmann::json;

namespace {

// A component that points at objects and at components of its own kind.
class Part : public engine::Component {
public:
    int Price = 1;
    // In JSON both kinds of reference give an object path; Other may add an index that picks among
    // the components of its type on that object.
    Ref<Object> Target;
    Ref<Part> Other;

    static void Register() {
        engine::Describe<Part>("Part")
            .Field("Price", &Part::Price)
            .Field("Target", &Part::Target)
            .Field("Other", &Part::Other);
    }
};

// A station template whose first part points into the template and at its second part.
json StationTemplate() {
    // The paths start with the template's own root name, whatever name the placed object gets. The
    // index counts from 0, so 1 means the part with Price 7.
    return json::parse(R"({"name": "Station", "components": [
        {"type": "Part", "Price": 5, "Target": {"ref": "Station/Door"}, "Other": {"ref": "Station", "index": 1}},
        {"type": "Part", "Price": 7}],
      "children": [{"name": "Door"}]})");
}

class TemplatePlacement : public ::testing::Test {
protected:
    TemplatePlacement() { Part::Register(); }
    // Errors leave as exceptions, which the bad placement test relies on; on success the objects
    // are already active when they are returned.
    std::vector<Object*> Build(const char* objects) {
        engine::SceneBuilder builder(world, "level.json", [](const std::string&) { return StationTemplate(); });
        auto built = builder.Build(json::parse(objects), nullptr);
        engine::SceneBuilder::Activate(world, built);
        return built;
    }
    // The path must exist, as the found object is used without a check.
    std::vector<Part*> Parts(const std::string& path) { return world.FindObject(path)->GetComponents<Part>(); }
    World world;
};

TEST_F(TemplatePlacement, ReferencesInsideATemplatePointIntoEachPlacedCopy) {
    Build(R"([{"name": "Group", "children": [
        {"template": "Station", "name": "Press"},
        {"template": "Station", "name": "Painter"}]}])");
    for (const char* path : {"Group/Press", "Group/Painter"}) {
        const auto parts = Parts(path);
        // Stops here on a wrong count, because the lines below index both parts.
        ASSERT_EQ(parts.size(), 2u) << path;
        // The template says Station/Door, but the copy is called Press or Painter, so the
        // reference must follow its own copy and not the other one.
        EXPECT_EQ(parts[0]->Target.Get(), world.FindObject(std::string(path) + "/Door")) << path;
        EXPECT_EQ(parts[0]->Other.Get(), parts[1]) << path << ": the index picks the second part";
    }
}

TEST_F(TemplatePlacement, OverridesSetFieldsOfTheRootComponentsOnly) {
    // The override names a component type, not an index; with two parts of that type only the
    // first changes, from 5 to 50.
    Build(R"([{"template": "Station", "name": "Cheap", "override": {"Part": {"Price": 50}}}])");
    const auto parts = Parts("Cheap");
    EXPECT_EQ(parts[0]->Price, 50);
    EXPECT_EQ(parts[1]->Price, 7) << "the first component of the type takes the override";
    EXPECT_EQ(parts[0]->Target.Get(), world.FindObject("Cheap/Door")) << "the rest of its fields stay";
}

TEST_F(TemplatePlacement, CopiesKeepReferencesToTheSecondComponent) {
    Build(R"([{"template": "Station"}])");
    // The placement gives no name, so the object keeps the template's name, Station.
    Object& copy = engine::SceneBuilder::Copy(world, *world.FindObject("Station"), nullptr);
    const auto parts = copy.GetComponents<Part>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->Other.Get(), parts[1]);
    // Looked up from the copy itself, since the original in the same world has a Door too.
    EXPECT_EQ(parts[0]->Target.Get(), copy.Find("Door"));
}

struct BadPlacement {
    const char* Objects;
    const char* Message;
};

// Takes Build and the template from TemplatePlacement and adds only the table row.
class BadPlacements : public TemplatePlacement, public ::testing::WithParamInterface<BadPlacement> {};

TEST_P(BadPlacements, AreRefusedWithAPreciseMessage) {
    try {
        Build(GetParam().Objects);
        FAIL() << "built a bad placement";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().Message);
    }
}

// An object without a name is reported by its position, #0, even though its template has one. In
// the last row A has a single Part, so index 1 finds nothing; the message prints "index" before
// "ref" because nlohmann::json sorts object keys by default.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPlacements,
    ::testing::Values(
        BadPlacement{R"([{"template": "Station", "override": {"Lamp": {"On": true}}}])",
                     R"(level.json: object "#0": override: the template has no component "Lamp")"},
        BadPlacement{R"([{"template": "Station", "override": {"Part": 3}}])",
                     R"(level.json: object "#0": override.Part: expected {fields...}, got 3)"},
        BadPlacement{R"([{"name": "Plain", "override": {"Part": {"Price": 2}}}])",
                     R"(level.json: object "Plain": override: only a placed template can override its fields)"},
        BadPlacement{
            R"([{"name": "A", "components": [{"type": "Part", "Other": {"ref": "A", "index": 1}}]}])",
            R"(level.json: object "A": Part.Other: expected an object with a component of the referenced type at {"index":1,"ref":"A"})"}));

}  // namespace
