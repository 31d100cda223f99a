#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/core/SceneLookup.h"

namespace game {

// A component type with one live instance per run (the game manager, the scene loader).
// The instance is found on first use by searching the loaded scenes; a second one that
// comes to life removes its own scene object.
template <class T>
class SingletonComponent : public engine::Component {
public:
    // The remembered instance; when there is none or it was destroyed, the loaded scenes
    // are searched for an active one, which is remembered (possibly nothing).
    static T* Instance() {
        if (T* alive = _instance.Get()) return alive;
        engine::World* world = SceneLookup::Current();
        _instance = world ? world->FindComponent<T>() : nullptr;
        return _instance.Get();
    }

    // Forgets the remembered instance (a new run in the same process).
    static void ForgetInstance() { _instance.Reset(); }

protected:
    // Derived types call this first from their own OnCreated.
    void OnCreated() override {
        SceneLookup::Attach(GetWorld());
        T* existing = Instance();
        if (existing && existing != static_cast<T*>(this)) GetWorld().Destroy(Owner());
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
