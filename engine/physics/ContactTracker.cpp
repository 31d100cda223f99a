#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

ContactTracker::Changes ContactTracker::Update(std::vector<ContactPair> overlapping) {
    std::sort(overlapping.begin(), overlapping.end());
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());

    Changes changes;
    auto old = _pairs.begin();
    auto now = overlapping.begin();
    // Both sequences are sorted: one merge walk finds what is new and what is gone, and
    // brings the table in line where it stands (no table built anew every step).
    while (old != _pairs.end() || now != overlapping.end()) {
        if (now == overlapping.end() || (old != _pairs.end() && old->first < *now)) {
            if (old->second.Announced) changes.Ended.push_back({old->first, old->second.Heard});
            old = _pairs.erase(old);
        } else if (old == _pairs.end() || *now < old->first) {
            changes.Begun.push_back(*now);
            _pairs.emplace_hint(old, *now, State{});
            ++now;
        } else {
            ++old;
            ++now;
        }
    }
    return changes;
}

bool ContactTracker::Announce(const ContactPair& pair, const Listeners& heard) {
    auto it = _pairs.find(pair);
    if (it == _pairs.end() || it->second.Announced) return false;
    it->second = State{true, heard};
    return true;
}

std::vector<ContactTracker::EndedContact> ContactTracker::Forget(std::uint64_t serial) {
    std::vector<EndedContact> out;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (!it->first.Has(serial)) {
            ++it;
            continue;
        }
        if (it->second.Announced) out.push_back({it->first, it->second.Heard});
        it = _pairs.erase(it);
    }
    return out;
}

bool ContactTracker::Contains(const ContactPair& pair) const { return _pairs.count(pair) > 0; }

bool ContactTracker::Announced(const ContactPair& pair) const {
    auto it = _pairs.find(pair);
    return it != _pairs.end() && it->second.Announced;
}

}  // namespace engine
