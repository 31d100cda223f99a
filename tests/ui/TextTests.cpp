/*
 * Checks how TextRenderer measures, renders and caches lines of text, and where UiText widgets
 * place them on a canvas. A string with its size and weight leads to a white picture of one line,
 * which is kept; a miss means the line was rendered and a hit that it was reused. Colour is added
 * by the draw command, so one picture can serve several colours. The widget tests load a scene,
 * step the world and read the draw list, in that order.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UiText.h"

namespace engine::test {
namespace {

using json = nlohmann::json;

// Compares widths with each other and keeps fixed numbers loose, so the test does not depend on
// the exact glyphs of the font.
TEST(TextMeasure, WidthGrowsWithTheTextTheSizeAndTheWeight) {
    TextRenderer text;
    const int hello = text.LineWidth("Hello", 32, false);
    EXPECT_GT(hello, 40);
    EXPECT_GT(text.LineWidth("Hello World", 32, false), hello);
    EXPECT_GT(text.LineWidth("Hello", 32, true), hello) << "bold is wider";
    const int twice = text.LineWidth("Hello", 64, false);
    // Widths are held as whole pixels, so twice the size gives only roughly twice the width; 0.2
    // is the room for that.
    EXPECT_NEAR(static_cast<float>(twice) / hello, 2.0f, 0.2f);
    EXPECT_EQ(text.LineWidth("", 32, false), 0);
}

TEST(TextMeasure, LinesStackByTheFontsLineSkip) {
    TextRenderer text;
    const auto m = text.Fonts().LineMetrics(30, false);
    EXPECT_GT(m.LineSkip, 0);
    // Integer arithmetic: 30 * 9 / 10 is 27, so the height may fall slightly short of the nominal
    // size.
    EXPECT_GE(m.Height, 30 * 9 / 10);
    const glm::ivec2 one = text.Measure("Cash", 30, false);
    const glm::ivec2 three = text.Measure("Cash\n1.50K\nMAX", 30, false);
    EXPECT_EQ(one.y, m.Height);
    // The first two lines each move down by one skip and the last adds its full height, so three
    // lines need two skips. The width is that of the widest line.
    EXPECT_EQ(three.y, m.Height + 2 * m.LineSkip);
    EXPECT_EQ(three.x, std::max({text.LineWidth("Cash", 30, false), text.LineWidth("1.50K", 30, false),
                                 text.LineWidth("MAX", 30, false)}));
}

TEST(TextMeasure, SplitLinesKeepsEmptyLines) {
    // Two breaks in a row keep an empty entry between them, but an empty string gives no lines at
    // all, not one empty line.
    EXPECT_EQ(TextRenderer::SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(TextRenderer::SplitLines("").empty());
}

TEST(TextMeasure, ARenderedLineIsWhiteCoverageOfTheMeasuredSize) {
    TextRenderer text;
    auto pic = text.Line("Lv.4", 40, true);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width(), text.LineWidth("Lv.4", 40, true));
    EXPECT_EQ(pic->Height(), text.Fonts().LineMetrics(40, true).Height);
    int inked = 0;
    for (int y = 0; y < pic->Height(); ++y)
        for (int x = 0; x < pic->Width(); ++x) {
            const auto px = pic->At(x, y);
            // Colour is white even where alpha is 0, so the shape of the letters lies in alpha
            // alone and tinting gives clean edges.
            EXPECT_EQ(px.r, 255);
            inked += px.a > 128;
        }
    // Between a twentieth and a half of the pixels must be inked, which rules out both a blank
    // picture and a filled box.
    EXPECT_GT(inked, pic->Width() * pic->Height() / 20);
    EXPECT_LT(inked, pic->Width() * pic->Height() / 2);
}

TEST(TextMeasure, AMissingFontNamesItsFile) {
    // Built outside the try block, so the constructor must accept missing files; the error is
    // expected only when text is first measured.
    TextRenderer text("/nowhere/Missing.ttf", "/nowhere/MissingBold.ttf");
    try {
        text.Measure("x", 20, false);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nowhere/Missing.ttf"), std::string::npos) << e.what();
    }
}

TEST(TextCache, TheSecondDrawOfALineIsACacheHit) {
    TextRenderer text;
    auto first = text.Line("999", 36, false);
    EXPECT_EQ(text.Misses(), 1u);
    EXPECT_EQ(text.Hits(), 0u);
    auto second = text.Line("999", 36, false);
    EXPECT_EQ(text.Hits(), 1u);
    EXPECT_EQ(text.Misses(), 1u);
    EXPECT_EQ(first.get(), second.get());
    // One pixel more in size and the bold weight each need a new rendering, which takes the misses
    // from 1 to 3.
    text.Line("999", 37, false);
    text.Line("999", 36, true);
    EXPECT_EQ(text.Misses(), 3u) << "size and weight are part of the key";
}

TEST(TextCache, TheLeastRecentlyUsedLineGoesFirst) {
    // The cache has room for two lines, so the third different one pushes a line out.
    TextRenderer text(2);
    text.Line("a", 20, false);
    text.Line("b", 20, false);
    text.Line("a", 20, false);  // a is now the most recent
    text.Line("c", 20, false);  // b goes
    EXPECT_EQ(text.CachedLines(), 2u);
    const auto misses = text.Misses();
    // The line that should still be there is asked for first. Asking for b first would render it
    // again and push out a, the older of the two left, and the check on a would fail.
    text.Line("a", 20, false);
    EXPECT_EQ(text.Misses(), misses);
    text.Line("b", 20, false);
    EXPECT_EQ(text.Misses(), misses + 1);
}

class TextWidgets : public UiFixture {
protected:
    // Makes a 400 x 200 text widget at the canvas centre. Both alignments are the numbers used in
    // scene data, 0 to 2 from left to right and from top to bottom, and the colour defaults to
    // opaque white.
    json TextWidget(const std::string& name, const std::string& s, int align, int valign, json colour = {1, 1, 1, 1}) {
        return Widget(name, {0, 0}, {400, 200},
                      json::array({{{"type", "UiText"},
                                    {"Text", s},
                                    {"FontSize", 40},
                                    {"Align", align},
                                    {"VerticalAlign", valign},
                                    {"Colour", colour}}}));
    }
};

TEST_F(TextWidgets, DrawingTwiceHitsTheCacheAndColourIsNotPartOfTheKey) {
    Load(json::array({ScreenCanvas("Hud", json::array({TextWidget("Red", "1.50K", 1, 1, {1, 0, 0, 1}),
                                                       TextWidget("Blue", "1.50K", 1, 1, {0, 0, 1, 1})}))}));
    world.Step(1.0f / 60.0f);
    const auto& cmds = ui->DrawList().ScreenCommands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].Texture.get(), cmds[1].Texture.get()) << "one rendered line serves both colours";
    EXPECT_EQ(cmds[0].Colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(cmds[1].Colour, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(ui->Text().Misses(), 1u);
    const auto hits = ui->Text().Hits();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ui->Text().Misses(), 1u);
    // Each of the two widgets asks for its line once a frame, so a second frame adds exactly two
    // hits and no miss.
    EXPECT_EQ(ui->Text().Hits(), hits + 2);
}

// One pair of alignment numbers as scene data writes them, with a description that appears in
// failure messages.
struct AlignCase {
    int Align, VerticalAlign;
    const char* What;
};

TEST_F(TextWidgets, AlignmentPlacesTheLineInItsRect) {
    const AlignCase cases[] = {{0, 0, "left top"},    {1, 0, "centre top"},    {2, 0, "right top"},
                               {0, 1, "left middle"}, {1, 1, "centre middle"}, {2, 1, "right middle"},
                               {0, 2, "left bottom"}, {1, 2, "centre bottom"}, {2, 2, "right bottom"}};
    json widgets = json::array();
    // The index links case, widget and draw command, so the commands must come in the order of the
    // widgets. The 9 here and below has to follow the length of the table.
    for (int i = 0; i < 9; ++i)
        widgets.push_back(TextWidget("T" + std::to_string(i), "MAX", cases[i].Align, cases[i].VerticalAlign));
    Load(json::array({ScreenCanvas("Hud", widgets)}));
    world.Step(1.0f / 60.0f);
    const auto& cmds = ui->DrawList().ScreenCommands();
    ASSERT_EQ(cmds.size(), 9u);
    // Each rect is 400 x 200 units around the canvas centre: x -200..200, y -100..100.
    for (int i = 0; i < 9; ++i) {
        const auto& c = cmds[i];
        const float w = c.Max.x - c.Min.x;
        const float h = c.Max.y - c.Min.y;
        EXPECT_GT(w, 40.0f) << cases[i].What;
        const float wantLeft = cases[i].Align == 0 ? -200.0f : cases[i].Align == 1 ? -w / 2 : 200.0f - w;
        const float wantTop = cases[i].VerticalAlign == 0 ? 100.0f : cases[i].VerticalAlign == 1 ? h / 2 : -100.0f + h;
        EXPECT_NEAR(c.Min.x, wantLeft, 1e-3f) << cases[i].What;
        EXPECT_NEAR(c.Max.y, wantTop, 1e-3f) << cases[i].What;
    }
}

TEST_F(TextWidgets, TextIsRenderedAtThePixelSizeOfTheWindow) {
    ui->SetScreenSize(540, 960);  // half scale: 40 units are 20 pixels
    Load(json::array({ScreenCanvas("Hud", json::array({TextWidget("T", "12.35K", 1, 1)}))}));
    world.Step(1.0f / 60.0f);
    const auto& cmds = ui->DrawList().ScreenCommands();
    ASSERT_EQ(cmds.size(), 1u);
    // Rendering at 40 and shrinking the quad would give a taller picture, so the height proves
    // that the scale was applied before rendering.
    EXPECT_EQ(cmds[0].Texture->Height(), ui->Text().Fonts().LineMetrics(20, false).Height);
    // One picture pixel per window pixel.
    EXPECT_NEAR(cmds[0].Corner(1).x - cmds[0].Corner(0).x, static_cast<float>(cmds[0].Texture->Width()), 1e-3f);
}

TEST_F(TextWidgets, MultiLineTextGivesOneQuadPerLineDownwards) {
    Load(json::array({ScreenCanvas("Hud", json::array({TextWidget("T", "Lv.1\n\nMax", 0, 0)}))}));
    world.Step(1.0f / 60.0f);
    const auto& cmds = ui->DrawList().ScreenCommands();
    ASSERT_EQ(cmds.size(), 2u) << "the empty line draws nothing but keeps its place";
    const float skip = ui->Text().Fonts().LineMetrics(40, false).LineSkip;
    // "Max" is the third line, two skips below the first. The difference is positive because y
    // grows upwards.
    EXPECT_NEAR(cmds[0].Max.y - cmds[1].Max.y, 2 * skip, 1e-3f);
}

TEST_F(TextWidgets, EmptyOrTransparentTextDrawsNothing) {
    // Covers both reasons for drawing nothing: a text without lines, and a real text whose alpha
    // is 0.
    Load(json::array({ScreenCanvas(
        "Hud", json::array({TextWidget("Empty", "", 1, 1), TextWidget("Clear", "x", 1, 1, {1, 1, 1, 0})}))}));
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(ui->DrawList().ScreenCommands().empty());
}

}  // namespace
}  // namespace engine::test
