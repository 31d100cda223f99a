/*
 * Checks that look-ups of components by type across a world stay correct while its object tree
 * changes. Each table row takes a fresh four-object tree whose marker look-up has already been
 * asked once, applies one structural change, and asks again through the list and single look-ups.
 * Results must come in tree order, parent before children and siblings by index. A second test
 * covers derived types, disabled components and a structure version that must hold still when a
 * frame changes nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

class Marker : public engine::Component {};
class SpecialMarker : public Marker {};
class Other : public engine::Component {};

std::vector<std::string> Names(const std::vector<Marker*>& found) {
    std::vector<std::string> out;
    for (const Marker* m : found) out.push_back(m->Owner().Name());
    return out;
}

// A tree a / (b, c / d) with a marker on each, asked once so the index holds an answer.
struct Tree {
    // The initialisers run in declaration order: the world must exist before the objects made in
    // it, and each parent before its children.
    engine::World world;
    engine::Object& a = world.CreateObject("a");
    engine::Object& b = world.CreateObject("b", &a);
    engine::Object& c = world.CreateObject("c", &a);
    engine::Object& d = world.CreateObject("d", &c);
    Tree() {
        for (engine::Object* o : {&a, &b, &c, &d}) o->AddComponent<Marker>();
        EXPECT_EQ(Names(world.Components<Marker>()), (std::vector<std::string>{"a", "b", "c", "d"}));
    }
};

TEST(ComponentIndex, EveryStructureChangeShowsInTheNextLookUp) {
    struct Case {
        const char* change;
        std::function<void(Tree&)> apply;
        // Names expected from the plain look-up, which leaves out inactive objects; `all` is for
        // the look-up that is passed true. They differ just in the first row, where switching c
        // off hides d as well.
        std::vector<std::string> active;
        std::vector<std::string> all;
    };
    const std::vector<Case> cases = {
        {"deactivate a subtree", [](Tree& t) { t.c.SetActive(false); }, {"a", "b"}, {"a", "b", "c", "d"}},
        {"reparent", [](Tree& t) { t.d.SetParent(&t.b); }, {"a", "b", "d", "c"}, {"a", "b", "d", "c"}},
        {"reorder siblings", [](Tree& t) { t.c.SetSiblingIndex(0); }, {"a", "c", "d", "b"}, {"a", "c", "d", "b"}},
        {"new object with a marker",
         [](Tree& t) { t.world.CreateObject("e", &t.b).AddComponent<SpecialMarker>(); },
         {"a", "b", "e", "c", "d"},
         {"a", "b", "e", "c", "d"}},
        {"destroy an object, end of frame",
         [](Tree& t) {
             // Destroying only marks the object; the flush is what takes it out, so both calls are
             // needed before the next look-up.
             t.world.Destroy(t.b);
             t.world.FlushDestroyed();
         },
         {"a", "c", "d"},
         {"a", "c", "d"}},
        {"destroy a component",
         [](Tree& t) {
             t.world.Destroy(*t.c.GetComponent<Marker>());
             t.world.FlushDestroyed();
         },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"new root",
         [](Tree& t) { t.world.CreateObject("r").AddComponent<Marker>(); },
         {"a", "b", "c", "d", "r"},
         {"a", "b", "c", "d", "r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Tree t;
        (void)t.world.Components<Marker>(true);
        // Both kinds of answer have been asked for by now, so a change that failed to invalidate
        // either one would show up as the old list.
        c.apply(t);
        EXPECT_EQ(Names(t.world.Components<Marker>()), c.active);
        EXPECT_EQ(Names(t.world.Components<Marker>(true)), c.all);
        EXPECT_EQ(Names(t.world.FindComponents<Marker>()), c.active);
        // Taking front() needs a non-empty list, which holds because no row removes the marker on
        // a.
        EXPECT_EQ(t.world.FindComponent<Marker>(), t.world.Components<Marker>().front());
    }
}

TEST(ComponentIndex, DerivedTypesAndEnabledStateFollowTheTree) {
    Tree t;
    auto& special = t.d.AddComponent<SpecialMarker>();
    EXPECT_EQ(t.world.Components<SpecialMarker>(), std::vector<SpecialMarker*>{&special});
    // Four plain markers and the special one, which shares d with a plain marker: a look-up by
    // base type counts both.
    EXPECT_EQ(t.world.Components<Marker>().size(), 5u);
    EXPECT_TRUE(t.world.Components<Other>().empty());
    EXPECT_EQ(t.world.FindComponent<Other>(), nullptr);
    // A disabled component is still found (as before), but its live state is current.
    special.SetEnabled(false);
    ASSERT_EQ(t.world.Components<SpecialMarker>().size(), 1u);
    EXPECT_FALSE(t.world.Components<SpecialMarker>().front()->IsActiveAndEnabled());
    const auto version = t.world.StructureVersion();
    (void)t.world.Components<Marker>();
    t.world.Step(1.0f / 60.0f);
    EXPECT_EQ(t.world.StructureVersion(), version) << "a frame that changes nothing keeps the index";
}

}  // namespace
