#include "engine/ui/UiImage.h"

namespace engine {

void UiImage::SetPicture(std::shared_ptr<const engine::Picture> picture) {
    Picture = picture ? picture->Key() : std::string();
    CachePicture(std::move(picture));
}

}  // namespace engine
