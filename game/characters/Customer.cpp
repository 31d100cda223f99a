/*
 * Runs a shopper's visit from leaving the pool to paying. Enabling clears the old wish and takes
 * an overhead panel, then a routine polls until ItemSprite is filled in and shows the wish.
 * Payment is one long routine that moves the landed products into the gift box, shuts the lid,
 * hands the box over and sends bills to the register's pile, holding the register's _isAction from
 * start to end. The register is kept as a Ref and tested again after the waits.
 */
#include "game/characters/Customer.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/characters/CharacterStateFactory.h"
#include "game/core/CurrentPool.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/Box.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Money.h"
#include "game/stations/MoneyInteractable.h"
#include "game/ui/UICustomerCanvas.h"
#include "game/ui/UIInGameGroup.h"
#include "game/ui/UIManager.h"

namespace game {

using engine::Object;
using engine::Ref;
using engine::Tweens;

namespace {

const glm::quat Identity(1, 0, 0, 0);

// Null when any link of the chain is missing, so callers test the result.
UIInGameGroup* InGameGroup() {
    GameManager* manager = GameManager::Instance();
    game::UIManager* ui = manager ? manager->UIManager.Get() : nullptr;
    return ui ? ui->InGameGroup.Get() : nullptr;
}

}  // namespace

void Customer::AddItemList(Item& item) {
    AICharacter::AddItemList(item);
    // The base leaves the stack untouched when it refuses a product, so acceptance shows in the
    // last entry of ItemsCount. A refused product keeps its colliders as they were.
    if (ItemsCount.empty() || ItemsCount.back().Get() != &item) return;  // refused
    for (const Ref<engine::Collider>& ref : item.Colliders)
        if (engine::Collider* collider = ref.Get()) collider->SetEnabled(false);
}

void Customer::OnEnabled() {
    // Has to come before ShowWish starts: that routine takes a non-empty string for the new wish
    // and would show the last visit's picture.
    ItemSprite.clear();
    // A new life: the box of the last checkout went back with the last life (and may be
    // another customer's by now).
    Box = nullptr;
    Character::OnEnabled();
    // In the first life the before-first-frame step binds the panel.
    if (!Started()) return;
    BindCanvas();
    StartRoutine(ShowWish());
}

void Customer::OnStart() {
    Character::OnStart();
    BindCanvas();
    StartRoutine(ShowWish());
}

void Customer::BindCanvas() {
    UIInGameGroup* group = InGameGroup();
    UICustomerCanvas* canvas = group ? group->GetCustomerCanvas() : nullptr;
    // Stored before the null test, so a customer that finds no free panel also lets go of the one
    // from its previous life.
    CharacterCanvas = canvas;
    if (!canvas) return;
    canvas->Character = this;
    canvas->Owner().SetActive(true);
}

engine::Routine Customer::ShowWish() {
    // The spawn tick sets the wish right after it takes the customer out of the pool.
    while (ItemSprite.empty()) co_await engine::NextFrame{};
    // ItemCapacity is read once, when the picture is first seen, so it must hold the wanted count
    // by then.
    if (UICharacterCanvas* canvas = CharacterCanvas.Get()) {
        canvas->UpdateImg(ItemSprite);
        canvas->UpdateTxt(std::to_string(ItemCapacity));
    }
}

engine::Routine Customer::Payment(CashRegister& cashRegister) {
    if (_isPayment) co_return;
    // The reference parameter is used only before the first wait; after that the Ref tells whether
    // the register still exists.
    Ref<CashRegister> register_ = cashRegister;
    cashRegister._isAction = true;
    _isPayment = true;
    float cost = 0.0f;

    // No free box (the scene's pool is sized so this does not happen): the customer pays
    // all the same, without the box animation.
    Ref<game::Box> box = cashRegister.GetCurrentBox();
    Object* giftBox = box ? box->GiftBox.Get() : nullptr;
    Object* lid = box ? box->BoxHead.Get() : nullptr;
    if (giftBox) {
        giftBox->SetActive(true);
        if (Object* open = box->BoxOpenHeadParent.Get(); lid && open) {
            lid->SetParent(open, false);
            lid->SetLocalPosition(glm::vec3(0.0f));
            lid->SetLocalRotation(Identity);
        }
    }
    // Shared with the jump callbacks, which may run after this routine has ended and its locals
    // are gone.
    auto dropped = std::make_shared<bool>(false);
    Object* dropPoint = box && box->BoxItemPlacer ? &box->BoxItemPlacer->Owner() : nullptr;
    for (const Ref<Item>& ref : Items) {
        Item* item = ref.Get();
        if (!item) continue;
        // Added before the box test, so a customer without a box is charged the same.
        cost += static_cast<float>(item->Cost);
        if (!giftBox || !dropPoint) continue;
        item->Owner().SetParent(dropPoint, true);
        Tweens::LocalJump(item->Owner(), glm::vec3(0.0f), 1.0f, 1, DropDuration).OnComplete([dropped] {
            *dropped = true;
        });
    }
    // The jumps take 0.5 s and this wait 0.1 s, so the lid starts to close over products still in
    // the air. It needs 0.5 s itself and is shut at about 0.6 s, after they have landed.
    if (giftBox && !*dropped) co_await engine::WaitSeconds{DropWait};

    SetCharacterUpperState(CharacterStateFactory::HandsFreeState());
    // The fraction is cut off: a cost of 25 with bills worth 10 would give 2 bills, and a cost
    // below one bill gives none.
    const int bills = static_cast<int>(cost / static_cast<float>(Money::MoneyAmount));

    if (Object* closed = box ? box->BoxCloseHeadParent.Get() : nullptr; giftBox && lid && closed) {
        lid->SetParent(closed, true);
        Tweens::LocalRotate(*lid, Identity, DropDuration);
        engine::Tween shut = Tweens::LocalJump(*lid, glm::vec3(0.0f), 1.0f, 1, DropDuration);
        co_await shut;
    }

    SetCharacterUpperState(CharacterStateFactory::CarryingState());
    // With a lid to close, this comes after it is shut, so the products go back to the pool out of
    // sight. It also empties the hands before the box takes their place.
    CleaItems();
    if (giftBox) {
        if (Object* hands = ItemParent.Get()) {
            giftBox->SetParent(hands, true);
            Tweens::LocalJump(*giftBox, glm::vec3(0.0f), 1.0f, 1, DropDuration);
            Tweens::LocalRotate(*giftBox, glm::vec3(0.0f, 180.0f, 0.0f), HandOverTurnDuration);
        }
        Box = box;
        // The box now belongs to the customer; the register drops its reference so that it does
        // not go on using a box that is walking away.
        if (CashRegister* r = register_.Get()) r->CurrentBox = nullptr;
    }
    SoundManager::PlaySound(Sound::Payment);

    if (game::MoneyInteractable* pile = register_ ? register_->MoneyInteractable.Get() : nullptr)
        for (int i = 0; i < bills; ++i) LayBill(*pile);

    // The register stays busy for one more second while the bills fly, and only then is it
    // released.
    co_await engine::WaitSeconds{AfterBillsWait};
    if (CashRegister* r = register_.Get()) r->_isAction = false;
    _isPayment = false;
}

void Customer::LayBill(MoneyInteractable& pile) {
    ItemPlacer* spot = pile.ChoosePlace();
    ObjectPoolingManager* pool = CurrentPool();
    Money* bill = pool ? pool->GetMoneyFromPool() : nullptr;
    if (!bill) return;
    Object& note = bill->Owner();
    note.SetPosition(Owner().Position());
    note.SetRotation(Identity);
    bill->ItemPlacer = spot;
    // A pile without spots takes its bills at its own position.
    note.SetParent(spot ? &spot->Owner() : &pile.Owner(), true);
    note.SetLocalScale(glm::vec3(0.0f));
    // Claimed at take-off rather than on landing: the bills of one payment leave in the same
    // frame, and the next ChoosePlace call should find this spot taken.
    if (spot) spot->IsItFull = true;
    bill->moneyInteractable = pile;

    Tweens::Scale(note, 1.0f, TakeItemDuration).SetEase(TakeItemEase);
    Tweens::LocalRotate(note, Identity, TakeItemDuration).SetEase(TakeItemEase);
    // The bill or the pile may be gone by the time the jump ends, so the callback holds Refs and
    // does nothing unless both are still there.
    Ref<Money> landing = bill;
    Ref<game::MoneyInteractable> onto = pile;
    Tweens::LocalJump(note, glm::vec3(0.0f), TakeItemJumpPower, 1, TakeItemDuration)
        .SetEase(TakeItemEase)
        .OnComplete([landing, onto] {
            if (Money* b = landing.Get())
                if (game::MoneyInteractable* p = onto.Get()) p->Land(*b);
        });
}

}  // namespace game
