#include "game/autoplay/PlayStats.h"

namespace game {

void PlayStats::OnCurrency(int amount) {
    if (amount > 0)
        _earned += amount;
    else
        _spent -= amount;
}

void PlayStats::Observe(const StoreView& view) {
    _time = view.Time;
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

    // A customer leaves the register's queue only once it has paid.
    std::set<std::uint64_t> queue(view.Queue.begin(), view.Queue.end());
    if (_seen)
        for (std::uint64_t id : _queue)
            if (!queue.count(id)) ++_served;
    _queue = std::move(queue);
    _seen = true;
}

}  // namespace game
