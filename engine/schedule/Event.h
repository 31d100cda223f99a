#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identifies one handler of an event, for removing it again.
using EventToken = std::uint64_t;

// An ordered list of handlers. Raising runs them in the order they were added.
// Adding or removing while the event is being raised is safe: a handler added during a
// raise runs from the next raise on, a handler removed during a raise does not run again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        const EventToken token = ++_nextToken;
        _slots.push_back({token, std::move(handler)});
        return token;
    }

    // Removes the handler; unknown or already removed tokens are ignored.
    void Remove(EventToken token) {
        for (auto& slot : _slots) {
            if (slot.Token == token) {
                slot.Token = 0;
                slot.Fn = nullptr;
            }
        }
        if (_raising == 0) Compact();
    }

    void Clear() {
        for (auto& slot : _slots) {
            slot.Token = 0;
            slot.Fn = nullptr;
        }
        if (_raising == 0) Compact();
    }

    // A handler that throws ends the raise; the event is left as after a whole one.
    void Raise(Args... args) {
        RaiseDepth depth(*this);
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_slots[i].Token == 0) continue;
            Handler fn = _slots[i].Fn;  // the slot may move while fn runs
            fn(args...);
        }
    }

    // True while a raise of this event is running (handlers may raise it again).
    bool Raising() const { return _raising > 0; }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& slot : _slots) n += slot.Token != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        EventToken Token;
        Handler Fn;
    };
    // One level of raising for as long as it lives, also when a handler throws; the
    // outermost level drops the handlers removed meanwhile.
    class RaiseDepth {
    public:
        explicit RaiseDepth(Event& event) : _event(event) { ++_event._raising; }
        ~RaiseDepth() {
            if (--_event._raising == 0) _event.Compact();
        }
        RaiseDepth(const RaiseDepth&) = delete;
        RaiseDepth& operator=(const RaiseDepth&) = delete;

    private:
        Event& _event;
    };
    void Compact() {
        std::erase_if(_slots, [](const Slot& s) { return s.Token == 0; });
    }

    std::vector<Slot> _slots;
    EventToken _nextToken = 0;
    int _raising = 0;
};

}  // namespace engine
