#pragma once
// Names scene files may use for the widgets' enumerations ("Centre" instead of 1).
// Include it wherever a field of one of these types is described.
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JoystickFilter.h"
#include "engine/ui/UiDrawCommand.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

template <>
struct EnumNames<CanvasRenderMode> {
    static const EnumNameList<CanvasRenderMode>& List() {
        static const EnumNameList<CanvasRenderMode> names{{"Screen", CanvasRenderMode::Screen},
                                                          {"World", CanvasRenderMode::World}};
        return names;
    }
};

template <>
struct EnumNames<TextAlign> {
    static const EnumNameList<TextAlign>& List() {
        static const EnumNameList<TextAlign> names{
            {"Left", TextAlign::Left}, {"Centre", TextAlign::Centre}, {"Right", TextAlign::Right}};
        return names;
    }
};

template <>
struct EnumNames<TextVerticalAlign> {
    static const EnumNameList<TextVerticalAlign>& List() {
        static const EnumNameList<TextVerticalAlign> names{{"Top", TextVerticalAlign::Top},
                                                           {"Middle", TextVerticalAlign::Middle},
                                                           {"Bottom", TextVerticalAlign::Bottom}};
        return names;
    }
};

template <>
struct EnumNames<ImageType> {
    static const EnumNameList<ImageType>& List() {
        static const EnumNameList<ImageType> names{{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}};
        return names;
    }
};

template <>
struct EnumNames<FillMethod> {
    static const EnumNameList<FillMethod>& List() {
        static const EnumNameList<FillMethod> names{{"None", FillMethod::None},
                                                    {"Horizontal", FillMethod::Horizontal},
                                                    {"Vertical", FillMethod::Vertical},
                                                    {"Radial360", FillMethod::Radial360}};
        return names;
    }
};

template <>
struct EnumNames<JoystickAxes> {
    static const EnumNameList<JoystickAxes>& List() {
        static const EnumNameList<JoystickAxes> names{{"Both", JoystickAxes::Both},
                                                      {"Horizontal", JoystickAxes::Horizontal},
                                                      {"Vertical", JoystickAxes::Vertical}};
        return names;
    }
};

}  // namespace engine
