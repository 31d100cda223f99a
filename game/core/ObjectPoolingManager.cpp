/*
 * Hands out items, customers, employees and money from pools in which a member is free while its
 * object is inactive. A request takes the first free member or copies the template and adds the
 * copy, so the pools grow on demand; returning an object only switches it off and leaves it
 * listed. One table ties each product kind to its template, pool and class, which lets the same
 * code serve all nine. The number of active employees is saved at each hire and read back when the
 * state turns to InGame.
 */
#include "game/core/ObjectPoolingManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/RefList.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/core/ItemPrices.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/BatmanComic.h"
#include "game/stations/BatmanFigure.h"
#include "game/stations/DrDoomFigure.h"
#include "game/stations/DrOctopusFigure.h"
#include "game/stations/IronmanComic.h"
#include "game/stations/IronmanFigure.h"
#include "game/stations/JokerFigure.h"
#include "game/stations/SpidermanComic.h"
#include "game/stations/SpidermanFigure.h"

namespace game {

using engine::Object;
using engine::Ref;

namespace {

// The test covers the parents too, so a member below a switched-off parent also counts as free.
bool IsFree(const Object& object) { return !object.ActiveInHierarchy(); }

template <class T>
T* FirstFree(const std::vector<Ref<T>>& pool) {
    for (const auto& ref : pool)
        if (T* member = ref.Get(); member && IsFree(member->Owner())) return member;
    return nullptr;
}

template <class T>
int CountInUse(const std::vector<Ref<T>>& pool) {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(),
                                          [](const Ref<T>& ref) { return ref.Get() && !IsFree(ref.Get()->Owner()); }));
}

template <class T>
Item* ItemIn(Object& object) {
    // The search has to include inactive objects, because PreFill switches the copy off before
    // looking for its item.
    return object.GetComponentInChildren<T>(true);
}

template <class T>
bool IsOfClass(const Item& item) {
    return item.As<T>() != nullptr;
}

template <class T>
ObjectPoolingManager::ProductKind Kind(ItemType kind, Ref<Object> ObjectPoolingManager::*tmpl,
                                       std::vector<Ref<Item>> ObjectPoolingManager::*pool) {
    // Pointers to members name a field without naming a manager, so one shared table works for any
    // instance through this->*.
    return {kind, tmpl, pool, &ItemIn<T>, &IsOfClass<T>};
}

}  // namespace

const std::array<ObjectPoolingManager::ProductKind, 9>& ObjectPoolingManager::ProductKinds() {
    using P = ObjectPoolingManager;
    // Built once, on first use. KindOfClass walks it in this order and takes the first match.
    static const std::array<ProductKind, 9> kinds = {
        Kind<SpidermanComic>(ItemType::ComicSpider, &P::SpiderComicTemplate, &P::SpidermanComicPool),
        Kind<SpidermanFigure>(ItemType::FigureSpider, &P::SpiderFigureTemplate, &P::SpidermanFigurePool),
        Kind<DrOctopusFigure>(ItemType::FigureDrOctopus, &P::DrOctopusFigureTemplate, &P::DrOctopusFigurePool),
        Kind<BatmanComic>(ItemType::ComicBatman, &P::BatmanComicTemplate, &P::BatmanComicPool),
        Kind<BatmanFigure>(ItemType::FigureBatman, &P::BatmanFigureTemplate, &P::BatmanFigurePool),
        Kind<JokerFigure>(ItemType::FigureJoker, &P::JokerFigureTemplate, &P::JokerFigurePool),
        Kind<IronmanComic>(ItemType::ComicIron, &P::IronmanComicTemplate, &P::IronmanComicPool),
        Kind<IronmanFigure>(ItemType::FigureIron, &P::IronmanFigureTemplate, &P::IronmanFigurePool),
        Kind<DrDoomFigure>(ItemType::FigureDoom, &P::DrDoomFigureTemplate, &P::DrDoomFigurePool),
    };
    return kinds;
}

