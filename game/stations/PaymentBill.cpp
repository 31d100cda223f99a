#include "game/stations/PaymentBill.h"

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiText.h"
#include "game/characters/Player.h"
#include "game/core/CurrentPool.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/economy/UserData.h"
#include "game/stations/PaymentLimit.h"

namespace game {

void PaymentBill::Fly(engine::Object& from, engine::Object& to, float jumpPower, float seconds) {
    ObjectPoolingManager* pool = CurrentPool();
    if (!pool) return;
    Money* bill = pool->GetMoneyFromPoolNonInteractable();
    if (!bill) return;
    engine::Object& object = bill->Owner();
    object.SetParent(&from, false);
    object.SetLocalPosition(glm::vec3(0.0f));
    object.SetParent(&to, true);
    engine::Ref<engine::Object> flying = object;
    engine::Tweens::LocalJump(object, glm::vec3(0.0f), jumpPower, 1, seconds).OnComplete([flying] {
        engine::Object* o = flying.Get();
        if (!o) return;
        if (ObjectPoolingManager* p = CurrentPool()) {
            o->SetParent(p->ItemParent.Get(), true);
            p->ReturnObjectToPool(o);
        } else {
            o->SetActive(false);
        }
    });
}

void PaymentBill::Step(int& cost, int& prevCost, const std::function<void()>& writeKeys,
                       const std::function<void()>& stop, engine::UiText* label, Player* payer, engine::Object* to,
                       float jumpPower, float seconds) {
    if (cost == prevCost) return;
    if (const int held = PaymentLimit::Clamp(prevCost, cost); held != cost) {
        // Spent elsewhere meanwhile: pay what is left and stop here.
        cost = held;
        stop();
        if (cost == prevCost) return;
    }
    writeKeys();
    UserData::UpdateCurrency(cost - prevCost, false);
    if (label) label->Text = std::to_string(cost);
    prevCost = cost;
    engine::Object* from = payer ? payer->ItemParent.Get() : nullptr;
    if (from && to) Fly(*from, *to, jumpPower, seconds);
}

}  // namespace game
