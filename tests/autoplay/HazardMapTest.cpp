#include <gtest/gtest.h>

#include <functional>

#include "StoreFixture.h"
#include "game/autoplay/HazardMap.h"
#include "game/autoplay/PathWalker.h"

using namespace game;

namespace {

float TollAt(const HazardMap& map, const StationView& s) {
    for (std::size_t i = 0; i < map.Where.size(); ++i)
        if (map.Where[i].Centre == s.Where.Centre) return map.Tolls[i];
    return 0.0f;
}

TEST(HazardMap, APadThatTakesMoneyIsAvoidedWhetherItsMachineIsBoughtOrNot) {
    struct Case {
        const char* Name;
        bool Offered;     // its machine is bought
        bool TakesMoney;  // on the floor, upgrades left to sell
        bool Carrying;
        bool PadIsGoal;
        float PadToll;
        float MachineToll;  // the open comic machine's
    };
    for (const Case& c : {Case{"on offer", true, true, false, false, 400.0f, 40.0f},
                          Case{"machine still locked", false, true, false, false, 400.0f, 40.0f},
                          Case{"at its top", true, false, true, false, 0.0f, 4.0f},
                          Case{"hidden", false, false, false, false, 0.0f, 40.0f},
                          Case{"walked to", true, true, false, true, 0.0f, 40.0f}}) {
        StoreView view = SmallStore();
        StationView& pad = Station(view, "Pad");
        pad.Offered = c.Offered;
        pad.TakesMoney = c.TakesMoney;
        view.Player.Carried = c.Carrying ? 2 : 0;
        Goal goal;
        goal.Kind = GoalKind::Deliver;
        goal.Station = c.PadIsGoal ? pad.Id : IdOf(view, "ComicShelf");
        const HazardMap map = HazardMap::For(view, goal);
        EXPECT_EQ(TollAt(map, pad), c.PadToll) << c.Name;
        EXPECT_EQ(TollAt(map, Station(view, "ComicMachine")), c.MachineToll) << c.Name;
        EXPECT_EQ(TollAt(map, Station(view, "ComicShelf")), 0.0f) << c.Name;
        EXPECT_EQ(map.Where.size(), map.Tolls.size()) << c.Name;
    }
}

TEST(HazardMap, SteppingOffAPatchEndsClearOfThePadBesideIt) {
    Footprint patch;
    patch.Centre = {0, 0, 0};
    patch.HalfSize = {1.0f, 0.6f};
    const glm::vec3 from(0.2f, 0.0f, -0.5f);  // on the patch, near its front edge
    const auto noFloor = std::function<std::optional<glm::vec3>(const glm::vec3&)>();
    HazardMap clearFloor;
    const glm::vec3 straight = clearFloor.StepAwaySpot(patch, from, 0.6f, noFloor);
    EXPECT_GT(patch.Distance(straight), 0.6f);
    EXPECT_LT(straight.z, -1.0f);  // straight away from the middle, through the near edge

    // A pad right where that step would end: the spot turns aside, off the patch and the pad.
    HazardMap padInFront;
    Footprint pad;
    pad.Centre = straight;
    pad.HalfSize = glm::vec2(0.65f);
    padInFront.Where = {pad};
    padInFront.Tolls = {400.0f};
    const glm::vec3 aside = padInFront.StepAwaySpot(patch, from, 0.6f, noFloor);
    EXPECT_GT(patch.Distance(aside), 0.6f);
    EXPECT_GT(pad.Distance(aside), PathWalker::HazardMargin);

    // The floor's own spot is used: here the floor pulls every spot back onto the patch, so
    // none is clear and the step goes straight away as before.
    const auto ontoPatch = [](const glm::vec3&) -> std::optional<glm::vec3> { return glm::vec3(0.0f); };
    EXPECT_EQ(padInFront.StepAwaySpot(patch, from, 0.6f, ontoPatch), glm::vec3(0.0f));
}

}  // namespace
