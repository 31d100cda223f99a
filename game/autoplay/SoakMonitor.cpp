/*
 * Checks a running store for products in the wrong place, characters that stand too long, and
 * pools or memory that grow. OnFrameEnd drives two schedules in game time, a frequent sampling of
 * walkers and a slower full check of everything else. Both compare the world with what the pass
 * before remembered by object id, rebuild that memory from what is still there, and add their
 * findings to one list of violations. Failed and Summary judge the run from that list, the number
 * of checks, and the first and last pool and memory figures.
 */
#include "game/autoplay/SoakMonitor.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "engine/nav/NavPathStatus.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/characters/AICharacter.h"
#include "game/characters/AIMoveCommand.h"
#include "game/characters/AIMoveState.h"
#include "game/characters/Casier.h"
#include "game/characters/Character.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Box.h"
#include "game/stations/Machine.h"
#include "game/stations/Shelf.h"
#include "game/stations/TrashBox.h"

namespace game {

namespace {

// An object that is not active in the hierarchy counts as free in its pool.
bool InUse(const engine::Object& object) { return object.ActiveInHierarchy(); }

// True for the ancestor itself as well as for what hangs below it; a null object is under nothing.
bool Under(const engine::Object* object, const engine::Object* ancestor) {
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}

// Climbs to the root and puts each name in front, so Box below Store reads /Store/Box. Null gives
// a lone slash.
std::string PathOf(const engine::Object* object) {
    std::string path;
    for (; object; object = object->Parent()) path = "/" + object->Name() + path;
    return path.empty() ? "/" : path;
}

// Hours and minutes, rounded to the nearest minute: 3725 s is 62.08 minutes, so 1:02. The last two
// digits are minutes here, unlike in ProgressText::Clock, and a standstill of 61 s reads 0:01.
std::string Clock(double seconds) {
    char text[32];
    const long minutes = std::lround(seconds / 60.0);
    std::snprintf(text, sizeof text, "%ld:%02ld", minutes / 60, minutes % 60);
    return text;
}

// A place on the floor: x and z, with the height left out.
std::string Point(glm::vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

const char* KindOf(const Character& c) {
    if (dynamic_cast<const Customer*>(&c)) return "customer";
    if (dynamic_cast<const Employee*>(&c)) return "employee";
    if (dynamic_cast<const Casier*>(&c)) return "cashier";
    return "walker";
}

// How far along its path a walker is, for the report of one that stands.
std::string WalkOf(const AICharacter& c) {
    // Either cast gives null when the character is in another state or its command is of another
    // type; both cases end as "no walk".
    const auto* state = dynamic_cast<const AIMoveState*>(c.CurrentState.get());
    const auto* walk = state ? dynamic_cast<const AIMoveCommand*>(state->MoveCommand()) : nullptr;
    if (!walk) return "no walk";
    const engine::NavPath& path = walk->Path();
    // Corners are told counting from one: index 2 on a path of five reads "corner 3 of 5".
    std::string text = std::string(engine::ToString(path.Status)) + " path, corner " +
                       std::to_string(walk->CurrentCornerIndex() + 1) + " of " + std::to_string(path.Corners.size());
    // An index at or past the end, as on an empty path, has no corner to look up, so the position
    // is left out.
    if (walk->CurrentCornerIndex() < static_cast<int>(path.Corners.size()))
        text += " at " + Point(path.Corners[static_cast<std::size_t>(walk->CurrentCornerIndex())]);
    return text;
}

// Walking (or meant to walk) to a target it is not at, by the arrival test of AI walkers.
bool OnItsWay(const AICharacter& c) {
    // The axes are tested separately, so the zone of arrival is a square: being ArriveDistance or
    // more off on one axis is enough to be still under way.
    const glm::vec3 p = c.Owner().Position();
    return c.MainStateType() == CharacterMainStateType::Move &&
           (std::abs(p.x - c.Target.x) >= AICharacter::ArriveDistance ||
            std::abs(p.z - c.Target.z) >= AICharacter::ArriveDistance);
}

// Where a character is and what it does, coarse enough that standing still reads the same.
std::string PlaceOf(const Character& c) {
    // Positions go in half-unit steps: x of 3.1 and 3.2 both round to 6, while 3.3 gives 7. State
    // and number of items are part of the text, so a customer who stands still but receives a
    // product reads as having moved on.
    const glm::vec3 p = c.Owner().Position();
    char text[96];
    std::snprintf(text, sizeof text, "%d %d %d %zu", static_cast<int>(c.MainStateType()),
                  static_cast<int>(std::lround(p.x * 2.0f)), static_cast<int>(std::lround(p.z * 2.0f)),
                  c.ItemsCount.size());
    return text;
}

// Counts every entry of the list, whether its object is in use or free.
template <class T>
void Sizes(const std::string& name, const std::vector<engine::Ref<T>>& pool, std::map<std::string, std::size_t>& into) {
    into[name] = pool.size();
}

}  // namespace

SoakMonitor::SoakMonitor(Options options) : _options(std::move(options)) {}

// Due times advance by a fixed step and not from Now, so the schedule does not drift with the
// frame length. At most one pass of each kind runs in a frame; after a jump of the clock the
// passes missed are made up on the frames that follow.
void SoakMonitor::OnFrameEnd(engine::World& world) {
    if (world.Now() >= _nextSample) {
        _nextSample += SampleEvery;
        SampleWalkers(world);
    }
    if (world.Now() < _nextCheck) return;
    _nextCheck += CheckEvery;
    Check(world);
}

void SoakMonitor::Check(engine::World& world) {
    ObjectPoolingManager* pools = nullptr;
    // Without a pool manager the call ends before _checks is raised, so a run that never had one
    // keeps zero checks and counts as failed.
    for (ObjectPoolingManager* p : world.FindComponents<ObjectPoolingManager>(true)) pools = p;
    if (!pools) return;  // not in the store yet
    ++_checks;
    // The end of the line tells only what this check found: 3 before and 5 after reads "2
    // violations". Findings of SampleWalkers were added earlier and are not in that difference.
    const std::size_t before = _violations.size();
    std::string line = "soak " + Clock(world.Now());
    if (const GameManager* manager = GameManager::Instance())
        line += "  state " + std::to_string(static_cast<int>(manager->CurrentGameState));
    CheckProducts(world, *pools, line);
    CheckCustomers(world, *pools, line);
    CheckEmployees(world, line);
    CheckPools(*pools, line);
    _lastMemory = _options.ResidentBytes ? _options.ResidentBytes() : 0;
    // The first check sets the baseline that Failed and Summary compare with. With no
    // ResidentBytes callback both figures stay 0 and the memory rule cannot trip.
    if (_checks == 1) _firstMemory = _lastMemory;
    line += "  rss " + std::to_string(_lastMemory >> 20) + " MB";
    line += _violations.size() == before ? "  ok" : "  " + std::to_string(_violations.size() - before) + " violations";
    if (_options.OnLine) _options.OnLine(line);
}

// First counts how many lists hold each product, then goes through the product pools and sets that
// count against whether the object is in use. A free product must have no holder; a used one needs
// exactly one, or else a full box or a station above it in the hierarchy.
void SoakMonitor::CheckProducts(engine::World& world, ObjectPoolingManager& pools, std::string& line) {
    // Every mention counts, so a product listed twice in the same pile is caught just like one
    // listed on a pile and a shelf.
    std::unordered_map<const Item*, int> places;
    std::set<std::uint64_t> nowhere;
    int piles = 0, shelves = 0, stacks = 0, air = 0, boxes = 0, free = 0;
    for (Machine* m : world.FindComponents<Machine>(true))
        for (const auto& ref : m->Items)
            if (const Item* item = ref.Get()) ++places[item], ++piles;
    for (Shelf* s : world.FindComponents<Shelf>(true))
        for (const auto& ref : s->Items)
            if (const Item* item = ref.Get()) ++places[item], ++shelves;
    for (Character* c : world.FindComponents<Character>(true))
        for (const auto& ref : c->ItemsCount)
            if (const Item* item = ref.Get()) ++places[item], ++stacks;
    std::vector<const engine::Object*> usedBoxes;
    // A box that is not full, or is switched off, does not account for the products below it.
    for (Box* box : world.FindComponents<Box>(true))
        if (box->IsFull && InUse(box->Owner())) usedBoxes.push_back(&box->Owner());
    // A product on its way (being made and sliding onto the pile, flying onto a shelf or
    // into the bin) is held by the station it moves under, before it joins the station's list.
    std::vector<const engine::Object*> stations;
    for (Machine* m : world.FindComponents<Machine>(true)) {
        stations.push_back(&m->Owner());
        if (const engine::Object* intake = m->ItemParent.Get()) stations.push_back(intake);
    }
    for (Shelf* s : world.FindComponents<Shelf>(true)) stations.push_back(&s->Owner());
    for (TrashBox* t : world.FindComponents<TrashBox>(true)) stations.push_back(&t->Owner());
    auto visit = [&](const std::vector<engine::Ref<Item>>& pool) {
        for (const auto& ref : pool) {
            const Item* item = ref.Get();
            if (!item) continue;
            const int n = places.count(item) ? places[item] : 0;
            const bool used = InUse(item->Owner());
            const std::string who =
                engine::ComponentRegistry::Instance().NameOf(*item) + " #" + std::to_string(item->Owner().Id());
            // Tested before the free case, so a free product that two lists still hold is told
            // twice, once for each broken rule.
            if (n > 1) Violation(world, who + " is in " + std::to_string(n) + " places at once");
            if (!used) {
                if (n > 0)
                    Violation(world, who + " is free in its pool but still held");
                else
                    ++free;
                continue;
            }
            // One list names it, which settles it. The searches through the hierarchy are only for
            // products that no list holds.
            if (n > 0) continue;
            bool boxed = false, moving = false;
            for (const engine::Object* b : usedBoxes) boxed = boxed || Under(&item->Owner(), b);
            for (const engine::Object* st : stations) moving = moving || Under(&item->Owner(), st);
            // The box goes first: a product in a used box that itself hangs under a station is
            // counted as boxed, not as moving.
            if (boxed) {
                ++boxes;
            } else if (moving) {
                ++air;
            } else {
                // Handed between stations within a frame or two, a product may be seen
                // between places once; nowhere at two checks in a row, it is lost.
                nowhere.insert(item->Owner().Id());
                if (_nowhere.count(item->Owner().Id()))
                    Violation(world,
                              who + " is out of its pool but nowhere (under " + PathOf(item->Owner().Parent()) + ")");
            }
        }
    };
    // Each kind carries a pointer to its pool member, so a kind added to ProductKinds is covered
    // here and in CheckPools without further change.
    for (const auto& kind : ObjectPoolingManager::ProductKinds()) visit(pools.*kind.Pool);
    // Replaced only after all pools were visited, because the visits compare with the last check's
    // set. A product seen in a place drops out and must be missing twice in a row again; one that
    // stays lost is told at every later check.
    _nowhere = std::move(nowhere);
    line += "  products: piles " + std::to_string(piles) + " shelves " + std::to_string(shelves) + " stacks " +
            std::to_string(stacks) + " air " + std::to_string(air) + " boxes " + std::to_string(boxes) + " free " +
            std::to_string(free);
}

// Times how long a character's place text stays the same, and reports once when that exceeds
// StuckSeconds. An exempt look restarts the clock, so only an unbroken stretch of looks that are
// not exempt can add up.
void SoakMonitor::Stuck(engine::World& world, std::map<std::uint64_t, Seen>& seen, std::uint64_t id,
                        const std::string& where, bool exempt, const std::string& who) {
    // A new id gets an entry with an empty Where, which differs from what PlaceOf writes, so its
    // clock starts at this look.
    Seen& s = seen[id];
    if (s.Where != where || exempt) {
        s = Seen{where, world.Now(), false};
        return;
    }
    // In place since 600 s and looked at again at 780 and 840: 180 is not more than the limit, 240
    // is, so the report comes at 840. Told then keeps it silent until the place changes.
    if (!s.Told && world.Now() - s.Since > StuckSeconds) {
        s.Told = true;
        Violation(world, who + " has not moved on for " + Clock(world.Now() - s.Since));
    }
}

void SoakMonitor::CheckCustomers(engine::World& world, ObjectPoolingManager& pools, std::string& line) {
    std::map<std::uint64_t, Seen> kept;
    for (const auto& ref : pools.CustomerPool) {
        const Customer* c = ref.Get();
        if (!c || !InUse(c->Owner())) continue;
        const std::uint64_t id = c->Owner().Id();
        // Only customers in use at this check carry their record over. One found back in its pool
        // loses it, so when the same object is used again its time starts anew.
        if (auto it = _customers.find(id); it != _customers.end()) kept[id] = it->second;
        // Customers get no exemption: standing in a queue counts as well, as long as state, place
        // and load stay the same.
        Stuck(world, kept, id, PlaceOf(*c), false,
              "customer #" + std::to_string(id) + " at " + Point(c->Owner().Position()) + " (state " +
                  std::to_string(static_cast<int>(c->MainStateType())) + ", carrying " +
                  std::to_string(c->ItemsCount.size()) + ")");
    }
    _customers = std::move(kept);
    line += "  customers " + std::to_string(_customers.size());
}

void SoakMonitor::CheckEmployees(engine::World& world, std::string& line) {
    std::vector<Machine*> machines = world.FindComponents<Machine>(true);
    std::vector<Shelf*> shelves = world.FindComponents<Shelf>(true);
    // Work is a pair within one area: an active machine with products and an active shelf for that
    // type with an unclaimed slot. Products in flight count as placed, so 7 on the shelf and 1
    // flying fill 8 slots and leave no work.
    auto hasWork = [&](AreaType area) {
        for (const Machine* m : machines) {
            if (m->AreaType != area || m->CurrentState != InteractableState::Active || m->Items.empty()) continue;
            for (const Shelf* s : shelves)
                if (s->AreaType == area && s->CurrentState == InteractableState::Active && s->CurrentItem == m->Type &&
                    s->Items.size() + static_cast<std::size_t>(s->ItemsInFlight()) < s->ItemPlacerList.size())
                    return true;
        }
        return false;
    };
    std::map<std::uint64_t, Seen> kept;
    int busy = 0;
    // Hired staff are the store's own objects, switched on by their hire; pooled ones too.
    for (const Employee* e : world.FindComponents<Employee>(true)) {
        if (!InUse(e->Owner())) continue;
        const std::uint64_t id = e->Owner().Id();
        busy += e->IsOnErrand();
        if (auto it = _employees.find(id); it != _employees.end()) kept[id] = it->second;
        // An errand, or an area without work, exempts the employee and restarts the clock. A
        // report thus means that every look over the whole stretch found it idle with work at
        // hand. The area is searched only for those without an errand.
        Stuck(world, kept, id, PlaceOf(*e), e->IsOnErrand() || !hasWork(e->AreaType),
              "employee #" + std::to_string(id) + " at " + Point(e->Owner().Position()) +
                  " (idle while its area has work)");
    }
    _employees = std::move(kept);
    line += "  employees " + std::to_string(_employees.size()) + " (" + std::to_string(busy) + " on errands)";
}

void SoakMonitor::SampleWalkers(engine::World& world) {
    std::map<std::uint64_t, Walk> kept;
    for (const AICharacter* c : world.FindComponents<AICharacter>(true)) {
        // Walkers that have arrived or are switched off are not put into kept, so their record
        // ends here and the next walk begins with a fresh one.
        if (!InUse(c->Owner()) || !OnItsWay(*c)) continue;
        const std::uint64_t id = c->Owner().Id();
        const glm::vec3 p = c->Owner().Position();
        auto it = _walks.find(id);
        // X and Z are the spot the standstill is measured from, with Since the time the walker was
        // first seen there.
        Walk walk = it == _walks.end() ? Walk{p.x, p.z, world.Now(), false} : it->second;
        // Compared with that spot and not with the last sample, so slow creeping adds up: 0.02 per
        // sample passes the 0.05 tolerance at the third sample, which sets a new spot and a new
        // time.
        if (std::abs(p.x - walk.X) > MoveTolerance || std::abs(p.z - walk.Z) > MoveTolerance)
            walk = Walk{p.x, p.z, world.Now(), false};
        // Told stays set until the walker leaves the spot, which makes it one report for each
        // standstill.
        if (!walk.Told && world.Now() - walk.Since > StillSeconds) {
            walk.Told = true;
            Violation(world, std::string(KindOf(*c)) + " #" + std::to_string(id) + " (on its way to " +
                                 Point(c->Target) + ") has stood at " + Point(p) + " for " +
                                 Clock(world.Now() - walk.Since) + " (" + WalkOf(*c) + ")");
        }
        kept[id] = walk;
    }
    _walks = std::move(kept);
}

void SoakMonitor::CheckPools(ObjectPoolingManager& pools, std::string& line) {
    std::map<std::string, std::size_t> now;
    Sizes("money", pools.MoneyPool, now);
    Sizes("bills", pools.NonInteractableMoneyPool, now);
    Sizes("customers", pools.CustomerPool, now);
    Sizes("employees", pools.EmployeePool, now);
    std::size_t products = 0;
    // All product kinds are judged as one sum, so the limit applies to their total and not to a
    // single kind.
    for (const auto& kind : ObjectPoolingManager::ProductKinds()) products += (pools.*kind.Pool).size();
    now["products"] = products;
    // The first call is its own baseline and so cannot exceed the limit.
    if (_firstPools.empty()) _firstPools = now;
    std::size_t total = 0;
    for (const auto& [name, size] : now) {
        total += size;
        const std::size_t first = _firstPools[name];
        const std::size_t last = _lastPools.count(name) ? _lastPools[name] : first;
        // Only the check that crosses the limit reports. With 30 at first the limit is 2 * 30 + 20
        // = 80: going from 75 to 90 is told, from 90 to 100 is not, and falling to 70 and rising
        // past 80 is told again. The entry carries no time and reaches OnLine only as part of the
        // check's count.
        if (size > 2 * first + PoolSlack && last <= 2 * first + PoolSlack)
            _violations.push_back("pool " + name + " grew from " + std::to_string(first) + " to " +
                                  std::to_string(size));
    }
    _lastPools = now;
    line += "  pooled " + std::to_string(total);
}

void SoakMonitor::Violation(engine::World& world, const std::string& what) {
    // Stored first and then sent on from the list, so both carry the same time and words.
    _violations.push_back(Clock(world.Now()) + " " + what);
    if (_options.OnLine) _options.OnLine("soak: VIOLATION at " + _violations.back());
}

bool SoakMonitor::Failed() const {
    // The slack is added to the first figure instead of subtracting the two: they are unsigned,
    // and a difference would wrap to a huge number when memory has shrunk.
    return !_violations.empty() || _checks == 0 || _lastMemory > _firstMemory + MemorySlack;
}

std::string SoakMonitor::Summary() const {
    std::string s =
        "soak: " + std::to_string(_checks) + " checks, " + std::to_string(_violations.size()) + " violations\n";
    s += "soak: pools at first check / at last check:";
    // Each pool reads first/last, as in "money 30/42". Before any check this map is empty and only
    // the heading is written.
    for (const auto& [name, size] : _lastPools) {
        auto first = _firstPools.find(name);
        s += " " + name + " " + std::to_string(first == _firstPools.end() ? 0 : first->second) + "/" +
             std::to_string(size);
    }
    s += "\nsoak: resident memory " + std::to_string(_firstMemory >> 20) + " MB at first check, " +
         std::to_string(_lastMemory >> 20) + " MB at last check";
    if (_lastMemory > _firstMemory + MemorySlack)
        s += " (grew by more than " + std::to_string(MemorySlack >> 20) + " MB)";
    if (_checks == 0) s += "\nsoak: no check was made (the store never opened)";
    return s;
}

}  // namespace game
