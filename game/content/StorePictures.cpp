/*
 * Paints the store's coin, bill, gear, arrow, faces and product icons as layers of simple shapes,
 * and registers the painters by name with the picture library. Each painter gets a tint and a key,
 * passes the key and a canvas size to PicturePainter::Paint and draws inside a callback. Later
 * shapes cover earlier ones, so the order of the drawing calls matters. Coordinates are in canvas
 * units with y growing downward. Painters that leave the tint unnamed use fixed colours, while the
 * comic book and the figurine shade theirs from it.
 */
#include "game/content/StorePictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/ui/PictureLibrary.h"
#include "engine/ui/PicturePainter.h"
#include "game/content/Palette.h"

namespace game {

namespace {

using engine::Picture;
using engine::PicturePainter;

constexpr float Pi = 3.14159265358979f;

const glm::vec4 White{1.0f};
const glm::vec4 Ink = Palette::Hex(0x3a2a1a);

glm::vec4 Shade(glm::vec4 c, float k) { return Palette::Shade(c, k); }
glm::vec4 Lighten(glm::vec4 c, float k) { return Palette::Lighten(c, k); }

std::shared_ptr<Picture> Coin(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) {
        const glm::vec4 gold = Palette::Hex(0xf5c02a);
        // The dark disc spans y 2 to 126 and the gold one above it y 2 to 118, so the rim is 8
        // thick at the bottom and vanishes at the top, which gives the coin its depth.
        p.Circle({64, 64}, 62, Shade(gold, 0.72f));
        p.Circle({64, 60}, 58, gold);
        p.Ring({64, 60}, 44, 5, Shade(gold, 0.8f));
        // The start angle of -Pi / 2 turns the star's first point straight up, because y grows
        // downward.
        p.Polygon(PicturePainter::StarPoints({64, 62}, 5, 30.0f, 13.0f, -Pi / 2), Shade(gold, 0.78f));
        // Angles are in degrees and run clockwise on screen, so 200 to 250 puts the shine at the
        // upper left.
        p.Arc({64, 60}, 52, 4, 200, 250, Lighten(gold, 0.6f));
    });
}

std::shared_ptr<Picture> CashBill(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 192, 112, [](PicturePainter& p) {
        const glm::vec4 green = Palette::Hex(0x4caf50);
        p.RoundedRect({2, 2}, {190, 110}, 10, Shade(green, 0.7f));
        p.RoundedRect({6, 6}, {186, 106}, 8, green);
        p.RoundedRect({14, 14}, {178, 98}, 6, Lighten(green, 0.25f));
        p.RoundedRect({18, 18}, {174, 94}, 5, green);
        p.Circle({96, 56}, 28, Lighten(green, 0.35f));
        p.Circle({96, 56}, 22, Shade(green, 0.75f));
        // A dollar sign: an S of two arcs and a bar through it.
        const glm::vec4 mark = Lighten(green, 0.5f);
        // The upper arc is open at the upper right. The lower one has to sweep from 200 through
        // 360 to 90, leaving its gap at the lower left, and the two overlap around y 56 to form
        // the S.
        p.Arc({96, 49}, 8, 5, 20, 270, mark);
        p.Arc({96, 63}, 8, 5, 200, 90, mark);
        p.Line({96, 34}, {96, 78}, 3.5f, mark);
        for (glm::vec2 c : {glm::vec2(34, 56), glm::vec2(158, 56)}) p.Circle(c, 9, Shade(green, 0.75f));
    });
}

