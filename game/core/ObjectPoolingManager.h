#pragma once
#include <array>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/characters/AICharacter.h"
#include "game/characters/Casier.h"
#include "game/characters/Customer.h"
#include "game/characters/Employee.h"
#include "game/core/ManagerBase.h"
#include "game/stations/Item.h"
#include "game/stations/Money.h"

namespace game {

class GameComponentRegistration;

// Owns everything that comes and goes during play: products, bills, customers and
// employees. A member is free while its object is inactive; taking one activates the
// first free member or makes one more, giving one back deactivates it. Nothing is ever
// destroyed. Also prices the products and restores the saved employee count.
class ObjectPoolingManager : public ManagerBase {
public:
    // The item of each kind's template (the same templates the per-kind fields name).
    std::vector<engine::Ref<Item>> Items;
    engine::Ref<engine::Object> MoneyTemplate;
    engine::Ref<engine::Object> NonInteractableMoneyTemplate;
    engine::Ref<engine::Object> SpiderFigureTemplate;
    engine::Ref<engine::Object> SpiderComicTemplate;
    engine::Ref<engine::Object> DrOctopusFigureTemplate;
    engine::Ref<engine::Object> BatmanComicTemplate;
    engine::Ref<engine::Object> BatmanFigureTemplate;
    engine::Ref<engine::Object> JokerFigureTemplate;
    engine::Ref<engine::Object> IronmanComicTemplate;
    engine::Ref<engine::Object> IronmanFigureTemplate;
    engine::Ref<engine::Object> DrDoomFigureTemplate;
    // The cashier already placed in the scene (not a template).
    engine::Ref<engine::Object> Casier;
    engine::Ref<engine::Object> ItemParent;
    // How many of each pre-filled kind are made at start-up.
    int ItemCount = 0;
    engine::Ref<engine::Object> CustomerTemplate;
    engine::Ref<engine::Object> EmployeeTemplate;
    engine::Ref<engine::Object> AIParent;

    std::vector<engine::Ref<Money>> MoneyPool;
    std::vector<engine::Ref<Money>> NonInteractableMoneyPool;
    // One pool per product kind; every member is of the kind's class (ProductKinds).
    std::vector<engine::Ref<Item>> SpidermanComicPool;
    std::vector<engine::Ref<Item>> SpidermanFigurePool;
    std::vector<engine::Ref<Item>> DrOctopusFigurePool;
    std::vector<engine::Ref<Item>> BatmanComicPool;
    std::vector<engine::Ref<Item>> BatmanFigurePool;
    std::vector<engine::Ref<Item>> JokerFigurePool;
    std::vector<engine::Ref<Item>> IronmanComicPool;
    std::vector<engine::Ref<Item>> IronmanFigurePool;
    std::vector<engine::Ref<Item>> DrDoomFigurePool;
    std::vector<engine::Ref<Customer>> CustomerPool;
    std::vector<engine::Ref<AICharacter>> EmployeePool;

    // One product kind: its number, the template that grows its pool, the pool, and the
    // class its members have. Every product operation of the pool reads this one table.
    struct ProductKind {
        ItemType Kind;
        engine::Ref<engine::Object> ObjectPoolingManager::*Template;
        std::vector<engine::Ref<Item>> ObjectPoolingManager::*Pool;
        // The item of the kind's class on the object or below it; nullptr when none is.
        Item* (*ItemIn)(engine::Object&);
        bool (*IsOfClass)(const Item&);
    };
    // The nine kinds in ItemType order, which is also the order of the start-up copies.
    static const std::array<ProductKind, 9>& ProductKinds();

    // An active product of the kind; nullptr when Items has no template of it.
    Item* GetItemFromPool(ItemType itemType);
    // The first template in Items whose Type is i.
    Item* GetItemFromType(int i) const;
    void LoadItemCost();
    // Reprices every pooled item of item's kind (free or in use) at level i.
    void SwicthItemCost(int i, const Item& item);
    Customer* GetCustomerFromPool();
    game::Casier* GetCasier();
    Employee* GetEmployeeFromPool();
    Money* GetMoneyFromPool();
    Money* GetMoneyFromPoolNonInteractable();
    int GetActiveCustomersCount() const;
    int GetActiveEmployeeCount() const;
    std::vector<AICharacter*> GetActiveEmployee() const;
    void ReturnObjectToPool(engine::Object* obj);
    void SaveEmployeeCount();
    void LoadEmployeeCount();

    void OnGameStateChanged(GameState newState) override;
    void OnCreated() override;

private:
    friend class GameComponentRegistration;
    void PreFill();
    // The row of the kind whose class the template has; nullptr for any other class.
    static const ProductKind* KindOfClass(const Item& tmpl);
    // A copy of the template under parent; nullptr without a template.
    engine::Object* CopyOf(const engine::Ref<engine::Object>& tmpl, const engine::Ref<engine::Object>& parent);
    void ShowOneLook(Customer& customer);
    void WriteEmployeeCount();

    static constexpr const char* _employeeCount = "EmployeeCount";
};

}  // namespace game
