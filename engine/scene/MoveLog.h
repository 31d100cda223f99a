#pragma once
#include <vector>

#include "engine/scene/MoveWatch.h"

namespace engine {

class Object;

// The watches (see MoveWatch) whose objects moved since the log was last cleared, each once,
// in the order of their first move: a system that keeps copies of transforms visits what
// changed instead of everything it keeps. Unhooking a watch, or destroying its object, takes
// it out (its place reads null). Nothing here allocates once the list has grown to the
// number of watches that move between two clears.
class MoveLog {
public:
    MoveLog() = default;
    MoveLog(const MoveLog&) = delete;
    MoveLog& operator=(const MoveLog&) = delete;
    ~MoveLog();

    // Hooks `watch` to `object` (unhooking it from any earlier one).
    void Watch(MoveWatch& watch, Object& object);
    void Unwatch(MoveWatch& watch);

    // The watches that moved, nulls where one was unhooked since.
    const std::vector<MoveWatch*>& Moved() const { return _moved; }
    bool Empty() const { return _moved.empty(); }
    void Clear();

private:
    friend class MoveWatch;
    friend class Object;
    void Push(MoveWatch& watch);
    void Drop(MoveWatch& watch);

    std::vector<MoveWatch*> _moved;
};

}  // namespace engine
