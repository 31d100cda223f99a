#pragma once
#include "game/autoplay/Goal.h"
#include "game/autoplay/StoreView.h"

namespace game {

// Follows the goal under way and says when it is over: done, no longer possible, or
// stalled (nothing has changed at the station for a while), so that the planner chooses
// again. Times are game seconds.
class GoalTracker {
public:
    // Longest walk to a goal before it is given up.
    static constexpr double WalkTimeout = 40.0;

    void Start(const Goal& goal, const StoreView& view);
    // The player has reached the goal's station and stands in it.
    void MarkArrived(double now);
    // The goal's own steps are over (a menu purchase's taps, a step away).
    void MarkFinished() { _finished = true; }
    // Looks at the new state; true once the goal is over.
    bool Update(const StoreView& view);

    const Goal& Current() const { return _goal; }
    bool Arrived() const { return _arrivedAt >= 0.0; }
    double StartedAt() const { return _startedAt; }

private:
    // The number that shows progress at the station (price left, products carried...).
    static int Progress(const Goal& goal, const StoreView& view);
    bool Over(const StoreView& view, double sinceArrival, double sinceChange) const;

    Goal _goal;
    double _startedAt = 0.0;
    double _arrivedAt = -1.0;
    double _changedAt = 0.0;
    int _progress = 0;
    int _startLevel = 0;
    bool _finished = false;
};

}  // namespace game
