/*
 * Draws an emblem and a comic cover for each of three areas and adds them to the picture library.
 * AddTo walks a table that pairs an area with an emblem function and a cover colour. Both picture
 * builders receive that function and call it with a centre and a radius, so the same drawing
 * serves the sign and, smaller, the cover. Shapes are layered in call order, with backgrounds
 * first.
 */
#include "game/level/HeroArt.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/ui/PictureLibrary.h"
#include "engine/ui/PicturePainter.h"
#include "game/level/HeroNames.h"

namespace game {

namespace {

constexpr float Pi = 3.14159265358979f;

// Splits 0xRRGGBB into three channels from 0 to 1 with full alpha: 0xd62828 becomes 214/255,
// 40/255, 40/255, about 0.84, 0.16, 0.16.
glm::vec4 Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

const glm::vec4 White{1.0f};
const glm::vec4 Ink = Hex(0x1b1b2f);

// A web: spokes and three rings of straight threads on a red disc.
void WebEmblem(engine::PicturePainter& p, glm::vec2 c, float r) {
    p.Circle(c, r, Ink);
    // The smaller disc leaves a rim of 8% of the radius, about 5 pixels at radius 62.
    p.Circle(c, r * 0.92f, Hex(0xd62828));
    const int spokes = 8;
    const float thread = r * 0.055f;
    for (int i = 0; i < spokes; ++i) {
        // Pi / 8 is half of the 45-degree step, so the spokes start at 22.5 degrees and none is
        // level or upright.
        const float a = i * 2 * Pi / spokes + Pi / 8;
        p.Line(c, c + r * 0.86f * glm::vec2(std::cos(a), std::sin(a)), thread, Ink);
    }
    for (float k : {0.28f, 0.52f, 0.76f}) {
        for (int i = 0; i < spokes; ++i) {
            // Uses the spokes' own angles, so each thread starts and ends on a spoke.
            const float a0 = i * 2 * Pi / spokes + Pi / 8, a1 = a0 + 2 * Pi / spokes;
            p.Line(c + r * k * glm::vec2(std::cos(a0), std::sin(a0)), c + r * k * glm::vec2(std::cos(a1), std::sin(a1)),
                   thread, Ink);
        }
    }
}

// A crescent moon and a star on a night-blue disc.
void MoonEmblem(engine::PicturePainter& p, glm::vec2 c, float r) {
    p.Circle(c, r, Hex(0xf5c518));
    p.Circle(c, r * 0.92f, Hex(0x23264a));
    const glm::vec2 moon = c + glm::vec2(-r * 0.12f, 0);
    const glm::vec2 bite = c + glm::vec2(r * 0.14f, -r * 0.12f);
    p.Fill(
        [=](glm::vec2 q) {
            const float disc = engine::PicturePainter::CircleDistance(q, moon, r * 0.6f);
            const float cut = engine::PicturePainter::CircleDistance(q, bite, r * 0.5f);
            // Cuts one circle out of another by signed distance, negative inside: the result is
            // negative only within the moon and outside the bite. With r = 100 and c at the
            // origin, the point (-60, 0) has disc -12 and cut about 25, so the maximum is -12 and
            // it is filled.
            return std::max(disc, -cut);
        },
        Hex(0xf5c518));
    std::vector<glm::vec2> star;
    const glm::vec2 s = c + glm::vec2(r * 0.42f, r * 0.3f);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating between the long and the short radius, make
        // five tips; the first lies straight towards smaller y.
        const float a = -Pi / 2 + i * Pi / 5;
        const float k = (i % 2 == 0) ? r * 0.22f : r * 0.09f;
        star.push_back(s + k * glm::vec2(std::cos(a), std::sin(a)));
    }
    p.Polygon(star, White);
}

// A lightning bolt on a gold disc in a red ring.
void BoltEmblem(engine::PicturePainter& p, glm::vec2 c, float r) {
    p.Circle(c, r, Hex(0xb71c1c));
    p.Circle(c, r * 0.8f, Hex(0xffc83d));
    // Corners as fractions of r. The farthest is about 0.72 from the centre, so the bolt stays
    // within the gold disc of 0.8.
    const std::vector<glm::vec2> bolt = {
        c + r * glm::vec2(0.12f, -0.7f), c + r * glm::vec2(-0.38f, 0.08f), c + r * glm::vec2(-0.04f, 0.08f),
        c + r * glm::vec2(-0.16f, 0.7f), c + r * glm::vec2(0.38f, -0.12f), c + r * glm::vec2(0.04f, -0.12f),
    };
    p.Polygon(bolt, Hex(0xb71c1c));
}

using Emblem = void (*)(engine::PicturePainter&, glm::vec2, float);

std::shared_ptr<engine::Picture> EmblemPicture(const std::string& key, Emblem draw) {
    auto pic = std::make_shared<engine::Picture>(key, 128, 128);
    engine::PicturePainter p(*pic, 128);
    // Centred in 128 by 128, radius 62 leaves a margin of 2 pixels on each side.
    draw(p, {64, 64}, 62);
    return pic;
}

// A comic's front: coloured cover with a spine, a white title band and the emblem.
std::shared_ptr<engine::Picture> CoverPicture(const std::string& key, glm::vec4 tint, Emblem draw) {
    auto pic = std::make_shared<engine::Picture>(key, 96, 128);
    engine::PicturePainter p(*pic, 96);
    // The darkened tint stays visible as a 3-pixel border round the next rectangle; the factor's
    // alpha of 1 keeps it opaque.
    p.RoundedRect({0, 0}, {96, 128}, 4, tint * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    p.RoundedRect({3, 3}, {93, 125}, 3, tint);
    p.RoundedRect({3, 3}, {12, 125}, 2, tint * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
    p.RoundedRect({16, 8}, {88, 30}, 3, White);
    p.Line({22, 19}, {66, 19}, 6, tint);
    p.Circle({78, 19}, 5, Ink);
    // The emblem spans y 44 to 108, between the title band ending at 30 and the strip starting at
    // 112, and x 19 to 83, clear of the spine.
    draw(p, {51, 76}, 32);
    p.RoundedRect({16, 112}, {60, 120}, 2, White);
    return pic;
}

}  // namespace

void HeroArt::AddTo(engine::PictureLibrary& pictures) {
    struct Hero {
        AreaType Area;
        Emblem Draw;
        unsigned Cover;
    };
    const Hero heroes[] = {
        {AreaType::Spiderman, WebEmblem, 0x1d4ed8},
        {AreaType::Batman, MoonEmblem, 0x4b4f7a},
        {AreaType::Ironman, BoltEmblem, 0xc62828},
    };
    for (const Hero& hero : heroes) {
        const std::string emblem = HeroNames::EmblemPicture(hero.Area);
        const std::string cover = HeroNames::CoverPicture(hero.Area);
        // A picture already in the library under this name is kept, and a second AddTo on the same
        // library adds nothing.
        if (!pictures.Contains(emblem)) pictures.Add(emblem, EmblemPicture(emblem, hero.Draw));
        if (!pictures.Contains(cover)) pictures.Add(cover, CoverPicture(cover, Hex(hero.Cover), hero.Draw));
    }
}

}  // namespace game
