/*
 * Feeds scene JSON at and beyond the allowed limits to the engine and compares the error text that
 * comes back. Table rows go as text through BuildError, which parses them, runs a SceneBuilder on
 * a fresh World and returns the SceneError message, or a marker if the build succeeded. The
 * template rows add a callback that serves template JSON from a map, so no disk access is needed
 * there. The last test writes real files and loads them through SceneManager instead. Numbers has
 * to be registered before a build meets a component of that type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using engine::World;
using nlohmann::json;

namespace {

// Fields of the number kinds a file can get wrong, two of them with a range of their own.
class Numbers : public engine::Component {
public:
    // No range is given for Count or Speed, so their limits are those of the C++ type: the int
    // range for Count and finite float values for Speed.
    int Count = 0;
    float Speed = 0.0f;
    // Both ends of a declared range belong to it: 100 loads for Pool and 179 for Angle, while -1
    // and 0 are refused.
    int Pool = 1;
    float Angle = 45.0f;

    // Runs again for each test that needs it, so the same type name is described many times in one
    // process.
    static void Register() {
        engine::Describe<Numbers>("Numbers")
            .Field("Count", &Numbers::Count)
            .Field("Speed", &Numbers::Speed)
            .Field("Pool", &Numbers::Pool, 0, 100)
            .Field("Angle", &Numbers::Angle, 1.0f, 179.0f);
    }
};

// Nested(2, "1") gives [[1]]. With an empty inner text the innermost pair is an empty array, so
// the result is still valid JSON for any depth of at least 1.
std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Depth counts the wrappers around the innermost object, so the result holds depth + 1 objects in
// one chain: NestedObjects(1) is an N with one child N.
std::string NestedObjects(int depth) {
    std::string s = R"({"name": "N"})";
    for (int i = 0; i < depth; ++i) s = R"({"name": "N", "children": [)" + s + "]}";
    return "[" + s + "]";
}

// The text in fields is pasted after a comma, so it must hold at least one member and no trailing
// comma.
std::string Component(const std::string& fields) {
    return R"([{"name": "A", "components": [{"type": "Numbers", )" + fields + "}]}]";
}

// Objects is the JSON text of the top-level array; Message is the complete error text, compared as
// a whole and not as a part.
struct BadNumbers {
    std::string Objects;
    std::string Message;
};

// Returns "(loaded)" when nothing is thrown, so a file that wrongly loads shows up as a plain
// mismatch in the caller. Only SceneError is caught; a JSON syntax error in a row would escape and
// fail the test.
std::string BuildError(World& world, const std::string& objects, engine::SceneBuilder::TemplateSource templates = {}) {
    engine::SceneBuilder builder(world, "bad.json", std::move(templates));
    // The folder shows up in messages as tpl/Crate.json, but the template text itself comes from
    // the callback.
    builder.SetTemplateFolder("tpl");
    // Counted before the build, so that objects left over from a half-built file show as a
    // difference in the handler below.
    const std::size_t before = world.ObjectCount();
    try {
        builder.Build(json::parse(objects), nullptr);
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(world.ObjectCount(), before) << "nothing of the bad file stays";
        return e.what();
    }
    return "(loaded)";
}

// GoogleTest makes a new fixture for each row, so no row sees the objects of another.
class SceneNumbers : public ::testing::TestWithParam<BadNumbers> {
protected:
    void SetUp() override { Numbers::Register(); }
    World world;
};

}  // namespace

TEST_P(SceneNumbers, AreRefusedNotWrappedWithFileObjectAndField) {
    EXPECT_EQ(BuildError(world, GetParam().Objects), GetParam().Message);
}

// The integers are chosen to look harmless if cut to 32 bits: 4294967296 is 2^32 and would become
// 0, and -2147483649 would become 2147483647. 1e300 and 1e39 fit a double but not a float, whose
// largest value is about 3.4e38. The array 20 deep passes the limit of 256 and fails only as a
// wrong type, with its value shortened in the message; the one 300 deep is refused before any
// object is named.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneNumbers,
    ::testing::Values(
        BadNumbers{
            Component(R"("Count": 4294967296)"),
            R"(bad.json: object "A": Numbers.Count: expected an integer in -2147483648..2147483647, got 4294967296)"},
        BadNumbers{
            Component(R"("Count": -2147483649)"),
            R"(bad.json: object "A": Numbers.Count: expected an integer in -2147483648..2147483647, got -2147483649)"},
        BadNumbers{Component(R"("Speed": 1e300)"),
                   R"(bad.json: object "A": Numbers.Speed: expected a finite number, got 1e+300)"},
        BadNumbers{Component(R"("Pool": -1)"),
                   R"(bad.json: object "A": Numbers.Pool: expected a number in 0..100, got -1)"},
        BadNumbers{Component(R"("Angle": 0)"),
                   R"(bad.json: object "A": Numbers.Angle: expected a number in 1.0..179.0, got 0)"},
        BadNumbers{R"([{"name": "A", "layer": 4294967296}])",
                   R"(bad.json: object "A": layer: expected an integer 0..31, got 4294967296)"},
        BadNumbers{R"([{"name": "A", "position": [1e39, 0, 0]}])",
                   R"(bad.json: object "A": position: expected an array of 3 numbers of finite size, got [1e+39,0,0])"},
        BadNumbers{R"([{"name": "A", "rotation": [0, 0, 0, 0]}])",
                   R"(bad.json: object "A": rotation: expected a quaternion that is not all zeros, got [0,0,0,0])"},
        BadNumbers{Component(R"("Count": )" + Nested(20, "1")),
                   R"(bad.json: object "A": Numbers.Count: expected an integer, got an array of 1 item, nested deep)"},
        BadNumbers{Component(R"("Count": )" + Nested(300, "")), "bad.json: nested deeper than 256 levels"},
        BadNumbers{NestedObjects(65), std::string(R"(bad.json: object ")") +
                                          [] {
                                              // Gives 66 names, one for each object that
                                              // NestedObjects(65) makes.
                                              std::string path = "N";
                                              for (int i = 0; i < 65; ++i) path += "/N";
                                              return path;
                                          }() +
                                          R"(": objects nested deeper than 64 levels)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Values exactly on a limit must load unchanged: the upper ends of Pool and Angle and the smallest
// int.
TEST(SceneNumbers, ARangedFieldKeepsItsValueWhenRefused) {
    Numbers::Register();
    World world;
    engine::SceneBuilder builder(world, "ok.json");
    auto objects = builder.Build(json::parse(Component(R"("Pool": 100, "Angle": 179, "Count": -2147483648)")), nullptr);
    // Build only returns the objects; making them active is a separate step that the caller takes.
    engine::SceneBuilder::Activate(world, objects);
    auto* n = objects.front()->GetComponent<Numbers>();
    EXPECT_EQ(n->Pool, 100);
    EXPECT_FLOAT_EQ(n->Angle, 179.0f);
    EXPECT_EQ(n->Count, -2147483648);
}

namespace {

// Templates maps a template name to its JSON text, and Objects places them in the scene.
struct TemplateCase {
    std::map<std::string, std::string> Templates;
    std::string Objects;
    std::string Message;
};

class TemplateFiles : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override { Numbers::Register(); }
    World world;
};

// The wrong value sits in a child, so the message must give both the path inside the template,
// Crate/Lid, and the place in the scene that used it.
const std::string kLidBadCount =
    R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "Numbers", "Count": "x"}]}]})";

}  // namespace

TEST_P(TemplateFiles, NameTheTemplateFileAndWhereItWasPlaced) {
    const auto& c = GetParam();
    // A name that is not in the map makes at() throw std::out_of_range, which BuildError does not
    // catch, so a mistyped row fails loudly.
    auto source = [&c](const std::string& name) { return json::parse(c.Templates.at(name)); };
    EXPECT_EQ(BuildError(world, c.Objects, source), c.Message);
}

// Messages read from the inside out: first the template file and the path in it, then one "placed
// at" for each level up to bad.json. In the second row Shop uses Crate, Crate uses Box and Box
// uses Crate again, so the cycle lists Crate at both ends. Paths in a template start with its own
// root name, not with the name of the placed object.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateFiles,
    ::testing::Values(
        TemplateCase{
            {{"Crate", R"({"name": "Crate", "children": [{"name": "Again", "template": "Crate"}]})"}},
            R"([{"name": "Shop", "template": "Crate"}])",
            R"(tpl/Crate.json: object "Crate/Again" (placed at bad.json: object "Shop"): template "Crate": a cycle of templates: tpl/Crate.json -> tpl/Crate.json)"},
        TemplateCase{
            {{"Crate", R"({"name": "Crate", "template": "Box"})"}, {"Box", R"({"name": "Box", "template": "Crate"})"}},
            R"([{"name": "Shop", "template": "Crate"}])",
            R"(tpl/Box.json: object "Box" (placed at tpl/Crate.json: object "Crate" (placed at bad.json: object "Shop")): template "Crate": a cycle of templates: tpl/Crate.json -> tpl/Box.json -> tpl/Crate.json)"},
        TemplateCase{
            {{"Crate", kLidBadCount}},
            R"([{"name": "Shop", "children": [{"name": "Crate 1", "template": "Crate"}]}])",
            R"(tpl/Crate.json: object "Crate/Lid" (placed at bad.json: object "Shop/Crate 1"): Numbers.Count: expected an integer, got "x")"},
        TemplateCase{
            {{"Crate", kLidBadCount},
             {"Rack", R"({"name": "Rack", "children": [{"name": "Slot", "template": "Crate"}]})"}},
            R"([{"name": "Shop", "template": "Rack"}])",
            R"(tpl/Crate.json: object "Crate/Lid" (placed at tpl/Rack.json: object "Rack/Slot" (placed at bad.json: object "Shop")): Numbers.Count: expected an integer, got "x")"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Using a template twice side by side is no cycle; only a template met again inside itself is.
// Each copy takes its scale from BigCrate and its component from the Crate beneath it.
TEST(TemplateFiles, ATemplateMayBeMadeFromAnotherAndTheSameOneTwiceSideBySide) {
    Numbers::Register();
    World world;
    const std::map<std::string, std::string> files{
        {"Crate", R"({"name": "Crate", "components": [{"type": "Numbers", "Count": 3}]})"},
        {"BigCrate", R"({"name": "BigCrate", "template": "Crate", "scale": [2, 2, 2]})"}};
    engine::SceneBuilder builder(world, "ok.json", [&](const std::string& n) { return json::parse(files.at(n)); });
    auto objects = builder.Build(json::parse(R"([{"name": "Shop", "children": [
        {"name": "A", "template": "BigCrate"}, {"name": "B", "template": "BigCrate"}]}])"),
                                 nullptr);
    engine::SceneBuilder::Activate(world, objects);
    for (const char* path : {"Shop/A", "Shop/B"}) {
        engine::Object* crate = world.FindObject(path);
        ASSERT_NE(crate, nullptr) << path;
        EXPECT_EQ(crate->LocalScale(), glm::vec3(2.0f));
        EXPECT_EQ(crate->GetComponent<Numbers>()->Count, 3);
    }
}

TEST(SceneFileLimits, HostileFilesAreRefusedByTheSceneManagerWithTheirPath) {
    // The process id keeps test runs at the same time from writing to or deleting each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("mc-scene-limits-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    // Deep would exhaust the stack of a reader that recurses without a limit. 1e400 is too large
    // even for a double, unlike the 1e300 above, so no field check ever sees it.
    const std::map<std::string, std::string> files{
        {"Deep", "{\"objects\": " + Nested(1000000, "") + "}"},
        {"Huge", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"},
    };
    // The temporary stream closes at the end of the statement, so each file is complete before it
    // is loaded.
    for (const auto& [name, text] : files) std::ofstream(dir / "scenes" / (name + ".json")) << text;
    World world;
    auto& scenes =
        world.AddService<engine::SceneManager>(world, (dir / "scenes").string(), (dir / "templates").string());
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Deep", (dir / "scenes/Deep.json").string() + ": nested deeper than 256 levels"},
        {"Huge", (dir / "scenes/Huge.json").string() + ": a number is out of range"},
    };
    for (const auto& [name, start] : expected) {
        try {
            scenes.LoadScene(name);
            // Records the failure without leaving the test, so the other file is still tried and
            // the folder is still removed.
            ADD_FAILURE() << name << " loaded";
        } catch (const engine::SceneError& e) {
            // Only the start is compared, which leaves the rest of the message free. A message
            // shorter than expected simply fails to match.
            EXPECT_EQ(std::string(e.what()).substr(0, start.size()), start) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}
