/*
 * Tests the bookkeeping behind contact events. Each update takes the complete set of touching
 * pairs and answers with the difference from the previous set. A begun pair is then announced
 * together with who heard it, and forgetting a collider ends only pairs that were announced.
 */
#include <gtest/gtest.h>

#include "engine/physics/ContactTracker.h"

using engine::ColliderKey;
using engine::ContactPair;
using engine::ContactTracker;

namespace {

// The serial is ten times the object id, so the collider of object 2 has serial 20.
ContactPair P(std::uint64_t a, std::uint64_t b) { return ContactPair::Of({a, a * 10}, {b, b * 10}); }

}  // namespace

TEST(ContactTracker, ReportsWhatBeganAndWhatEndedSorted) {
    ContactTracker t;
    // Unsorted and with a duplicate, yet each pair must be reported once and in order.
    auto first = t.Update({P(3, 4), P(1, 2), P(1, 2)});
    EXPECT_EQ(first.Begun, (std::vector<ContactPair>{P(1, 2), P(3, 4)}));
    EXPECT_TRUE(first.Ended.empty());
    for (const auto& p : first.Begun) EXPECT_TRUE(t.Announce(p, {}));

    auto second = t.Update({P(3, 4), P(2, 5)});
    EXPECT_EQ(second.Begun, (std::vector<ContactPair>{P(2, 5)}));
    ASSERT_EQ(second.Ended.size(), 1u);
    EXPECT_EQ(second.Ended[0].Pair, P(1, 2));
    EXPECT_EQ(t.Count(), 2u);
}

TEST(ContactTracker, PairsAreOrderedByObjectIdThenSerial) {
    EXPECT_EQ(P(2, 1), P(1, 2));
    // The object ids are equal here, so serial 50 against 60 decides; in the next line the ids
    // decide despite serial 99.
    EXPECT_LT(ContactPair::Of({1, 50}, {2, 1}), ContactPair::Of({1, 60}, {2, 1}));
    EXPECT_LT(ContactPair::Of({1, 99}, {2, 1}), ContactPair::Of({2, 1}, {3, 1}));
}

TEST(ContactTracker, AnnouncesOnceAndRemembersWhoHeard) {
    ContactTracker t;
    t.Update({P(1, 2)});
    EXPECT_FALSE(t.Announced(P(1, 2)));
    EXPECT_TRUE(t.Announce(P(1, 2), {7, 0}));
    EXPECT_FALSE(t.Announce(P(1, 2), {8, 0})) << "a second begin";
    EXPECT_FALSE(t.Announce(P(5, 6), {})) << "a pair that is not there";
    auto ended = t.Update({});
    ASSERT_EQ(ended.Ended.size(), 1u);
    // The refused second announcement, with 8, did not replace the first listener.
    EXPECT_EQ(ended.Ended[0].Heard.A, 7u);
}

TEST(ContactTracker, ForgettingAColliderEndsOnlyItsAnnouncedContacts) {
    ContactTracker t;
    t.Update({P(1, 2), P(1, 3), P(2, 3)});
    t.Announce(P(1, 2), {});
    t.Announce(P(2, 3), {});
    // Collider 2 (serial 20) goes: its contact with 1 was told, so it ends; 1-3 is untouched.
    auto ended = t.Forget(20);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].Pair, P(1, 2));
    EXPECT_EQ(ended[1].Pair, P(2, 3));
    EXPECT_TRUE(t.Contains(P(1, 3)));
    // Collider 3 goes before its begin with 1 was told: nothing to end.
    EXPECT_TRUE(t.Forget(30).empty());
    // Pair 1-3 is dropped without a report, so the next update has no end to tell either.
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_TRUE(t.Update({}).Ended.empty());
}