std::shared_ptr<Picture> Gear(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) {
        const int teeth = 8;
        // The function gives a signed distance-like value: negative inside the gear, positive
        // outside it.
        p.Fill(
            [](glm::vec2 q) {
                const glm::vec2 d = q - glm::vec2(64, 64);
                const float angle = std::atan2(d.y, d.x);
                // A rounded square wave around the rim gives flat-topped teeth.
                const float wave = std::cos(angle * teeth);
                // The gain of 2.2 with the clamp flattens the cosine wherever it passes about 0.45
                // either way. A wave of 0.5 becomes 1.1, is cut to 1 and gives tooth 1; a wave of
                // 0 gives 0.5, and -1 gives 0.
                const float tooth = std::clamp(wave * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
                // The rim's radius runs from 46 between the teeth to 60 on them, which leaves 4
                // units to the edge of the canvas.
                const float outer = glm::length(d) - (46.0f + 14.0f * tooth);
                const float hole = 20.0f - glm::length(d);
                // Taking the larger value intersects the two shapes: a point must lie within the
                // rim and outside the hole of radius 20. At the centre, hole is 20, so nothing is
                // painted there.
                return std::max(outer, hole);
            },
            White);
    });
}

std::shared_ptr<Picture> UpArrow(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) {
        // Runs clockwise from the tip at y 6, mirrored about x 64: the head is 112 wide and the
        // shaft 44.
        p.Polygon({{64, 6}, {120, 64}, {86, 64}, {86, 122}, {42, 122}, {42, 64}, {8, 64}}, White);
    });
}

// A round face with its rim and shine; the features are painted over it.
void Face(PicturePainter& p, glm::vec4 skin) {
    // Both discs must come first, since they would cover any features painted before them. The
    // skin sits 2 higher than the dark disc, so the rim is 2 thick at the top and 6 at the bottom.
    p.Circle({64, 64}, 62, Shade(skin, 0.8f));
    p.Circle({64, 62}, 58, skin);
    p.Arc({64, 62}, 48, 6, 200, 250, Lighten(skin, 0.55f));
}

std::shared_ptr<Picture> EmojiHappy(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) {
        Face(p, Palette::Hex(0xffd33d));
        p.Ellipse({44, 50}, {7, 10}, Ink);
        p.Ellipse({84, 50}, {7, 10}, Ink);
        // 20 to 160 degrees passes through 90, the lowest point of the circle, so the mouth curves
        // into a smile.
        p.Arc({64, 66}, 30, 7, 20, 160, Ink);
        p.Circle({30, 78}, 8, Palette::Hex(0xff8a80, 0.6f));
        p.Circle({98, 78}, 8, Palette::Hex(0xff8a80, 0.6f));
    });
}

std::shared_ptr<Picture> EmojiAngry(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) {
        Face(p, Palette::Hex(0xff7043));
        // The brows' inner ends are 12 lower than the outer ones, which makes the scowl.
        p.Line({28, 36}, {54, 48}, 7, Ink);
        p.Line({100, 36}, {74, 48}, 7, Ink);
        p.Ellipse({44, 60}, {7, 8}, Ink);
        p.Ellipse({84, 60}, {7, 8}, Ink);
        // This arc passes through 270, the top of a circle centred far down at y 108, so the
        // middle of the mouth is at y 82 and its ends drop into a frown.
        p.Arc({64, 108}, 26, 7, 235, 305, Ink);
    });
}

std::shared_ptr<Picture> EmojiCash(glm::vec4, const std::string& key) {
    return PicturePainter::Paint(key, 128, 128, [](PicturePainter& p) {
        Face(p, Palette::Hex(0xffd33d));
        // Eyes are little green bills.
        const glm::vec4 green = Palette::Hex(0x43a047);
        for (float cx : {44.0f, 84.0f}) {
            p.RoundedRect({cx - 15, 40}, {cx + 15, 58}, 3, green);
            p.Circle({cx, 49}, 4, Lighten(green, 0.5f));
        }
        // Wide open grin.
        p.Fill(
            [](glm::vec2 q) {
                const float disc = PicturePainter::CircleDistance(q, {64, 70}, 32);
                // Keeps the half of the disc below y 70. At (64, 80) the disc gives -22 and the
                // cut -10, so the point is inside; at (64, 60) the cut gives 10, so it is outside.
                return std::max(disc, 70.0f - q.y);
            },
            Ink);
        p.Fill(
            [](glm::vec2 q) {
                const float disc = PicturePainter::CircleDistance(q, {64, 70}, 26);
                // The teeth are a strip from y 70 to 80 of a smaller disc, painted over the grin
                // so that dark stays visible beside and below them.
                return std::max(disc, std::max(70.0f - q.y, q.y - 80.0f));
            },
            White);
    });
}

