/*
 * Checks which frame steps a component type is called for and in what order. The mask computed per
 * type must name the steps that the type or its base overrides. Frames are then run over a small
 * world in which components append to a shared list, so the test can compare the whole call
 * sequence before and after some of them are switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

std::vector<std::string> calls;

class NoSteps : public engine::Component {};
class Updates : public engine::Component {
public:
    void OnUpdate() override { calls.push_back(Owner().Name() + ".update"); }
};
class InheritsUpdate : public Updates {};
class Steps : public engine::Component {
public:
    void OnPhysicsStep() override { calls.push_back(Owner().Name() + ".physics"); }
    void OnLateUpdate() override { calls.push_back(Owner().Name() + ".late"); }
};
class HiddenUpdate : public engine::Component {
private:
    // Overriding with private access must not hide the step from the mask or from the call through
    // the base.
    void OnUpdate() override { calls.push_back(Owner().Name() + ".hidden"); }
};

TEST(FrameSteps, OnlyOverriddenStepsAreCalledInCreationOrder) {
    using C = engine::Component;
    EXPECT_EQ(C::FrameStepsOf<NoSteps>(), 0);
    EXPECT_EQ(C::FrameStepsOf<Updates>(), C::UpdateCalls);
    EXPECT_EQ(C::FrameStepsOf<InheritsUpdate>(), C::UpdateCalls);
    EXPECT_EQ(C::FrameStepsOf<Steps>(), C::PhysicsStepCalls | C::LateUpdateCalls);
    // Masked with the update bit, so this asks only that the bit is set, not that the mask holds
    // nothing else.
    EXPECT_EQ(C::FrameStepsOf<HiddenUpdate>() & C::UpdateCalls, C::UpdateCalls);

    engine::World world;
    world.CreateObject("a").AddComponent<Steps>();
    world.CreateObject("b").AddComponent<NoSteps>();
    world.CreateObject("c").AddComponent<InheritsUpdate>();
    world.CreateObject("d").AddComponent<HiddenUpdate>();
    auto& e = world.CreateObject("e");
    e.AddComponent<Updates>();
    calls.clear();
    world.Step(0.02f);  // one physics step
    // The steps run as phases over the whole world: a's late call comes last although a was
    // created first, and b adds nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.physics", "c.update", "d.hidden", "e.update", "a.late"}));
    // Switched off and destroyed components drop out as before.
    e.SetActive(false);
    world.Destroy(*world.FindObject("c"));
    world.FlushDestroyed();
    calls.clear();
    world.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.physics", "d.hidden", "a.late"}));
}

}  // namespace
