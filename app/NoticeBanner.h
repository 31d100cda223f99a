#pragma once
#include <deque>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"

namespace app {

// A banner at the top of the screen that tells the player, in plain words, what happened
// to their saved progress (a damaged file moved aside, a save that failed). The game's log
// is off, so this is how such news reaches someone playing in the window. Notices show one
// after another, each for Seconds.
class NoticeBanner : public engine::Component {
public:
    float Seconds = 8.0f;
    int LineLength = 40;  // characters a line before the text wraps
    engine::Ref<engine::Object> Panel;
    engine::Ref<engine::UiText> Text;

    void Show(const std::string& notice);
    bool Showing() const { return _left > 0.0f; }

    void OnStart() override;
    void OnUpdate() override;
    static void Register();

    // Breaks text into lines of at most `width` characters at spaces (longer words, such
    // as file paths, are cut after a '/' or where they must).
    static std::string Wrap(const std::string& text, int width);

private:
    void Next();

    std::deque<std::string> _queue;
    float _left = 0.0f;
};

}  // namespace app
