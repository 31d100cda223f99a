/*
 * Decides when the goal under way is over, whether reached, pointless or stalled; the result does
 * not say which. Start comes first and records the time, progress and level that later checks
 * compare against. MarkArrived starts the clocks at the station, and each Update reduces the view
 * to one progress number, notes when it last changed and lets Over judge by the goal's kind.
 */
#include "game/autoplay/GoalTracker.h"

#include <algorithm>

#include "game/autoplay/GoalPlanner.h"

namespace game {

int GoalTracker::Progress(const Goal& goal, const StoreView& view) {
    const StationView* s = view.Find(goal.Station);
    switch (goal.Kind) {
        case GoalKind::Buy: return s ? s->Cost * 8 + s->Level : 0;
        case GoalKind::CollectTutorial:
        case GoalKind::CollectPile:
        case GoalKind::Serve: return s ? s->Stock : 0;
        case GoalKind::Fetch:
        case GoalKind::Deliver:
        // Taking an item and its landing both count as movement: 3 carried with 2 landed is 194,
        // and 195 once the third lands.
        case GoalKind::Trash: return view.Player.Carried * 64 + view.Player.Landed;
        default: return 0;
    }
}

void GoalTracker::Start(const Goal& goal, const StoreView& view) {
    _goal = goal;
    _startedAt = view.Time;
    _arrivedAt = -1.0;
    _changedAt = view.Time;
    _progress = Progress(goal, view);
    const StationView* s = view.Find(goal.Station);
    // An upgrader's purchase shows as a level above this one, since it has no open state to test.
    _startLevel = s ? s->Level : 0;
    _finished = false;
}

void GoalTracker::MarkArrived(double now) {
    // Only the first arrival counts; repeated calls would otherwise keep resetting the stall
    // clocks.
    if (_arrivedAt >= 0.0) return;
    _arrivedAt = now;
    _changedAt = now;
}

// A negative sinceArrival means still walking, when the stall limits below do not apply.
bool GoalTracker::Over(const StoreView& view, double sinceArrival, double sinceChange) const {
    const StationView* s = view.Find(_goal.Station);
    const PlayerView& p = view.Player;
    const bool arrived = sinceArrival >= 0.0;
    switch (_goal.Kind) {
        case GoalKind::None: return true;
        case GoalKind::TapStart: return view.State != GameState::MainMenu || view.Time - _startedAt >= 1.0;
        case GoalKind::Wait: return view.Time - _startedAt >= 0.5;
        case GoalKind::StepAway:
        case GoalKind::BuyMenuUpgrade: return _finished;
        case GoalKind::Buy:
            if (!s || !s->Offered) return true;
            if (s->Kind == StationKind::Upgrader) {
                if (s->Level > _startLevel || s->Level >= s->MaxLevel) return true;
            } else if (s->Open) {
                return true;
            }
            // The hold takes 1.5 s and the payment up to 2 s; nothing moving for 3 s is a stall.
            return arrived && (sinceChange >= 3.0 || sinceArrival >= 12.0);
        case GoalKind::CollectTutorial:
        case GoalKind::CollectPile:
            // Money gone during the walk ends the goal at once; after arrival it lasts 0.3 s more.
            if (!s || s->Stock == 0) return !arrived || sinceArrival >= 0.3 || sinceChange >= 0.3;
            return arrived && (sinceChange >= 2.0 || sinceArrival >= 10.0);
        case GoalKind::Serve:
            if (!s || view.CashierWorking) return true;
            return arrived && ((s->Stock == 0 && sinceChange >= 1.0) || sinceArrival >= 20.0);
        case GoalKind::Fetch: {
            if (!s || !s->Open) return true;
            if (p.Carried >= p.Capacity) return true;
            if (p.Carried > 0 && p.Carrying != _goal.Item) return true;  // the stack is of another kind
            const int wanted = GoalPlanner::ShelfRoom(view, _goal.Item);
            // Enough for the shelves: with room for 4, a stack of 4 ends the fetch even if 6 could
            // be carried.
            if (p.Carried > 0 && p.Carried >= wanted) return true;
            if (!arrived) return false;
            // Products come one per hand-over pass; a machine that has run dry makes the next
            // one within its interval.
            const double patience = std::max(1.0, static_cast<double>(s->Interval)) + 1.5;
            // Patience is never below 2.5 s, so a part stack leaves a dry machine after 2.5 s,
            // while empty hands at an interval of 4 s wait 5.5 s.
            if (p.Carried > 0 && s->Stock == 0 && sinceChange >= std::min(patience, 2.5)) return true;
            return sinceChange >= patience || sinceArrival >= 25.0;
        }
        case GoalKind::Deliver:
            if (p.Carried == 0) return true;
            if (!s || !s->Open || s->Item != p.Carrying) return true;
            if (!arrived) return false;
            return (s->Stock >= s->Capacity && sinceArrival >= 0.3) || sinceChange >= 2.0;
        case GoalKind::Trash: return p.Carried == 0 || (arrived && sinceArrival >= 2.0);
    }
    return true;
}

bool GoalTracker::Update(const StoreView& view) {
    const int progress = Progress(_goal, view);
    // Must come before Over, so that movement seen in this view resets the stall clock first.
    if (progress != _progress) {
        _progress = progress;
        _changedAt = view.Time;
    }
    // A walk that never arrives ends here, as most stall limits need an arrival.
    if (!Arrived() && _goal.Kind != GoalKind::None && _goal.Kind != GoalKind::TapStart &&
        view.Time - _startedAt >= WalkTimeout)
        return true;
    const double sinceArrival = Arrived() ? view.Time - _arrivedAt : -1.0;
    return Over(view, sinceArrival, view.Time - _changedAt);
}

}  // namespace game
