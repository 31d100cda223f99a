#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A checked reference to an object or component. It reads as empty (Get() == nullptr)
// from the moment its target is destroyed, so it never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target) _life = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Get()) {
        if (_ptr) _life = _ptr->LifeToken();
    }

    T* Get() const { return _life.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _life;
};

}  // namespace engine
