#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Service.h"
#include "engine/schedule/RoutineRunner.h"
#include "engine/schedule/Scheduler.h"
#include "engine/time/FrameTime.h"

namespace engine {

// Holds every scene object, runs their lifecycle and the frame, and hosts the services.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Objects. A new object is active; it joins the current scene unless given a parent.
    Object& CreateObject(const std::string& name, Object* parent = nullptr);
    // Takes effect at the end of the frame (or of the scene load that is running).
    void Destroy(Object& object);
    void Destroy(Component& component);
    // Keeps a root object (and its children) when another scene is loaded.
    void KeepAcrossLoads(Object& object);
    std::vector<Object*> RootObjects() const;
    // Finds an object by its path from a root ("UI/Canvas/Money").
    Object* FindObject(const std::string& path) const;
    Object* FindObjectById(std::uint64_t id) const;
    std::size_t ObjectCount() const { return _objects.size(); }
    // Every component of type T in tree order, from the world's index (no tree walk while
    // the scene's structure stays the same). FindComponents hands out a copy; Components
    // the index's own list, valid until the structure changes and T is asked for again.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        return Components<T>(includeInactive);
    }
    template <class T>
    const std::vector<T*>& Components(bool includeInactive = false) const {
        return _index.Of<T>(_roots, includeInactive);
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        const auto& all = Components<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // Bumped by every change of the scene's structure; lets services keep what they built.
    std::uint64_t StructureVersion() const { return _index.Version(); }

    // Scenes. Objects created while a scene is current belong to it; a load (SceneManager)
    // destroys the objects of the open scenes except those kept across loads.
    const std::string& CurrentSceneName() const { return _sceneName; }
    int CurrentScene() const { return _scene; }
    // The "settings" object of the loaded scene file (collision layers and the like).
    const nlohmann::json& SceneSettings() const { return _sceneSettings; }

    // True while a scene or a copy is being built (SceneBuilder): no lifecycle step runs.
    bool Building() const { return _building > 0; }
    // End-of-frame destruction, now.
    void FlushDestroyed();

    // Frame.
    void Step(float dt);
    const FrameTime& Time() const { return _time; }
    float DeltaTime() const { return _time.InPhysicsStep ? FrameTime::PhysicsStep : _time.DeltaTime; }
    double Now() const { return _time.Time; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Runs every application-quit step, then the services' (store flushes come last).
    void NotifyApplicationQuit();

    Random& Rand() { return _random; }
    Scheduler& Calls() { return _calls; }
    RoutineRunner& Routines() { return _routines; }

    // Services.
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        const std::size_t slot = ServiceSlot<T>();
        if (_serviceSlots.size() <= slot) _serviceSlots.resize(slot + 1, nullptr);
        _serviceSlots[slot] = &ref;
        _services.push_back(std::move(service));
        return ref;
    }
    // By the exact type it was added as. A look-up is an index into a list: the game asks
    // for services many times a frame.
    template <class T>
    T* FindService() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < _serviceSlots.size() ? static_cast<T*>(_serviceSlots[slot]) : nullptr;
    }
    template <class T>
    T& GetService() const {
        T* s = FindService<T>();
        if (!s) throw std::runtime_error(std::string("world has no service ") + typeid(T).name());
        return *s;
    }
    // True while Step() runs; scene loads asked for then wait for the end of the frame.
    bool InFrame() const { return _inFrame > 0; }
    // Frees what destroyed objects left behind and shrinks the world's tables.
    void CollectGarbage();
    // Asks every service to free the assets nothing uses; returns how many went.
    std::size_t ReleaseUnusedAssets();

private:
    friend class Object;
    friend class Component;
    // The loading steps below are theirs alone: building objects and bringing a scene in.
    friend class SceneBuilder;
    friend class SceneManager;

    // While it lives, a build is running: no lifecycle step runs, also if the build throws.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : _world(world) { ++_world._building; }
        ~BuildScope() { --_world._building; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& _world;
    };
    // Runs, object by object in the given order, the created steps of its components and
    // then their enabled steps, for every object active in the hierarchy.
    void ActivateBuilt(const std::vector<Object*>& objectsInOrder);
    // Removes a built object that never ran a step (a load that failed half way).
    void DiscardBuilt(Object& object);
    int BeginScene(const std::string& name);
    void RestoreScene(int scene, const std::string& name) {
        _scene = scene;
        _sceneName = name;
    }
    void SetSceneSettings(nlohmann::json settings) { _sceneSettings = std::move(settings); }
    void NotifySceneLoaded();

    void OnAttached(Component& component);
    // Brings the live state of every component under `root` in line with the hierarchy.
    void Refresh(Object& root);
    void CollectTransitions(Object& object, std::vector<Component*>& create, std::vector<Component*>& enable,
                            std::vector<Component*>& disable);
    void RunTransitions(std::vector<Component*>& create, std::vector<Component*>& enable,
                        std::vector<Component*>& disable);
    void SetLive(Component& c, bool live);
    void RunPendingStarts();
    template <class Fn>
    void ForEachLive(const std::vector<Component*>& list, Fn&& fn);
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& component);
    // A structure change at `at` (null: none under an existing object) also stamps `at`
    // and its ancestors with the new version.
    void StructureChanged(Object* at = nullptr) {
        _index.Invalidate();
        for (Object* o = at; o; o = o->_parent) o->_subtreeVersion = _index.Version();
    }

    std::unordered_map<std::uint64_t, std::unique_ptr<Object>> _objects;
    std::vector<Object*> _roots;
    std::vector<Component*> _components;  // creation order
    // The same, only those whose type overrides the step (most widgets and props do not).
    std::vector<Component*> _physicsSteppers, _updaters, _lateUpdaters;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Component>> _destroyComponentQueue;
    std::uint64_t _nextObjectId = 0;
    int _scene = 0;
    int _nextScene = 0;
    std::string _sceneName;
    nlohmann::json _sceneSettings = nlohmann::json::object();
    int _building = 0;
    int _iterating = 0;
    int _inFrame = 0;
    std::vector<std::unique_ptr<Component>> _graveyard;
    // Buffers kept for Refresh and RunTransitions (switching pooled objects on and off).
    std::vector<Ref<Object>> _refreshOrder;
    std::vector<Component*> _refreshCreate, _refreshEnable, _refreshDisable;
    std::vector<Ref<Component>> _transitionCreated, _transitionEnabled;
    FrameTime _time;
    double _physicsAccumulator = 0.0;
    int _targetFrameRate = 60;
    bool _quitRequested = false;
    Random _random;
    Scheduler _calls;
    RoutineRunner _routines;
    // Each service type gets a number the first time it is named; its service sits there.
    static std::size_t NextServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<std::unique_ptr<Service>> _services;
    std::vector<Service*> _serviceSlots;
    mutable ComponentIndex _index;
};

}  // namespace engine
