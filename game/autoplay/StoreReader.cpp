#include "game/autoplay/StoreReader.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/economy/UserData.h"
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

}  // namespace

Footprint StoreReader::TriggerPatch(const engine::Object& object) {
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

void StoreReader::Read(const engine::World& world, StoreView& view) const {
    view = StoreView{};
    view.Time = world.Now();
    view.Balance = UserData::GetCurrency();
    ReadScreens(view);
    ReadPlayer(view);
}

}  // namespace game
