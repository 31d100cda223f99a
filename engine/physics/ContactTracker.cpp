/*
 * Remembers which collider pairs overlap and reports what changed. Update compares the new
 * overlaps with the table, Announce marks a pair as told and records who heard it, and Forget
 * drops a collider's pairs. The table must stay sorted by pair, because Find searches it by
 * halves.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

namespace {

struct PairOrder {
    template <class E>
    bool operator()(const E& e, const ContactPair& p) const {
        return e.Pair < p;
    }
};

}  // namespace

const ContactTracker::Changes& ContactTracker::Update(std::vector<ContactPair>& overlapping) {
    std::sort(overlapping.begin(), overlapping.end());
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());

    // These buffers are reused, so the returned reference shows this result only until the next
    // Update.
    _changes.Begun.clear();
    _changes.Ended.clear();
    _next.clear();
    auto old = _pairs.begin();
    auto now = overlapping.begin();
    // Both sequences are sorted: one merge walk finds what is new and what is gone and
    // writes the new table beside the old one.
    while (old != _pairs.end() || now != overlapping.end()) {
        if (now == overlapping.end() || (old != _pairs.end() && old->Pair < *now)) {
            // A pair that was never announced disappears silently, so no end is reported without a
            // begin.
            if (old->Announced) _changes.Ended.push_back({old->Pair, old->Heard});
            ++old;
        } else if (old == _pairs.end() || *now < old->Pair) {
            _changes.Begun.push_back(*now);
            _next.push_back({*now, false, {}});
            ++now;
        } else {
            // Copies the whole entry, keeping its announced mark and listeners. With 1 and 3 in
            // the table and 1 and 2 overlapping, 1 is kept, 2 begins and 3 may end.
            _next.push_back(*old);
            ++old;
            ++now;
        }
    }
    _pairs.swap(_next);
    return _changes;
}

ContactTracker::Entry* ContactTracker::Find(const ContactPair& pair) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), pair, PairOrder{});
    return it != _pairs.end() && it->Pair == pair ? &*it : nullptr;
}

const ContactTracker::Entry* ContactTracker::Find(const ContactPair& pair) const {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), pair, PairOrder{});
    return it != _pairs.end() && it->Pair == pair ? &*it : nullptr;
}

bool ContactTracker::Announce(const ContactPair& pair, const Listeners& heard) {
    Entry* e = Find(pair);
    if (!e || e->Announced) return false;
    e->Announced = true;
    // Kept so that the end can go to those who heard the begin.
    e->Heard = heard;
    return true;
}

std::vector<ContactTracker::EndedContact> ContactTracker::Forget(std::uint64_t serial) {
    std::vector<EndedContact> out;
    auto kept = _pairs.begin();
    for (auto it = _pairs.begin(); it != _pairs.end(); ++it) {
        if (!it->Pair.Has(serial)) {
            // Closes gaps in place, which preserves the order.
            if (kept != it) *kept = *it;
            ++kept;
            continue;
        }
        if (it->Announced) out.push_back({it->Pair, it->Heard});
    }
    _pairs.erase(kept, _pairs.end());
    return out;
}

bool ContactTracker::Contains(const ContactPair& pair) const { return Find(pair) != nullptr; }

bool ContactTracker::Announced(const ContactPair& pair) const {
    const Entry* e = Find(pair);
    return e && e->Announced;
}

}  // namespace engine
