#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/schedule/Completion.h"

namespace engine {

class RoutineRunner;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Completion, Predicate };
    Kind What = Kind::None;
    double Until = 0.0;
    std::uint64_t Frame = 0;
    CompletionPtr Done;
    std::function<bool()> Condition;
};

// A cooperative routine: a C++20 coroutine started by a component and resumed by the
// main loop. Inside, `co_await` one of the waits below:
//   co_await WaitSeconds{1.5};          // game time
//   co_await NextFrame{};
//   co_await otherRoutineHandle;        // another routine's end (or stop)
//   co_await someCompletion;            // anything that hands out a CompletionPtr (tweens)
//   co_await WaitUntil{[&] { return ready; }};
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        RoutineRunner* Runner = nullptr;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame over to the runner.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Awaitables. Each one records its wait in the promise; the runner checks it every frame.
struct WaitSeconds {
    double Seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const { return Condition && Condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct CompletionAwaiter {
    CompletionPtr Done;
    bool await_ready() const noexcept { return !Done || Done->Done; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline CompletionAwaiter operator co_await(CompletionPtr done) { return {std::move(done)}; }

// Refers to a started routine; waiting on it resumes when the routine ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint64_t id, CompletionPtr done) : _id(id), _done(std::move(done)) {}
    std::uint64_t Id() const { return _id; }
    bool Valid() const { return _id != 0; }
    bool Finished() const { return !_done || _done->Done; }
    const CompletionPtr& Done() const { return _done; }
    CompletionAwaiter operator co_await() const { return {_done}; }

private:
    std::uint64_t _id = 0;
    CompletionPtr _done;
};

}  // namespace engine
