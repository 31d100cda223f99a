#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "BoughtStore.h"
#include "LevelWorld.h"
#include "SceneQuery.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/characters/AIMoveCommand.h"
#include "game/characters/Employee.h"
#include "game/core/LevelManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Box.h"
#include "game/stations/CashRegister.h"
#include "game/stations/HireEmployee.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/PurchasableArea.h"
#include "game/stations/Shelf.h"
#include "game/stations/UpgradeMachine.h"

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

glm::vec3 OnFloor(glm::vec3 p) { return {p.x, 0.0f, p.z}; }

// The whole store, bought and restored, in play.
std::unique_ptr<LevelWorld> BoughtLevel() {
    std::map<std::string, int> keys;
    {
        LevelWorld fresh;
        EXPECT_TRUE(fresh.ReachMainMenu());
        keys = BoughtStore::Keys(fresh.Dump());
    }
    auto level = std::make_unique<LevelWorld>(keys);
    EXPECT_TRUE(level->ReachMainMenu());
    EXPECT_TRUE(level->TapStart());
    level->Run(0.5);
    return level;
}

struct Point {
    std::string Name;
    glm::vec3 At;
};

void AddSpots(std::vector<Point>& into, const std::string& owner,
              const std::vector<engine::Ref<game::ItemPlacer>>& spots) {
    for (const auto& ref : spots)
        if (const game::ItemPlacer* spot = ref.Get())
            into.push_back({owner + " " + spot->Owner().Path(), spot->Owner().Position()});
}

}  // namespace

// In the whole store, bought and restored: the player or a customer coming in at the door
// reaches every station's trigger volume.
TEST(LevelNavigation, FromTheEntranceEveryStationIsReachable) {
    auto level = BoughtLevel();
    auto& nav = level->World().GetService<engine::NavigationService>();
    ASSERT_TRUE(nav.IsBaked());
    const glm::vec3 entrance{0.0f, 0.0f, -13.5f};
    // A character's own trigger reaches a little beyond the path's end.
    const float reach = 0.3f;

    int checked = 0;
    for (engine::BoxCollider* box : level->World().FindComponents<engine::BoxCollider>()) {
        if (!box->IsTrigger || !box->Enabled() || !IsStation(box->Owner())) continue;
        const glm::vec3 target = OnFloor(box->Owner().Position() + box->Owner().Rotation() * box->Center);
        const engine::NavPath path = nav.FindPath(entrance, target);
        ++checked;
        ASSERT_EQ(path.Status, engine::NavPathStatus::Complete) << box->Owner().Path();
        EXPECT_LE(FloorDistance(*box, path.Corners.back()), reach) << box->Owner().Path() << " ends outside its volume";
    }
    EXPECT_GE(checked, 9 + 9 + 4) << "machines, shelves and hire patches at least";
}

