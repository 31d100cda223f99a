#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/schedule/Routine.h"

namespace engine {

// Owns every running routine and resumes those whose wait is over. A routine belongs to
// an owner (a component); the owner's death or an explicit stop ends it for good, and
// whoever waits on it resumes.
class RoutineRunner {
public:
    using OwnerKey = const void*;

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(OwnerKey owner, std::weak_ptr<void> ownerLife, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(OwnerKey owner);
    void StopEverything();

    // The time base used by WaitSeconds and NextFrame.
    void SetClock(double now, std::uint64_t frame) {
        _now = now;
        _frame = frame;
    }
    double Now() const { return _now; }
    std::uint64_t Frame() const { return _frame; }

    // Resumes every routine whose wait is over, in the order they were started.
    void ResumeDue();
    std::size_t Count() const;

private:
    struct Entry {
        Routine::Handle Coroutine;
        std::uint64_t Id;
        OwnerKey Owner;
        std::weak_ptr<void> Life;
        CompletionPtr Done;
        bool Running = false;
        bool Finished = false;
    };
    bool Ready(const Entry& e) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    double _now = 0.0;
    std::uint64_t _frame = 0;
    int _resuming = 0;
};

}  // namespace engine
