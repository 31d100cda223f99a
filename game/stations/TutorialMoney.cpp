/*
 * Hands a pile of bills to the player and uses a saved key to tell whether that has already
 * happened. On creation a missing key resets the currency, while a present one opens the next part
 * and destroys this object. Stepping in starts a coroutine that takes bills off the end of the
 * list; each bill's landing callback credits it. The list and _inFlight together tell when the
 * pile is finished: no bill waiting and none in the air.
 */
#include "game/stations/TutorialMoney.h"

#include <memory>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Player.h"
#include "game/core/CurrentPool.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/Money.h"

namespace game {

using engine::Object;
using engine::Ref;

void TutorialMoney::OnCreated() {
    if (Prefs::HasKey(_moneyListAmout)) _moneyListAmountInt = Prefs::GetInt(_moneyListAmout);
    LoadObjectData();
}

void TutorialMoney::LoadObjectData() {
    // Only the key's presence counts: a finished pile stores 0 and still reads as collected.
    if (!Prefs::HasKey(_moneyListAmout)) {
        // Never collected: every run starts from nothing until it is.
        UserData::UpdateCurrency(0, true);
        return;
    }
    OpenNext(false);
    GetWorld().Destroy(Owner());
}

void TutorialMoney::SaveObjectData() {
    Prefs::SetInt(_moneyListAmout, static_cast<int>(Moneys.size()));
    Prefs::Save();
}

void TutorialMoney::OpenNext(bool look) {
    if (Object* next = NextObjectToOpen.Get()) next->SetActive(true);
    if (Object* close = CloseObject.Get()) close->SetActive(false);
    if (Object* cam = NextCam.Get(); cam && look) cam->SetActive(true);
}

void TutorialMoney::Interaction(Character& character) {
    auto* player = character.As<Player>();
    if (!player) return;
    // Set before the routine starts, because the pass tests _player first.
    _player = player;
    StartRoutine(InvokeInteractable());
}

void TutorialMoney::EndInteraction(Character& character) {
    if (character.As<Player>()) _player = nullptr;
}

void TutorialMoney::ScheduleNextPass() {
    Invoke("InvokeInteractable", PassInterval, [this] { StartRoutine(InvokeInteractable()); });
}

engine::Routine TutorialMoney::InvokeInteractable() {
    if (!_player) {
        ScheduleNextPass();
        co_return;
    }
    // The pass keeps its own reference, so stepping off clears _player without stopping a pass
    // that is under way.
    Ref<Player> receiver = _player;
    // Shared by the whole pass: 0 once the first bill of the list has been taken.
    auto k = std::make_shared<int>(0);
    int j = 0;
    while (!Moneys.empty()) {
        *k = static_cast<int>(Moneys.size()) - 1;
        Ref<Money> taken = Moneys[*k];
        Moneys.erase(Moneys.begin() + *k);
        Money* bill = taken.Get();
        Player* player = receiver.Get();
        // The bill is already off the list, so skipping it still brings the loop closer to its
        // end.
        if (!bill || !player) continue;
        Object& note = bill->Owner();
        note.SetParent(player->MoneyParent ? player->MoneyParent.Get() : &player->Owner(), true);
        engine::Tweens::ShakeRotation(note, 0.2f, 90.0f, 10, 90.0f, true);
        // Counting from zero, the sound plays for bills 0, 1, 3, 6, 9 and so on.
        if (j == 1 || j % 3 == 0) SoundManager::PlaySound(Sound::Money);
        // Counted before the wait below, so no landing callback can find the list empty and
        // overlook this bill.
        ++_inFlight;
        Ref<TutorialMoney> self = this;
        engine::Tweens::LocalJump(note, glm::vec3(0.0f), HopPower, 1, HopDuration)
            .SetEase(engine::Ease::InBounce)
            .OnComplete([self, taken, k] {
                TutorialMoney* pile = self.Get();
                if (!pile) return;
                --pile->_inFlight;
                const bool last = pile->_inFlight == 0 && pile->Moneys.empty();
                // The pile is done once its last bill is in: its key goes into the same
                // flush as that bill's credit.
                if (last) Prefs::SetInt(_moneyListAmout, 0);
                UserData::UpdateCurrency(Money::MoneyAmount, false);
                if (Money* landed = taken.Get()) {
                    ObjectPoolingManager* pool = CurrentPool();
                    Object& n = landed->Owner();
                    if (pool) n.SetParent(pool->ItemParent.Get(), true);
                    n.SetLocalScale(glm::vec3(1.0f));
                    n.SetRotation(glm::quat(1, 0, 0, 0));
                    if (pool) {
                        pool->ReturnObjectToPool(&n);
                    } else {
                        n.SetActive(false);
                    }
                }
                // The callbacks share k and read its latest value, not their own bill's index.
                // With 3 bills it goes 2, 1, 0, so a bill landing after the final one was taken
                // also sees 0; repeated OpenNext calls set the same active states.
                if (*k == 0 || last) pile->OpenNext(true);
            });
        co_await engine::WaitSeconds{BillWait};
        ++j;
    }
    ScheduleNextPass();
}

}  // namespace game
