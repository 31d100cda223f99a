/*
 * Creates camera states as shared pointers to their base, so callers need not know the concrete
 * classes.
 */
#include "game/core/CameraStateFactory.h"

#include "game/core/CameraKeepFollowingState.h"
#include "game/core/CameraTakeALookState.h"

namespace game {

std::shared_ptr<CameraBaseState> CameraStateFactory::CameraKeepFollowingState(engine::Object* target,
                                                                              engine::Object* camera,
                                                                              const glm::vec3& offset) {
    // The game:: qualifier is required: inside this class the plain name finds the factory method,
    // not the state class.
    return std::make_shared<game::CameraKeepFollowingState>(target, camera, offset);
}

std::shared_ptr<CameraBaseState> CameraStateFactory::CameraTakeALookState(engine::Object* target,
                                                                          engine::Object* camera,
                                                                          const glm::vec3& offset) {
    // The base constructor needs all three arguments, though this state never moves the camera.
    return std::make_shared<game::CameraTakeALookState>(target, camera, offset);
}

}  // namespace game
