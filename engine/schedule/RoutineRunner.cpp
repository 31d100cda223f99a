/*
 * Runs coroutines cooperatively: each awaiter records in the promise's Wait what it waits for, and
 * ResumeDue later checks that record against the clock set by SetClock and resumes what is ready.
 * Finish destroys a coroutine and marks its Completion done, which lets a routine awaiting it go
 * on. Entries of finished routines stay in the list until Compact, which is held back while a
 * routine is being resumed.
 */
#include "engine/schedule/RoutineRunner.h"

#include <algorithm>

#include "engine/base/CountGuard.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.Wait = {};
    p.Wait.What = RoutineWait::Kind::Seconds;
    // With the clock at 10.0 and Seconds 0.5, Until is 10.5, and the first ResumeDue with _now at
    // 10.5 or later resumes it.
    p.Wait.Until = (p.Runner ? p.Runner->Now() : 0.0) + Seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.Wait = {};
    p.Wait.What = RoutineWait::Kind::NextFrame;
    // A wait begun in frame 7 ends at frame 8 at the earliest, however often ResumeDue runs in
    // frame 7.
    p.Wait.Frame = p.Runner ? p.Runner->Frame() : 0;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.Wait = {};
    p.Wait.What = RoutineWait::Kind::Predicate;
    p.Wait.Condition = Condition;
}

void CompletionAwaiter::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.Wait = {};
    p.Wait.What = RoutineWait::Kind::Completion;
    p.Wait.Done = Done;
}

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineHandle RoutineRunner::Start(OwnerKey owner, std::weak_ptr<void> ownerLife, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->Coroutine = routine.Release();
    entry->Coroutine.promise().Runner = this;
    entry->Id = ++_nextId;
    entry->Owner = owner;
    entry->Life = std::move(ownerLife);
    entry->Done = std::make_shared<Completion>();
    RoutineHandle handle(entry->Id, entry->Done);
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // _entries grows during Resume.
    Entry& e = *entry;
    _entries.push_back(std::move(entry));
    Resume(e);
    return handle;
}

bool RoutineRunner::Ready(const Entry& e) const {
    const auto& w = e.Coroutine.promise().Wait;
    switch (w.What) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Seconds: return _now >= w.Until;
        case RoutineWait::Kind::NextFrame: return _frame > w.Frame;
        case RoutineWait::Kind::Completion: return !w.Done || w.Done->Done;
        case RoutineWait::Kind::Predicate: return !w.Condition || w.Condition();
    }
    return true;
}

void RoutineRunner::Resume(Entry& e) {
    e.Coroutine.promise().Wait = {};
    e.Running = true;
    {
        CountGuard resuming(_resuming);
        e.Coroutine.resume();
    }
    e.Running = false;
    // Copied out first, because Finish destroys the promise that holds it; the rethrow comes last
    // so the entry is already settled.
    std::exception_ptr error = e.Coroutine.promise().Error;
    if (e.Finished || e.Coroutine.done()) Finish(e);
    if (error) std::rethrow_exception(error);
}

void RoutineRunner::Finish(Entry& e) {
    e.Finished = true;
    if (e.Running) return;  // destroyed once it has suspended
    if (e.Coroutine) {
        e.Coroutine.destroy();
        e.Coroutine = {};
    }
    if (e.Done) e.Done->Done = true;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    for (auto& e : _entries) {
        if (e->Id == handle.Id() && !e->Finished) Finish(*e);
    }
    if (_resuming == 0) Compact();
}

void RoutineRunner::StopAll(OwnerKey owner) {
    for (auto& e : _entries) {
        if (e->Owner == owner && !e->Finished) Finish(*e);
    }
    if (_resuming == 0) Compact();
}

void RoutineRunner::StopEverything() {
    for (auto& e : _entries) {
        if (!e->Finished) Finish(*e);
    }
    if (_resuming == 0) Compact();
}

void RoutineRunner::ResumeDue() {
    // Routines started during this pass lie beyond count and have already run to their first wait,
    // so they are left for the next pass.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.Finished) continue;
        // An empty weak_ptr counts as expired too, so a routine started without an owner's life
        // ends here at its first pass.
        if (e.Life.expired()) {
            Finish(e);
            continue;
        }
        if (Ready(e)) Resume(e);
    }
    if (_resuming == 0) Compact();
}

void RoutineRunner::Compact() {
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->Finished && !e->Running; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->Finished; }));
}

}  // namespace engine
