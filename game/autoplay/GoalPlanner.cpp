#include "game/autoplay/GoalPlanner.h"

#include <algorithm>
#include <limits>
#include <vector>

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

const StationView* GoalPlanner::FirstIncome(const StoreView& view, int balance) {
    // Per product kind: the cheapest way to have both a machine and a shelf of it open.
    const StationView* best = nullptr;
    int bestCost = std::numeric_limits<int>::max();
    for (int k = 1; k <= 9; ++k) {
        const auto item = static_cast<ItemType>(k);
        const StationView* parts[2] = {nullptr, nullptr};  // what is still to buy: machine, shelf
        bool open[2] = {false, false};
        bool offered[2] = {false, false};
        for (const auto& s : view.Stations) {
            if (s.Item != item || (s.Kind != StationKind::Machine && s.Kind != StationKind::Shelf)) continue;
            const int i = s.Kind == StationKind::Machine ? 0 : 1;
            if (s.Open) open[i] = true;
            if (IsLockedPatch(s) && (!parts[i] || s.Cost < parts[i]->Cost)) {
                parts[i] = &s;
                offered[i] = true;
            }
        }
        if (!(open[0] || offered[0]) || !(open[1] || offered[1])) continue;
        const int cost = (open[0] ? 0 : parts[0]->Cost) + (open[1] ? 0 : parts[1]->Cost);
        const StationView* first = open[0]                            ? parts[1]
                                   : open[1]                          ? parts[0]
                                   : parts[0]->Cost <= parts[1]->Cost ? parts[0]
                                                                      : parts[1];
        if (first && cost <= balance && cost < bestCost) {
            best = first;
            bestCost = cost;
        }
    }
    return best;
}

bool GoalPlanner::HasIncome(const StoreView& view) {
    for (const auto& shelf : view.Stations)
        if (shelf.Kind == StationKind::Shelf && shelf.Open)
            for (const auto& m : view.Stations)
                if (m.Kind == StationKind::Machine && m.Open && m.Item == shelf.Item) return true;
    return false;
}

std::optional<Goal> GoalPlanner::Purchase(const StoreView& view, int balance) const {
    // Without a machine and a shelf of one kind nothing sells: open such a pair first, and
    // spend nothing that would leave it out of reach.
    if (!HasIncome(view)) {
        if (const StationView* part = FirstIncome(view, balance)) return At(GoalKind::Buy, *part);
        if (FirstIncome(view, std::numeric_limits<int>::max())) return std::nullopt;  // save up for it
        // No such pair in sight yet: the store opens step by step; take the next machine or shelf.
        const StationView* next = nullptr;
        for (const auto& s : view.Stations)
            if (IsLockedPatch(s) && s.Kind != StationKind::Area && s.Cost <= balance && (!next || s.Cost < next->Cost))
                next = &s;
        if (next) return At(GoalKind::Buy, *next);
        return std::nullopt;
    }
    // Everything on sale, each weighed by what it pays back: staff take work off the
    // player's hands for good (the cashier most of all), a product's price pays on every sale.
    struct Option {
        Goal What;
        int Price = 0;
        float Weighed = 0.0f;
    };
    std::vector<Option> options;
    for (const auto& s : view.Stations) {
        if (IsLockedPatch(s)) {
            const float weight = s.HiresCashier ? CashierWeight : s.Kind == StationKind::Area ? HireWeight : 1.0f;
            options.push_back({At(GoalKind::Buy, s), s.Cost, weight * static_cast<float>(s.Cost)});
        } else if (IsUpgradePad(s)) {
            options.push_back({At(GoalKind::Buy, s), s.Cost, static_cast<float>(s.Cost)});
        }
    }
    if (view.UpgradeButtonShown)
        for (std::size_t i = 0; i < view.MenuUpgrades.size(); ++i) {
            const MenuUpgradeView& m = view.MenuUpgrades[i];
            if (!m.Shown || m.Level >= m.MaxLevel) continue;
            Goal goal;
            goal.Kind = GoalKind::BuyMenuUpgrade;
            goal.MenuIndex = static_cast<int>(i);
            options.push_back(
                {goal, m.Price, static_cast<float>(m.Price) * (m.ItemsTab ? PriceUpgradeWeight : StaffUpgradeWeight)});
        }
    // The best buy among those that come within SavingSeconds of the last purchase at the
    // income of late; when none does, the cheapest, which comes soonest.
    const double since = view.LastPurchaseAt >= 0.0 ? std::max(0.0, view.Time - view.LastPurchaseAt) : 0.0;
    const auto inTime = [&](const Option& o) {
        if (o.Price <= balance) return true;
        if (view.IncomePerSecond <= 0.0f) return false;
        return since + static_cast<double>(o.Price - balance) / view.IncomePerSecond <= SavingSeconds;
    };
    const Option* best = nullptr;
    const Option* cheapest = nullptr;
    for (const Option& o : options) {
        if (!cheapest || o.Price < cheapest->Price) cheapest = &o;
        if (inTime(o) && (!best || o.Weighed < best->Weighed || (o.Weighed == best->Weighed && o.Price < best->Price)))
            best = &o;
    }
    const Option* target = best ? best : cheapest;
    if (target && target->Price <= balance) return target->What;
    return std::nullopt;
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
    if (serving && reg->Waiting >= ServeAtOnce) return At(GoalKind::Serve, *reg);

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
