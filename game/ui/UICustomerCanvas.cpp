/*
 * Switches a customer's panel between the wish and the emoji, skipping widgets that are not set.
 * UpdateTxt and UpdateImg change content only, so ItemsShow has to reveal it; UpdateSingleImage
 * switches the view itself.
 */
#include "game/ui/UICustomerCanvas.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

namespace {

// A template, so text and image references share one null check.
template <class Widget>
void ShowWidget(const engine::Ref<Widget>& widget, bool on) {
    if (Widget* w = widget.Get()) w->Owner().SetActive(on);
}

}  // namespace

void UICustomerCanvas::ItemsShow() {
    ShowWidget(ImgEmoji, false);
    ShowWidget(TxtItemAmount, true);
    ShowWidget(ImgItem, true);
}

void UICustomerCanvas::EmojisShow() {
    ShowWidget(ImgEmoji, true);
    ShowWidget(TxtItemAmount, false);
    ShowWidget(ImgItem, false);
}

void UICustomerCanvas::UpdateTxt(const std::string& s) {
    if (engine::UiText* text = TxtItemAmount.Get()) text->Text = s;
}

void UICustomerCanvas::UpdateImg(const std::string& s) {
    if (engine::UiImage* image = ImgItem.Get()) image->Picture = s;
}

void UICustomerCanvas::UpdateSingleImage(const std::string& image) {
    EmojisShow();
    if (engine::UiImage* emoji = ImgEmoji.Get()) emoji->Picture = image;
}

}  // namespace game
