/*
 * Links watches to objects and records which of them moved. Each object heads a singly linked list
 * of its watches, and each watch remembers its index in the log, which is how a second move is
 * kept from adding it again.
 */
#include "engine/scene/MoveLog.h"

#include "engine/scene/Object.h"

namespace engine {

MoveWatch::~MoveWatch() {
    if (_log) _log->Unwatch(*this);
}

void MoveWatch::Moved() {
    if (_entry < 0 && _log) _log->Push(*this);
}

MoveLog::~MoveLog() {
    for (MoveWatch* w : _moved)
        if (w) w->_entry = -1;
}

void MoveLog::Watch(MoveWatch& watch, Object& object) {
    Unwatch(watch);
    watch._object = &object;
    watch._log = this;
    watch._next = object._watches;
    object._watches = &watch;
}

void MoveLog::Unwatch(MoveWatch& watch) {
    if (watch._log) watch._log->Drop(watch);
    if (Object* o = watch._object) {
        MoveWatch** link = &o->_watches;
        while (*link && *link != &watch) link = &(*link)->_next;
        if (*link) *link = watch._next;
    }
    watch._object = nullptr;
    watch._log = nullptr;
    watch._next = nullptr;
}

void MoveLog::Clear() {
    // A watch left with its old index would never be logged again, since Moved pushes only when
    // _entry is negative.
    for (MoveWatch* w : _moved)
        if (w) w->_entry = -1;
    _moved.clear();
}

void MoveLog::Push(MoveWatch& watch) {
    watch._entry = static_cast<std::int32_t>(_moved.size());
    _moved.push_back(&watch);
}

void MoveLog::Drop(MoveWatch& watch) {
    if (watch._entry >= 0 && static_cast<std::size_t>(watch._entry) < _moved.size() && _moved[watch._entry] == &watch)
        _moved[watch._entry] = nullptr;
    watch._entry = -1;
}

}  // namespace engine
