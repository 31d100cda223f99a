#include "game/stations/Office.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/HoldRing.h"
#include "game/stations/PaymentBill.h"

namespace game {

namespace {

constexpr float OutlineGrowth = 1.2f;
constexpr float OutlineSeconds = 0.3f;
constexpr float OpenPopSeconds = 0.2f;
constexpr float BillJumpPower = 0.5f;
constexpr float BillJumpSeconds = 0.3f;

// The count-down's length: the whole price goes in 2 s (0.5 s below 10); paying what the
// balance allows of a larger price goes in 0.5 s (2 s below 10). A price of exactly 10 or
// of 0 and below is settled in a single step.
float CountDownSeconds(int cost, bool whole) {
    if (cost > 10) return whole ? 2.0f : 0.5f;
    if (cost >= 1 && cost <= 9) return whole ? 0.5f : 2.0f;
    return 0.0f;
}

void SetFill(const engine::Ref<engine::UiImage>& image, float amount) {
    if (engine::UiImage* i = image.Get()) i->FillAmount = amount;
}

void ScaleOutline(const engine::Ref<engine::UiImage>& image, float scale) {
    if (engine::UiImage* i = image.Get()) engine::Tweens::Scale(i->Owner(), scale, OutlineSeconds);
}

}  // namespace

Office::Office(std::string stateKey, std::string costKey)
    : _currentstateInt(std::move(stateKey)), _costInt(std::move(costKey)) {}

void Office::OnStart() { LoadObjectData(); }

void Office::OnApplicationQuit() { SaveObjectData(); }

void Office::LoadObjectData() {
    if (Prefs::HasKey(_costInt)) Cost = Prefs::GetInt(_costInt);
    if (Prefs::HasKey(_currentstateInt))
        CurrentState = Prefs::GetInt(_currentstateInt) == 1 ? InteractableState::Active : InteractableState::Passive;
    SetCurrentState(CurrentState, true);
}

void Office::SetCurrentState(InteractableState newState, bool isLoad) {
    CurrentState = newState;
    engine::Object* active = Active.Get();
    engine::Object* passive = Passive.Get();
    if (newState == InteractableState::Active) {
        if (passive) passive->SetActive(false);
        if (active) active->SetActive(true);
        for (const auto& ref : NextObject)
            if (engine::Object* o = ref.Get()) o->SetActive(true);
        if (!isLoad) {
            if (active) {
                active->SetLocalScale(glm::vec3(0.0f));
                engine::Tweens::Scale(*active, 1.0f, OpenPopSeconds);
            }
            if (engine::ParticleEffect* vfx = MoneyVfx.Get()) vfx->Play();
        }
    } else {
        if (passive) passive->SetActive(true);
        if (engine::UiText* text = TxtCost.Get()) text->Text = std::to_string(Cost);
        if (active) active->SetActive(false);
    }
    SaveObjectData();
}

void Office::WriteKeys() {
    Prefs::SetInt(_costInt, Cost);
    Prefs::SetInt(_currentstateInt, static_cast<int>(CurrentState));
}

void Office::SaveObjectData() {
    WriteKeys();
    Prefs::Save();
}

void Office::Interaction(Character& character) {
    auto* player = character.As<Player>();
    if (!player || CurrentState == InteractableState::Active) return;
    _player = player;
    ScaleOutline(ImgOutline, OutlineGrowth);
    engine::UiImage* fill = ImgColorBg.Get();
    if (!fill) {
        PassiveInteraction();
        return;
    }
    _t.Kill();
    HoldRing::Fill(
        *this, *fill, _t, HoldSeconds, [this] { return !_player; }, [this] { PassiveInteraction(); });
}

void Office::StopHold() {
    SetFill(ImgColorBg, 0.0f);
    _t.Kill();
}

void Office::EndInteraction(Character& character) {
    if (!character.As<Player>()) return;
    if (CurrentState == InteractableState::Passive) {
        if (Cost > FinishBelowOrAt && _tween.IsActive()) StopCountDown();
        StopHold();
        ScaleOutline(ImgOutline, 1.0f);
    }
    _player.Reset();
}

void Office::PassiveInteraction() {
    Player* payer = _player.Get();
    if (!payer || _tween.IsActive()) return;
    if (engine::Animator* animator = Animator.Get()) animator->Play("Anim");
    const int balance = UserData::GetCurrency();
    const bool whole = balance >= Cost;
    const int end = whole ? 0 : Cost - balance;
    const float seconds = CountDownSeconds(Cost, whole);
    auto prevCost = std::make_shared<int>(Cost);
    engine::Ref<Player> billsFrom = payer;
    _tween = engine::Tweens::Int(
                 *this, [this] { return Cost; }, [this](int v) { Cost = v; }, end, seconds)
                 .OnUpdate([this, prevCost, billsFrom] { PaymentStep(*prevCost, billsFrom); })
                 .OnComplete([this] {
                     if (engine::Animator* animator = Animator.Get()) animator->SetBool("isTrue", false);
                     if (Cost != 0) return;
                     SetCurrentState(InteractableState::Active, false);
                     _player.Reset();
                 });
}

void Office::PaymentStep(int& prevCost, const engine::Ref<Player>& payer) {
    // The remaining price goes to the store first; the currency change flushes both.
    PaymentBill::Step(
        Cost, prevCost, [this] { WriteKeys(); }, [this] { StopCountDown(); }, TxtCost.Get(), payer.Get(), Passive.Get(),
        BillJumpPower, BillJumpSeconds);
}

void Office::StopCountDown() {
    _tween.Kill();
    if (engine::Animator* animator = Animator.Get()) animator->SetBool("isTrue", false);
}

}  // namespace game
