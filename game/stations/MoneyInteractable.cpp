#include "game/stations/MoneyInteractable.h"

#include <algorithm>
#include <utility>

#include "engine/scene/RefList.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Player.h"
#include "game/core/CurrentPool.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Money.h"

namespace game {

using engine::Object;
using engine::Ref;
using engine::Tweens;

namespace {}  // namespace

void MoneyInteractable::OnCreated() {
    _moneyListAmout = ID + "MoneyAmount";
    if (Prefs::HasKey(_moneyListAmout)) _moneyListAmountInt = Prefs::GetInt(_moneyListAmout);
}

void MoneyInteractable::OnStart() { LoadObjectData(); }

void MoneyInteractable::OnDisabled() { SaveObjectData(); }

int MoneyInteractable::SavedCount() const { return static_cast<int>(Moneys.size()) + _inFlight; }

void MoneyInteractable::SaveObjectData() {
    if (_moneyListAmout.empty()) return;
    Prefs::SetInt(_moneyListAmout, SavedCount());
    Prefs::Save();
}

void MoneyInteractable::LoadObjectData() {
    ObjectPoolingManager* pool = CurrentPool();
    if (!pool || _moneyListAmountInt <= 0) return;
    // Restoring writes the count once at the end: a run killed half-way through must not
    // leave a part of the pile as its saved count.
    const std::string key = std::exchange(_moneyListAmout, std::string());
    for (int i = 0; i < _moneyListAmountInt; ++i) AddMoneyFromMoneys(pool->GetMoneyFromPool(), true);
    _moneyListAmout = key;
    if (SavedCount() != _moneyListAmountInt) SaveObjectData();
}

ItemPlacer* MoneyInteractable::ChoosePlace() {
    for (const Ref<ItemPlacer>& ref : _moneyPlacer)
        if (ItemPlacer* spot = ref.Get(); spot && !spot->IsItFull) return spot;
    // Every spot taken: the rest share the last one.
    for (auto it = _moneyPlacer.rbegin(); it != _moneyPlacer.rend(); ++it)
        if (ItemPlacer* spot = it->Get()) return spot;
    return nullptr;
}

void MoneyInteractable::AddMoneyFromMoneys(Money* money, bool isload) {
    if (!money) return;
    ItemPlacer* spot = ChoosePlace();
    Object& note = money->Owner();
    // A pile without spots keeps its bills at its own position.
    note.SetParent(spot ? &spot->Owner() : &Owner(), true);
    if (spot) spot->IsItFull = true;
    money->ItemPlacer = spot;
    Moneys.emplace_back(*money);
    if (isload) {
        money->moneyInteractable = this;
        note.SetLocalPosition(glm::vec3(0.0f));
        note.SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    SaveObjectData();
}

void MoneyInteractable::Land(Money& money) {
    if (engine::RefList::Contains(Moneys, &money)) return;
    Moneys.emplace_back(money);
    SaveObjectData();
}

void MoneyInteractable::Interaction(Character& character) {
    auto* player = character.As<Player>();
    if (!player) return;
    _player = player;
    StartRoutine(InvokeInteractable());
}

void MoneyInteractable::EndInteraction(Character& character) {
    if (character.As<Player>()) _player = nullptr;
}

void MoneyInteractable::ScheduleNextPass() {
    Invoke("InvokeInteractable", PassInterval, [this] { StartRoutine(InvokeInteractable()); });
}

engine::Routine MoneyInteractable::InvokeInteractable() {
    if (!_player) {
        ScheduleNextPass();
        co_return;
    }
    // The receiver of the whole pass, even if the player steps off meanwhile.
    Ref<Player> receiver = _player;
    const std::size_t spots = _moneyPlacer.size();
    int j = 0;
    int due = 0;  // bills still to take in this frame without a wait
    while (!Moneys.empty()) {
        Ref<Money> taken = Moneys.back();
        const std::size_t n = Moneys.size();
        // Off the pile before anything else: from here it counts as in flight or credited.
        Moneys.pop_back();
        Money* bill = taken.Get();
        if (!bill) continue;
        Object& note = bill->Owner();
        Player* player = receiver.Get();
        Object* into = player ? (player->MoneyParent ? player->MoneyParent.Get() : &player->Owner()) : nullptr;
        if (into) note.SetParent(into, true);
        Tweens::ShakeRotation(note, 0.2f, 90.0f, 10, 90.0f, true);
        if (j == 1 || (j % 3 == 0 && n < spots)) SoundManager::PlaySound(Sound::Money);
        if (n < spots && into) {
            ++_inFlight;
            Ref<MoneyInteractable> self = this;
            Tweens::LocalJump(note, glm::vec3(0.0f), HopPower, 1, HopDuration)
                .SetEase(engine::Ease::InBounce)
                .OnComplete([self, taken] {
                    MoneyInteractable* pile = self.Get();
                    Money* landed = taken.Get();
                    if (!pile || !landed) return;
                    --pile->_inFlight;
                    pile->Credit(*landed);
                });
        } else {
            // The surplus over the spots is credited at once, without the hop.
            note.SetLocalPosition(glm::vec3(0.0f));
            Credit(*bill);
        }
        if (spots >= Moneys.size()) {
            if (due > 0) {
                --due;
            } else {
                // The hops come one a frame at the game's frame rate; a longer frame (a slow
                // device) takes as many as that time would have, so the pile empties as fast.
                const double before = GetWorld().Now();
                co_await engine::WaitSeconds{BillWait};
                const double frames = (GetWorld().Now() - before) * GetWorld().TargetFrameRate();
                due = std::max(0, static_cast<int>(frames + 1e-3) - 1);
            }
        }
        ++j;
    }
    ScheduleNextPass();
}

void MoneyInteractable::Credit(Money& money) {
    // The count first, unflushed; the balance's own save flushes both in one transaction.
    if (!_moneyListAmout.empty()) Prefs::SetInt(_moneyListAmout, SavedCount());
    UserData::UpdateCurrency(Money::MoneyAmount, false);
    if (ItemPlacer* spot = money.ItemPlacer.Get()) spot->IsItFull = false;
    Object& note = money.Owner();
    ObjectPoolingManager* pool = CurrentPool();
    if (pool) note.SetParent(pool->ItemParent.Get(), true);
    note.SetLocalScale(glm::vec3(1.0f));
    note.SetRotation(glm::quat(1, 0, 0, 0));
    if (pool) {
        pool->ReturnObjectToPool(&note);
    } else {
        note.SetActive(false);
    }
}

}  // namespace game
