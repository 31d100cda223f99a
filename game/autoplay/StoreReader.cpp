#include "game/autoplay/StoreReader.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "game/characters/Casier.h"
#include "game/characters/CharacterMainStateType.h"
#include "game/characters/Customer.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/economy/UserData.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Machine.h"
#include "game/stations/MoneyInteractable.h"
#include "game/stations/Shelf.h"
#include "game/stations/TutorialMoney.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

std::uint64_t IdOf(const engine::Component* c) { return c ? c->Owner().Id() : 0; }

bool Shown(const engine::Component* c) { return c && c->IsActiveAndEnabled(); }

Footprint PatchOf(const engine::Collider& collider) {
    const engine::Object& o = collider.Owner();
    Footprint patch;
    patch.Centre = o.TransformPoint(collider.Center);
    const glm::vec3 scale = o.LossyScale();
    glm::vec2 half(0.3f);
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        half = 0.5f * glm::vec2(box->Size.x * std::abs(scale.x), box->Size.z * std::abs(scale.z));
    else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        half = glm::vec2(sphere->Radius * std::abs(scale.x) * 0.7f);
    else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider))
        half = glm::vec2(capsule->Radius * std::abs(scale.x) * 0.7f);
    patch.HalfSize = half;
    const glm::vec3 x = o.TransformPoint(glm::vec3(1.0f, 0.0f, 0.0f)) - o.Position();
    patch.Yaw = std::atan2(-x.z, x.x);
    return patch;
}

template <class T>
void Keep(const engine::World& world, std::vector<engine::Ref<T>>& into) {
    into.clear();
    for (T* t : world.FindComponents<T>(true)) into.emplace_back(*t);
}

}  // namespace

Footprint StoreReader::TriggerPatch(const engine::Object& object) {
    for (auto* collider : object.GetComponents<engine::Collider>())
        if (collider->IsTrigger && collider->IsActiveAndEnabled()) return PatchOf(*collider);
    for (auto* collider : object.GetComponentsInChildren<engine::Collider>())
        if (collider->IsTrigger && collider->IsActiveAndEnabled()) return PatchOf(*collider);
    Footprint patch;
    patch.Centre = object.Position();
    patch.HalfSize = glm::vec2(0.3f);
    return patch;
}

void StoreReader::ReadScreens(StoreView& view) const {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    view.State = manager->CurrentGameState;
    game::UIManager* ui = manager->UIManager.Get();
    if (!ui) return;
    if (UIMainMenuGroup* menu = ui->MainMenuGroup.Get()) {
        engine::UiButton* start = menu->BtnTapToStart.Get();
        if (Shown(start)) view.StartButton = IdOf(start);
    }
    if (UIAlwaysOnGroup* always = ui->AlwaysOnGroup.Get()) {
        engine::UiButton* upgrade = always->BtnUpgrade.Get();
        view.UpgradeButtonShown = Shown(upgrade);
        view.UpgradeButton = IdOf(upgrade);
        UIUpgradeMenu* menu = always->UpgradeMenu.Get();
        view.MenuOpen = Shown(menu);
    }
}

void StoreReader::ReadPlayer(StoreView& view) const {
    GameManager* manager = GameManager::Instance();
    Player* player = manager ? manager->Player.Get() : nullptr;
    if (!player || !player->IsActiveAndEnabled()) return;
    view.HasPlayer = true;
    PlayerView& p = view.Player;
    p.Position = player->Owner().Position();
    p.Carrying = player->CurrentItem();
    p.Carried = static_cast<int>(player->ItemsCount.size());
    p.Landed = static_cast<int>(player->Items.size());
    p.Capacity = player->ItemCapacity;
}

void StoreReader::Scan(const engine::World& world) {
    _scene = world.CurrentScene();
    _scannedAt = world.Now();
    Keep(world, _registers);
    Keep(world, _piles);
    Keep(world, _tutorials);
    Keep(world, _cashiers);
    Keep(world, _areas);
}

