#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA picture (8 bits per channel, straight alpha, row 0 is the top row) that widgets
// draw. The renderer keeps one GPU texture per Key and uploads again when Version changes,
// so whoever edits the pixels calls Touch().
class Picture {
public:
    Picture(std::string key, int width, int height);

    const std::string& Key() const { return _key; }
    std::uint64_t Version() const { return _version; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    std::vector<std::uint8_t>& MutablePixels() { return _pixels; }
    // Gives the picture a version no other picture has had.
    void Touch();

    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 rgba);

    // Insets in pixels (left, bottom, right, top) that stay unstretched when a widget
    // draws the picture sliced in nine; zero for pictures that are never sliced.
    glm::vec4 Border{0.0f};

private:
    std::string _key;
    std::uint64_t _version;
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
