/*
 * Holds RGBA bytes in one row-by-row array and stamps each picture with a version drawn from a
 * process-wide counter.
 */
#include "engine/ui/Picture.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Picture::Picture(std::string key, int width, int height)
    : _key(std::move(key)), _version(NextVersion()), _width(width), _height(height) {
    // The check comes before the casts to size_t, which would turn a negative size into a huge
    // one. The message uses _key because key has been moved from.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("picture '" + _key + "': size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is empty");
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void Picture::Touch() { _version = NextVersion(); }

glm::u8vec4 Picture::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]};
}

// Coordinates must lie inside the picture. The version stays unchanged, so a batch of edits needs
// one Touch at the end.
void Picture::Set(int x, int y, glm::u8vec4 rgba) {
    const std::size_t i = (static_cast<std::size_t>(y) * _width + x) * 4;
    _pixels[i] = rgba.r;
    _pixels[i + 1] = rgba.g;
    _pixels[i + 2] = rgba.b;
    _pixels[i + 3] = rgba.a;
}

}  // namespace engine
