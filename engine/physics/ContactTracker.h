#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/ContactPair.h"

namespace engine {

// Remembers which pairs of colliders touch and turns each new overlap list into the contacts
// that began and ended. A contact counts as begun only once its begin has been announced:
// a contact that is dropped before that (its collider went away during another contact's
// event) ends silently, so no side ever hears an end without a begin.
// The table is a sorted list and every list it hands out is its own, kept from step to step:
// once they have grown to the store's size, a step allocates nothing.
class ContactTracker {
public:
    // Who heard the begin besides the colliders' own objects (a body's object), so that the
    // same objects hear the end. 0 for nobody.
    struct Listeners {
        std::uint64_t A = 0;
        std::uint64_t B = 0;
    };
    struct EndedContact {
        ContactPair Pair;
        Listeners Heard;
    };
    struct Changes {
        std::vector<ContactPair> Begun;   // sorted, not yet announced
        std::vector<EndedContact> Ended;  // sorted
    };

    // `overlapping` need not be sorted (it is sorted in place); duplicates are ignored. The
    // changes stay valid until the next Update.
    const Changes& Update(std::vector<ContactPair>& overlapping);
    const Changes& Update(std::vector<ContactPair>&& overlapping) { return Update(overlapping); }
    // Marks a begun contact as announced. False when it is gone or was announced already.
    bool Announce(const ContactPair& pair, const Listeners& heard);
    // Drops every contact of the collider; returns those that had been announced, sorted.
    std::vector<EndedContact> Forget(std::uint64_t serial);
    void Clear() { _pairs.clear(); }

    bool Contains(const ContactPair& pair) const;
    bool Announced(const ContactPair& pair) const;
    std::size_t Count() const { return _pairs.size(); }

private:
    struct Entry {
        ContactPair Pair;
        bool Announced = false;
        Listeners Heard;
    };
    Entry* Find(const ContactPair& pair);
    const Entry* Find(const ContactPair& pair) const;

    std::vector<Entry> _pairs;  // sorted by pair
    std::vector<Entry> _next;   // the table being built by Update, swapped in at its end
    Changes _changes;
};

}  // namespace engine
