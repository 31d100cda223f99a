#pragma once

namespace engine {

// Counts one level of nesting for as long as it lives: adds one to `count` when made and
// takes it off again when it goes, also when an exception passes through. Frame and
// raise depths use it so that an error leaves them as they were.
class CountGuard {
public:
    explicit CountGuard(int& count) : _count(count) { ++_count; }
    ~CountGuard() { --_count; }
    CountGuard(const CountGuard&) = delete;
    CountGuard& operator=(const CountGuard&) = delete;

private:
    int& _count;
};

}  // namespace engine
