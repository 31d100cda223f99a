#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEnumNames.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {

void RegisterUiComponents() {
    Describe<Canvas>("Canvas")
        .Field("RenderMode", &Canvas::RenderMode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("SortOrder", &Canvas::SortOrder);
    Describe<UiRect>("UiRect")
        .Field("AnchorMin", &UiRect::AnchorMin)
        .Field("AnchorMax", &UiRect::AnchorMax)
        .Field("Pivot", &UiRect::Pivot)
        .Field("AnchoredPosition", &UiRect::AnchoredPosition)
        .Field("SizeDelta", &UiRect::SizeDelta);
    Describe<UiImage>("UiImage")
        .Field("Picture", &UiImage::Picture)
        .Field("Colour", &UiImage::Colour)
        .Field("Type", &UiImage::Type)
        .Field("SliceScale", &UiImage::SliceScale)
        .Field("PreserveAspect", &UiImage::PreserveAspect)
        .Field("Fill", &UiImage::Fill)
        .Field("FillAmount", &UiImage::FillAmount)
        .Field("FillOrigin", &UiImage::FillOrigin)
        .Field("FillClockwise", &UiImage::FillClockwise)
        .Field("RaycastTarget", &UiImage::RaycastTarget);
    Describe<UiText>("UiText")
        .Field("Text", &UiText::Text)
        .Field("FontSize", &UiText::FontSize)
        .Field("Colour", &UiText::Colour)
        .Field("Align", &UiText::Align)
        .Field("VerticalAlign", &UiText::VerticalAlign)
        .Field("Bold", &UiText::Bold)
        .Field("RaycastTarget", &UiText::RaycastTarget);
    Describe<UiButton>("UiButton")
        .Field("Interactable", &UiButton::Interactable)
        .Field("Target", &UiButton::Target)
        .Field("PressedScale", &UiButton::PressedScale)
        .Field("PressedTint", &UiButton::PressedTint)
        .Field("DisabledTint", &UiButton::DisabledTint);
    Describe<Joystick>("Joystick")
        .Field("Radius", &Joystick::Radius)
        .Field("HandleRange", &Joystick::HandleRange)
        .Field("DeadZone", &Joystick::DeadZone)
        .Field("Axes", &Joystick::Axes)
        .Field("SnapX", &Joystick::SnapX)
        .Field("SnapY", &Joystick::SnapY)
        .Field("UseKeys", &Joystick::UseKeys)
        .Field("UseGamepad", &Joystick::UseGamepad)
        .Field("BackgroundPicture", &Joystick::BackgroundPicture)
        .Field("BackgroundColour", &Joystick::BackgroundColour)
        .Field("BackgroundSize", &Joystick::BackgroundSize)
        .Field("KnobPicture", &Joystick::KnobPicture)
        .Field("KnobColour", &Joystick::KnobColour)
        .Field("KnobSize", &Joystick::KnobSize);
}

}  // namespace engine
