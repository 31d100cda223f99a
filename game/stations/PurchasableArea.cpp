#include "game/stations/PurchasableArea.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/scene/RefList.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Player.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/HoldRing.h"
#include "game/stations/PaymentLimit.h"
#include "game/stations/StationLevel.h"

namespace game {

using engine::Object;
using engine::Tweens;

namespace {

void SetShown(const engine::Ref<Object>& ref, bool shown) {
    if (Object* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

void PurchasableArea::OnCreated() {
    _currentstateInt = ID + "InteactableState";
    _costInt = ID + "CostInt";
    SetColliders(false, false);
}

void PurchasableArea::SetColliders(bool active, bool passive) {
    if (engine::Collider* c = ActiveCollider.Get()) c->SetEnabled(active);
    if (engine::Collider* c = PassiveCollider.Get()) c->SetEnabled(passive);
}

float PurchasableArea::PaymentSeconds(int cost) {
    // A price of exactly 10 falls through both ranges and is settled in one step.
    if (cost > 10) return 2.0f;
    if (cost >= 1 && cost <= 9) return 0.5f;
    return 0.0f;
}

InteractableState PurchasableArea::DurableState() const { return _opening ? InteractableState::Active : CurrentState; }

void PurchasableArea::WriteKeys(InteractableState state) {
    Prefs::SetInt(_costInt, Cost);
    Prefs::SetInt(_currentstateInt, static_cast<int>(state));
}

void PurchasableArea::SaveCurrentState() { WriteKeys(DurableState()); }

void PurchasableArea::LoadCurrentState() {
    if (Prefs::HasKey(_costInt)) Cost = Prefs::GetInt(_costInt, Cost);
    if (Prefs::HasKey(_currentstateInt))
        CurrentState = Prefs::GetInt(_currentstateInt, 0) == static_cast<int>(InteractableState::Active)
                           ? InteractableState::Active
                           : InteractableState::Passive;
}

void PurchasableArea::RestoreState() {
    LoadCurrentState();
    SetCurrentState(CurrentState, true);
}

bool PurchasableArea::OpensTutorialEnd() const {
    const Object* last = StationLevel::TutorialLastObject();
    if (!last) return false;
    return std::any_of(NextObjectsToOpen.begin(), NextObjectsToOpen.end(),
                       [last](const engine::Ref<Object>& o) { return o.Get() == last; });
}

void PurchasableArea::SetCurrentState(InteractableState newState, bool isLoad) {
    SetColliders(false, false);
    SetShown(Active, false);
    SetShown(Passive, false);

    if (newState == InteractableState::Active) {
        SetShown(Passive, false);
        SetShown(Active, true);
        if (!NextObjectsToOpen.empty()) {
            for (const auto& o : NextObjectsToOpen) SetShown(o, true);
            if (OpensTutorialEnd()) StationLevel::ShowUpgradeButton();
        }
        for (const auto& o : CloseObjects) SetShown(o, false);
        if (isLoad) {
            if (engine::Collider* c = ActiveCollider.Get()) c->SetEnabled(true);
            CurrentState = InteractableState::Active;
            SaveCurrentState();
        } else {
            // The price is paid: from here on the keys say open, whatever stops the pop.
            _opening = true;
            if (Object* shown = Active.Get()) {
                shown->SetLocalScale(glm::vec3(0.0f));
                _pop = Tweens::Scale(*shown, 1.0f, PopSeconds).LinkTo(*this).OnComplete([this] { FinishOpening(); });
            } else {
                FinishOpening();
            }
            if (engine::ParticleEffect* vfx = MoneyVfx.Get()) vfx->Play();
            SoundManager::PlaySound(Sound::BuyArea);
        }
    } else {
        CurrentState = InteractableState::Passive;
        SetShown(Passive, true);
        SetColliders(false, true);
        if (engine::UiText* text = TxtCost.Get()) text->Text = std::to_string(Cost);
        SetShown(Active, false);
    }
    SaveCurrentState();
    Prefs::Save();
}

void PurchasableArea::FinishOpening() {
    if (engine::Collider* c = ActiveCollider.Get()) c->SetEnabled(true);
    // The station was switched on at size 0 for its pop; walkers' paths go round it only once
    // the navigation mesh is baked again at its full size.
    if (auto* navigation = GetWorld().FindService<engine::NavigationService>()) navigation->MarkDirty();
    if (auto* physics = GetWorld().FindService<engine::PhysicsService>()) _openedAtStep = physics->StepCount();
    CurrentState = InteractableState::Active;
    _opening = false;
    SetShown(NextObjectCam, true);
    SaveCurrentState();
    Prefs::Save();
}

bool PurchasableArea::OpenedUnderCharacters() const {
    // The contacts of a collider switched on are told after the next physics step.
    const auto* physics = GetWorld().FindService<engine::PhysicsService>();
    return physics && _openedAtStep != 0 && physics->StepCount() == _openedAtStep + 1;
}

void PurchasableArea::BuyArea(Character& character) {
    auto* player = character.As<Player>();
    if (!player || Bought()) return;
    engine::Ref<Player> buyer = *player;
    auto prevCost = std::make_shared<int>(Cost);
    // A negative balance pays nothing rather than raising the price.
    const int balance = std::max(0, UserData::GetCurrency());
    const float duration = PaymentSeconds(Cost);
    const bool partial = balance < Cost;
    const int end = partial ? Cost - balance : 0;

    _tween.Kill();
    _tween = Tweens::Int(
                 *this, [this] { return Cost; }, [this](int v) { Cost = v; }, end, duration)
                 .OnUpdate([this, buyer, prevCost, partial] {
                     if (Player* p = buyer.Get()) PaymentStep(*p, *prevCost, partial);
                 })
                 .OnComplete([this] {
                     if (Cost == 0) {
                         SetCurrentState(InteractableState::Active, false);
                         CanInteract = false;
                     }
                 });
}

void PurchasableArea::PaymentStep(Player& player, int& prevCost, bool partial) {
    if (Cost == prevCost) return;
    if (const int held = PaymentLimit::Clamp(prevCost, Cost); held != Cost) {
        // Spent elsewhere meanwhile: pay what is left and stop here.
        Cost = held;
        _tween.Kill();
        if (Cost == prevCost) return;
    }
    const int paid = Cost - prevCost;
    // The area's own keys first, then the balance, whose write flushes them together.
    WriteKeys(Cost == 0 ? InteractableState::Active : DurableState());
    UserData::UpdateCurrency(paid, false);
    engine::Random& random = GetWorld().Rand();
    if (partial && random.Value() < 0.3f) SoundManager::PlaySound(Sound::DropMoney);
    if (engine::UiText* text = TxtCost.Get()) text->Text = std::to_string(Cost);
    prevCost = Cost;
    if (!partial && random.Value() < 0.5f) SoundManager::PlaySound(Sound::DropMoney);
    FlyBill(player);
}

void PurchasableArea::FlyBill(Player& player) {
    ObjectPoolingManager* pool = CurrentPool();
    engine::UiImage* icon = ImgMoney.Get();
    if (!pool || !icon) return;
    Money* bill = pool->GetMoneyFromPoolNonInteractable();
    if (!bill) return;
    Object& note = bill->Owner();
    note.SetLocalScale(glm::vec3(0.3f));
    note.SetParent(player.MoneyParent.Get(), false);
    note.SetLocalPosition(glm::vec3(0.0f));
    note.SetParent(&icon->Owner(), true);
    engine::Ref<Object> flying = note;
    engine::Ref<ObjectPoolingManager> owner = *pool;
    Tweens::LocalJump(note, glm::vec3(0.0f), 1.0f, 1, 0.2f).SetEase(engine::Ease::InBounce).OnComplete([flying, owner] {
        Object* o = flying.Get();
        ObjectPoolingManager* p = owner.Get();
        if (!o || !p) return;
        o->SetParent(p->ItemParent.Get(), true);
        p->ReturnObjectToPool(o);
    });
    Tweens::ShakeRotation(note, 0.2f, 90.0f, 10, 90.0f, true);
    Tweens::Scale(note, 1.0f, 0.15f);
}

void PurchasableArea::StartHold(engine::Tween& fill, std::function<bool()> nobodyOn, std::function<void()> filled) {
    if (engine::UiImage* outline = ImgOutline.Get()) Tweens::Scale(outline->Owner(), OutlineScale, OutlineSeconds);
    if (engine::UiImage* ring = ImgColorBg.Get())
        HoldRing::Fill(*this, *ring, fill, HoldSeconds, std::move(nobodyOn), std::move(filled));
}

void PurchasableArea::HoldForFirstPresent(std::vector<engine::Ref<Character>>& present, engine::Tween& fill) {
    StartHold(
        fill, [&present] { return present.empty(); },
        [this, &present] {
            if (!present.empty())
                if (Character* first = present.front().Get()) BuyArea(*first);
        });
}

void PurchasableArea::StepOff(std::vector<engine::Ref<Character>>& present, Character& character,
                              engine::Object* carpet) {
    if (character.IsPlayer()) {
        if (CurrentState == InteractableState::Passive)
            LeaveHold();
        else if (carpet)
            Tweens::Scale(*carpet, 1.0f, CarpetSeconds);
    }
    engine::RefList::EraseAll(present, &character);
}

void PurchasableArea::LeaveHold() {
    if (Cost > FinishWhenLeavingAtMost) {
        _tween.Kill();
        if (engine::UiImage* bg = ImgColorBg.Get()) bg->FillAmount = 0.0f;
    }
    if (engine::UiImage* outline = ImgOutline.Get()) Tweens::Scale(outline->Owner(), 1.0f, OutlineSeconds);
}

}  // namespace game
