#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Named delayed and repeating calls. Every call belongs to an owner (a component);
// calls run in due-time order (ties in the order they were scheduled) when the main
// loop asks for the due ones. An owner that has died takes its calls with it.
//
// Calls are kept in entries that are used again once a call is done, so a component that
// keeps re-arming a call (a pass every tenth of a second) allocates nothing once the
// scheduler has grown to the number of calls pending at once.
class Scheduler {
public:
    using OwnerKey = const void*;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // interval <= 0 means once.
    void Schedule(OwnerKey owner, std::weak_ptr<void> ownerLife, std::string_view name, double due, double interval,
                  std::function<void()> fn);
    void Cancel(OwnerKey owner, std::string_view name);
    void CancelAll(OwnerKey owner);
    bool IsPending(OwnerKey owner, std::string_view name) const;
    std::size_t PendingCount() const { return _pending; }

    // Runs every call due at or before `now`. A repeating call that falls due again
    // before `now` runs again in the same pass (no call is lost to a long frame).
    void RunDue(double now);

private:
    // A call's name: short names (the usual) are kept in the entry itself.
    class CallName {
    public:
        void Assign(std::string_view name);
        std::string_view View() const { return _long.empty() ? std::string_view(_short, _size) : _long; }

    private:
        static constexpr std::size_t ShortRoom = 40;
        char _short[ShortRoom] = {};
        std::size_t _size = 0;
        std::string _long;
    };
    struct Entry {
        double Due = 0.0;
        double Interval = 0.0;
        OwnerKey Owner = nullptr;
        std::weak_ptr<void> Life;
        CallName Name;
        std::function<void()> Fn;
        bool Cancelled = false;
        bool Running = false;  // its function is being called: it must not be destroyed now
    };
    // An entry's place in the due-time heap (an entry is in it at most once).
    struct Slot {
        double Due;
        std::uint64_t Seq;
        Entry* Call;
    };
    struct Later {
        bool operator()(const Slot& a, const Slot& b) const { return a.Due != b.Due ? a.Due > b.Due : a.Seq > b.Seq; }
    };
    Entry* Take();
    // Done for good: out of every list, its function and owner's life let go, ready for reuse.
    void Release(Entry* entry);
    void Push(Entry* entry);
    void Forget(Entry* entry);
    void MarkCancelled(Entry* entry);
    // After its function returned (or threw): let go, or back in the heap for its next time.
    void AfterCall(Entry* entry, double now);
    // Cancelled entries leave the heap lazily; drop them in one go once they dominate.
    void PruneIfMostlyCancelled();

    // Entries are made in blocks, each as large as all before it together: the number of
    // calls pending at once reaches a new high ever more rarely.
    std::vector<std::unique_ptr<Entry[]>> _blocks;
    std::size_t _made = 0;
    std::vector<Entry*> _free;
    std::vector<Slot> _heap;
    // The live calls of each owner. An owner's list stays (empty) while the owner may call
    // again, so re-arming a call does not make the list anew; CancelAll removes it.
    std::unordered_map<OwnerKey, std::vector<Entry*>> _byOwner;
    std::uint64_t _nextSeq = 0;
    std::size_t _pending = 0;
};

}  // namespace engine
