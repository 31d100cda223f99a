#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/core/SceneLookup.h"

namespace game {

// A single-instance component that makes itself when first asked for: a new scene object
// named "<Type> (AutoCreated)" carrying it. No type of the game uses it today; it is kept
// for tools and future services.
template <class T>
class AutoSingletonComponent : public engine::Component {
public:
    // The instance, created in the current world on first use; nullptr without a world.
    static T* Instance() {
        if (T* alive = _instance.Get()) return alive;
        std::lock_guard<std::mutex> lock(_lockObject);
        if (T* alive = _instance.Get()) return alive;
        engine::World* world = SceneLookup::Current();
        if (!world) return nullptr;
        engine::Object& object = world->CreateObject("AutoCreated");
        T& created = object.AddComponent<T>();
        const std::string& registered = created.TypeName();
        object.SetName((registered.empty() ? std::string(typeid(T).name()) : registered) + " (AutoCreated)");
        _instance = &created;
        return &created;
    }

protected:
    // Compares with the remembered instance directly: asking Instance() here could make a
    // new object while the scene is being torn down.
    void OnDestroyed() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lockObject;
};

}  // namespace game
