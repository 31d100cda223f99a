#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "BoughtStore.h"
#include "LevelWorld.h"
#include "SceneQuery.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

using nlohmann::json;

namespace {

// Stations a character walks into.
const std::set<std::string> kStations = {"Machine",           "Shelf",        "HireEmployee",   "CashRegister",
                                         "MoneyInteractable", "TrashBox",     "UpgradeMachine", "HROffice",
                                         "ManagerOffice",     "TutorialMoney"};

bool IsStation(const engine::Object& o) {
    for (const auto& c : o.Components()) {
        const engine::ComponentDesc* desc = engine::ComponentRegistry::Instance().Find(*c);
        if (desc && kStations.count(desc->Name)) return true;
    }
    return false;
}

// Distance on the floor from a point to a box collider's footprint.
float FloorDistance(const engine::BoxCollider& box, glm::vec3 p) {
    const engine::Object& o = box.Owner();
    const glm::vec3 local = glm::conjugate(o.Rotation()) * (p - o.Position()) / o.LossyScale() - box.Center;
    const glm::vec3 half = box.Size * 0.5f;
    const glm::vec2 out{std::max(std::abs(local.x) - half.x, 0.0f), std::max(std::abs(local.z) - half.z, 0.0f)};
    return glm::length(out * glm::vec2(o.LossyScale().x, o.LossyScale().z));
}

}  // namespace

// In the whole store, bought and restored: a customer or an employee coming in at the door
// reaches every station's trigger volume and every queue spot of the register.
TEST(LevelNavigation, FromTheEntranceEveryStationAndQueueSpotIsReachable) {
    std::map<std::string, int> keys;
    {
        LevelWorld fresh;
        ASSERT_TRUE(fresh.ReachMainMenu());
        keys = BoughtStore::Keys(fresh.Dump());
    }
    LevelWorld level(keys);
    ASSERT_TRUE(level.ReachMainMenu());
    level.TapStart();
    level.Run(0.5);
    auto& nav = level.World().GetService<engine::NavigationService>();
    ASSERT_TRUE(nav.IsBaked());
    const glm::vec3 entrance{0.0f, 0.0f, -13.5f};
    // A character's own trigger reaches a little beyond the path's end.
    const float reach = 0.3f;

    int checked = 0;
    for (engine::BoxCollider* box : level.World().FindComponents<engine::BoxCollider>()) {
        if (!box->IsTrigger || !box->Enabled() || !IsStation(box->Owner())) continue;
        glm::vec3 target = box->Owner().Position() + box->Owner().Rotation() * box->Center;
        target.y = 0.0f;
        const engine::NavPath path = nav.FindPath(entrance, target);
        ++checked;
        ASSERT_EQ(path.Status, engine::NavPathStatus::Complete) << box->Owner().Path();
        EXPECT_LE(FloorDistance(*box, path.Corners.back()), reach) << box->Owner().Path() << " ends outside its volume";
    }
    EXPECT_GE(checked, 9 + 9 + 4) << "machines, shelves and hire patches at least";

    int spots = 0;
    const SceneQuery scene(level.Dump());
    for (const DumpedComponent& reg : scene.All("CashRegister")) {
        for (const json& ref : reg["CustomerPlacers"]) {
            engine::Object* o = level.Find(SceneQuery::RefPath(ref));
            ASSERT_NE(o, nullptr) << ref.dump();
            glm::vec3 spot = o->Position();
            spot.y = 0.0f;
            const engine::NavPath path = nav.FindPath(entrance, spot);
            ++spots;
            ASSERT_EQ(path.Status, engine::NavPathStatus::Complete) << o->Path();
            EXPECT_LT(glm::distance(path.Corners.back(), spot), 0.25f) << o->Path();
        }
    }
    EXPECT_GE(spots, 6);
}
