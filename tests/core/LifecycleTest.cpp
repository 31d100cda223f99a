/*
 * Pins down the order in which components get their lifecycle steps: created, enabled, start,
 * update, disabled, destroyed. Tests build a small scene or single objects, change or step the
 * world, then compare the shared step log with a full expected sequence. Reading the log also
 * empties it, so each comparison covers what happened since the last one. Further tests act from
 * inside a step, where destruction is put off until a flush or the frame's end, and check that a
 * step that throws leaves the world usable.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/scene/SceneBuilder.h"

using engine::Object;
using engine::World;
using Lines = std::vector<std::string>;

namespace {

// Calls `fn` from one of the lifecycle steps.
class Hook : public engine::Component {
public:
    // Static because the created step can run before a test gets hold of the instance. It outlives
    // the test, so whoever sets it must put it back to null before the locals it captures go away.
    static inline std::function<void(Hook&)> OnAnyCreated;
    std::function<void(Hook&)> Updated;
    void OnCreated() override {
        if (OnAnyCreated) OnAnyCreated(*this);
    }
    void OnUpdate() override {
        if (Updated) Updated(*this);
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Register();
        // The log is one static list shared by all tests in the process; lines left by an earlier
        // test would otherwise turn up here.
        StepLog::Lines().clear();
    }
    // Goes through a load in its three stages: build the objects, activate them, then carry out
    // the destructions asked for on the way. The tests that look between these stages call the
    // builder themselves.
    std::vector<Object*> Load(const nlohmann::json& objects) {
        engine::SceneBuilder builder(world, "test.json");
        auto built = builder.Build(objects, nullptr);
        engine::SceneBuilder::Activate(world, built);
        world.FlushDestroyed();
        return built;
    }
    // Swapping hands over the lines and leaves the log empty in one go, so the next call returns
    // only newer steps.
    Lines Take() {
        Lines out;
        out.swap(StepLog::Lines());
        return out;
    }
    World world;
};

const nlohmann::json kScene = nlohmann::json::parse(R"([
  {"name": "A", "components": [{"type": "Recorder"}],
   "children": [{"name": "A1", "components": [{"type": "Recorder"}]},
                {"name": "A2", "active": false, "components": [{"type": "Recorder"}]}]},
  {"name": "B", "components": [{"type": "Recorder", "Label": "B-first"}, {"type": "Recorder", "Label": "B-second"}]}
])");

}  // namespace

TEST_F(Lifecycle, LoadCreatesAndEnablesAllActiveObjectsBeforeAnyStart) {
    Load(kScene);
    // Objects are activated parent first, each being created and enabled before the next. Within
    // one object all components are created before the first is enabled, as B's two show. A2 is
    // inactive and does not appear.
    EXPECT_EQ(Take(), (Lines{"A.created", "A.enabled", "A1.created", "A1.enabled", "B-first.created",
                             "B-second.created", "B-first.enabled", "B-second.enabled"}));
    world.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Lines{"A.start", "A1.start", "B-first.start", "B-second.start"}));
    world.Step(1.0f / 60);
    EXPECT_TRUE(Take().empty()) << "start runs once";
}

TEST_F(Lifecycle, LateFirstActivationCreatesThenEnablesAndReactivationOnlyEnables) {
    Load(kScene);
    world.Step(1.0f / 60);
    Take();
    Object* a2 = world.FindObject("A/A2");
    ASSERT_NE(a2, nullptr);
    a2->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A2.created", "A2.enabled"}));
    world.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Lines{"A2.start"}));
    a2->SetActive(false);
    // Off and on again before the next step: the component has already started, so neither a
    // second created nor a second start may follow.
    a2->SetActive(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Lines{"A2.disabled", "A2.enabled"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsActiveChildrenOnly) {
    Load(kScene);
    world.Step(1.0f / 60);
    Take();
    Object* a = world.FindObject("A");
    a->SetActive(false);
    // A2 is under A too but was inactive already, so it gets no disabled step.
    EXPECT_EQ(Take(), (Lines{"A.disabled", "A1.disabled"}));
    EXPECT_FALSE(world.FindObject("A/A1")->ActiveInHierarchy());
    EXPECT_TRUE(world.FindObject("A/A1")->ActiveSelf());
    // Switching the inactive child on under an inactive parent runs nothing yet.
    world.FindObject("A/A2")->SetActive(true);
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    // A and A1 were created before and are only enabled again. A2 becomes active in the hierarchy
    // for the first time here, so its created step, held back until now, runs first.
    EXPECT_EQ(Take(), (Lines{"A.enabled", "A1.enabled", "A2.created", "A2.enabled"}));
}

TEST_F(Lifecycle, DisablingAComponentKeepsItsObjectAndSiblings) {
    Load(kScene);
    auto recorders = world.FindObject("B")->GetComponents<Recorder>();
    Take();
    recorders[0]->SetEnabled(false);
    recorders[0]->SetEnabled(true);
    // B-second must stay silent, and no start appears because the world has not been stepped yet.
    EXPECT_EQ(Take(), (Lines{"B-first.disabled", "B-first.enabled"}));
}

TEST_F(Lifecycle, DestroyDuringLoadTakesEffectAtTheEndOfTheLoadWithoutStart) {
    engine::Describe<Hook>("Hook");
    Object& victim = world.CreateObject("Victim");
    victim.AddComponent<Recorder>();
    Take();
    nlohmann::json scene = kScene;
    scene[0]["components"].push_back({{"type", "Hook"}});
    // The hook sits on A, which is activated before B, so B is destroyed before its own created
    // step has run. It can be found by then because the build has made all objects before
    // activation begins.
    Hook::OnAnyCreated = [&](Hook& h) {
        h.GetWorld().Destroy(*h.GetWorld().FindObject("B"));
        h.GetWorld().Destroy(victim);
    };
    engine::SceneBuilder builder(world, "test.json");
    auto built = builder.Build(scene, nullptr);
    engine::SceneBuilder::Activate(world, built);
    Hook::OnAnyCreated = nullptr;
    EXPECT_NE(world.FindObject("B"), nullptr) << "still there until the load ends";
    world.FlushDestroyed();
    const Lines lines = Take();
    EXPECT_EQ(world.FindObject("B"), nullptr);
    // B was created and enabled during the load, then torn down at its end; never started.
    EXPECT_EQ(Lines(lines.end() - 6, lines.end()),
              (Lines{"B-first.disabled", "B-second.disabled", "B-first.destroyed", "B-second.destroyed",
                     "Victim.disabled", "Victim.destroyed"}));
    world.Step(1.0f / 60);
    for (const auto& l : Take()) EXPECT_EQ(l.find("B-"), std::string::npos) << l;
}

TEST_F(Lifecycle, DestroyDuringAFrameEndsAtFrameEndAndReferencesReadEmpty) {
    Load(kScene);
    world.Step(1.0f / 60);
    Object* a = world.FindObject("A");
    engine::Ref<Object> refA(a);
    engine::Ref<Recorder> refChild(world.FindObject("A/A1")->GetComponent<Recorder>());
    Hook& hook = world.CreateObject("Killer").AddComponent<Hook>();
    bool sawAliveAfterDestroy = false;
    hook.Updated = [&](Hook& h) {
        // This runs on every update; once the reference reads empty there is nothing left to
        // destroy.
        if (!refA) return;
        h.GetWorld().Destroy(*refA.Get());
        // Read inside the frame, straight after the request: the object must still be reachable
        // and merely be flagged as pending.
        sawAliveAfterDestroy = static_cast<bool>(refA) && refA->DestroyPending();
    };
    Take();
    world.Step(1.0f / 60);
    EXPECT_TRUE(sawAliveAfterDestroy);
    EXPECT_FALSE(refA);
    // This one points at a component of a child, so it shows that destroying A also empties
    // references into its subtree.
    EXPECT_FALSE(refChild);
    // A2 was never active, so it was never created and gets no steps.
    EXPECT_EQ(Take(), (Lines{"A.disabled", "A1.disabled", "A.destroyed", "A1.destroyed"}));
}

TEST_F(Lifecycle, ObjectMadeInsideAFrameStartsBeforeItsFirstUpdate) {
    Hook& hook = world.CreateObject("Maker").AddComponent<Hook>();
    hook.Updated = [&](Hook& h) {
        // The count is already 1 during the first frame, so just that frame makes the object. The
        // log then shows it created and enabled at once, while start and update wait for the
        // second frame.
        if (h.GetWorld().Time().FrameCount != 1) return;
        auto& r = h.GetWorld().CreateObject("Late").AddComponent<Recorder>();
        r.LogFrames = true;
    };
    world.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Lines{"Late.created", "Late.enabled"}));
    world.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Lines{"Late.start", "Late.update"}));
}

namespace {

// Throws once from the step named by Where; remembers the frame time its quit step saw.
class FailsOnce : public engine::Component {
public:
    enum class Step { PhysicsStep, Update };
    Step Where = Step::Update;
    bool Armed = true;
    // Starts at a value no frame has, so a quit step that never ran cannot pass for one that saw a
    // real delta.
    float QuitDeltaTime = -1.0f;
    void OnPhysicsStep() override { FailIf(Step::PhysicsStep); }
    void OnUpdate() override { FailIf(Step::Update); }
    void OnApplicationQuit() override { QuitDeltaTime = GetWorld().DeltaTime(); }

private:
    void FailIf(Step step) {
        if (Where != step || !Armed) return;
        // Disarmed before the throw; set afterwards it would never be reached, and the later frame
        // would fail again.
        Armed = false;
        throw std::runtime_error("broken");
    }
};

}  // namespace

TEST_F(Lifecycle, AnErrorOutOfAStepLeavesTheWorldOutOfTheFrameAndStillSteppable) {
    for (FailsOnce::Step where : {FailsOnce::Step::PhysicsStep, FailsOnce::Step::Update}) {
        SCOPED_TRACE(where == FailsOnce::Step::PhysicsStep ? "physics step" : "frame update");
        World fresh;
        auto& failing = fresh.CreateObject("Failing").AddComponent<FailsOnce>();
        failing.Where = where;
        // Chosen longer than the 0.02 s physics step, so one frame is certain to reach the physics
        // step. The two lengths also differ, which lets the quit step's delta tell them apart: it
        // must be 1/30, not 0.02.
        const float dt = 1.0f / 30;
        EXPECT_THROW(fresh.Step(dt), std::runtime_error);
        EXPECT_FALSE(fresh.InFrame());
        fresh.NotifyApplicationQuit();
        EXPECT_FLOAT_EQ(failing.QuitDeltaTime, dt) << "the quit step is not inside a physics step";

        // The next frame runs whole: what is destroyed in it is gone at its end.
        Object& doomed = fresh.CreateObject("Doomed");
        engine::Ref<Object> ref(&doomed);
        Hook& hook = fresh.CreateObject("Killer").AddComponent<Hook>();
        hook.Updated = [&](Hook& h) {
            if (ref) h.GetWorld().Destroy(*ref.Get());
        };
        // If the earlier error had left the world believing it was still inside a frame, the
        // destruction asked for here might not be carried out at the end of this one.
        fresh.Step(dt);
        EXPECT_FALSE(ref);
    }
}
