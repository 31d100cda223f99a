#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

// Interfaces that are no components, placed so that the component part of a type does not
// start where the whole object does: a cast that forgets the offset lands on the wrong bytes.
struct CastStation {
    virtual ~CastStation() = default;
    int Payload = 7;
};
struct CastTalker {
    virtual ~CastTalker() = default;
    virtual int Word() const { return 1; }
};
class CastWalker : public engine::Component {};
class CastRunner : public CastWalker {};
class CastKiosk : public CastStation, public engine::Component, public CastTalker {
public:
    int Word() const override { return 2; }
};
class CastLoudKiosk : public CastKiosk {
public:
    int Word() const override { return 3; }
};

}  // namespace

TEST(ComponentCast, AnswersAsDynamicCastDoesAndAgainFromTheCache) {
    engine::World world;
    engine::Object& o = world.CreateObject("o");
    engine::Component* parts[] = {&o.AddComponent<CastWalker>(), &o.AddComponent<CastRunner>(),
                                  &o.AddComponent<CastKiosk>(), &o.AddComponent<CastLoudKiosk>()};
    for (int pass = 0; pass < 2; ++pass) {
        for (engine::Component* c : parts) {
            SCOPED_TRACE(c->TypeSlot());
            EXPECT_EQ(c->As<CastWalker>(), dynamic_cast<CastWalker*>(c));
            EXPECT_EQ(c->As<CastRunner>(), dynamic_cast<CastRunner*>(c));
            EXPECT_EQ(c->As<CastKiosk>(), dynamic_cast<CastKiosk*>(c));
            EXPECT_EQ(c->As<CastStation>(), dynamic_cast<CastStation*>(c));
            EXPECT_EQ(c->As<CastTalker>(), dynamic_cast<CastTalker*>(c));
            const engine::Component* constant = c;
            EXPECT_EQ(constant->As<CastTalker>(), dynamic_cast<const CastTalker*>(c));
        }
    }
    // The cross-cast lands on a working interface, offset and all.
    ASSERT_NE(parts[3]->As<CastTalker>(), nullptr);
    EXPECT_EQ(parts[3]->As<CastTalker>()->Word(), 3);
    EXPECT_EQ(parts[2]->As<CastStation>()->Payload, 7);
    // Look-ups by type go through the same cache.
    EXPECT_EQ(o.GetComponent<CastRunner>(), parts[1]);
    EXPECT_EQ(o.GetComponent<CastTalker>(), dynamic_cast<CastTalker*>(parts[2]));
    EXPECT_EQ(o.GetComponents<CastKiosk>().size(), 2u);
    EXPECT_EQ(o.GetComponents<CastWalker>().size(), 2u);
}

TEST(ComponentCast, AComponentNotYetAttachedIsAskedTheSlowWay) {
    CastLoudKiosk loose;
    EXPECT_LT(loose.TypeSlot(), 0);
    EXPECT_EQ(loose.As<CastTalker>()->Word(), 3);
    EXPECT_EQ(loose.As<CastWalker>(), nullptr);
}
