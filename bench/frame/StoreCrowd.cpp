/*
 * Builds animated walkers under one new root and, for each, an overhead panel under the caller's
 * screen group. The two trees are linked only by the CrowdWalker on each walker, which holds
 * references to its panel and to the placer above its head. Pictures, amounts, colours and orbits
 * all derive from the walker's index, with no randomness, so equal arguments describe the same
 * crowd from run to run.
 */
#include "StoreCrowd.h"

#include <cmath>
#include <string>

#include "CrowdWalker.h"
#include "engine/anim/Animator.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace bench {
namespace {

engine::UiRect& Rect(engine::Object& o, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) {
    auto& rect = o.AddComponent<engine::UiRect>();
    rect.SizeDelta = size;
    rect.AnchoredPosition = position;
    return rect;
}

engine::Object& Panel(engine::World& world, engine::Object& parent, int index) {
    engine::Object& panel = world.CreateObject("CrowdPanel" + std::to_string(index), &parent);
    Rect(panel, {230, 130});
    engine::Object& bubble = world.CreateObject("Bubble", &panel);
    Rect(bubble, {230, 130});
    bubble.AddComponent<engine::UiImage>().Picture = "RoundedRect";
    engine::Object& item = world.CreateObject("ImgItem", &bubble);
    // Shifted left by 50, with the amount shifted right by 55, so that picture and number sit side
    // by side in the bubble.
    Rect(item, {100, 100}, {-50, 0});
    item.AddComponent<engine::UiImage>().Picture = index % 2 ? "ComicBook:#d62828" : "Figurine:#1d4ed8";
    engine::Object& count = world.CreateObject("TxtItemAmount", &bubble);
    Rect(count, {100, 100}, {55, 0});
    auto& text = count.AddComponent<engine::UiText>();
    text.Text = std::to_string(1 + index % 4);
    text.FontSize = 56;
    text.Colour = {0.1f, 0.1f, 0.1f, 1.0f};
    return panel;
}

}  // namespace

std::vector<engine::Object*> StoreCrowd::Add(engine::World& world, engine::Object& panelParent, int count,
                                             float radius) {
    std::vector<engine::Object*> walkers;
    engine::Object& root = world.CreateObject("Crowd");
    for (int i = 0; i < count; ++i) {
        engine::Object& walker = world.CreateObject("Walker" + std::to_string(i), &root);
        walker.AddComponent<engine::Animator>().SetBool("Move", true);
        auto& model = walker.AddComponent<engine::CharacterModel>();
        model.BodyColour = {0.3f + 0.05f * (i % 8), 0.5f, 0.8f - 0.05f * (i % 8), 1.0f};
        engine::Object& placer = world.CreateObject("CanvasPlacer", &walker);
        placer.SetLocalPosition({0.0f, 2.2f, 0.0f});
        engine::Object& stack = world.CreateObject("ItemParent", &walker);
        stack.SetLocalPosition({0.0f, 1.0f, 0.5f});
        for (int b = 0; b < 3; ++b) {
            engine::Object& box = world.CreateObject("Item", &stack);
            // The boxes are 0.25 tall and 0.3 apart, which leaves a gap of 0.05 between them.
            box.SetLocalPosition({0.0f, 0.3f * b, 0.0f});
            auto& mesh = box.AddComponent<engine::MeshRenderer>();
            mesh.Size = {0.4f, 0.25f, 0.3f};
            mesh.Colour = {0.9f, 0.3f + 0.2f * b, 0.2f, 1.0f};
        }
        auto& walk = walker.AddComponent<CrowdWalker>();
        walk.Panel = engine::Ref<engine::Object>(&Panel(world, panelParent, i));
        walk.Placer = engine::Ref<engine::Object>(&placer);
        // Spreads walkers over five rings, from 0.35 of the radius up to all of it: with radius 5,
        // i = 0 walks at 1.75 and i = 4 at 5.
        const float ring = radius * (0.35f + 0.65f * static_cast<float>(i % 5) / 4.0f);
        walk.Radius = ring;
        // Even start angles over a full turn; count is at least 1 whenever this runs, so the
        // division is defined.
        walk.Angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        // Dividing by the ring gives every walker the same pace of 1.2 units a second, whatever
        // its circle: on ring 5 that is 0.24 radians a second. Odd and even walkers go opposite
        // ways. The radius must not be zero.
        walk.Speed = (i % 2 ? 1.0f : -1.0f) * 1.2f / ring;
        walk.Centre = {0.0f, 0.0f, 0.0f};
        walkers.push_back(&walker);
    }
    return walkers;
}

}  // namespace bench
