#pragma once
#include <cstdint>

namespace engine {

class MoveLog;
class Object;

// One watcher's interest in one object's transform: while it is hooked to an object (by a
// MoveLog), every change of the object's transform, its own or through an ancestor, puts it
// into its log once. A watcher embeds it in whatever it keeps per object and reads it back
// from the log. Going, it unhooks itself; its log must still be there then.
class MoveWatch {
public:
    MoveWatch() = default;
    ~MoveWatch();
    MoveWatch(const MoveWatch&) = delete;
    MoveWatch& operator=(const MoveWatch&) = delete;

    Object* Watched() const { return _object; }

private:
    friend class MoveLog;
    friend class Object;
    void Moved();

    Object* _object = nullptr;
    MoveLog* _log = nullptr;
    MoveWatch* _next = nullptr;  // the next watch of the same object
    std::int32_t _entry = -1;    // where it stands in its log, -1 when it is not there
};

}  // namespace engine