const ObjectPoolingManager::ProductKind* ObjectPoolingManager::KindOfClass(const Item& tmpl) {
    for (const ProductKind& kind : ProductKinds())
        if (kind.IsOfClass(tmpl)) return &kind;
    return nullptr;
}

void ObjectPoolingManager::OnCreated() {
    ManagerBase::OnCreated();
    if (GameManager* manager = GameManager::Instance()) manager->ObjectPoolingManager = this;
    LoadItemCost();
    PreFill();
}

void ObjectPoolingManager::OnGameStateChanged(GameState newState) {
    if (newState == GameState::InGame) LoadEmployeeCount();
}

// A template that is not set gives null, which callers treat as nothing to add or hand out.
Object* ObjectPoolingManager::CopyOf(const Ref<Object>& tmpl, const Ref<Object>& parent) {
    Object* source = tmpl.Get();
    if (!source) return nullptr;
    return &engine::SceneBuilder::Copy(GetWorld(), *source, parent.Get());
}

// A new member of the pool: a copy of the template whose component T is taken from the
// copy or its children. A copy without one is thrown away again.
template <class T>
static T* MakeMember(ObjectPoolingManager& pool, Object* copy, const char* what) {
    if (!copy) return nullptr;
    T* member = copy->GetComponentInChildren<T>(true);
    if (!member) {
        engine::Log::Error("ObjectPoolingManager on \"" + pool.Owner().Path() + "\": the " + what + " template \"" +
                           copy->Name() + "\" has no component of the pooled type");
        // The member is null on this path, so the caller also learns that the copy must not be
        // used.
        pool.GetWorld().Destroy(*copy);
    }
    return member;
}

void ObjectPoolingManager::PreFill() {
    // Each pass adds up to one member to each pool, so an ItemCount of 10 makes ten of every kind
    // whose template is set. Employees are not made ahead; they are copied when first needed.
    for (int pass = 0; pass < ItemCount; ++pass) {
        for (const ProductKind& kind : ProductKinds()) {
            if (Object* copy = CopyOf(this->*kind.Template, ItemParent)) {
                // Switched off at once, so the copy counts as free as soon as it is listed.
                copy->SetActive(false);
                if (Item* item = kind.ItemIn(*copy)) (this->*kind.Pool).emplace_back(item);
            }
        }
        if (Object* copy = CopyOf(CustomerTemplate, AIParent)) {
            if (Customer* customer = MakeMember<Customer>(*this, copy, "customer")) {
                // The customer component may sit on a child of the copy, so both positions are
                // zeroed. Only the customer's own object is switched off, the same one
                // GetCustomerFromPool switches on again.
                copy->SetLocalPosition(glm::vec3(0.0f));
                customer->Owner().SetLocalPosition(glm::vec3(0.0f));
                customer->Owner().SetActive(false);
                CustomerPool.emplace_back(customer);
            }
        }
        if (Object* copy = CopyOf(MoneyTemplate, ItemParent)) {
            copy->SetActive(false);
            if (Money* bill = copy->GetComponentInChildren<Money>(true)) MoneyPool.emplace_back(bill);
        }
        if (Object* copy = CopyOf(NonInteractableMoneyTemplate, ItemParent)) {
            copy->SetActive(false);
            if (Money* bill = copy->GetComponentInChildren<Money>(true)) NonInteractableMoneyPool.emplace_back(bill);
        }
    }
}

Item* ObjectPoolingManager::GetItemFromType(int i) const {
    // The first match wins. The result is the listed item itself and not a pool member, so it
    // serves for looking things up and must not be handed out as stock.
    for (const auto& ref : Items)
        if (Item* item = ref.Get(); item && static_cast<int>(item->Type) == i) return item;
    return nullptr;
}

