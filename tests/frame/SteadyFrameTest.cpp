// The bought store in play, counted in heap allocations. A physics step over a scene whose
// structure stayed the same (no object made, switched, moved to a new parent or destroyed)
// allocates nothing: the syncs, the overlap test and the trigger contacts reuse what they
// kept from earlier steps. Steps that follow a change may allocate (a new body, a new
// volume); they are few.
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "BoughtStore.h"
#include "LevelWorld.h"
#include "engine/scene/Service.h"
#include "engine/scene/World.h"

namespace {

// Counts the allocations of the services' physics steps: the service added before the
// program's own starts the count, the one added after them ends it.
struct StepAllocations {
    std::uint64_t AtStart = 0;
    std::uint64_t Structure = 0;
    std::uint64_t Steady = 0;  // allocations in steps over an unchanged structure
    int SteadySteps = 0;
    int ChangedSteps = 0;
    bool Counting = false;

    class Edge : public engine::Service {
    public:
        Edge(StepAllocations& count, bool start) : _count(count), _start(start) {}
        void OnPhysicsStep(engine::World& world, float) override {
            StepAllocations& c = _count;
            if (_start) {
                c.AtStart = support::AllocationCounter::Count();
                return;
            }
            const std::uint64_t made = support::AllocationCounter::Count() - c.AtStart;
            const bool changed = world.StructureVersion() != c.Structure;
            c.Structure = world.StructureVersion();
            if (!c.Counting) return;
            if (changed) {
                ++c.ChangedSteps;
            } else {
                ++c.SteadySteps;
                c.Steady += made;
            }
        }

    private:
        StepAllocations& _count;
        bool _start;
    };
};

std::map<std::string, int> BoughtKeys() {
    LevelWorld fresh;
    if (!fresh.ReachMainMenu()) return {};
    return BoughtStore::Keys(fresh.Dump());
}

TEST(SteadyFrame, PhysicsStepsOverAnUnchangedStructureAllocateNothing) {
    const auto keys = BoughtKeys();
    ASSERT_FALSE(keys.empty());
    StepAllocations count;
    LevelWorld level(keys, {}, {}, [&count](engine::World& world, bool before) {
        world.AddService<StepAllocations::Edge>(count, before);
    });
    ASSERT_TRUE(level.ReachMainMenu());
    ASSERT_TRUE(level.TapStart());
    // Until the staff are at work and the kept lists have grown to the store's size.
    level.Run(40.0);
    count.Counting = true;
    level.Steps(300);
    EXPECT_GT(count.SteadySteps, 100) << "steps over an unchanged structure: the store is in play";
    EXPECT_EQ(count.Steady, 0u) << "allocations in " << count.SteadySteps << " steady physics steps (and "
                                << count.ChangedSteps << " steps after a change)";
}

}  // namespace
