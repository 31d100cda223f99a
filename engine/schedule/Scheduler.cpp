#include "engine/schedule/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEveryFrame = 1e-9;
}

void Scheduler::Schedule(OwnerKey owner, std::weak_ptr<void> ownerLife, std::string name, double due, double interval,
                         std::function<void()> fn) {
    auto entry = std::make_shared<Entry>();
    entry->Due = due;
    entry->Interval = interval;
    entry->Owner = owner;
    entry->Life = std::move(ownerLife);
    entry->Name = std::move(name);
    entry->Fn = std::move(fn);
    _byOwner[owner].push_back(entry);
    ++_pending;
    Push(std::move(entry));
}

void Scheduler::Push(EntryPtr entry) {
    entry->Seq = _nextSeq++;
    _queue.push(std::move(entry));
}

void Scheduler::Forget(const EntryPtr& entry) {
    auto it = _byOwner.find(entry->Owner);
    if (it == _byOwner.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    if (list.empty()) _byOwner.erase(it);
}

void Scheduler::Cancel(OwnerKey owner, const std::string& name) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    auto& list = it->second;
    for (auto& e : list) {
        if (e->Name == name && !e->Cancelled) {
            e->Cancelled = true;
            e->Fn = nullptr;
            --_pending;
        }
    }
    std::erase_if(list, [](const EntryPtr& e) { return e->Cancelled; });
    if (list.empty()) _byOwner.erase(it);
    PruneIfMostlyCancelled();
}

void Scheduler::PruneIfMostlyCancelled() {
    if (_queue.size() < 64 || _pending * 2 > _queue.size()) return;
    std::vector<EntryPtr> live;
    live.reserve(_pending);
    while (!_queue.empty()) {
        if (!_queue.top()->Cancelled) live.push_back(_queue.top());
        _queue.pop();
    }
    _queue = decltype(_queue)(Later{}, std::move(live));
}

void Scheduler::CancelAll(OwnerKey owner) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    for (auto& e : it->second) {
        if (!e->Cancelled) --_pending;
        e->Cancelled = true;
        e->Fn = nullptr;
    }
    _byOwner.erase(it);
    PruneIfMostlyCancelled();
}

bool Scheduler::IsPending(OwnerKey owner, const std::string& name) const {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const EntryPtr& e) { return e->Name == name && !e->Cancelled; });
}

void Scheduler::RunDue(double now) {
    while (!_queue.empty() && _queue.top()->Due <= now) {
        EntryPtr entry = _queue.top();
        _queue.pop();
        if (entry->Cancelled) continue;
        if (entry->Life.expired()) {
            entry->Cancelled = true;
            --_pending;
            Forget(entry);
            continue;
        }
        const bool repeating = entry->Interval > 0.0;
        if (!repeating) {
            entry->Cancelled = true;
            --_pending;
            Forget(entry);
        }
        auto fn = entry->Fn;  // keep the callable alive while it may cancel itself
        fn();
        if (repeating && !entry->Cancelled) {
            entry->Due += entry->Interval;
            // A call repeating faster than once a frame comes back next frame, not in a loop now.
            if (entry->Interval < kEveryFrame * 2 && entry->Due <= now) entry->Due = now + kEveryFrame;
            Push(entry);
        }
    }
}

}  // namespace engine
