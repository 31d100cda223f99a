#include "game/autoplay/GoalPlanner.h"

#include <limits>

namespace game {

namespace {

bool IsLockedPatch(const StationView& s) {
    return (s.Kind == StationKind::Area || s.Kind == StationKind::Machine || s.Kind == StationKind::Shelf) &&
           s.Offered && !s.Open;
}

bool IsUpgradePad(const StationView& s) { return s.Kind == StationKind::Upgrader && s.Offered && s.Level < s.MaxLevel; }

Goal At(GoalKind kind, const StationView& station, ItemType item = ItemType::None) {
    Goal goal;
    goal.Kind = kind;
    goal.Station = station.Id;
    goal.Item = item;
    return goal;
}

// The register's money pile (the first pile of the store).
const StationView* Pile(const StoreView& view) { return view.First(StationKind::MoneyPile); }

}  // namespace

int GoalPlanner::ShelfRoom(const StoreView& view, ItemType item) {
    int room = 0;
    for (const auto& s : view.Stations)
        if (s.Kind == StationKind::Shelf && s.Open && s.Item == item && s.Stock < s.Capacity)
            room += s.Capacity - s.Stock;
    return room;
}

std::optional<Goal> GoalPlanner::Purchase(const StoreView& view, int balance) const {
    const StationView* nextPatch = nullptr;
    for (const auto& s : view.Stations)
        if (IsLockedPatch(s) && (!nextPatch || s.Cost < nextPatch->Cost)) nextPatch = &s;
    if (nextPatch && nextPatch->Cost <= balance) return At(GoalKind::Buy, *nextPatch);

    // Upgrades, cheapest first, while they leave the next patch within reach.
    const float limit =
        nextPatch ? UpgradeShare * static_cast<float>(nextPatch->Cost) : std::numeric_limits<float>::max();
    std::optional<Goal> best;
    int bestPrice = std::numeric_limits<int>::max();
    for (const auto& s : view.Stations)
        if (IsUpgradePad(s) && s.Cost <= balance && static_cast<float>(s.Cost) <= limit && s.Cost < bestPrice) {
            best = At(GoalKind::Buy, s);
            bestPrice = s.Cost;
        }
    if (view.UpgradeButtonShown)
        for (std::size_t i = 0; i < view.MenuUpgrades.size(); ++i) {
            const MenuUpgradeView& m = view.MenuUpgrades[i];
            if (!m.Shown || m.Level >= m.MaxLevel || m.Price > balance || static_cast<float>(m.Price) > limit ||
                m.Price >= bestPrice)
                continue;
            Goal goal;
            goal.Kind = GoalKind::BuyMenuUpgrade;
            goal.MenuIndex = static_cast<int>(i);
            best = goal;
            bestPrice = m.Price;
        }
    return best;
}

std::optional<Goal> GoalPlanner::PlaceStack(const StoreView& view) const {
    const PlayerView& p = view.Player;
    const StationView* best = nullptr;
    for (const auto& s : view.Stations) {
        if (s.Kind != StationKind::Shelf || !s.Open || s.Item != p.Carrying || s.Stock >= s.Capacity) continue;
        // Where customers wait first, then the emptiest.
        if (!best || (s.Waiting > 0) > (best->Waiting > 0) ||
            ((s.Waiting > 0) == (best->Waiting > 0) && s.Stock < best->Stock))
            best = &s;
    }
    if (best) return At(GoalKind::Deliver, *best, p.Carrying);
    if (p.Landed < p.Carried) return std::nullopt;  // still landing: look again in a moment
    // Nothing takes this stack; throw it away if some other shelf is waiting for products.
    const StationView* bin = view.First(StationKind::TrashBox);
    if (bin && Restock(view, false)) return At(GoalKind::Trash, *bin);
    return std::nullopt;
}

std::optional<Goal> GoalPlanner::Restock(const StoreView& view, bool onlyWhereCustomersWait) const {
    const StationView* shelf = nullptr;
    const StationView* machine = nullptr;
    for (const auto& s : view.Stations) {
        if (s.Kind != StationKind::Shelf || !s.Open || s.Stock >= s.Capacity) continue;
        if (onlyWhereCustomersWait && s.Waiting == 0) continue;
        // The machine of that kind with the most products ready.
        const StationView* source = nullptr;
        for (const auto& m : view.Stations)
            if (m.Kind == StationKind::Machine && m.Open && m.Item == s.Item && (!source || m.Stock > source->Stock))
                source = &m;
        if (!source) continue;
        // Waiting customers first, then the emptiest shelf by share of its slots.
        const auto fill = [](const StationView& x) {
            return x.Capacity > 0 ? static_cast<float>(x.Stock) / static_cast<float>(x.Capacity) : 1.0f;
        };
        if (!shelf || (s.Waiting > 0) > (shelf->Waiting > 0) ||
            ((s.Waiting > 0) == (shelf->Waiting > 0) && fill(s) < fill(*shelf))) {
            shelf = &s;
            machine = source;
        }
    }
    if (!machine) return std::nullopt;
    return At(GoalKind::Fetch, *machine, shelf->Item);
}

Goal GoalPlanner::Choose(const StoreView& view) const {
    if (view.State == GameState::MainMenu) return Goal{GoalKind::TapStart};
    if (view.State != GameState::InGame || !view.HasPlayer) return Goal{};

    for (const auto& s : view.Stations)
        if (s.Kind == StationKind::TutorialMoney && s.Stock > 0) return At(GoalKind::CollectTutorial, s);

    if (auto goal = Purchase(view, view.Balance)) return *goal;

    const StationView* pile = Pile(view);
    if (pile && pile->Stock > 0 && Purchase(view, view.Balance + pile->Stock)) return At(GoalKind::CollectPile, *pile);

    const StationView* reg = view.First(StationKind::Register);
    const bool serving = reg && !view.CashierWorking;
    if (serving && reg->Waiting > 0) return At(GoalKind::Serve, *reg);

    if (view.Player.Carried > 0) {
        if (auto goal = PlaceStack(view)) return *goal;
    } else {
        if (auto goal = Restock(view, true)) return *goal;
    }
    if (serving && reg->Stock > 0) return At(GoalKind::Serve, *reg);
    if (view.Player.Carried == 0)
        if (auto goal = Restock(view, false)) return *goal;
    if (pile && pile->Stock > 0) return At(GoalKind::CollectPile, *pile);
    if (reg) return At(GoalKind::Wait, *reg);
    if (pile) return At(GoalKind::Wait, *pile);
    return Goal{GoalKind::Wait};
}

}  // namespace game