Item* ObjectPoolingManager::GetItemFromPool(ItemType itemType) {
    Item* tmpl = GetItemFromType(static_cast<int>(itemType));
    if (!tmpl) return nullptr;
    tmpl->EnableColliders();
    // The type only found the listed item; its class decides which template and pool are used.
    const ProductKind* kind = KindOfClass(*tmpl);
    if (!kind) return nullptr;
    std::vector<Ref<Item>>& members = this->*kind->Pool;
    if (Item* free = FirstFree(members)) {
        free->Owner().SetActive(true);
        return free;
    }
    // No member is free, so the pool grows by one. The copy is listed only after its item was
    // found, so a failed attempt leaves no entry behind.
    Object* copy = CopyOf(this->*kind->Template, ItemParent);
    if (!copy) return nullptr;
    Item* made = kind->ItemIn(*copy);
    if (!made) {
        GetWorld().Destroy(*copy);
        return nullptr;
    }
    made->Owner().SetActive(true);
    members.emplace_back(made);
    return made;
}

// Prices the listed items from their saved upgrade levels; an item whose type is not a product
// kind keeps the cost it has.
void ObjectPoolingManager::LoadItemCost() {
    for (const auto& ref : Items) {
        Item* item = ref.Get();
        if (!item || !IsProductKind(item->Type)) continue;
        item->Cost = ItemPrices::Price(item->Type, UserData::GetItemUpgradeTime(item->Type));
    }
}

void ObjectPoolingManager::SwicthItemCost(int i, const Item& item) {
    const int price = ItemPrices::Price(item.Type, i);
    for (const ProductKind& kind : ProductKinds()) {
        if (kind.Kind != item.Type) continue;
        // Free members and those in use are both repriced, so items already handed out change
        // their cost too.
        for (auto& ref : this->*kind.Pool)
            if (Item* member = ref.Get()) member->Cost = price;
    }
}

void ObjectPoolingManager::ShowOneLook(Customer& customer) {
    // The other looks go off first, also on a new copy whose template shows one already.
    for (auto& look : customer.Hots)
        if (Object* o = look.Get()) o->SetActive(false);
    // Returns before the draw, as an empty list has no index to pick.
    if (customer.Hots.empty()) return;
    const int pick = GetWorld().Rand().Range(0, static_cast<int>(customer.Hots.size()));
    if (Object* look = customer.Hots[pick].Get()) look->SetActive(true);
}

Customer* ObjectPoolingManager::GetCustomerFromPool() {
    if (Customer* customer = FirstFree(CustomerPool)) {
        // The look is chosen while the customer is still switched off, so it does not appear with
        // the look of its last visit.
        ShowOneLook(*customer);
        customer->Owner().SetActive(true);
        return customer;
    }
    Customer* customer = MakeMember<Customer>(*this, CopyOf(CustomerTemplate, AIParent), "customer");
    if (!customer) return nullptr;
    ShowOneLook(*customer);
    customer->Owner().SetActive(true);
    CustomerPool.emplace_back(customer);
    return customer;
}

Employee* ObjectPoolingManager::GetEmployeeFromPool() {
    Employee* employee = nullptr;
    for (auto& ref : EmployeePool) {
        engine::Component* member = ref.Get();
        // The pool also takes in the cashier from GetCasier, so the class is tested and entries
        // that are not an Employee are passed over.
        auto* candidate = member ? member->As<Employee>() : nullptr;
        if (candidate && IsFree(candidate->Owner())) {
            employee = candidate;
            break;
        }
    }
    if (employee) {
        employee->Owner().SetActive(true);
    } else {
        employee = MakeMember<Employee>(*this, CopyOf(EmployeeTemplate, AIParent), "employee");
        if (!employee) return nullptr;  // nothing taken: the saved count stays as it was
        employee->Owner().SetActive(true);
        EmployeePool.emplace_back(employee);
    }
    // Written after the employee was switched on, because the count is taken from the active
    // members.
    WriteEmployeeCount();
    return employee;
}

