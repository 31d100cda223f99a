#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Picture.h"

namespace engine {

// Turns lines of text into pictures and keeps the most recently drawn ones. A line is
// rendered once per (text, pixel size, weight) in white; its colour is applied when it
// is drawn, so the same picture serves every colour. The least recently used lines go
// when the cache is full.
class TextRenderer {
public:
    explicit TextRenderer(std::size_t capacity = 256);
    TextRenderer(std::string regularFont, std::string boldFont, std::size_t capacity = 256);

    // Sizes are clamped to this range: smaller is unreadable, larger wastes memory.
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 320;
    static int ClampPixelSize(float pixels);

    // The cached picture of one line; empty for an empty line.
    std::shared_ptr<const Picture> Line(const std::string& line, int pixelSize, bool bold);
    // Width of the widest line and height of all lines of `text` ('\n' separates lines).
    glm::ivec2 Measure(const std::string& text, int pixelSize, bool bold);
    int LineWidth(const std::string& line, int pixelSize, bool bold);
    int LineSkip(int pixelSize, bool bold);
    static std::vector<std::string> SplitLines(const std::string& text);

    std::uint64_t Hits() const { return _hits; }
    std::uint64_t Misses() const { return _misses; }
    std::size_t CachedLines() const { return _entries.size(); }
    std::size_t Capacity() const { return _capacity; }
    void SetCapacity(std::size_t capacity);
    void ClearCache();
    FontLibrary& Fonts() { return _fonts; }

private:
    struct Entry {
        std::string Key;
        std::shared_ptr<const engine::Picture> Image;
    };
    static std::string KeyOf(const std::string& line, int pixelSize, bool bold);
    void Trim();

    FontLibrary _fonts;
    std::size_t _capacity;
    std::list<Entry> _lru;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> _entries;
    std::unordered_map<std::string, int> _widths;  // measured widths, kept beside the pictures
    std::uint64_t _hits = 0;
    std::uint64_t _misses = 0;
};

}  // namespace engine
