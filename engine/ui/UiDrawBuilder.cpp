#include "engine/ui/UiDrawBuilder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PictureLibrary.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {
const glm::vec4 Missing{1.0f, 0.0f, 1.0f, 1.0f};
}

void UiDrawBuilder::Build(const UiTree& tree, UiDrawList& out) {
    out.Clear();
    out.SetScreenSize(tree.ScreenSize());
    for (const UiNode& node : tree.Nodes()) {
        if (node.Image) AddImage(node, out);
        if (node.Text) AddText(node, out);
        if (node.Stick && node.OnScreen) AddJoystick(node, out);
    }
}

void UiDrawBuilder::Report(const std::string& what, const std::string& error) {
    if (_reported.insert(what + "|" + error).second) Log::Error(what + ": " + error);
}

void UiDrawBuilder::AddImage(const UiNode& node, UiDrawList& out) {
    UiImage& image = *node.Image;
    UiDrawCommand cmd;
    cmd.Space = node.OnScreen ? UiSpace::Screen : UiSpace::World;
    cmd.Model = node.DrawMatrix;
    cmd.Min = node.Min;
    cmd.Max = node.Max;
    glm::vec4 tint(1.0f);
    if (node.Enclosing && node.Enclosing->TargetImage() == &image) tint = node.Enclosing->CurrentTint();
    cmd.Colour = image.Colour * tint;

    std::shared_ptr<const Picture> pic;
    if (!image.Picture.empty()) {
        pic = image.CachedPicture();
        if (!pic) {
            std::string error;
            pic = _pictures.TryGet(image.Picture, &error);
            if (pic) {
                image.CachePicture(pic);
            } else {
                Report("image of '" + node.Owner->Path() + "'", error);
                cmd.Colour = Missing;
            }
        }
    }
    cmd.Texture = pic;
    if (cmd.Colour.a <= 0.0f) return;
    if (pic && image.PreserveAspect)
        UiLayout::FitAspect(static_cast<float>(pic->Width()) / static_cast<float>(pic->Height()), cmd.Min, cmd.Max);
    if (image.Fill != FillMethod::None) {
        cmd.Fill = image.Fill;
        cmd.FillAmount = std::clamp(image.FillAmount, 0.0f, 1.0f);
        cmd.FillOrigin = image.FillOrigin;
        cmd.FillClockwise = image.FillClockwise;
        if (cmd.FillAmount <= 0.0f) return;
    } else if (pic && image.Type == ImageType::Sliced && pic->Border != glm::vec4(0.0f)) {
        AddSliced(node, cmd, out);
        return;
    }
    out.Add(std::move(cmd));
}

void UiDrawBuilder::AddSliced(const UiNode& node, const UiDrawCommand& base, UiDrawList& out) {
    const Picture& pic = *base.Texture;
    const float k = std::max(node.Image->SliceScale, 0.0f);
    // Borders in canvas units (left, bottom, right, top), shrunk if the rectangle is smaller.
    glm::vec4 b = pic.Border * k;
    const glm::vec2 size = base.Max - base.Min;
    if (b.x + b.z > size.x && b.x + b.z > 0.0f) {
        const float f = size.x / (b.x + b.z);
        b.x *= f;
        b.z *= f;
    }
    if (b.y + b.w > size.y && b.y + b.w > 0.0f) {
        const float f = size.y / (b.y + b.w);
        b.y *= f;
        b.w *= f;
    }
    const float pw = static_cast<float>(pic.Width());
    const float ph = static_cast<float>(pic.Height());
    const float xs[4] = {base.Min.x, base.Min.x + b.x, base.Max.x - b.z, base.Max.x};
    const float us[4] = {0.0f, pic.Border.x / pw, 1.0f - pic.Border.z / pw, 1.0f};
    const float ys[4] = {base.Min.y, base.Min.y + b.y, base.Max.y - b.w, base.Max.y};
    const float vs[4] = {1.0f, 1.0f - pic.Border.y / ph, pic.Border.w / ph, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
            UiDrawCommand cmd = base;
            cmd.Min = {xs[col], ys[row]};
            cmd.Max = {xs[col + 1], ys[row + 1]};
            cmd.UvMin = {us[col], vs[row]};
            cmd.UvMax = {us[col + 1], vs[row + 1]};
            out.Add(std::move(cmd));
        }
    }
}

