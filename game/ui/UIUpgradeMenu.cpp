/*
 * Rebuilds both tabs each time the menu is enabled. Staff panels follow what the level manager
 * reports as active, product rows follow the shelves active for their kind, and each entry shown
 * adds one PanelHeight to its list. The tab buttons just swap which tab object is on, without
 * rebuilding the lists.
 */
#include "game/ui/UIUpgradeMenu.h"

#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/stations/Item.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

template <class Panel>
void ShowPanel(const engine::Ref<Panel>& panel, bool shown) {
    if (Panel* p = panel.Get()) p->Activate(shown);
}

// The content keeps its width and takes the height of what it shows.
void SetHeight(const engine::Ref<engine::UiRect>& content, float width, float height) {
    if (engine::UiRect* rect = content.Get()) rect->SetSizeWithCurrentAnchors({width, height});
}

// Size is read once the rectangle has been laid out; until then the width comes from SizeDelta,
// and a missing rectangle counts as 0.
float WidthOf(const engine::Ref<engine::UiRect>& content) {
    const engine::UiRect* rect = content.Get();
    if (!rect) return 0.0f;
    return rect->LaidOut() ? rect->Size().x : rect->SizeDelta.x;
}

}  // namespace

void UIUpgradeMenu::OnCreated() {
    _closeHook.Attach(BtnClose, [this] { FunClose(); });
    _itemsHook.Attach(BtnItems, [this] { ShowItems(); });
    _workersHook.Attach(BtnWorkers, [this] { ShowWorkers(); });
}

void UIUpgradeMenu::ShowWorkers() {
    SetActive(Workers, true);
    SetActive(Items, false);
}

void UIUpgradeMenu::ShowItems() {
    SetActive(Items, true);
    SetActive(Workers, false);
}

void UIUpgradeMenu::OnEnabled() {
    ShowWorkers();
    GameManager* manager = GameManager::Instance();
    // Both calls below dereference the manager and its level unchecked, so this test must stay
    // ahead of them. The Workers tab is already chosen by then.
    if (!manager || !manager->LevelManager) return;
    ShowHiredStaff();
    ShowProductsOnSale();
}

void UIUpgradeMenu::ShowHiredStaff() {
    LevelManager& level = *GameManager::Instance()->LevelManager;
    const float width = WidthOf(Content);
    ShowPanel(SpidiUpgrade, false);
    ShowPanel(BatmanUpgrade, false);
    ShowPanel(IronUpgrade, false);
    // The player's panel is always there; with no staff hired the height stays as it was.
    float height = PanelHeight;
    // With two areas hired, the height goes 250, 500, 750.
    if (level.IsSpidiActive()) {
        ShowPanel(SpidiUpgrade, true);
        height += PanelHeight;
        SetHeight(Content, width, height);
    }
    if (level.IsBatmanActive()) {
        ShowPanel(BatmanUpgrade, true);
        height += PanelHeight;
        SetHeight(Content, width, height);
    }
    if (level.IsIronActive()) {
        ShowPanel(IronUpgrade, true);
        height += PanelHeight;
        SetHeight(Content, width, height);
    }
}

void UIUpgradeMenu::ShowProductsOnSale() {
    LevelManager& level = *GameManager::Instance()->LevelManager;
    const float width = WidthOf(ItemConcent);
    float height = 0.0f;
    for (const engine::Ref<UIItemUpgrade>& ref : Item) {
        UIItemUpgrade* row = ref.Get();
        if (!row) continue;
        // Hidden first, so a row with no product, or whose product has no active shelf, ends up
        // off.
        row->Activate(false);
        const game::Item* product = row->Item.Get();
        if (!product || !level.GetActiveShelvesFromList(product->Type)) continue;
        row->Activate(true);
        height += PanelHeight;
        // Set as rows are added, so with nothing on sale the content keeps its earlier height.
        SetHeight(ItemConcent, width, height);
    }
}

}  // namespace game
