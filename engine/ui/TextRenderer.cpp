/*
 * Renders and measures lines of text through _fonts, caching both results. Line keeps pictures in
 * _lru, ordered by use, with _entries mapping each key to its list node; the two must always
 * change together. LineWidth has its own cache, so measuring neither creates pictures nor changes
 * the hit counts.
 */
#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A capacity of at least 1 means Trim cannot drop the line that was just added.
TextRenderer::TextRenderer(std::size_t capacity) : _capacity(std::max<std::size_t>(capacity, 1)) {}

TextRenderer::TextRenderer(std::string regularFont, std::string boldFont, std::size_t capacity)
    : _fonts(std::move(regularFont), std::move(boldFont)), _capacity(std::max<std::size_t>(capacity, 1)) {}

int TextRenderer::ClampPixelSize(float pixels) {
    // NaN is the only value unequal to itself; it is caught before rounding, which has no
    // meaningful result for it.
    if (!(pixels == pixels)) return MinPixelSize;  // NaN
    return std::clamp(static_cast<int>(std::lround(pixels)), MinPixelSize, MaxPixelSize);
}

std::string TextRenderer::KeyOf(const std::string& line, int pixelSize, bool bold) {
    // Bold "Play" at 24 becomes "text/b24/Play". The text comes last, so slashes in it cannot blur
    // the other parts.
    return std::string("text/") + (bold ? "b" : "r") + std::to_string(pixelSize) + "/" + line;
}

std::shared_ptr<const Picture> TextRenderer::Line(const std::string& line, int pixelSize, bool bold) {
    if (line.empty()) return nullptr;
    const std::string key = KeyOf(line, pixelSize, bold);
    if (auto it = _entries.find(key); it != _entries.end()) {
        ++_hits;
        // Splicing moves the node without copying, and the iterator stored in _entries stays
        // valid.
        _lru.splice(_lru.begin(), _lru, it->second);
        return it->second->Image;
    }
    ++_misses;
    // Rendering comes before any change to the cache, so an exception here leaves list and map in
    // step.
    std::shared_ptr<const Picture> pic = _fonts.Render(line, pixelSize, bold, key);
    _lru.push_front({key, pic});
    _entries[key] = _lru.begin();
    Trim();
    return pic;
}

int TextRenderer::LineWidth(const std::string& line, int pixelSize, bool bold) {
    if (line.empty()) return 0;
    const std::string key = KeyOf(line, pixelSize, bold);
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    const int w = _fonts.Measure(line, pixelSize, bold).x;
    if (_widths.size() >= _capacity * 4) _widths.clear();  // a plain bound; widths are cheap to redo
    _widths[key] = w;
    return w;
}

int TextRenderer::LineSkip(int pixelSize, bool bold) { return _fonts.LineMetrics(pixelSize, bold).LineSkip; }

glm::ivec2 TextRenderer::Measure(const std::string& text, int pixelSize, bool bold) {
    const auto lines = SplitLines(text);
    int width = 0;
    for (const auto& l : lines) width = std::max(width, LineWidth(l, pixelSize, bold));
    const auto m = _fonts.LineMetrics(pixelSize, bold);
    // The last line adds its full height, not a skip: three lines with Height 20 and LineSkip 24
    // measure 20 + 2 * 24 = 68.
    const int height = lines.empty() ? 0 : m.Height + (static_cast<int>(lines.size()) - 1) * m.LineSkip;
    return {width, height};
}

std::vector<std::string> TextRenderer::SplitLines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const auto nl = text.find('\n', start);
        // Empty lines are kept, so "a\n" gives "a" and "", and a trailing newline adds to the
        // measured height.
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void TextRenderer::SetCapacity(std::size_t capacity) {
    _capacity = std::max<std::size_t>(capacity, 1);
    Trim();
}

void TextRenderer::ClearCache() {
    _lru.clear();
    _entries.clear();
    _widths.clear();
}

void TextRenderer::Trim() {
    while (_entries.size() > _capacity) {
        // The map entry goes first because its key is read from the list node that pop_back
        // destroys.
        _entries.erase(_lru.back().Key);
        _lru.pop_back();
    }
}

}  // namespace engine
