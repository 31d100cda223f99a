/*
 * Stores each notice before handing it to the handler, so even a handler that throws leaves it on
 * record.
 */
#include "engine/store/NoticeBoard.h"

#include <iostream>
#include <utility>

namespace engine {

NoticeBoard::NoticeBoard(Handler handler) : _handler(std::move(handler)) {
    if (!_handler) {
        _handler = [](const std::string& notice) { std::cerr << notice << '\n'; };
    }
}

void NoticeBoard::Post(const std::string& notice) {
    _notices.push_back(notice);
    _handler(notice);
}

const std::string& NoticeBoard::Last() const {
    // Static, so the returned reference stays valid when there is no notice.
    static const std::string none;
    return _notices.empty() ? none : _notices.back();
}

}  // namespace engine
