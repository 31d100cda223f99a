#include "game/autoplay/PlayStats.h"

namespace game {

void PlayStats::OnCurrency(int amount, int balance) {
    if (!_seen && _earned == 0 && _spent == 0) _opening = balance - amount;
    if (amount > 0)
        _earned += amount;
    else
        _spent -= amount;
    // The balance as it is now, not as the frame began: the report's row at the end of a
    // frame holds the same changes in its balance as in its sums.
    _balance = balance;
}

void PlayStats::Observe(const StoreView& view, std::uint64_t chosen) {
    _time = view.Time;
    if (!_seen && _earned == 0 && _spent == 0) _opening = view.Balance;
    _balance = view.Balance;
    _staff = view.Staff;
    const int bought = view.BoughtCount();
    const int purchasable = view.PurchasableCount();
    // A new scene (or the first look) brings its stations as they were saved: no purchase.
    if (_seen && purchasable == _purchasable && bought > _bought) {
        _purchases += bought - _bought;
        if (_lastPurchase >= 0.0 && view.Time - _lastPurchase > _longestWait) {
            _longestWait = view.Time - _lastPurchase;
            _longestWaitEnd = view.Time;
        }
        _lastPurchase = view.Time;
    }
    _bought = bought;
    _purchasable = purchasable;

    // A price that went down was paid into: by choice only at the station chosen.
    for (const auto& s : view.Stations) {
        if (!s.Offered && !s.TakesMoney) continue;
        const auto it = _costs.find(s.Id);
        if (it != _costs.end() && s.Cost < it->second && s.Id != chosen) {
            _strayPaid += it->second - s.Cost;
            _lastStray = s.Name;
        }
        _costs[s.Id] = s.Cost;
    }

    // A customer leaves the register's queue only once it has paid.
    std::set<std::uint64_t> queue(view.Queue.begin(), view.Queue.end());
    if (_seen)
        for (std::uint64_t id : _queue)
            if (!queue.count(id)) ++_served;
    _queue = std::move(queue);
    _seen = true;

    // Bills waiting on a pile are earned too, only not picked up yet.
    _wealth = _earned;
    for (const auto& s : view.Stations)
        if (s.Kind == StationKind::MoneyPile) _wealth += s.Stock;
    if (_earnedAt.empty() || view.Time - _earnedAt.back().first >= 5.0) _earnedAt.emplace_back(view.Time, _wealth);
    while (_earnedAt.size() > 1 && view.Time - _earnedAt[1].first >= IncomeWindow) _earnedAt.pop_front();
}

float PlayStats::IncomePerSecond() const {
    if (_earnedAt.empty()) return 0.0f;
    const double span = _time - _earnedAt.front().first;
    if (span < 10.0) return 0.0f;
    return static_cast<float>(static_cast<double>(_wealth - _earnedAt.front().second) / span);
}

}  // namespace game
