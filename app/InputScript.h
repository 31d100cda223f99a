#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// A plain-text timeline of what a player does, for tests, bug reports and replays:
//
//   # comments and blank lines are skipped
//   wait 2.5          game seconds before the next line takes effect
//   tap BtnTapToStart press and release the button on the object of that name (or path)
//   stick 0.5 -1      hold the joystick at horizontal, vertical (each -1..1)
//   stick 0 0         let go of it
//   quit              end the game here
//
// Every line takes effect at the first frame whose game time has reached the sum of the
// waits before it. A tap of a button that no active object carries at that moment is an
// error with the line number (the buttons come and go with the game, so it can only be
// known then). Scripts are plain files (no pipes or devices) of at most MaxBytes; a UTF-8
// byte-order mark at the start is skipped; bytes that cannot be shown appear as \xNN in
// messages.
struct ScriptEvent {
    enum class Kind { Stick, Tap, Quit };
    double Time = 0.0;
    Kind What = Kind::Stick;
    glm::vec2 Stick{0.0f};
    std::string Button;
    int Line = 0;  // line of the script it came from
};

struct ScriptError : std::runtime_error {
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

class InputScript {
public:
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;

    // Throws ScriptError naming the source and the line number; nothing is kept then.
    static InputScript Parse(const std::string& text, const std::string& sourceName);
    static InputScript Load(const std::string& path);

    const std::vector<ScriptEvent>& Events() const { return _events; }
    // Game time of the last line.
    double Length() const { return _events.empty() ? 0.0 : _events.back().Time; }
    // The file or label the script was read from, for messages.
    const std::string& Source() const { return _source; }

    // Text with control bytes and bytes that are not UTF-8 written as \xNN.
    static std::string Printable(const std::string& text);

    // Writes events back as script text (what the recorder produces).
    static std::string Format(const std::vector<ScriptEvent>& events);

private:
    std::vector<ScriptEvent> _events;
    std::string _source;
};

}  // namespace app