// Walkers stop only on the very point they were sent to (within the arrival distance on the
// floor): a spot that the mesh snaps to somewhere else, or cannot reach, or that another
// walker already stands on, leaves the walker standing short of it for ever. From the door, from the parking point
// where customers come out of their pool, from every employee's place and home: every spot an employee, the cashier or
// a customer is sent to ends exactly there, and the trash box is walked into.
TEST(LevelNavigation, EverySpotAWalkerIsSentToIsReachedExactly) {
    auto level = BoughtLevel();
    engine::World& world = level->World();
    auto& nav = world.GetService<engine::NavigationService>();
    ASSERT_TRUE(nav.IsBaked());

    std::vector<Point> starts{{"the entrance", {0.0f, 0.0f, -13.5f}}};
    std::vector<Point> spots;
    for (game::ObjectPoolingManager* pools : world.FindComponents<game::ObjectPoolingManager>(true))
        if (engine::Object* parking = pools->AIParent.Get()) {
            starts.push_back({"the parking point", parking->Position()});
            spots.push_back({"the parking point", parking->Position()});
        }
    // Homes are waited at by arriving, so two employees cannot share one: the second would
    // push against the first for ever.
    std::vector<const engine::Object*> homes;
    for (game::Employee* e : world.FindComponents<game::Employee>(true)) {
        starts.push_back({e->Owner().Path(), e->Owner().Position()});
        engine::Object* home = e->BornPlaver.Get();
        ASSERT_NE(home, nullptr) << e->Owner().Path();
        for (const engine::Object* other : homes)
            EXPECT_GT(glm::distance(OnFloor(home->Position()), OnFloor(other->Position())), 0.8f)
                << e->Owner().Path() << " shares its home with another employee";
        homes.push_back(home);
        starts.push_back({"home of " + e->Owner().Path(), home->Position()});
        spots.push_back({"home of " + e->Owner().Path(), home->Position()});
    }
    EXPECT_EQ(homes.size(), 6u);
    int machines = 0, shelves = 0;
    for (game::Machine* m : world.FindComponents<game::Machine>(true)) {
        machines += !m->EmployeeTargets.empty();
        AddSpots(spots, "employee spot", m->EmployeeTargets);
    }
    for (game::Shelf* s : world.FindComponents<game::Shelf>(true)) {
        shelves += !s->EmployeeTargets.empty() && !s->CustomerTargets.empty();
        AddSpots(spots, "employee spot", s->EmployeeTargets);
        AddSpots(spots, "customer spot", s->CustomerTargets);
    }
    game::LevelManager* manager = nullptr;
    for (game::LevelManager* m : world.FindComponents<game::LevelManager>(true)) manager = m;
    ASSERT_NE(manager, nullptr);
    game::CashRegister* reg = manager->CashRegister.Get();
    ASSERT_NE(reg, nullptr);
    AddSpots(spots, "queue spot", reg->CustomerPlacers);
    ASSERT_NE(reg->CasierPlacer.Get(), nullptr);
    spots.push_back({"the cashier's post", reg->CasierPlacer->Position()});
    EXPECT_EQ(machines, 9);
    EXPECT_EQ(shelves, 9);
    EXPECT_GE(reg->CustomerPlacers.size(), 6u);

    engine::Object* bin = manager->TrashBox.Get();
    ASSERT_NE(bin, nullptr);
    const engine::BoxCollider* binVolume = nullptr;
    for (engine::BoxCollider* box : bin->GetComponents<engine::BoxCollider>())
        if (box->IsTrigger) binVolume = box;
    ASSERT_NE(binVolume, nullptr);

    const float arrival = game::AIMoveCommand::CornerDistance;
    std::vector<std::string> faults;
    for (const Point& from : starts) {
        for (const Point& to : spots) {
            const engine::NavPath path = nav.FindPath(OnFloor(from.At), OnFloor(to.At));
            const bool complete = path.Status == engine::NavPathStatus::Complete;
            const glm::vec3 end = path.Corners.empty() ? glm::vec3(1e6f) : path.Corners.back();
            if (!complete || std::abs(end.x - to.At.x) >= arrival || std::abs(end.z - to.At.z) >= arrival)
                faults.push_back(to.Name + " from " + from.Name + ": " +
                                 (complete ? "ends at " : "incomplete, ends at ") + std::to_string(end.x) + ", " +
                                 std::to_string(end.z) + " instead of " + std::to_string(to.At.x) + ", " +
                                 std::to_string(to.At.z));
        }
        // The employee walks at the bin's centre and stops once it has taken the stack.
        const engine::NavPath path = nav.FindPath(OnFloor(from.At), OnFloor(bin->Position()));
        if (path.Status != engine::NavPathStatus::Complete || FloorDistance(*binVolume, path.Corners.back()) > 0.3f)
            faults.push_back("the trash box from " + from.Name);
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " unreachable:" << all;
}

// A pad, hire patch or locked station's patch that lies on another one pays into both at
// once, and the player cannot tell where the money went: no two of them share floor. (A
// pad shows once its machine is bought, while the stations beside it may still be locked.)
TEST(LevelLayout, NoPadOrPricePatchLiesOnAnother) {
    auto level = BoughtLevel();
    struct Footprint {
        std::string Name;
        glm::vec2 Min, Max;
    };
    std::vector<Footprint> pads;
    const auto add = [&pads](const engine::BoxCollider& box) {
        const engine::Object& o = box.Owner();
        Footprint f{o.Path(), glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                const glm::vec3 corner = o.TransformPoint(box.Center + box.Size * glm::vec3(x, 0.0f, z));
                f.Min = glm::min(f.Min, glm::vec2(corner.x, corner.z));
                f.Max = glm::max(f.Max, glm::vec2(corner.x, corner.z));
            }
        pads.push_back(f);
    };
    int hirePatches = 0;
    for (engine::BoxCollider* box : level->World().FindComponents<engine::BoxCollider>(true))
        if (box->IsTrigger && box->Owner().GetComponent<game::UpgradeMachine>()) add(*box);
    for (game::PurchasableArea* area : level->World().FindComponents<game::PurchasableArea>(true)) {
        const auto* patch = dynamic_cast<const engine::BoxCollider*>(area->PassiveCollider.Get());
        ASSERT_NE(patch, nullptr) << area->Owner().Path();
        add(*patch);
        if (dynamic_cast<game::HireEmployee*>(area)) ++hirePatches;
    }
    EXPECT_EQ(hirePatches, 4);
    EXPECT_GE(pads.size(), 9u + 4u + 9u + 9u) << "a pad and a patch per machine, a patch per shelf, four hire patches";
    for (size_t i = 0; i < pads.size(); ++i)
        for (size_t j = i + 1; j < pads.size(); ++j) {
            const Footprint& a = pads[i];
            const Footprint& b = pads[j];
            if (a.Name == b.Name) continue;
            const bool overlap = a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
            EXPECT_FALSE(overlap) << a.Name << " lies on " << b.Name;
        }
}

// In the whole store with every shelf full, each product stands on a board of its shelf
// (none floats) and passes through no board, roof, side or back of it.
TEST(LevelLayout, EveryProductOnAFullShelfStandsOnABoardAndThroughNoPart) {
    auto level = BoughtLevel();
    struct Box {
        std::string Name;
        glm::vec3 Min, Max;
    };
    // A box in the shelf's own frame, from eight corners.
    const auto inFrame = [](const engine::Object& frame, const engine::Object& o, glm::vec3 centre, glm::vec3 size) {
        Box b{o.Name(), glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const glm::vec3 p =
                        frame.InverseTransformPoint(o.TransformPoint(centre + size * glm::vec3(x, y, z)));
                    b.Min = glm::min(b.Min, p);
                    b.Max = glm::max(b.Max, p);
                }
        return b;
    };
    constexpr float Slack = 0.005f;
    int shelves = 0;
    for (game::Shelf* shelf : level->World().FindComponents<game::Shelf>()) {
        const engine::Object& frame = shelf->Owner();
        std::vector<Box> parts, boards;
        for (const char* name : {"Board1", "Board2", "Top", "SideLeft", "SideRight", "Back"}) {
            const engine::Object* part = level->Find(frame.Path() + "/Open/" + name);
            ASSERT_NE(part, nullptr) << frame.Path() << " has no " << name;
            const auto* mesh = part->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            parts.push_back(inFrame(frame, *part, mesh->Offset, mesh->Size));
            if (std::string(name).rfind("Board", 0) == 0) boards.push_back(parts.back());
        }
        ASSERT_EQ(shelf->Items.size(), shelf->ItemPlacerList.size()) << frame.Path() << " is not full";
        for (const auto& ref : shelf->Items) {
            const auto* collider = dynamic_cast<const engine::BoxCollider*>(ref->Colliders.at(0).Get());
            ASSERT_NE(collider, nullptr);
            const Box product = inFrame(frame, ref->Owner(), collider->Center, collider->Size);
            const std::string where = frame.Path() + "/" + ref->Owner().Parent()->Name();
            bool standing = false;
            for (const Box& board : boards)
                standing |= product.Min.y >= board.Max.y - Slack && product.Min.y <= board.Max.y + 0.01f &&
                            product.Max.x > board.Min.x && product.Min.x < board.Max.x;
            EXPECT_TRUE(standing) << where << " does not stand on a board (its foot at " << product.Min.y << ")";
            for (const Box& part : parts) {
                const glm::vec3 lo = glm::max(product.Min, part.Min), hi = glm::min(product.Max, part.Max);
                EXPECT_FALSE(hi.x - lo.x > Slack && hi.y - lo.y > Slack && hi.z - lo.z > Slack)
                    << where << " passes through " << part.Name;
            }
        }
        ++shelves;
    }
    EXPECT_EQ(shelves, 9);
}

// The tallest product dropped into a gift box at the register sits under the box's closed
// lid, so the lid does not shut through it.
TEST(LevelLayout, TheTallestProductFitsUnderAGiftBoxsClosedLid) {
    auto level = BoughtLevel();
    float tallest = 0.0f;
    for (game::Item* item : level->World().FindComponents<game::Item>(true))
        for (const auto& ref : item->Colliders)
            if (const auto* box = dynamic_cast<const engine::BoxCollider*>(ref.Get()))
                tallest = std::max(tallest, (box->Center.y + box->Size.y * 0.5f) * item->Owner().LossyScale().y);
    EXPECT_GT(tallest, 0.5f) << "the figures are among the products";
    game::CashRegister* reg = nullptr;
    for (game::CashRegister* r : level->World().FindComponents<game::CashRegister>(true)) reg = r;
    ASSERT_NE(reg, nullptr);
    ASSERT_FALSE(reg->GiftBoxPool.empty());
    for (const auto& ref : reg->GiftBoxPool) {
        const game::Box* box = ref.Get();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->BoxItemPlacer.Get(), nullptr);
        ASSERT_NE(box->BoxCloseHeadParent.Get(), nullptr);
        EXPECT_LE(box->BoxItemPlacer->Owner().Position().y + tallest, box->BoxCloseHeadParent->Position().y)
            << box->Owner().Path() << ": a figure dropped in sticks out through the lid";
    }
}
