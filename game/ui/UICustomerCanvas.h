#pragma once
#include "engine/scene/Ref.h"
#include "game/ui/UICharacterCanvas.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The bubble over a customer: the picture and count of the product it wants, or, once it
// queues and leaves, an emoji in their place.
class UICustomerCanvas : public UICharacterCanvas {
public:
    engine::Ref<engine::UiText> TxtItemAmount;
    engine::Ref<engine::UiImage> ImgItem;
    engine::Ref<engine::UiImage> ImgEmoji;

    // The wish: picture and count on, emoji off.
    void ItemsShow() override;
    // The emoji on, the wish off.
    void EmojisShow() override;
    void UpdateTxt(const std::string& s) override;
    using UICharacterCanvas::UpdateTxt;
    void UpdateImg(const std::string& s) override;
    // Shows the emoji with this picture.
    void UpdateSingleImage(const std::string& image) override;
};

}  // namespace game
