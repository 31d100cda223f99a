/*
 * Runs the lifecycle of objects and components and fixes the order of a frame. Attaching, Refresh
 * and ActivateBuilt lead to SetLive, which queues first starts for RunPendingStarts. Destroy only
 * marks and queues; FlushDestroyed runs the final steps, then parks dead components in a graveyard
 * until no list walk is running. Steps may call back into the world at nearly any point, so the
 * code works on copies or Refs and checks state again before each step.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>

#include "engine/base/CountGuard.h"

namespace engine {

World::World() { BeginScene("Untitled"); }

std::size_t World::NextServiceSlot() {
    // One counter serves every world in the process, so a service type has the same slot number in
    // all of them. Relaxed order is enough because only the uniqueness of the number matters.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

World::~World() {
    // Objects go while the services still exist, since their disabled and destroyed steps may look
    // services up. The services then go in reverse order, the last added first.
    for (Object* root : RootObjects()) Destroy(*root);
    FlushDestroyed();
    _routines.StopEverything();
    while (!_services.empty()) _services.pop_back();
    _serviceSlots.clear();
}

Object& World::CreateObject(const std::string& name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(*this, ++_nextObjectId, name));
    Object& ref = *object;
    _objects.emplace(ref._id, std::move(object));
    if (parent) {
        ref._parent = parent;
        parent->_children.push_back(&ref);
        // A child takes its root's scene number, so it matches the tree it joins even when the
        // current scene has moved on.
        ref._scene = parent->Root()->_scene;
    } else {
        ref._scene = _scene;
        _roots.push_back(&ref);
    }
    StructureChanged(&ref);
    return ref;
}

void World::OnAttached(Component& c) {
    _components.push_back(&c);
    if (c._frameSteps & Component::PhysicsStepCalls) _physicsSteppers.push_back(&c);
    if (c._frameSteps & Component::UpdateCalls) _updaters.push_back(&c);
    if (c._frameSteps & Component::LateUpdateCalls) _lateUpdaters.push_back(&c);
    StructureChanged(c._owner);
    // During a build or under an inactive owner the created step is left to ActivateBuilt or a
    // later Refresh.
    if (_building || !c._owner->ActiveInHierarchy() || c._owner->_destroyPending) return;
    c._created = true;
    c.OnCreated();
    // OnCreated may have disabled the component, deactivated its owner or already made it live
    // through a Refresh, so everything is checked again.
    if (c.Alive() && c._enabled && c._owner->ActiveInHierarchy() && !c._live) SetLive(c, true);
}

void World::SetLive(Component& c, bool live) {
    c._live = live;
    StructureChanged();
    if (live) {
        // `_startQueued` prevents double entries: enabling, disabling and enabling again before
        // the next RunPendingStarts leaves one entry. Once `_started` is set, later enables queue
        // nothing.
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _pendingStart.emplace_back(&c);
        }
        c.OnEnabled();
    } else {
        c.OnDisabled();
    }
}

void World::CollectTransitions(Object& object, std::vector<Component*>& create, std::vector<Component*>& enable,
                               std::vector<Component*>& disable) {
    const bool active = object.ActiveInHierarchy();
    // Only collects and runs nothing, so no step can change the component list during this loop. A
    // new, enabled component on an active object lands in both `create` and `enable`; a disabled
    // one only in `create`.
    for (auto& c : object._components) {
        if (active && !c->_created) create.push_back(c.get());
        const bool shouldLive = active && c->_enabled;
        if (shouldLive && !c->_live) enable.push_back(c.get());
        if (!shouldLive && c->_live) disable.push_back(c.get());
    }
}

namespace {

// `object` and everything under it, a parent before its children.
void CollectRefsOfSubtree(Object& object, std::vector<Ref<Object>>& out) {
    out.emplace_back(&object);
    for (Object* child : object.Children()) CollectRefsOfSubtree(*child, out);
}

// Hands out a kept buffer, empty; a call made while it is out (a step that switches
// something on) gets a fresh one. Give() puts the buffer back for the next call.
template <class T>
class TransitionScratch {
public:
    explicit TransitionScratch(std::vector<T>& kept) : _kept(kept) { _list.swap(kept); }
    ~TransitionScratch() {
        // Clearing keeps the capacity for the next user. After nested use the outer buffer is
        // swapped in last, and the inner one is freed with `_list`.
        _list.clear();
        _kept.swap(_list);
    }
    TransitionScratch(const TransitionScratch&) = delete;
    TransitionScratch& operator=(const TransitionScratch&) = delete;
    std::vector<T>& operator*() { return _list; }

private:
    std::vector<T>& _kept;
    std::vector<T> _list;
};

}  // namespace

void World::Refresh(Object& root) {
    // Collect the subtree first: the steps may change the hierarchy while they run.
    TransitionScratch<Ref<Object>> order(_refreshOrder);
    CollectRefsOfSubtree(root, *order);
    TransitionScratch<Component*> create(_refreshCreate), enable(_refreshEnable), disable(_refreshDisable);
    for (auto& ref : *order) {
        // Steps of an object earlier in the order may have destroyed this one; its Ref is then
        // empty.
        Object* o = ref.Get();
        if (!o) continue;
        (*create).clear();
        (*enable).clear();
        (*disable).clear();
        CollectTransitions(*o, *create, *enable, *disable);
        for (Component* c : *disable)
            if (c->Alive() && c->_live) SetLive(*c, false);
        // Deactivating the object (not just disabling a component) ends its routines.
        if (o->Alive() && !o->ActiveInHierarchy())
            for (auto& c : o->_components) _routines.StopAll(c.get());
        RunTransitions(*create, *enable, *disable);
    }
}

void World::RunTransitions(std::vector<Component*>& create, std::vector<Component*>& enable, std::vector<Component*>&) {
    // The pointers become Refs before the first step runs, because a step can destroy components
    // further down either list.
    TransitionScratch<Ref<Component>> created(_transitionCreated), enabled(_transitionEnabled);
    (*created).assign(create.begin(), create.end());
    (*enabled).assign(enable.begin(), enable.end());
    // All created steps of the object come before its first enabled step, so OnEnabled can use
    // sibling components that were created in the same pass.
    for (auto& ref : *created) {
        Component* c = ref.Get();
        if (!c || c->_created || !c->_owner->ActiveInHierarchy()) continue;
        c->_created = true;
        c->OnCreated();
    }
    for (auto& ref : *enabled) {
        Component* c = ref.Get();
        // Tests the present state, not the collected one: if an OnCreated deactivated the owner,
        // nothing is enabled here and a later Refresh picks it up.
        if (!c || c->_live || !c->_enabled || !c->_owner->ActiveInHierarchy()) continue;
        SetLive(*c, true);
    }
}

void World::DiscardBuilt(Object& object) {
    // Marks and queues the object, then removes it at once. Nothing in it was created or live, so
    // no OnDisabled or OnDestroyed runs, and FlushDestroyed later skips the queue entry because
    // its Ref is empty.
    Destroy(object);
    DestroyNow(object);
}

void World::ActivateBuilt(const std::vector<Object*>& objectsInOrder) {
    // Objects destroyed during the load still run their steps: destruction takes effect
    // at the end of the load.
    std::vector<Ref<Object>> order(objectsInOrder.begin(), objectsInOrder.end());
    for (auto& ref : order) {
        Object* o = ref.Get();
        if (!o) continue;
        std::vector<Component*> create, enable, disable;
        CollectTransitions(*o, create, enable, disable);
        RunTransitions(create, enable, disable);
    }
}

void World::RunPendingStarts() {
    // An OnStart may switch on further components. They enter the emptied `_pendingStart` and are
    // started by another round of this same call.
    while (!_pendingStart.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(_pendingStart);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            c->_startQueued = false;
            if (c->_started || c->_destroyPending || c->_owner->_destroyPending) continue;
            if (!c->_live) continue;  // queued again when it is enabled
            // Set before the call, so a component that switches itself off and on inside OnStart
            // is not queued again.
            c->_started = true;
            c->OnStart();
        }
    }
}

void World::Destroy(Object& object) {
    if (object._destroyPending) return;
    StructureChanged(&object);
    // The whole subtree is marked but only its top is queued. Destroying a parent and then its
    // child therefore gives one entry; the other way round gives two, and the child goes first.
    for (Object* o : object.Subtree()) {
        o->_destroyPending = true;
        for (auto& c : o->_components) c->_destroyPending = true;
    }
    _destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroyPending) return;
    component._destroyPending = true;
    _destroyComponentQueue.emplace_back(&component);
}

void World::FlushDestroyed() {
    // The final steps may call Destroy themselves, so rounds repeat until both queues are empty.
    while (!_destroyQueue.empty() || !_destroyComponentQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponentQueue);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<Ref<Object>> objects;
        objects.swap(_destroyQueue);
        for (auto& ref : objects)
            if (Object* o = ref.Get()) DestroyNow(*o);
    }
    // ForEachLive holds plain pointers, so memory is freed only when no walk is running. The lists
    // must drop their dead entries before the graveyard is cleared, because the test reads the
    // components.
    if (_iterating == 0 && !_graveyard.empty()) {
        const auto dead = [](Component* c) { return !c->Alive(); };
        for (auto* list : {&_components, &_physicsSteppers, &_updaters, &_lateUpdaters}) std::erase_if(*list, dead);
        _graveyard.clear();
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c._live) SetLive(c, false);
    if (c._created) c.OnDestroyed();
    _calls.CancelAll(&c);
    _routines.StopAll(&c);
    Object& owner = *c._owner;
    StructureChanged(&owner);
    // Looked up only after the steps above, which may have changed the owner's component list.
    auto it = std::find_if(owner._components.begin(), owner._components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it == owner._components.end()) return;
    std::unique_ptr<Component> dead = std::move(*it);
    owner._components.erase(it);
    dead->EndLife();
    _graveyard.push_back(std::move(dead));
}

void World::DestroyNow(Object& object) {
    std::vector<Object*> subtree = object.Subtree();
    // Every live component in the subtree is disabled before the first OnDestroyed, so that step
    // does not meet neighbours still waiting for their OnDisabled.
    for (Object* o : subtree)
        for (auto& c : o->_components)
            if (c->_live) SetLive(*c, false);
    for (Object* o : subtree)
        for (auto& c : o->_components)
            if (c->_created) c->OnDestroyed();
    // Steps above may have added children; they go too.
    subtree = object.Subtree();
    StructureChanged(object._parent);
    auto& siblings = object._parent ? object._parent->_children : _roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    for (Object* o : subtree) {
        for (auto& c : o->_components) {
            _calls.CancelAll(c.get());
            _routines.StopAll(c.get());
            c->EndLife();
            _graveyard.push_back(std::move(c));
        }
        o->_components.clear();
        o->EndLife();
    }
    // The map owns the objects, so they are freed here, after the last use of the subtree's
    // pointers. Their components stay in the graveyard until FlushDestroyed may clear it.
    for (Object* o : subtree) _objects.erase(o->_id);
}

// The flag goes on the root, so naming a child keeps its whole tree.
void World::KeepAcrossLoads(Object& object) { object.Root()->_keepAcrossLoads = true; }

// Returned by value, so a caller's loop is not disturbed when `_roots` changes.
std::vector<Object*> World::RootObjects() const { return _roots; }

Object* World::FindObject(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    // For "UI/Canvas/Money", `first` is "UI" and the root is searched for "Canvas/Money". Roots
    // may share a name: if one lacks the rest of the path, the next is tried.
    for (Object* root : _roots) {
        if (root->_name != first) continue;
        if (slash == std::string::npos) return root;
        if (Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* World::FindObjectById(std::uint64_t id) const {
    auto it = _objects.find(id);
    return it == _objects.end() ? nullptr : it->second.get();
}

int World::BeginScene(const std::string& name) {
    // A new number on each call, so loading the same scene name twice gives two different scenes.
    _scene = ++_nextScene;
    _sceneName = name;
    return _scene;
}

void World::NotifySceneLoaded() {
    for (auto& s : _services) s->OnSceneLoaded(*this);
}

template <class Fn>
void World::ForEachLive(const std::vector<Component*>& list, Fn&& fn) {
    CountGuard iterating(_iterating);
    // The count is fixed at the start: with five entries, a sixth attached during the walk waits
    // for the next one. Indexing is needed because that push_back may move the list's storage.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->Alive() && c->_live) fn(*c);
    }
}

void World::Step(float dt) {
    ++_time.FrameCount;
    _time.DeltaTime = dt;
    _time.Time += dt;
    _routines.SetClock(_time.Time, _time.FrameCount);
    // A game error thrown out of an earlier step may have left the physics flag set.
    _time.InPhysicsStep = false;
    {
        CountGuard inFrame(_inFrame);

        for (auto& s : _services) s->OnFrameBegin(*this);
        RunPendingStarts();

        // After a stall of 0.5 s the accumulator is cut to about 0.1 s and the rest is dropped for
        // physics, while `_time.Time` still advances by the full 0.5.
        _physicsAccumulator += dt;
        // A long stall does not turn into a burst of steps.
        _physicsAccumulator = std::min(_physicsAccumulator, 0.1 + 1e-9);
        // The small tolerance keeps rounding in the running sum from putting off a step that is
        // due.
        while (_physicsAccumulator + 1e-9 >= FrameTime::PhysicsStep) {
            _physicsAccumulator -= FrameTime::PhysicsStep;
            _time.PhysicsTime += FrameTime::PhysicsStep;
            _time.InPhysicsStep = true;
            // Components switched on by the previous physics step start before this one. The flag
            // is already set, so their OnStart sees the physics step as DeltaTime().
            RunPendingStarts();
            ForEachLive(_physicsSteppers, [](Component& c) { c.OnPhysicsStep(); });
            for (auto& s : _services) s->OnPhysicsStep(*this, FrameTime::PhysicsStep);
            _time.InPhysicsStep = false;
        }

        // Starts what the last physics step switched on before the updaters run.
        RunPendingStarts();
        ForEachLive(_updaters, [](Component& c) { c.OnUpdate(); });
        _calls.RunDue(_time.Time);
        _routines.ResumeDue();
        for (auto& s : _services) s->OnAnimate(*this, dt);
        ForEachLive(_lateUpdaters, [](Component& c) { c.OnLateUpdate(); });
        for (auto& s : _services) s->OnDraw(*this);
        FlushDestroyed();
    }
    // `inFrame` has left its scope, so InFrame() is already false while these hooks run, and the
    // frame's destroyed objects are gone.
    for (auto& s : _services) s->OnFrameEnd(*this);
}

void World::NotifyApplicationQuit() {
    _time.InPhysicsStep = false;
    // Walks the full component list, as quitting has no step list of its own, but components that
    // are not live are passed over.
    ForEachLive(_components, [](Component& c) { c.OnApplicationQuit(); });
    for (auto& s : _services) s->OnApplicationQuit(*this);
}

std::size_t World::ReleaseUnusedAssets() {
    std::size_t freed = 0;
    for (auto& s : _services) freed += s->OnReleaseUnusedAssets(*this);
    return freed;
}

void World::CollectGarbage() {
    // Flushing first lets the lists drop dead entries before their capacity is cut to size.
    FlushDestroyed();
    for (auto* list : {&_components, &_physicsSteppers, &_updaters, &_lateUpdaters}) list->shrink_to_fit();
    _roots.shrink_to_fit();
}

}  // namespace engine