game::Casier* ObjectPoolingManager::GetCasier() {
    Object* object = Casier.Get();
    if (!object) return nullptr;
    // The cashier is a single existing object that is switched on, not a copy of a template.
    object->SetActive(true);
    auto* cashier = object->GetComponentInChildren<game::Casier>(true);
    if (!cashier) return nullptr;
    // Asking again finds the cashier already listed, so it is not counted twice.
    if (!engine::RefList::Contains(EmployeePool, cashier)) EmployeePool.emplace_back(cashier);
    WriteEmployeeCount();
    return cashier;
}

Money* ObjectPoolingManager::GetMoneyFromPool() {
    if (Money* bill = FirstFree(MoneyPool)) {
        bill->Owner().SetActive(true);
        return bill;
    }
    Object* copy = CopyOf(MoneyTemplate, ItemParent);
    Money* bill = copy ? MakeMember<Money>(*this, copy, "money") : nullptr;
    if (!bill) return nullptr;
    bill->Owner().SetActive(true);
    MoneyPool.emplace_back(bill);
    return bill;
}

Money* ObjectPoolingManager::GetMoneyFromPoolNonInteractable() {
    if (Money* bill = FirstFree(NonInteractableMoneyPool)) {
        // A reused bill may have been scaled or turned since, so both are reset here; a new copy
        // keeps what its template has.
        bill->Owner().SetLocalScale(glm::vec3(0.5f));
        bill->Owner().SetRotation(glm::quat(1, 0, 0, 0));
        bill->Owner().SetActive(true);
        return bill;
    }
    Object* copy = CopyOf(NonInteractableMoneyTemplate, ItemParent);
    Money* bill = copy ? MakeMember<Money>(*this, copy, "decorative money") : nullptr;
    if (!bill) return nullptr;
    bill->Owner().SetActive(true);
    NonInteractableMoneyPool.emplace_back(bill);
    return bill;
}

// The spawn tick of the level manager holds this number against its customer cap.
int ObjectPoolingManager::GetActiveCustomersCount() const { return CountInUse(CustomerPool); }

int ObjectPoolingManager::GetActiveEmployeeCount() const { return CountInUse(EmployeePool); }

std::vector<AICharacter*> ObjectPoolingManager::GetActiveEmployee() const {
    // Built anew at each call, so the result does not follow later hires. An active cashier is
    // included once GetCasier has listed it.
    std::vector<AICharacter*> out;
    for (const auto& ref : EmployeePool)
        if (AICharacter* member = ref.Get(); member && !IsFree(member->Owner())) out.push_back(member);
    return out;
}

void ObjectPoolingManager::ReturnObjectToPool(Object* obj) {
    if (!obj) return;
    // glm takes w first, so this is the identity rotation. Position and scale stay as they are.
    obj->SetRotation(glm::quat(1, 0, 0, 0));
    obj->SetActive(false);
}

void ObjectPoolingManager::WriteEmployeeCount() {
    // The number is counted from the pool at this moment, so a member must be listed and switched
    // on before this call to be included.
    Prefs::SetInt(_employeeCount, GetActiveEmployeeCount());
    // Flushed at once: a hire must survive the process being killed right after it.
    Prefs::Save();
}

void ObjectPoolingManager::SaveEmployeeCount() { WriteEmployeeCount(); }

void ObjectPoolingManager::LoadEmployeeCount() {
    if (!Prefs::HasKey(_employeeCount)) return;
    // Read once into a local, because each hire in the loop writes the count anew: with 3 saved
    // and nobody active, the first hire stores 1, yet the loop still runs three times.
    const int count = Prefs::GetInt(_employeeCount);
    // A count outside 1 to 3 brings nobody back and leaves the saved value alone.
    if (count < 1 || count > 3) return;
    for (int i = 0; i < count; ++i) GetEmployeeFromPool();
}

}  // namespace game
