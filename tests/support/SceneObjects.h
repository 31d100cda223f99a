#pragma once
#include <stdexcept>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

// Finds what a test's scene holds by path. What is missing throws, naming the path, so that a
// test whose scene lacks it fails with that message instead of on an empty pointer.
class SceneObjects {
public:
    SceneObjects() = delete;

    static engine::Object& Find(const engine::World& world, const std::string& path) {
        engine::Object* o = world.FindObject(path);
        if (!o) throw std::runtime_error("test scene has no object " + path);
        return *o;
    }
    // The first component of type T on the object at `path`.
    template <class T>
    static T& Component(const engine::World& world, const std::string& path) {
        T* c = Find(world, path).template GetComponent<T>();
        if (!c) throw std::runtime_error("test object " + path + " lacks the component asked for");
        return *c;
    }
};
