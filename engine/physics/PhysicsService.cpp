/*
 * Connects the components to the simulation scene and turns the contact changes it returns into
 * calls on game objects. A physics step syncs the components in, simulates, syncs the results out
 * and only then delivers events. Components enter and leave through Register and Unregister, which
 * set and clear their `_physics` pointer along with their place in the scene.
 */
#include "engine/physics/PhysicsService.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ContactNotifier.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

PhysicsService::PhysicsService() : _scene(std::make_unique<PhysicsScene>()) {}

PhysicsService::~PhysicsService() = default;

void PhysicsService::SetLayerMatrix(const LayerMatrix& layers) {
    _layers = layers;
    _scene->SetLayerMatrix(layers);
}

// Edits a copy and sends the whole matrix through SetLayerMatrix, so `_layers` and the scene's
// matrix change together.
void PhysicsService::SetLayersCollide(int a, int b, bool collide) {
    LayerMatrix m = _layers;
    m.Set(a, b, collide);
    SetLayerMatrix(m);
}

glm::vec3 PhysicsService::Gravity() const { return _scene->Dynamics().Gravity(); }
std::size_t PhysicsService::BodyCount() const { return _scene->BodyCount(); }
std::size_t PhysicsService::ColliderCount() const { return _scene->ColliderCount(); }
std::size_t PhysicsService::ContactCount() const { return _scene->Contacts().Count(); }
PhysicsStats PhysicsService::Stats() const { return _scene->Dynamics().Stats(); }

bool PhysicsService::InContact(const Collider& a, const Collider& b) const {
    // Serial 0 means not registered, and such a collider has no contact to look up.
    if (PhysicsScene::SerialOf(a) == 0 || PhysicsScene::SerialOf(b) == 0) return false;
    return _scene->Contacts().Announced(ContactPair::Of(PhysicsScene::KeyOf(a), PhysicsScene::KeyOf(b)));
}

void PhysicsService::OnSceneLoaded(World& world) {
    Adopt(world);
    const nlohmann::json& settings = world.SceneSettings();
    // Starts from a fresh matrix, so a scene without "collisionLayers" does not inherit the
    // previous scene's ignored pairs.
    LayerMatrix layers;
    if (settings.is_object() && settings.contains("collisionLayers"))
        layers = LayerMatrix::FromSettings(settings["collisionLayers"], "scene '" + world.CurrentSceneName() + "'");
    SetLayerMatrix(layers);
}

void PhysicsService::OnPhysicsStep(World& world, float dt) {
    Adopt(world);
    _scene->SyncIn(world.StructureVersion());
    _scene->Step(dt);
    // Counted before delivery, so a handler of the first step's events reads a StepCount of 1.
    ++_steps;
    Deliver(world, _scene->SyncOut());
}

// Does its work once, on the first scene load or physics step. Register sets `_physics`, so the
// null test keeps components that are already registered from being added twice.
void PhysicsService::Adopt(World& world) {
    if (_adopted) return;
    _adopted = true;
    for (Rigidbody* r : world.FindComponents<Rigidbody>())
        if (r->IsActiveAndEnabled() && !r->_physics) Register(*r);
    for (Collider* c : world.FindComponents<Collider>())
        if (c->IsActiveAndEnabled() && !c->_physics) Register(*c);
}

void PhysicsService::Register(Collider& collider) {
    collider._physics = this;
    _scene->AddCollider(collider);
}

void PhysicsService::Unregister(Collider& collider) {
    std::vector<ContactEvent> events = _scene->RemoveCollider(collider);
    collider._physics = nullptr;
    // Delivered last, when the collider is already out of the scene and its `_physics` is null.
    // The events are this call's own list, not the one SyncOut reuses.
    if (!events.empty()) Deliver(collider.GetWorld(), events);
}

void PhysicsService::Register(Rigidbody& body) {
    body._physics = this;
    _scene->AddBody(body);
}

void PhysicsService::Unregister(Rigidbody& body) {
    _scene->RemoveBody(body);
    body._physics = nullptr;
}

void PhysicsService::Deliver(World& world, const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        // A begin that Announce turns down reaches nobody; ends skip this test.
        if (e.Begin && !_scene->Contacts().Announce(e.Pair, {e.ListenerA, e.ListenerB})) continue;
        // Side A hears B, then side B hears A; each side's own object before its body's.
        auto tell = [&](const Ref<Collider>& self, std::uint64_t listener, const Ref<Collider>& other) {
            // The references are resolved again for every call, because an earlier notification
            // may have run code that destroyed a collider. A listener id of 0 means there is no
            // further object to tell.
            if (Collider* s = self.Get(); s && other) ContactNotifier::Notify(s->Owner(), *other.Get(), e.Begin);
            if (listener == 0 || !other) return;
            if (Object* body = world.FindObjectById(listener)) ContactNotifier::Notify(*body, *other.Get(), e.Begin);
        };
        tell(e.A, e.ListenerA, e.B);
        tell(e.B, e.ListenerB, e.A);
    }
}

}  // namespace engine
