#pragma once
#include <chrono>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Service.h"
#include "engine/schedule/Event.h"
#include "game/autoplay/AutoPlayerOptions.h"
#include "game/autoplay/EconomyReport.h"
#include "game/autoplay/GoalPlanner.h"
#include "game/autoplay/GoalTracker.h"
#include "game/autoplay/PathWalker.h"
#include "game/autoplay/PlayStats.h"
#include "game/autoplay/StoreReader.h"
#include "game/autoplay/StoreView.h"

namespace engine {
class World;
}

namespace game {

// A built-in player that plays the real game through the same input a person uses: it
// holds the in-game joystick (its scripted value, as an input script does) and taps
// buttons, and never calls a station itself. Each frame it reads the store, keeps to its
// goal or chooses the next one, and walks there along the navigation mesh. It decides
// from the game's state alone, so the same seed plays the same game, and it picks up from
// whatever the save holds. Once everything is bought it ends the game (QuitWhenDone).
class AutoPlayer : public engine::Service {
public:
    AutoPlayer(engine::World& world, AutoPlayerOptions options);
    ~AutoPlayer() override;

    void OnFrameBegin(engine::World& world) override;
    // Steers again after every physics step of a walk, so that a long frame (several
    // steps) does not run the player past a corner or out of the patch it walks to.
    void OnPhysicsStep(engine::World& world, float dt) override;
    void OnFrameEnd(engine::World& world) override;
    void OnApplicationQuit(engine::World& world) override;

    const PlayStats& Stats() const { return _stats; }
    const StoreView& View() const { return _view; }
    const Goal& CurrentGoal() const { return _tracker.Current(); }
    // Game time at which everything was bought; nullopt until then.
    std::optional<double> FinishedAt() const { return _finishedAt; }
    bool ReportFailed() const { return _report && !_report->Ok(); }
    std::string Summary() const;

private:
    void NextGoal();
    // The stick for this frame (nullopt: let go).
    std::optional<glm::vec2> Act(engine::World& world);
    std::optional<glm::vec2> WalkTo(const Footprint& where);
    // The stick for the walk under way, from where the player stands now (`now`: the game
    // time of the last physics step, which that position belongs to).
    std::optional<glm::vec2> SteerWalk(const glm::vec3& position, double now);
    void HoldStick(const std::optional<glm::vec2>& stick);
    void MenuStep(engine::World& world);
    static void Tap(engine::World& world, std::uint64_t button);

    engine::World& _world;
    AutoPlayerOptions _options;
    StoreReader _reader;
    GoalPlanner _planner;
    GoalTracker _tracker;
    PathWalker _walker;
    PlayStats _stats;
    std::unique_ptr<EconomyReport> _report;
    StoreView _view;
    engine::EventToken _currencyToken = 0;
    bool _subscribed = false;
    std::optional<double> _finishedAt;
    std::optional<glm::vec2> _lastStick;
    // Where the walk of this frame goes; none when the goal is not a walk or has arrived.
    std::optional<Footprint> _walkTarget;
    // The station just bought: walk off it before anything else.
    std::optional<Footprint> _leave;
    int _menuStep = 0;
    double _menuNextAt = 0.0;
    std::chrono::steady_clock::time_point _wallStart;
    std::chrono::steady_clock::time_point _lastProgress;
};

}  // namespace game