void StoreReader::ReadAreas(StoreView& view) const {
    for (const auto& ref : _areas) {
        PurchasableArea* area = ref.Get();
        if (!area) continue;
        StationView s;
        s.Kind = StationKind::Area;
        s.Id = IdOf(area);
        s.Name = area->Owner().Name();
        s.Open = area->CurrentState == InteractableState::Active;
        s.Cost = area->Cost;
        s.Area = area->AreaType;
        const engine::Collider* passive = area->PassiveCollider.Get();
        const engine::Collider* active = area->ActiveCollider.Get();
        // On offer: the locked patch is in the store and listens for the player.
        s.Offered = !s.Open && Shown(area) && Shown(passive);
        if (!s.Open && passive)
            s.Where = PatchOf(*passive);
        else if (active)
            s.Where = PatchOf(*active);
        else
            s.Where = TriggerPatch(area->Owner());
        if (const auto* machine = dynamic_cast<const Machine*>(area)) {
            s.Kind = StationKind::Machine;
            s.Item = machine->Type;
            s.Stock = static_cast<int>(machine->Items.size());
            s.Capacity = machine->Capacity();
            s.Interval = static_cast<float>(machine->ProduceItemDuration());
            s.Open = s.Open && Shown(machine);
        } else if (const auto* shelf = dynamic_cast<const Shelf*>(area)) {
            s.Kind = StationKind::Shelf;
            s.Item = shelf->CurrentItem;
            // Slots claimed by products still flying in are taken too.
            s.Stock = static_cast<int>(shelf->Items.size()) + shelf->ItemsInFlight();
            s.Capacity = static_cast<int>(shelf->ItemPlacerList.size());
            s.Waiting = static_cast<int>(shelf->Customers.size());
            s.Open = s.Open && Shown(shelf);
        }
        view.Stations.push_back(std::move(s));
    }
}

void StoreReader::ReadCheckout(StoreView& view) const {
    for (const auto& ref : _tutorials) {
        TutorialMoney* tutorial = ref.Get();
        if (!Shown(tutorial)) continue;
        StationView s;
        s.Kind = StationKind::TutorialMoney;
        s.Id = IdOf(tutorial);
        s.Name = tutorial->Owner().Name();
        s.Where = TriggerPatch(tutorial->Owner());
        s.Open = true;
        s.Stock = static_cast<int>(tutorial->Moneys.size());
        view.Stations.push_back(std::move(s));
    }
    for (const auto& ref : _registers) {
        CashRegister* reg = ref.Get();
        if (!Shown(reg)) continue;
        StationView s;
        s.Kind = StationKind::Register;
        s.Id = IdOf(reg);
        s.Name = reg->Owner().Name();
        s.Where = TriggerPatch(reg->Owner());
        s.Open = true;
        for (const auto& c : reg->Customers) {
            Customer* customer = c.Get();
            if (!customer) continue;
            ++s.Stock;
            view.Queue.push_back(IdOf(customer));
            if (!customer->Items.empty() && customer->MainStateType() == CharacterMainStateType::Idle) ++s.Waiting;
        }
        for (const auto& c : reg->Characters)
            if (dynamic_cast<Casier*>(c.Get())) view.CashierWorking = true;
        view.Stations.push_back(std::move(s));
    }
    for (const auto& ref : _piles) {
        MoneyInteractable* pile = ref.Get();
        if (!Shown(pile)) continue;
        StationView s;
        s.Kind = StationKind::MoneyPile;
        s.Id = IdOf(pile);
        s.Name = pile->Owner().Name();
        s.Where = TriggerPatch(pile->Owner());
        s.Open = true;
        s.Stock = static_cast<int>(pile->Moneys.size());
        view.Stations.push_back(std::move(s));
    }
    for (const auto& ref : _cashiers)
        if (Shown(ref.Get())) ++view.Staff;
}

void StoreReader::Read(const engine::World& world, StoreView& view) {
    if (world.CurrentScene() != _scene || world.Now() - _scannedAt >= RescanEvery || world.Now() < _scannedAt)
        Scan(world);
    view = StoreView{};
    view.Time = world.Now();
    view.Balance = UserData::GetCurrency();
    ReadScreens(view);
    ReadPlayer(view);
    ReadCheckout(view);
    ReadAreas(view);
}

}  // namespace game