void UiDrawBuilder::AddText(const UiNode& node, UiDrawList& out) {
    const UiText& text = *node.Text;
    if (text.Text.empty() || text.Colour.a <= 0.0f || text.FontSize <= 0.0f) return;
    const int px = TextRenderer::ClampPixelSize(text.FontSize * node.PixelsPerUnit);
    // Picture pixels per canvas unit at the size actually rendered.
    const float ppu = static_cast<float>(px) / text.FontSize;
    try {
        const auto lines = TextRenderer::SplitLines(text.Text);
        const auto metrics = _text.Fonts().LineMetrics(px, text.Bold);
        const float skip = metrics.LineSkip / ppu;
        const float blockHeight = (metrics.Height + (static_cast<float>(lines.size()) - 1.0f) * metrics.LineSkip) / ppu;
        float top = node.Max.y;
        if (text.VerticalAlign == TextVerticalAlign::Middle)
            top = (node.Min.y + node.Max.y) * 0.5f + blockHeight * 0.5f;
        else if (text.VerticalAlign == TextVerticalAlign::Bottom)
            top = node.Min.y + blockHeight;
        for (std::size_t i = 0; i < lines.size(); ++i, top -= skip) {
            auto pic = _text.Line(lines[i], px, text.Bold);
            if (!pic) continue;
            const glm::vec2 size(pic->Width() / ppu, pic->Height() / ppu);
            float left = node.Min.x;
            if (text.Align == TextAlign::Centre)
                left = (node.Min.x + node.Max.x) * 0.5f - size.x * 0.5f;
            else if (text.Align == TextAlign::Right)
                left = node.Max.x - size.x;
            UiDrawCommand cmd;
            cmd.Space = node.OnScreen ? UiSpace::Screen : UiSpace::World;
            cmd.Model = node.DrawMatrix;
            cmd.Min = {left, top - size.y};
            cmd.Max = {left + size.x, top};
            cmd.Colour = text.Colour;
            cmd.Texture = std::move(pic);
            out.Add(std::move(cmd));
        }
    } catch (const std::exception& e) {
        Report("text of '" + node.Owner->Path() + "'", e.what());
    }
}

void UiDrawBuilder::AddJoystick(const UiNode& node, UiDrawList& out) {
    const Joystick& stick = *node.Stick;
    if (!stick.Dragging()) return;
    auto quad = [&](glm::vec2 at, float size, const std::string& name, glm::vec4 colour) {
        UiDrawCommand cmd;
        cmd.Space = UiSpace::Screen;
        // Canvas units around the point, y up like every widget plane.
        const float ppu = stick.PixelsPerUnit();
        cmd.Model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(at, 0.0f)), glm::vec3(ppu, -ppu, 1.0f));
        cmd.Min = glm::vec2(-size * 0.5f);
        cmd.Max = glm::vec2(size * 0.5f);
        cmd.Colour = colour;
        if (!name.empty()) {
            std::string error;
            cmd.Texture = _pictures.TryGet(name, &error);
            if (!cmd.Texture) {
                Report("joystick of '" + node.Owner->Path() + "'", error);
                cmd.Colour = Missing;
            }
        }
        out.Add(std::move(cmd));
    };
    quad(stick.StartPosition(), stick.BackgroundSize, stick.BackgroundPicture, stick.BackgroundColour);
    quad(stick.KnobPosition(), stick.KnobSize, stick.KnobPicture, stick.KnobColour);
}

}  // namespace engine
