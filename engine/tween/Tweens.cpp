/*
 * Turns each helper call into a running tween: it builds a track that can read and write one
 * property, then hands it to the world's TweenService with the life token of the object or owner.
 * Object helpers go through StartOn, value helpers through StartValue. For a ValueTrack the call
 * itself reads and writes nothing; the getter runs when the tween starts, after any delay, and the
 * setter on each advance from then on.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/scene/MathUtil.h"
#include "engine/scene/World.h"
#include "engine/tween/JumpTrack.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/ValueTrack.h"

namespace engine {
namespace {

// The track may keep a raw pointer to the target: the service checks the target's life
// token before every write.
Tween StartOn(Object& target, std::unique_ptr<TweenTrack> track, float duration) {
    // Of throws when the world has no TweenService; the track is then freed with this function's
    // parameter.
    World& world = target.GetWorld();
    return TweenService::Of(world).Start(world, std::move(track), duration, target.LifeToken());
}

// The owner serves here just for its life token, so whatever the accessors capture must live at
// least as long as that owner.
template <class T>
Tween StartValue(World& world, const Lifetime& owner, std::function<T()> get, std::function<void(T)> set, T end,
                 float duration) {
    auto track = std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end);
    return TweenService::Of(world).Start(world, std::move(track), duration, owner.LifeToken());
}

}  // namespace

// The start is read once and each write is absolute, so other changes to the position during the
// tween are overwritten. From x = 2 to x = 10, eased progress 0.25 writes 2 + 8 * 0.25 = 4.
Tween Tweens::Move(Object& target, const glm::vec3& position, float duration) {
    // The closures outlive this call, so they hold the object's address; it does not keep the
    // object alive, which is why the life token must go along.
    Object* o = &target;
    return StartOn(target,
                   std::make_unique<ValueTrack<glm::vec3>>([o] { return o->Position(); },
                                                           [o](const glm::vec3& v) { o->SetPosition(v); }, position),
                   duration);
}

Tween Tweens::LocalMove(Object& target, const glm::vec3& localPosition, float duration) {
    Object* o = &target;
    return StartOn(
        target,
        std::make_unique<ValueTrack<glm::vec3>>([o] { return o->LocalPosition(); },
                                                [o](const glm::vec3& v) { o->SetLocalPosition(v); }, localPosition),
        duration);
}

Tween Tweens::LocalJump(Object& target, const glm::vec3& localPosition, float power, int jumps, float duration) {
    return StartOn(target, std::make_unique<JumpTrack>(target, localPosition, power, jumps), duration);
}

// The angles become one orientation, so full turns are lost: from no rotation, 270 degrees about
// an axis turns 90 the other way, and 360 ends where it began.
Tween Tweens::Rotate(Object& target, const glm::vec3& eulerDegrees, float duration) {
    return Rotate(target, EulerToQuat(eulerDegrees), duration);
}

Tween Tweens::Rotate(Object& target, const glm::quat& rotation, float duration) {
    Object* o = &target;
    // ValueTrack writes its end value as given at progress 1, without the normalising that
    // Interpolate does, so the end must already be a unit quaternion.
    return StartOn(
        target,
        std::make_unique<ValueTrack<glm::quat>>(
            [o] { return o->Rotation(); }, [o](const glm::quat& q) { o->SetRotation(q); }, glm::normalize(rotation)),
        duration);
}

Tween Tweens::LocalRotate(Object& target, const glm::vec3& eulerDegrees, float duration) {
    return LocalRotate(target, EulerToQuat(eulerDegrees), duration);
}

Tween Tweens::LocalRotate(Object& target, const glm::quat& rotation, float duration) {
    Object* o = &target;
    return StartOn(target,
                   std::make_unique<ValueTrack<glm::quat>>([o] { return o->LocalRotation(); },
                                                           [o](const glm::quat& q) { o->SetLocalRotation(q); },
                                                           glm::normalize(rotation)),
                   duration);
}

Tween Tweens::Scale(Object& target, const glm::vec3& scale, float duration) {
    Object* o = &target;
    return StartOn(target,
                   std::make_unique<ValueTrack<glm::vec3>>([o] { return o->LocalScale(); },
                                                           [o](const glm::vec3& v) { o->SetLocalScale(v); }, scale),
                   duration);
}

// The axes still blend from their own start values, so an uneven scale becomes uniform only at the
// end.
Tween Tweens::Scale(Object& target, float uniformScale, float duration) {
    return Scale(target, glm::vec3(uniformScale), duration);
}

Tween Tweens::ShakeRotation(Object& target, float duration, const glm::vec3& strength, int vibrato, float randomness,
                            bool fadeOut) {
    return StartOn(target,
                   std::make_unique<ShakeTrack>(target, ShakeTrack::Property::LocalRotation, strength, vibrato,
                                                randomness, fadeOut),
                   duration);
}

// Duration comes before strength here, unlike the other helpers, where it is last; both are
// floats, so swapped arguments still compile.
Tween Tweens::ShakeRotation(Object& target, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeRotation(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Object& target, float duration, const glm::vec3& strength, int vibrato, float randomness,
                         bool fadeOut) {
    return StartOn(
        target,
        std::make_unique<ShakeTrack>(target, ShakeTrack::Property::LocalScale, strength, vibrato, randomness, fadeOut),
        duration);
}

Tween Tweens::ShakeScale(Object& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::IntOf(World& world, const Lifetime& owner, std::function<int()> get, std::function<void(int)> set,
                    int end, float duration) {
    return StartValue<int>(world, owner, std::move(get), std::move(set), end, duration);
}

Tween Tweens::FloatOf(World& world, const Lifetime& owner, std::function<float()> get, std::function<void(float)> set,
                      float end, float duration) {
    return StartValue<float>(world, owner, std::move(get), std::move(set), end, duration);
}

// The end vector is copied into the track, so the caller may pass a temporary.
Tween Tweens::VectorOf(World& world, const Lifetime& owner, std::function<glm::vec3()> get,
                       std::function<void(glm::vec3)> set, const glm::vec3& end, float duration) {
    return StartValue<glm::vec3>(world, owner, std::move(get), std::move(set), end, duration);
}

}  // namespace engine
