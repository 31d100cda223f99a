/*
 * Queues notices and shows them one at a time, with _left as both the countdown and the sign that
 * one is up. Show and OnStart call Next only when nothing is showing, and OnUpdate calls it when
 * the countdown runs out. Next puts up the oldest notice, or hides the panel once the queue is
 * empty.
 */
#include "app/NoticeBanner.h"

#include <sstream>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace app {

void NoticeBanner::Show(const std::string& notice) {
    _queue.push_back(notice);
    if (!Showing()) Next();
}

void NoticeBanner::OnStart() {
    if (!Showing()) Next();
}

void NoticeBanner::Next() {
    engine::Object* panel = Panel.Get();
    if (_queue.empty()) {
        _left = 0.0f;
        if (panel) panel->SetActive(false);
        return;
    }
    if (engine::UiText* text = Text.Get()) text->Text = Wrap(_queue.front(), LineLength);
    _queue.pop_front();
    _left = Seconds;
    if (panel) panel->SetActive(true);
}

void NoticeBanner::OnUpdate() {
    if (!Showing()) return;
    _left -= GetWorld().DeltaTime();
    if (_left <= 0.0f) Next();
}

std::string NoticeBanner::Wrap(const std::string& text, int width) {
    // A minimum width keeps the cutting loop below moving forward even when LineLength is set to
    // zero or less.
    if (width < 8) width = 8;
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        while (static_cast<int>(w.size()) > width) {
            // Finds the last '/' within the first width characters and keeps it on the upper line.
            // At width 10, "/home/user/file" splits into "/home/" and "user/file". A slash at
            // position 0 does not count, and the word is then cut at the full width.
            std::size_t cut = w.rfind('/', width - 1);
            cut = cut == std::string::npos || cut == 0 ? width : cut + 1;
            words.push_back(w.substr(0, cut));
            w = w.substr(cut);
        }
        if (!w.empty()) words.push_back(w);
    }
    std::string out, line;
    for (const auto& w : words) {
        // The 1 stands for the space that would join the word to the line.
        if (!line.empty() && static_cast<int>(line.size() + 1 + w.size()) > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + w;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

void NoticeBanner::Register() {
    engine::Describe<NoticeBanner>("NoticeBanner")
        .Field("Seconds", &NoticeBanner::Seconds)
        .Field("LineLength", &NoticeBanner::LineLength)
        .Field("Panel", &NoticeBanner::Panel)
        .Field("Text", &NoticeBanner::Text);
}

}  // namespace app
