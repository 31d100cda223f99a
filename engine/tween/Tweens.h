#pragma once
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;

// The tweens game code starts. Each returns a handle to chain settings on:
//   Tweens::Scale(ring, 1.2f, 0.3f);
//   _fill = Tweens::Float(image, [&image] { return image.FillAmount; },
//                         [&image](float v) { image.FillAmount = v; }, 1.0f, 1.5f).OnComplete(...);
// Object tweens end silently when the object is destroyed; value tweens when their owner
// (the object or component passed first) is. Start values are read when a tween starts.
// The world must have a TweenService.
class Tweens {
public:
    // World and local position.
    static Tween Move(Object& target, const glm::vec3& position, float duration);
    static Tween LocalMove(Object& target, const glm::vec3& localPosition, float duration);
    // Hops to `localPosition`: `jumps` arcs of height `power` over the straight line.
    static Tween LocalJump(Object& target, const glm::vec3& localPosition, float power, int jumps, float duration);

    // World and local rotation, the shortest way. Euler angles in degrees.
    static Tween Rotate(Object& target, const glm::vec3& eulerDegrees, float duration);
    static Tween Rotate(Object& target, const glm::quat& rotation, float duration);
    static Tween LocalRotate(Object& target, const glm::vec3& eulerDegrees, float duration);
    static Tween LocalRotate(Object& target, const glm::quat& rotation, float duration);

    // Local scale.
    static Tween Scale(Object& target, const glm::vec3& scale, float duration);
    static Tween Scale(Object& target, float uniformScale, float duration);

    // Shakes around the current value and ends exactly on it. Strength per axis (degrees for
    // rotation), vibrato = number of shake points, randomness in degrees (0..180).
    static Tween ShakeRotation(Object& target, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Object& target, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Object& target, float duration, const glm::vec3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Object& target, float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                            bool fadeOut = true);

    // Any value behind a getter and setter, owned by `owner` (an Object or a Component): the
    // tween ends silently once the owner is destroyed, so the accessors may capture it.
    // Integers are written rounded to the nearest whole number on every update.
    template <class Owner>
    static Tween Int(Owner& owner, std::function<int()> get, std::function<void(int)> set, int end, float duration) {
        return IntOf(owner.GetWorld(), owner, std::move(get), std::move(set), end, duration);
    }
    template <class Owner>
    static Tween Float(Owner& owner, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
        return FloatOf(owner.GetWorld(), owner, std::move(get), std::move(set), end, duration);
    }
    template <class Owner>
    static Tween Vector(Owner& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                        const glm::vec3& end, float duration) {
        return VectorOf(owner.GetWorld(), owner, std::move(get), std::move(set), end, duration);
    }

private:
    static Tween IntOf(World& world, const Lifetime& owner, std::function<int()> get, std::function<void(int)> set,
                       int end, float duration);
    static Tween FloatOf(World& world, const Lifetime& owner, std::function<float()> get,
                         std::function<void(float)> set, float end, float duration);
    static Tween VectorOf(World& world, const Lifetime& owner, std::function<glm::vec3()> get,
                          std::function<void(glm::vec3)> set, const glm::vec3& end, float duration);
};

}  // namespace engine
