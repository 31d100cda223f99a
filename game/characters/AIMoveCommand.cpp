#include "game/characters/AIMoveCommand.h"

#include <cmath>

#include "engine/nav/NavigationService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MathUtil.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/characters/TurnTowards.h"

namespace game {

AIMoveCommand::AIMoveCommand(engine::Rigidbody& rigidbody, const glm::vec3& destination, float speed,
                             engine::Object* lookAtTarget)
    : _destination(destination), _speed(speed), _lookAtTarget(lookAtTarget), _rigidbody(rigidbody) {}

void AIMoveCommand::ExecuteIn() { Plan(); }

void AIMoveCommand::Plan() {
    _currentCornerIndex = 0;
    _path = {};
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    if (const auto* navigation = body->GetWorld().FindService<engine::NavigationService>()) {
        _path = navigation->FindPath(body->Position(), _destination);
        _plannedOnBake = navigation->BakeCount();
    }
}

void AIMoveCommand::Execute() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    if (const auto* navigation = body->GetWorld().FindService<engine::NavigationService>();
        navigation && navigation->BakeCount() != _plannedOnBake)
        Plan();
    if (_path.Status != engine::NavPathStatus::Complete) return;

    // A corner counts as reached where the body stands, not where this step aims: a move
    // target is applied by the physics step, and a walker held back by someone in its way
    // must not skip the corner (and walk on into a station, or stop short of its target).
    const glm::vec3 position = body->Position();
    const int corners = static_cast<int>(_path.Corners.size());
    while (_currentCornerIndex < corners) {
        const glm::vec3& reached = _path.Corners[static_cast<std::size_t>(_currentCornerIndex)];
        if (std::abs(position.x - reached.x) >= CornerDistance || std::abs(position.z - reached.z) >= CornerDistance)
            break;
        ++_currentCornerIndex;
    }
    if (_currentCornerIndex >= corners) return;

    const glm::vec3 corner = _path.Corners[static_cast<std::size_t>(_currentCornerIndex)];
    const glm::vec3 flat(corner.x - position.x, 0.0f, corner.z - position.z);
    const float distance = glm::length(flat);
    const glm::vec3 direction = distance > 1e-5f ? flat / distance : glm::vec3(0.0f);
    const float dt = body->GetWorld().DeltaTime();
    // A step never runs past the corner: a fast walker would otherwise overshoot by more
    // than the arrival distance and swing about the corner for ever.
    const float step = std::min(_speed * dt, distance);
    body->MovePosition(position + direction * step);
    TurnTowards(*body, direction, dt * TurnRate);
}

void AIMoveCommand::ExecuteCon() {
    engine::Rigidbody* body = _rigidbody.Get();
    const engine::Object* look = _lookAtTarget.Get();
    if (!body || !look) return;
    engine::Object& character = body->Owner();
    glm::vec3 toward = look->Position() - character.Position();
    if (glm::length(toward) < 1e-6f) return;
    engine::Tweens::Rotate(character, engine::LookRotation(glm::normalize(toward), glm::vec3(0, 1, 0)), LookDuration)
        .SetEase(engine::Ease::OutSine);
}

}  // namespace game
