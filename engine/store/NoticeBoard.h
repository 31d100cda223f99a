#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Passes plain-language notices to the player-facing handler and keeps them, because the
// game's own log may be switched off.
class NoticeBoard {
public:
    using Handler = std::function<void(const std::string&)>;

    // An empty handler prints each notice to stderr.
    explicit NoticeBoard(Handler handler);

    void Post(const std::string& notice);

    const std::vector<std::string>& All() const { return _notices; }
    const std::string& Last() const;

private:
    Handler _handler;
    std::vector<std::string> _notices;
};

}  // namespace engine
