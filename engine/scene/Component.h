#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/CastCache.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Object.h"
#include "engine/schedule/Routine.h"

namespace engine {

class Collider;
class World;

// Behaviour attached to an object. Every step is optional; the World calls them in the
// order of the engine's contract (created, enabled, before-first-frame, physics step,
// frame update, late update, disabled, destroyed, application quit, contacts).
class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    Object& Owner() const { return *_owner; }
    World& GetWorld() const { return _owner->GetWorld(); }
    // The registered type name (scene files, dumps); empty for unregistered types.
    const std::string& TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }
    bool Created() const { return _created; }
    bool Started() const { return _started; }
    // The number of this component's type (CastCache), from the moment it is attached.
    int TypeSlot() const { return _typeSlot; }
    // dynamic_cast<T*>(this), answered from the cast cache once the component is attached.
    template <class T>
    T* As() {
        return CastCache::Cast<T>(this, _typeSlot);
    }
    template <class T>
    const T* As() const {
        return CastCache::Cast<const T>(this, _typeSlot);
    }

    template <class T>
    T* GetComponent() const {
        return _owner->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _owner->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return _owner->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return _owner->GetComponentInParent<T>();
    }

    // Named calls: they belong to this component, survive deactivation and die with it.
    void Invoke(std::string_view name, double delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, double delay, double interval, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Routines: they belong to this component and stop for good when its object is
    // deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle steps.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationQuit() {}
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}

    // Which of the per-frame steps a type overrides: the World calls only those.
    enum FrameSteps : unsigned char { PhysicsStepCalls = 1, UpdateCalls = 2, LateUpdateCalls = 4, AllFrameSteps = 7 };
    template <class T>
    static constexpr unsigned char FrameStepsOf() {
        // A step still declared by Component itself is not overridden; one that cannot be
        // seen from here (declared private) counts as overridden.
        unsigned char steps = 0;
        if constexpr (requires { &T::OnPhysicsStep; }) {
            if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
                steps |= PhysicsStepCalls;
        } else {
            steps |= PhysicsStepCalls;
        }
        if constexpr (requires { &T::OnUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) steps |= UpdateCalls;
        } else {
            steps |= UpdateCalls;
        }
        if constexpr (requires { &T::OnLateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) steps |= LateUpdateCalls;
        } else {
            steps |= LateUpdateCalls;
        }
        return steps;
    }

private:
    friend class Object;
    friend class World;
    Object* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyPending = false;
    unsigned char _frameSteps = AllFrameSteps;
    int _typeSlot = -1;
};

}  // namespace engine
