#include "engine/schedule/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEveryFrame = 1e-9;
constexpr std::size_t FirstBlock = 32;
constexpr std::size_t OwnerRoom = 4;  // calls one owner has pending at once, as a rule
}  // namespace

void Scheduler::CallName::Assign(std::string_view name) {
    if (name.size() <= ShortRoom) {
        std::copy(name.begin(), name.end(), _short);
        _size = name.size();
        _long.clear();
    } else {
        _long.assign(name);
    }
}

Scheduler::Entry* Scheduler::Take() {
    if (_free.empty()) {
        const std::size_t count = std::max<std::size_t>(FirstBlock, _made);
        _blocks.push_back(std::make_unique<Entry[]>(count));
        _free.reserve(_made + count);
        _heap.reserve(_made + count);  // an entry is in the heap at most once
        for (std::size_t i = count; i-- > 0;) _free.push_back(&_blocks.back()[i]);
        _made += count;
    }
    Entry* entry = _free.back();
    _free.pop_back();
    return entry;
}

void Scheduler::Release(Entry* entry) {
    entry->Fn = nullptr;
    entry->Life.reset();
    entry->Owner = nullptr;
    _free.push_back(entry);
}

void Scheduler::Schedule(OwnerKey owner, std::weak_ptr<void> ownerLife, std::string_view name, double due,
                         double interval, std::function<void()> fn) {
    Entry* entry = Take();
    entry->Due = due;
    entry->Interval = interval;
    entry->Owner = owner;
    entry->Life = std::move(ownerLife);
    entry->Name.Assign(name);
    entry->Fn = std::move(fn);
    entry->Cancelled = false;
    entry->Running = false;
    std::vector<Entry*>& calls = _byOwner[owner];
    if (calls.capacity() == 0) calls.reserve(OwnerRoom);
    calls.push_back(entry);
    ++_pending;
    Push(entry);
}

void Scheduler::Push(Entry* entry) {
    _heap.push_back({entry->Due, _nextSeq++, entry});
    std::push_heap(_heap.begin(), _heap.end(), Later{});
}

void Scheduler::Forget(Entry* entry) {
    auto it = _byOwner.find(entry->Owner);
    if (it == _byOwner.end()) return;
    std::erase(it->second, entry);
}

void Scheduler::MarkCancelled(Entry* entry) {
    entry->Cancelled = true;
    // A call that cancels itself keeps its function until it returns.
    if (!entry->Running) entry->Fn = nullptr;
    --_pending;
}

void Scheduler::Cancel(OwnerKey owner, std::string_view name) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    auto& list = it->second;
    for (Entry* e : list)
        if (e->Name.View() == name && !e->Cancelled) MarkCancelled(e);
    std::erase_if(list, [](const Entry* e) { return e->Cancelled; });
    PruneIfMostlyCancelled();
}

void Scheduler::PruneIfMostlyCancelled() {
    if (_heap.size() < 64 || _pending * 2 > _heap.size()) return;
    std::erase_if(_heap, [this](const Slot& slot) {
        if (!slot.Call->Cancelled) return false;
        Release(slot.Call);
        return true;
    });
    std::make_heap(_heap.begin(), _heap.end(), Later{});
}

void Scheduler::CancelAll(OwnerKey owner) {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return;
    for (Entry* e : it->second)
        if (!e->Cancelled) MarkCancelled(e);
    _byOwner.erase(it);
    PruneIfMostlyCancelled();
}

bool Scheduler::IsPending(OwnerKey owner, std::string_view name) const {
    auto it = _byOwner.find(owner);
    if (it == _byOwner.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Entry* e) { return e->Name.View() == name && !e->Cancelled; });
}

void Scheduler::RunDue(double now) {
    while (!_heap.empty() && _heap.front().Due <= now) {
        std::pop_heap(_heap.begin(), _heap.end(), Later{});
        Entry* entry = _heap.back().Call;
        _heap.pop_back();
        if (entry->Cancelled) {
            Release(entry);
            continue;
        }
        if (entry->Life.expired()) {
            Forget(entry);
            MarkCancelled(entry);
            Release(entry);
            continue;
        }
        // Out of the heap while it runs: nothing else can hand this entry out again, and a
        // cancel from inside the call leaves the function alone until it has returned.
        entry->Running = true;
        if (entry->Interval <= 0.0) {
            Forget(entry);
            MarkCancelled(entry);
        }
        try {
            entry->Fn();
        } catch (...) {
            // A call that throws is done with all the same: once, or until its next time.
            AfterCall(entry, now);
            throw;
        }
        AfterCall(entry, now);
    }
}

void Scheduler::AfterCall(Entry* entry, double now) {
    entry->Running = false;
    if (entry->Cancelled) {
        Release(entry);
        return;
    }
    entry->Due += entry->Interval;
    // A call repeating faster than once a frame comes back next frame, not in a loop now.
    if (entry->Interval < kEveryFrame * 2 && entry->Due <= now) entry->Due = now + kEveryFrame;
    Push(entry);
}

}  // namespace engine
