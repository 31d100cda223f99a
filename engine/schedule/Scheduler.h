#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Named delayed and repeating calls. Every call belongs to an owner (a component);
// calls run in due-time order (ties in the order they were scheduled) when the main
// loop asks for the due ones. An owner that has died takes its calls with it.
class Scheduler {
public:
    using OwnerKey = const void*;

    // interval <= 0 means once.
    void Schedule(OwnerKey owner, std::weak_ptr<void> ownerLife, std::string name, double due, double interval,
                  std::function<void()> fn);
    void Cancel(OwnerKey owner, const std::string& name);
    void CancelAll(OwnerKey owner);
    bool IsPending(OwnerKey owner, const std::string& name) const;
    std::size_t PendingCount() const { return _pending; }

    // Runs every call due at or before `now`. A repeating call that falls due again
    // before `now` runs again in the same pass (no call is lost to a long frame).
    void RunDue(double now);

private:
    struct Entry {
        double Due;
        std::uint64_t Seq;
        double Interval;
        OwnerKey Owner;
        std::weak_ptr<void> Life;
        std::string Name;
        std::function<void()> Fn;
        bool Cancelled = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct Later {
        bool operator()(const EntryPtr& a, const EntryPtr& b) const {
            return a->Due != b->Due ? a->Due > b->Due : a->Seq > b->Seq;
        }
    };
    void Push(EntryPtr entry);
    void Forget(const EntryPtr& entry);
    // Cancelled entries leave the queue lazily; drop them in one go once they dominate.
    void PruneIfMostlyCancelled();

    std::priority_queue<EntryPtr, std::vector<EntryPtr>, Later> _queue;
    std::unordered_map<OwnerKey, std::vector<EntryPtr>> _byOwner;
    std::uint64_t _nextSeq = 0;
    std::size_t _pending = 0;
};

}  // namespace engine
