#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/autoplay/StoreView.h"

namespace game {

// The figures of one autoplay run: money earned and spent, purchases and the gaps between
// them, customers served, staff at work. Game seconds throughout.
class PlayStats {
public:
    // A change of the balance: the currency event's amount and the balance it left.
    void OnCurrency(int amount, int balance);
    // Looks at the store once per frame; `chosen` is the station the player was sent to
    // buy (0 when none): money that any other station takes is a stray payment.
    void Observe(const StoreView& view, std::uint64_t chosen = 0);

    long long Earned() const { return _earned; }
    long long Spent() const { return _spent; }
    int Bought() const { return _bought; }
    int Purchasable() const { return _purchasable; }
    int Purchases() const { return _purchases; }
    int CustomersServed() const { return _served; }
    int Staff() const { return _staff; }
    // The balance now, and what it was at the first look: every unit that came in or
    // went out since is in Earned and Spent, so Opening + Earned - Spent == Balance.
    int Balance() const { return _balance; }
    int Opening() const { return _opening; }
    double Time() const { return _time; }
    // The longest time between two purchases of this run, and when it ended.
    double LongestWait() const { return _longestWait; }
    double LongestWaitEnd() const { return _longestWaitEnd; }
    double LastPurchaseAt() const { return _lastPurchase; }
    // Money paid into patches and pads the player was not sent to buy (walked over on the
    // way), and the station that took the last of it.
    long long StrayPaid() const { return _strayPaid; }
    const std::string& LastStray() const { return _lastStray; }
    // Money earned per game second over the last IncomeWindow seconds, bills on the piles
    // included (0 before any).
    static constexpr double IncomeWindow = 120.0;
    float IncomePerSecond() const;

private:
    long long _earned = 0;
    long long _spent = 0;
    bool _seen = false;
    int _bought = 0;
    int _purchasable = 0;
    int _purchases = 0;
    double _lastPurchase = -1.0;
    double _longestWait = 0.0;
    double _longestWaitEnd = 0.0;
    int _served = 0;
    std::set<std::uint64_t> _queue;
    // Price left per locked patch and pad at the last look.
    std::map<std::uint64_t, int> _costs;
    long long _strayPaid = 0;
    std::string _lastStray;
    int _staff = 0;
    int _balance = 0;
    int _opening = 0;
    double _time = 0.0;
    long long _wealth = 0;  // earned plus bills on the piles
    // That sum, sampled every few seconds, oldest first.
    std::deque<std::pair<double, long long>> _earnedAt;
};

}  // namespace game
