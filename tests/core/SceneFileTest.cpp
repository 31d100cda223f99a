/*
 * Checks how scenes are read from JSON, copied from templates, swapped at run time and dumped back
 * to JSON. The first tests drive the scene builder directly: it makes the objects, sets the
 * described fields, resolves references, and on an error removes what it made. The later ones use
 * the scene manager over test data on disk, with loads that happen at once, at the end of a frame
 * or in the background. Component types must be registered before a scene names them, which is why
 * each set-up begins with that.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Recorder.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StateDump.h"

using engine::Object;
using engine::Ref;
using engine::World;
using nlohmann::json;

// The values leave a gap on purpose: 2 lies between the two but belongs to neither, and a table
// row below expects it to be refused.
enum class Flavour { Mint = 0, Cherry = 3 };
// Gives the scene reader the names a file may use for this enum. The order of the list is also the
// order in which an error message offers them, as in "expected one of Mint Cherry".
template <>
struct engine::EnumNames<Flavour> {
    static const EnumNameList<Flavour>& List() {
        static const EnumNameList<Flavour> names{{"Mint", Flavour::Mint}, {"Cherry", Flavour::Cherry}};
        return names;
    }
};

namespace {

// A component with one field of each kind a scene file can set.
class Fields : public engine::Component {
public:
    int Count = 2;
    float Speed = 1.5f;
    std::string Label = "x";
    glm::vec3 Offset{0.0f};
    Ref<Object> Target;
    Ref<Fields> Peer;
    std::vector<Ref<Object>> Spots;
    Flavour Taste = Flavour::Mint;

    // The names given here are the keys a scene file uses. Their order shows in the message for an
    // unknown field, so adding or moving one changes the text a table row below expects. Several
    // tests call this in one process, so describing the type again has to be harmless.
    static void Register() {
        engine::Describe<Fields>("Fields")
            .Field("Count", &Fields::Count)
            .Field("Speed", &Fields::Speed)
            .Field("Label", &Fields::Label)
            .Field("Offset", &Fields::Offset)
            .Field("Target", &Fields::Target)
            .Field("Peer", &Fields::Peer)
            .Field("Spots", &Fields::Spots)
            .Field("Taste", &Fields::Taste);
    }
};

// Objects is the JSON handed to the builder as the list of objects; Message is the complete error
// text, compared word for word.
struct BadFile {
    const char* Objects;
    const char* Message;
};

class SceneFiles : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        Recorder::Register();
        Fields::Register();
    }
    World world;
};

}  // namespace

TEST(SceneFile, FieldsAndReferencesAreReadAndDefaultsKept) {
    Fields::Register();
    World world;
    engine::SceneBuilder builder(world, "shop.json");
    // Shelf refers to Till, which comes later in the list, and to its own children, so references
    // can be resolved only once all the objects exist. The null argument means no template source,
    // which is fine here because no object names a template.
    auto objects = builder.Build(json::parse(R"([
        {"name": "Shelf", "components": [{"type": "Fields", "Count": 7, "Offset": [1, 2, 3], "Taste": "Cherry",
                                          "Target": {"ref": "Shelf/Spot 2"}, "Peer": {"ref": "Till"},
                                          "Spots": [{"ref": "Shelf/Spot 1"}, {"ref": "Shelf/Spot 2"}]}],
         "children": [{"name": "Spot 1"}, {"name": "Spot 2"}]},
        {"name": "Till", "components": [{"type": "Fields", "Label": "till"}]}
    ])"),
                                 nullptr);
    engine::SceneBuilder::Activate(world, objects);
    auto* shelf = world.FindObject("Shelf")->GetComponent<Fields>();
    EXPECT_EQ(shelf->Count, 7);
    EXPECT_EQ(shelf->Taste, Flavour::Cherry);
    // Till sets no taste, so it must keep the default from the class, even though another
    // component read from the same file has Cherry.
    EXPECT_EQ(world.FindObject("Till")->GetComponent<Fields>()->Taste, Flavour::Mint);
    EXPECT_FLOAT_EQ(shelf->Speed, 1.5f) << "unset fields keep their defaults";
    EXPECT_EQ(shelf->Offset, glm::vec3(1, 2, 3));
    // Object references are compared by address with what the path finds in the world; the peer
    // reference below leads to the component on the object, not to the object.
    EXPECT_EQ(shelf->Target.Get(), world.FindObject("Shelf/Spot 2"));
    EXPECT_EQ(shelf->Peer.Get(), world.FindObject("Till")->GetComponent<Fields>());
    ASSERT_EQ(shelf->Spots.size(), 2u);
    EXPECT_EQ(shelf->Spots[0].Get(), world.FindObject("Shelf/Spot 1"));
}

TEST_P(SceneFiles, ABadFileIsRefusedWholeWithAPreciseMessage) {
    const BadFile& bad = GetParam();
    // Present before the build starts, so the checks at the end can tell that only the objects of
    // the bad file are removed and this one is left alone.
    Object& existing = world.CreateObject("Existing");
    const std::size_t before = world.ObjectCount();
    engine::SceneBuilder builder(world, "bad.json");
    try {
        builder.Build(json::parse(bad.Objects), nullptr);
        FAIL() << "loaded a bad file";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(std::string(e.what()), bad.Message);
    }
    EXPECT_EQ(world.ObjectCount(), before) << "nothing of the bad file stays";
    // The count alone could match by chance if one object were lost and another left over; the
    // list of roots shows it is this very object that remains.
    EXPECT_EQ(world.RootObjects(), std::vector<Object*>{&existing});
}

// Messages name the file, then the object by its path, then the field. An object without a usable
// name is given by its zero-based place in its list: the 5 in the second row is "#1". Nested
// objects show the full path, as in "A/B", and list fields add the item number. The last row fails
// because the test passes no template source.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFiles,
    ::testing::Values(
        BadFile{R"({"name": "A"})", R"(bad.json: expected "objects" to be an array, got {"name":"A"})"},
        BadFile{R"([{"name": "A"}, 5])", R"(bad.json: object "#1": expected an object {...}, got 5)"},
        BadFile{R"([{"active": true}])", R"(bad.json: object "#0": name: expected a string, got nothing)"},
        BadFile{R"([{"name": "A/B"}])",
                R"(bad.json: object "A/B": name: expected a non-empty name without '/', got "A/B")"},
        BadFile{R"([{"name": "A", "positon": [0, 0, 0]}])", R"(bad.json: object "A": unknown key "positon")"},
        BadFile{R"([{"name": "A", "children": [{"name": "B", "position": [1, 2]}]}])",
                R"(bad.json: object "A/B": position: expected an array of 3 numbers, got [1,2])"},
        BadFile{R"([{"name": "A", "active": "yes"}])",
                R"(bad.json: object "A": active: expected true or false, got "yes")"},
        BadFile{R"([{"name": "A", "components": [{"type": "Nope"}]}])",
                R"(bad.json: object "A": component 0: unknown component type "Nope")"},
        BadFile{R"([{"name": "A", "components": [{"Count": 1}]}])",
                R"(bad.json: object "A": component 0: expected {"type": "<component type>", ...}, got {"Count":1})"},
        BadFile{R"([{"name": "A", "components": [{"type": "Fields", "Count": 1.5}]}])",
                R"(bad.json: object "A": Fields.Count: expected an integer, got 1.5)"},
        BadFile{
            R"([{"name": "A", "components": [{"type": "Fields", "Colour": 1}]}])",
            R"(bad.json: object "A": Fields.Colour: no such field (Fields has Count, Speed, Label, Offset, Target, Peer, Spots, Taste))"},
        BadFile{R"([{"name": "A", "components": [{"type": "Fields", "Taste": "Lime"}]}])",
                R"(bad.json: object "A": Fields.Taste: expected one of Mint Cherry, got "Lime")"},
        BadFile{R"([{"name": "A", "components": [{"type": "Fields", "Taste": 2}]}])",
                R"(bad.json: object "A": Fields.Taste: expected one of Mint Cherry, got 2)"},
        BadFile{
            R"([{"name": "A", "components": [{"type": "Fields", "Target": {"ref": "A/Missing"}}]}])",
            R"(bad.json: object "A": Fields.Target: expected a path to an object in this file, found nothing at "A/Missing")"},
        BadFile{
            R"([{"name": "A", "components": [{"type": "Fields", "Peer": {"ref": "B"}}]}, {"name": "B"}])",
            R"(bad.json: object "A": Fields.Peer: expected an object with a component of the referenced type at {"ref":"B"})"},
        BadFile{R"([{"name": "A", "components": [{"type": "Fields", "Spots": [{"ref": "A"}, 3]}]}])",
                R"(bad.json: object "A": Fields.Spots: item 1: expected a reference {"ref": "path"} or null, got 3)"},
        BadFile{R"([{"name": "A", "template": "Crate"}])",
                R"(bad.json: object "A": template "Crate": no template folder is set)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Sets up each kind of reference a copy has to treat differently: to a child, to the component
// itself, to the template's root and to an object outside. The first three must lead to their
// counterparts in the copy, the last must stay as it is.
TEST(SceneFile, ACopiedTemplatePointsIntoTheCopy) {
    Fields::Register();
    World world;
    Object& outside = world.CreateObject("Outside");
    Object& tmpl = world.CreateObject("Customer");
    Object& hand = world.CreateObject("Hand", &tmpl);
    auto& f = tmpl.AddComponent<Fields>();
    f.Target = &hand;
    f.Peer = &f;
    f.Spots = {Ref<Object>(&outside), Ref<Object>(&tmpl)};
    f.Count = 9;
    tmpl.SetActive(false);
    Object& pool = world.CreateObject("Pool");

    Object& copy = engine::SceneBuilder::Copy(world, tmpl, &pool);
    EXPECT_EQ(copy.Parent(), &pool);
    EXPECT_FALSE(copy.ActiveSelf()) << "an inactive template gives an inactive copy";
    auto* cf = copy.GetComponent<Fields>();
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->Count, 9);
    EXPECT_EQ(cf->Target.Get(), copy.Find("Hand"));
    // Guards against a copy that merely took over the pointer, which would still lead into the
    // template.
    EXPECT_NE(cf->Target.Get(), &hand);
    EXPECT_EQ(cf->Peer.Get(), cf);
    EXPECT_EQ(cf->Spots[0].Get(), &outside) << "references out of the template stay";
    EXPECT_EQ(cf->Spots[1].Get(), &copy);
}

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Register();
        // Cleared before each test because several of them compare the log as a whole.
        StepLog::Lines().clear();
    }
    World world;
    // The world owns the service and this is only a reference to it, so `world` has to be declared
    // first.
    engine::SceneManager& scenes = world.AddService<engine::SceneManager>(
        world, std::string(MC_TEST_DATA_DIR) + "/scenes", std::string(MC_TEST_DATA_DIR) + "/templates");
};

TEST_F(Scenes, LoadByNameReplacesTheOpenSceneButKeepsKeptObjects) {
    scenes.LoadScene("Small");
    EXPECT_EQ(world.CurrentSceneName(), "Small");
    // The fallback of 0.0 makes a missing setting fail this check instead of throwing.
    EXPECT_EQ(world.SceneSettings().value("gravity", 0.0), -9.81);
    Object* crate = world.FindObject("Shop/Crate A");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->LocalScale(), glm::vec3(0.5f)) << "from the template";
    // This is the position in the world, so it includes the parent's turn; the small tolerance
    // allows for rounding in the rotation.
    EXPECT_NEAR(crate->Position().x, 2.0f, 1e-5f) << "under the rotated parent";
    world.KeepAcrossLoads(*world.FindObject("Keeper"));

    // Drops the lines of the first load, so the list below covers the change of scene alone.
    StepLog::Lines().clear();
    scenes.LoadScene("Other");
    EXPECT_NE(world.FindObject("Keeper"), nullptr);
    EXPECT_EQ(world.FindObject("Shop"), nullptr);
    // The old scene is torn down completely before the first object of the new one is created.
    EXPECT_EQ(StepLog::Lines(),
              (std::vector<std::string>{"crate.disabled", "crate.destroyed", "Street.created", "Street.enabled"}));
}

TEST_F(Scenes, ABadSceneLeavesTheOpenSceneAsItWas) {
    // Opens a good scene first, so there is something that the three failing loads could damage.
    scenes.LoadScene("Other");
    EXPECT_THROW(scenes.LoadScene("Broken"), engine::SceneError);
    // The path would lead back to a scene that does exist, so the refusal is about the form of the
    // name: a scene is asked for by plain name, not by path.
    EXPECT_THROW(scenes.LoadScene("../scenes/Other"), engine::SceneError);
    EXPECT_THROW(scenes.LoadScene("Missing"), engine::SceneError);
    EXPECT_NE(world.FindObject("Street"), nullptr);
    EXPECT_EQ(world.CurrentSceneName(), "Other");
}

TEST_F(Scenes, LoadsAskedForDuringAFrameHappenOnceAtItsEnd) {
    struct Asker : engine::Component {
        void OnUpdate() override {
            // The asker is kept across loads and goes on updating in the new scene; without this
            // check it would ask for both scenes again in each later frame.
            if (GetWorld().Time().FrameCount != 1) return;
            auto* s = GetWorld().FindService<engine::SceneManager>();
            s->LoadScene("Small");
            // The later request wins: after the step Other is the current scene and nothing of
            // Small is there.
            s->LoadScene("Other");
        }
    };
    Object& asker = world.CreateObject("Asker");
    asker.AddComponent<Asker>();
    world.KeepAcrossLoads(asker);
    world.Step(1.0f / 60);
    EXPECT_EQ(world.CurrentSceneName(), "Other");
    EXPECT_EQ(world.FindObject("Shop"), nullptr);
    // Two requests in one frame must not load the scene twice, so its object is created exactly
    // once.
    EXPECT_EQ(std::count(StepLog::Lines().begin(), StepLog::Lines().end(), "Street.created"), 1);
}

TEST_F(Scenes, BackgroundLoadReportsProgressAndFinishesOnTheMainThread) {
    auto op = scenes.LoadSceneAsync("Small");
    // The worker reads the file meanwhile; frames go on until it is done or time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Stepping the world is what lets the load finish on this thread, so the loop has to keep
    // running frames instead of just waiting. The deadline keeps a load that never ends from
    // hanging the test.
    while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
        // Full progress is kept back until the operation is done, so a caller may not see 1
        // earlier.
        EXPECT_LT(op->Progress(), 1.0f);
        world.Step(1.0f / 60);
        std::this_thread::yield();
    }
    // Stops the test here if the loop ended by running out of time; the checks below assume a
    // finished load.
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Error().empty());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_NE(world.FindObject("Shop/Crate A"), nullptr);

    // Waiting for background loads makes them finish at the end of the frame they were asked in.
    scenes.SetWaitForBackgroundLoads(true);
    // The failure of a background load does not come as an exception from this call or from the
    // step; it is kept in the operation and read through its error text.
    auto bad = scenes.LoadSceneAsync("Broken");
    world.Step(1.0f / 60);
    EXPECT_TRUE(bad->IsDone());
    // Looks for the part about the field only, since the full message also names the file and the
    // object.
    EXPECT_NE(bad->Error().find("Recorder.LogFrames: expected true or false, got 3"), std::string::npos)
        << bad->Error();
    // The failed load ends as done, yet the scene that was open before it stays.
    EXPECT_NE(world.FindObject("Shop"), nullptr);
}

TEST_F(Scenes, InstantiatingATemplateFileRunsItsStepsAndNamesBadOnes) {
    scenes.LoadScene("Other");
    // Opening the scene has logged steps of its own; clearing here leaves just those of the new
    // crate to compare.
    StepLog::Lines().clear();
    Object& crate = scenes.Instantiate("Crate", world.FindObject("Street"));
    EXPECT_EQ(crate.Path(), "Street/Crate");
    EXPECT_EQ(StepLog::Lines(), (std::vector<std::string>{"crate.created", "crate.enabled"}));
    EXPECT_THROW(scenes.Instantiate("NoSuchTemplate"), engine::SceneError);
    EXPECT_EQ(world.FindObject("Street")->ChildCount(), 1u);
}

TEST_F(Scenes, ReleaseUnusedAssetsFreesOnlyWhatNobodyHolds) {
    auto& cache = world.AddService<engine::AssetCache>();
    // The returned pointer is kept for the whole test, so this entry has a holder outside the
    // cache.
    auto held = cache.Get<int>("mesh:box", [] { return std::make_shared<int>(1); });
    // The result is dropped at once, which leaves the cache as the only holder and makes this the
    // one entry that may be freed.
    cache.Get<int>("mesh:cone", [] { return std::make_shared<int>(2); });
    EXPECT_EQ(scenes.ReleaseUnusedAssets(), 1u);
    EXPECT_TRUE(cache.Contains("mesh:box"));
    EXPECT_FALSE(cache.Contains("mesh:cone"));
}

TEST_F(Scenes, StateDumpShowsTransformsAndDescribedFields) {
    scenes.LoadScene("Small");
    json dump = engine::StateDump::Dump(world);
    // Picks the shop by its place among the root objects, so the check depends on their order in
    // the scene file; the name is checked next to make a changed order plain.
    const json& shop = dump["objects"][1];
    EXPECT_EQ(shop["name"], "Shop");
    EXPECT_EQ(shop["position"], json({1.0, 0.0, 2.0}));
    const json& crate = shop["children"][0];
    EXPECT_EQ(crate["path"], "Shop/Crate A");
    EXPECT_EQ(crate["components"][0]["type"], "Recorder");
    // Field values sit beside the type under the names they were registered with, in the same form
    // a scene file uses for a component.
    EXPECT_EQ(crate["components"][0]["Label"], "crate");
}
