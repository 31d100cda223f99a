#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiDrawCommand.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1 };

// A picture (or a solid rectangle when Picture is empty) filling its UiRect.
class UiImage : public Component {
public:
    // A PictureLibrary name: "Circle", "Badge:#d32f2f" (a registered maker in a colour), "signs/open.png"...
    std::string Picture;
    glm::vec4 Colour{1.0f};
    // Sliced keeps the picture's Border unstretched (rounded corners stay round); one
    // picture pixel of border is SliceScale canvas units. Fills draw the picture whole.
    ImageType Type = ImageType::Simple;
    float SliceScale = 1.0f;
    bool PreserveAspect = false;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;
    int FillOrigin = 0;  // see UiFill
    bool FillClockwise = true;
    // Blocks taps (and joystick presses) on what lies below it.
    bool RaycastTarget = false;

    // Shows a picture made at run time; Picture takes its key.
    void SetPicture(std::shared_ptr<const engine::Picture> picture);
    // The picture resolved for the current name, if it was resolved before.
    std::shared_ptr<const engine::Picture> CachedPicture() const {
        return _resolvedName == Picture ? _resolved : nullptr;
    }
    void CachePicture(std::shared_ptr<const engine::Picture> picture) {
        _resolved = std::move(picture);
        _resolvedName = Picture;
    }

private:
    std::shared_ptr<const engine::Picture> _resolved;
    std::string _resolvedName;
};

}  // namespace engine
