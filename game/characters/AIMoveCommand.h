#pragma once
#include <glm/glm.hpp>

#include "engine/nav/NavPath.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/characters/ICommand.h"

namespace engine {
class Rigidbody;
}

namespace game {

// One walk of an AI character: a navigation path from where the body stands to the
// destination, followed corner by corner on the ground plane. A path that is not complete
// is not walked at all. When the navigation mesh is baked again during the walk (a station
// switched on or grown to its full size), the path is planned afresh from where the body
// stands, so that the walk goes round what the old mesh did not know. At the end the
// character turns to face its look target, if any.
class AIMoveCommand : public ICommand {
public:
    AIMoveCommand(engine::Rigidbody& rigidbody, const glm::vec3& destination, float speed,
                  engine::Object* lookAtTarget);

    // Plans the path.
    void ExecuteIn() override;
    // One physics step towards the current corner.
    void Execute() override;
    // Starts the turn towards the look target.
    void ExecuteCon() override;

    const engine::NavPath& Path() const { return _path; }
    int CurrentCornerIndex() const { return _currentCornerIndex; }

    // How close on x and z counts as having reached a corner.
    static constexpr float CornerDistance = 0.1f;
    static constexpr float TurnRate = 10.0f;
    static constexpr float LookDuration = 0.3f;

private:
    // The path from where the body stands, on the mesh as it is now.
    void Plan();

    glm::vec3 _destination;
    float _speed;
    engine::Ref<engine::Object> _lookAtTarget;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::NavPath _path;
    int _currentCornerIndex = 0;
    // The navigation bake the path was planned on.
    int _plannedOnBake = -1;
};

}  // namespace game
