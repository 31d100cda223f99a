#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SceneObjects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/FrameTime.h"

// Writes every contact it hears as "<its object> +<other collider's object>" (begin) or
// "<its object> -<other>" (end) into one shared log.
class ContactRecorder : public engine::Component {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Register() { engine::Describe<ContactRecorder>("ContactRecorder"); }

    void OnContactBegin(engine::Collider& other) override {
        Log().push_back(Owner().Name() + " +" + other.Owner().Name());
    }
    void OnContactEnd(engine::Collider& other) override {
        Log().push_back(Owner().Name() + " -" + other.Owner().Name());
    }
};

// A world with the physics service, scenes built from JSON snippets, and frames of exactly
// one physics step each.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        engine::RegisterPhysicsComponents();
        ContactRecorder::Register();
        ContactRecorder::Log().clear();
        physics = &world.AddService<engine::PhysicsService>();
    }

    std::vector<engine::Object*> Build(const std::string& objects) {
        engine::SceneBuilder builder(world, "physics-test.json");
        auto built = builder.Build(nlohmann::json::parse(objects), nullptr);
        engine::SceneBuilder::Activate(world, built);
        return built;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(engine::FrameTime::PhysicsStep);
    }

    engine::Object& Obj(const std::string& path) { return SceneObjects::Find(world, path); }
    template <class T>
    T& Get(const std::string& path) {
        return SceneObjects::Component<T>(world, path);
    }

    // Takes the log so far and clears it.
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(ContactRecorder::Log());
        return out;
    }

    engine::World world;
    engine::PhysicsService* physics = nullptr;
};

using Log = std::vector<std::string>;
