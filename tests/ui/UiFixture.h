#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SceneObjects.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiService.h"

namespace engine::test {

// A world with the widget service and the widget components registered; scenes come
// from JSON snippets and input goes in one frame at a time.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        RegisterUiComponents();
        ui = &world.AddService<UiService>();
        ui->SetScreenSize(1080, 1920);
    }

    std::vector<Object*> Load(const nlohmann::json& objects) {
        SceneBuilder builder(world, "ui test scene");
        auto built = builder.Build(objects, nullptr);
        engine::SceneBuilder::Activate(world, built);
        return built;
    }

    Object& Get(const std::string& path) { return SceneObjects::Find(world, path); }
    template <class T>
    T& Get(const std::string& path) {
        return SceneObjects::Component<T>(world, path);
    }

    void Frame(const InputState& input) {
        ui->SetInput(input);
        world.Step(1.0f / 60.0f);
    }
    // One frame whose pointer does `kind` at `at` (held on until released).
    static InputState Pointer(PointerEvent::Kind kind, glm::vec2 at) {
        InputState in;
        in.PointerDown = kind != PointerEvent::Kind::Release;
        in.PointerPressed = kind == PointerEvent::Kind::Press;
        in.PointerReleased = kind == PointerEvent::Kind::Release;
        in.PointerPosition = at;
        in.PressPosition = at;
        in.PointerEvents.push_back({kind, at});
        return in;
    }
    void Press(glm::vec2 at) { Frame(Pointer(PointerEvent::Kind::Press, at)); }
    void Move(glm::vec2 to) { Frame(Pointer(PointerEvent::Kind::Move, to)); }
    void Release(glm::vec2 at) { Frame(Pointer(PointerEvent::Kind::Release, at)); }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }

    World world;
    UiService* ui = nullptr;
};

// A screen canvas object with the given children.
inline nlohmann::json ScreenCanvas(const std::string& name, nlohmann::json children, int sortOrder = 0) {
    return {{"name", name},
            {"components", {{{"type", "Canvas"}, {"SortOrder", sortOrder}}}},
            {"children", std::move(children)}};
}

// A widget object with a UiRect pinned at the parent's centre, offset by `at`.
inline nlohmann::json Widget(const std::string& name, glm::vec2 at, glm::vec2 size,
                             nlohmann::json components = nlohmann::json::array(),
                             nlohmann::json children = nlohmann::json::array()) {
    nlohmann::json comps = nlohmann::json::array();
    comps.push_back({{"type", "UiRect"}, {"AnchoredPosition", {at.x, at.y}}, {"SizeDelta", {size.x, size.y}}});
    for (auto& c : components) comps.push_back(c);
    return {{"name", name}, {"components", comps}, {"children", std::move(children)}};
}

}  // namespace engine::test