std::shared_ptr<Picture> ComicBook(glm::vec4 tint, const std::string& key) {
    return PicturePainter::Paint(key, 96, 128, [tint](PicturePainter& p) {
        p.RoundedRect({4, 4}, {92, 124}, 6, Shade(tint, 0.55f));
        // The cover is set in from the darker board beneath, which shows as an edge on all sides.
        p.RoundedRect({8, 6}, {90, 122}, 5, tint);
        p.RoundedRect({8, 6}, {18, 122}, 3, Shade(tint, 0.75f));  // spine
        p.RoundedRect({22, 12}, {84, 32}, 3, White);              // title band
        p.Line({28, 22}, {70, 22}, 5, Shade(tint, 0.6f));
        // x 53 is the middle of the title band, (22 + 84) / 2, so the burst sits centred under it
        // and clear of the spine.
        p.Polygon(PicturePainter::StarPoints({53, 76}, 8, 30.0f, 18.0f, 0.0f), Palette::Hex(0xffeb3b));
        p.Circle({53, 76}, 12, Lighten(tint, 0.2f));
    });
}

std::shared_ptr<Picture> Figurine(glm::vec4 tint, const std::string& key) {
    return PicturePainter::Paint(key, 96, 128, [tint](PicturePainter& p) {
        const glm::vec4 base = Palette::Hex(0x37474f);
        p.Ellipse({48, 116}, {38, 9}, base);
        // The legs reach y 114, over the base ellipse, so the base has to be painted before them.
        p.RoundedRect({34, 84}, {45, 114}, 4, Shade(tint, 0.7f));  // legs
        p.RoundedRect({51, 84}, {62, 114}, 4, Shade(tint, 0.7f));
        p.Line({30, 50}, {18, 78}, 9, Shade(tint, 0.85f));  // arms
        p.Line({66, 50}, {78, 78}, 9, Shade(tint, 0.85f));
        // Painted after the limbs to hide their joints: the legs start at y 84 while the body
        // reaches y 92, and the arms start on its side edges.
        p.RoundedRect({30, 44}, {66, 92}, 10, tint);   // body
        p.Circle({48, 46}, 6, Lighten(tint, 0.6f));    // chest emblem
        p.Circle({48, 24}, 17, Lighten(tint, 0.15f));  // head and mask
        p.RoundedRect({36, 18}, {60, 28}, 4, Shade(tint, 0.5f));
        p.Ellipse({42, 23}, {3.5f, 2.5f}, White);
        p.Ellipse({54, 23}, {3.5f, 2.5f}, White);
    });
}

}  // namespace

// Hands over the functions themselves and paints nothing here. Every painter keeps the same
// signature, even where it ignores the tint, so that the library can treat them alike.
void StorePictures::Register() {
    using engine::PictureLibrary;
    PictureLibrary::Register("Coin", Coin);
    PictureLibrary::Register("CashBill", CashBill);
    PictureLibrary::Register("Gear", Gear);
    PictureLibrary::Register("UpArrow", UpArrow);
    PictureLibrary::Register("EmojiHappy", EmojiHappy);
    PictureLibrary::Register("EmojiAngry", EmojiAngry);
    PictureLibrary::Register("EmojiCash", EmojiCash);
    PictureLibrary::Register("ComicBook", ComicBook);
    PictureLibrary::Register("Figurine", Figurine);
}

}  // namespace game
