#include "game/stations/PaymentBill.h"

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"

namespace game {

namespace {

ObjectPoolingManager* Pool() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->ObjectPoolingManager.Get() : nullptr;
}

}  // namespace

void PaymentBill::Fly(engine::Object& from, engine::Object& to, float jumpPower, float seconds) {
    ObjectPoolingManager* pool = Pool();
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
        if (ObjectPoolingManager* p = Pool()) {
            o->SetParent(p->ItemParent.Get(), true);
            p->ReturnObjectToPool(o);
        } else {
            o->SetActive(false);
        }
    });
}

}  // namespace game
