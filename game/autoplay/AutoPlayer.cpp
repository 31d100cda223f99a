/*
 * Plays the game by itself through the joystick and the menu buttons. At each frame start it reads
 * the world into _view, updates the statistics, asks the tracker whether the goal is over, lets
 * NextGoal pick another if so, and carries the goal out in Act. Walking goals leave a target in
 * _walkTarget, which the physics steps of that frame use to steer again from the player's newest
 * position. Frame end and quit write the report and progress lines.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nav/NavigationService.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "game/autoplay/HazardMap.h"
#include "game/autoplay/ProgressText.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/economy/UserData.h"

namespace game {

namespace {

// Off a station's patch by this much, the player's collider no longer touches it.
constexpr float LeftMargin = 0.6f;
constexpr double StepAwayTime = 3.0;
constexpr double MenuTapGap = 0.1;      // game seconds between two taps in the upgrade menu
constexpr double ProgressEvery = 0.25;  // wall seconds between two progress lines

}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, AutoPlayerOptions options) : _world(world), _options(std::move(options)) {
    if (!_options.ReportFile.empty()) _report = std::make_unique<EconomyReport>(_options.ReportFile);
    _wallStart = _lastProgress = std::chrono::steady_clock::now();
}

// The listener captures this, so it must not outlive the player.
AutoPlayer::~AutoPlayer() {
    if (_subscribed) UserData::OnCurrencyChanged.Remove(_currencyToken);
}

void AutoPlayer::Tap(engine::World& world, std::uint64_t button) {
    if (button == 0) return;
    if (engine::Object* o = world.FindObjectById(button))
        if (auto* b = o->GetComponent<engine::UiButton>()) b->Click();
}

// Picks the next goal, prepares the walker with the hazards for that goal and restarts the tracker
// and the menu steps. After a Buy goal the station's patch is remembered in _leave, and while the
// player still touches it, StepAway goes ahead of the planner's choice.
void AutoPlayer::NextGoal() {
    const Goal previous = _tracker.Current();
    if (previous.Kind == GoalKind::Buy)
        if (const StationView* s = _view.Find(previous.Station)) _leave = s->Where;

    Goal goal;
    if (_leave && _view.HasPlayer && _leave->Reaches(_view.Player.Position, LeftMargin)) {
        // A bought machine or shelf serves a visitor only once it has stepped off and on again.
        goal.Kind = GoalKind::StepAway;
        const auto* nav = _world.FindService<engine::NavigationService>();
        const auto onFloor = [nav](const glm::vec3& spot) -> std::optional<glm::vec3> {
            if (!nav || !nav->IsBaked()) return std::nullopt;
            return nav->SamplePosition(spot, 2.0f);
        };
        // The floor check yields no spot when there is no baked navigation; otherwise it looks for
        // floor within 2 units of the candidate.
        goal.Point = HazardMap::For(_view, goal).StepAwaySpot(*_leave, _view.Player.Position, LeftMargin, onFloor);
    } else {
        _leave.reset();
        goal = _planner.Choose(_view);
    }
    // An unchanged goal keeps the walker's progress. StepAway starts afresh each time, since its
    // spot is worked out anew from where the player stands.
    if (!(goal == previous) || goal.Kind == GoalKind::StepAway) {
        _walker.Reset();
        if (engine::Log::Enabled()) {
            const StationView* s = _view.Find(goal.Station);
            std::string what = s ? " " + s->Name : std::string();
            if (goal.MenuIndex >= 0 && goal.MenuIndex < static_cast<int>(_view.MenuUpgrades.size()))
                what = " " + _view.MenuUpgrades[static_cast<std::size_t>(goal.MenuIndex)].Name;
            engine::Log::Info("autoplay " + ProgressText::Clock(_view.Time) + ": " + ToString(goal.Kind) + what +
                              " (balance " + std::to_string(_view.Balance) + ")");
        }
    }
    HazardMap hazards = HazardMap::For(_view, goal);
    _walker.SetHazards(std::move(hazards.Where), std::move(hazards.Tolls));
    _tracker.Start(goal, _view);
    _menuStep = 0;
    _menuNextAt = _view.Time;
}

std::optional<glm::vec2> AutoPlayer::WalkTo(const Footprint& where) {
    if (!_view.HasPlayer) return std::nullopt;
    _walkTarget = where;
    return SteerWalk(_view.Player.Position, _world.Time().PhysicsTime);
}

// Shared by the frame and the physics steps. On arrival it clears the target, so the remaining
// physics steps leave the stick alone, and returns no value, which releases it.
std::optional<glm::vec2> AutoPlayer::SteerWalk(const glm::vec3& position, double now) {
    if (!_walkTarget) return std::nullopt;
    const glm::vec2 stick = _walker.Steer(position, *_walkTarget, now);
    if (_walker.Arrived()) {
        _tracker.MarkArrived(now);
        _walkTarget.reset();
        return std::nullopt;
    }
    return stick;
}

// Writes to the joystick only when the value changed or when the joystick's own scripted state
// disagrees with it, for example after another joystick took its place.
void AutoPlayer::HoldStick(const std::optional<glm::vec2>& stick) {
    if (engine::Joystick* joystick = Player::FindJoystick())
        if (stick != _lastStick || joystick->Scripted() != stick.has_value()) {
            joystick->SetScriptedValue(stick);
            _lastStick = stick;
        }
}

// Buys from the upgrade menu with one step per call, at least MenuTapGap apart. Begun at 10.0, the
// steps come no earlier than 10.0 (open), 10.1 (tab), 10.2 (entry) and 10.3 (close, goal
// finished). A menu that is already open still uses up the first step.
void AutoPlayer::MenuStep(engine::World& world) {
    if (_view.Time < _menuNextAt) return;
    _menuNextAt = _view.Time + MenuTapGap;
    const int index = _tracker.Current().MenuIndex;
    // An index that no longer fits the list ends the goal, so the planner can choose again.
    if (index < 0 || index >= static_cast<int>(_view.MenuUpgrades.size())) {
        _tracker.MarkFinished();
        return;
    }
    const MenuUpgradeView& entry = _view.MenuUpgrades[static_cast<std::size_t>(index)];
    switch (_menuStep++) {
        case 0:
            if (!_view.MenuOpen) Tap(world, _view.UpgradeButton);
            break;
        case 1: Tap(world, entry.ItemsTab ? _view.MenuItemsTab : _view.MenuWorkersTab); break;
        case 2: Tap(world, entry.Button); break;
        default:
            Tap(world, _view.MenuClose);
            _tracker.MarkFinished();
            break;
    }
}

// Returns the stick for this frame, or no value for goals that only tap or have nowhere to walk.
std::optional<glm::vec2> AutoPlayer::Act(engine::World& world) {
    const Goal& goal = _tracker.Current();
    switch (goal.Kind) {
        case GoalKind::None: return std::nullopt;
        case GoalKind::TapStart:
            if (_view.Time >= _menuNextAt) {
                Tap(world, _view.StartButton);
                // Waits a game second before tapping start again, in case the goal is still
                // current.
                _menuNextAt = _view.Time + 1.0;
            }
            return std::nullopt;
        case GoalKind::BuyMenuUpgrade: MenuStep(world); return std::nullopt;
        case GoalKind::StepAway: {
            Footprint spot;
            spot.Centre = goal.Point;
            spot.HalfSize = glm::vec2(0.25f);
            auto stick = WalkTo(spot);
            // Any of three things ends the goal: the patch is left behind, the walker has arrived,
            // or StepAwayTime has passed. Begun at 20.0, it gives up at 23.0, so a blocked player
            // does not stay stuck in it.
            const bool off = !_leave || !_leave->Reaches(_view.Player.Position, LeftMargin);
            if (off || _walker.Arrived() || _view.Time - _tracker.StartedAt() >= StepAwayTime) {
                _leave.reset();
                _tracker.MarkFinished();
            }
            return stick;
        }
        default: break;
    }
    const StationView* station = _view.Find(goal.Station);
    if (!station) return std::nullopt;
    return WalkTo(station->Where);
}

void AutoPlayer::OnFrameBegin(engine::World& world) {
    if (!_subscribed) {
        // Done on the first frame because ResetGameStatics clears these listeners; one added in
        // the constructor would be lost to a reset before the run starts.
        _currencyToken =
            UserData::OnCurrencyChanged.Add([this](int amount) { _stats.OnCurrency(amount, UserData::GetCurrency()); });
        _subscribed = true;
    }
    _walker.SetNavigation(world.FindService<engine::NavigationService>());
    _reader.Read(world, _view);
    const Goal& acting = _tracker.Current();
    const long long strayBefore = _stats.StrayPaid();
    // Comes before the tracker's update, so that money spent since the last frame is set against
    // the goal that was active then. Station 0 stands for not buying.
    _stats.Observe(_view, acting.Kind == GoalKind::Buy ? acting.Station : 0);
    if (_stats.StrayPaid() != strayBefore && engine::Log::Enabled())
        engine::Log::Info("autoplay " + ProgressText::Clock(_view.Time) + ": paid " +
                          std::to_string(_stats.StrayPaid() - strayBefore) + " into " + _stats.LastStray() +
                          " on the way (" + ToString(acting.Kind) + ")");
    // Copied into the view before NextGoal, because the planner sees only the view.
    _view.IncomePerSecond = _stats.IncomePerSecond();
    _view.LastPurchaseAt = _stats.LastPurchaseAt();
    // The finishing time is taken once and then kept for the summary.
    if (!_finishedAt && _view.EverythingBought()) {
        _finishedAt = _view.Time;
        if (_options.QuitWhenDone) world.RequestQuit();
    }
    if (_tracker.Update(_view)) NextGoal();
    // Cleared before Act so that a target from the previous frame cannot steer a goal that does
    // not walk.
    _walkTarget.reset();
    HoldStick(Act(world));
}

void AutoPlayer::OnPhysicsStep(engine::World& world, float) {
    if (!_walkTarget) return;
    GameManager* manager = GameManager::Instance();
    // Uses the live player, because _view is read only once per frame and may be several physics
    // steps old.
    const Player* player = manager ? manager->Player.Get() : nullptr;
    if (!player || !player->IsActiveAndEnabled()) return;
    HoldStick(SteerWalk(player->Owner().Position(), world.Time().PhysicsTime));
}

void AutoPlayer::OnFrameEnd(engine::World&) {
    if (_report) _report->Sample(_stats);
    if (!_options.OnProgress) return;
    const auto now = std::chrono::steady_clock::now();
    // Measured in wall time, so at most about four lines a second appear however fast the game
    // runs.
    if (now - _lastProgress < std::chrono::duration<double>(ProgressEvery)) return;
    _lastProgress = now;
    _options.OnProgress(ProgressText::Line(_stats));
}

// Sends a last progress line regardless of the interval, so the final state is reported.
void AutoPlayer::OnApplicationQuit(engine::World&) {
    if (_report) _report->Finish(_stats);
    if (_options.OnProgress) _options.OnProgress(ProgressText::Line(_stats));
}

std::string AutoPlayer::Summary() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    // A finishing time of -1 tells the summary that not everything was bought.
    return ProgressText::Summary(_stats, _finishedAt.value_or(-1.0), wall);
}

}  // namespace game
