/*
 * Draws three white shapes through PicturePainter and registers their generator functions by name
 * with PictureLibrary. The generators ignore the colour they are passed.
 */
#include "engine/ui/BasicPictures.h"

#include <memory>
#include <string>

#include "engine/ui/PictureLibrary.h"
#include "engine/ui/PicturePainter.h"

namespace engine {

namespace {

const glm::vec4 White{1.0f};

std::shared_ptr<Picture> RoundedRect(glm::vec4, const std::string& key) {
    // Sliced by widgets: the corners are the border, the middle stretches.
    auto pic = PicturePainter::Paint(key, 96, 96, [](PicturePainter& p) {
        p.RoundedRect({0, 0}, {96, 96}, 32, White);
    });
    // Matches the corner radius, so the curves stay out of the stretched part: 96 - 2 * 32 leaves
    // a 32 pixel middle.
    pic->Border = glm::vec4(32.0f);
    return pic;
}

std::shared_ptr<Picture> Circle(glm::vec4, const std::string& key) {
    // Radius 63 around 64 leaves one pixel free at each edge.
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) { p.Circle({64, 64}, 63, White); });
}

std::shared_ptr<Picture> Ring(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) { p.Ring({64, 64}, 55, 16, White); });
}

}  // namespace

void BasicPictures::Register() {
    PictureLibrary::Register("RoundedRect", RoundedRect);
    PictureLibrary::Register("Circle", Circle);
    PictureLibrary::Register("Ring", Ring);
}

}  // namespace engine
