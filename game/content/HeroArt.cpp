/*
 * Paints each hero area's emblem and comic cover from simple shapes. Registering stores two
 * recipes per hero with the picture library, and both use the same emblem function, so sign and
 * comic match. The emblem functions take a centre and a radius and scale everything by that
 * radius, which lets one drawing serve a whole sign as well as part of a cover. Later shapes are
 * painted over earlier ones, so the order of calls matters.
 */
#include "game/content/HeroArt.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/ui/PictureLibrary.h"
#include "engine/ui/PicturePainter.h"
#include "game/content/Palette.h"
#include "game/level/HeroNames.h"

namespace game {

namespace {

glm::vec4 Hex(unsigned rgb) { return Palette::Hex(rgb); }

const glm::vec4 HeroWhite{1.0f};
const glm::vec4 HeroInk = Hex(0x1b1b2f);

// A web: spokes and three rings of straight threads on a red disc.
void WebEmblem(engine::PicturePainter& p, glm::vec2 c, float r) {
    p.Circle(c, r, HeroInk);
    // The smaller disc leaves a dark rim 8% of the radius wide.
    p.Circle(c, r * 0.92f, Hex(0xd62828));
    const int spokes = 8;
    const float thread = r * 0.055f;
    for (int i = 0; i < spokes; ++i) {
        // The extra eighth of pi turns the web by half a spoke gap: spokes stand at 22.5, 67.5
        // degrees and so on, none of them upright or level.
        const float a = i * 2 * std::numbers::pi_v<float> / spokes + std::numbers::pi_v<float> / 8;
        p.Line(c, c + r * 0.86f * glm::vec2(std::cos(a), std::sin(a)), thread, HeroInk);
    }
    for (float k : {0.28f, 0.52f, 0.76f}) {
        for (int i = 0; i < spokes; ++i) {
            const float a0 = i * 2 * std::numbers::pi_v<float> / spokes + std::numbers::pi_v<float> / 8,
                        a1 = a0 + 2 * std::numbers::pi_v<float> / spokes;
            // Each ring is made of chords between neighbouring spokes, using the same angles so
            // that the threads meet on the spokes.
            p.Line(c + r * k * glm::vec2(std::cos(a0), std::sin(a0)), c + r * k * glm::vec2(std::cos(a1), std::sin(a1)),
                   thread, HeroInk);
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
            // Subtracts one circle from the other: a point is inside only if it is in the disc and
            // outside the bite. With r = 1 the moon's centre gives -0.6 for the disc and about
            // -0.21 for the bite, so the result is 0.21 and the point stays unpainted.
            return std::max(disc, -cut);
        },
        Hex(0xf5c518));
    p.Polygon(engine::PicturePainter::StarPoints(c + glm::vec2(r * 0.42f, r * 0.3f), 5, r * 0.22f, r * 0.09f,
                                                 -std::numbers::pi_v<float> / 2),
              HeroWhite);
}

// A lightning bolt on a gold disc in a red ring.
void BoltEmblem(engine::PicturePainter& p, glm::vec2 c, float r) {
    p.Circle(c, r, Hex(0xb71c1c));
    p.Circle(c, r * 0.8f, Hex(0xffc83d));
    // Corners are multiples of the radius; the farthest lie about 0.72 r from the centre, within
    // the gold disc of 0.8 r.
    const std::vector<glm::vec2> bolt = {
        c + r * glm::vec2(0.12f, -0.7f), c + r * glm::vec2(-0.38f, 0.08f), c + r * glm::vec2(-0.04f, 0.08f),
        c + r * glm::vec2(-0.16f, 0.7f), c + r * glm::vec2(0.38f, -0.12f), c + r * glm::vec2(0.04f, -0.12f),
    };
    p.Polygon(bolt, Hex(0xb71c1c));
}

using Emblem = void (*)(engine::PicturePainter&, glm::vec2, float);

std::shared_ptr<engine::Picture> EmblemPicture(const std::string& key, Emblem draw) {
    // A radius of 62 around the centre leaves 2 pixels free on each side.
    return engine::PicturePainter::Paint(key, 128, 128, [draw](engine::PicturePainter& p) { draw(p, {64, 64}, 62); });
}

// A comic's front: coloured cover with a spine, a white title band and the emblem.
std::shared_ptr<engine::Picture> CoverPicture(const std::string& key, glm::vec4 tint, Emblem draw) {
    return engine::PicturePainter::Paint(key, 96, 128, [tint, draw](engine::PicturePainter& p) {
        // The darker shade goes down first; the cover laid over it, 3 pixels in, leaves it visible
        // as a border.
        p.RoundedRect({0, 0}, {96, 128}, 4, tint * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
        p.RoundedRect({3, 3}, {93, 125}, 3, tint);
        p.RoundedRect({3, 3}, {12, 125}, 2, tint * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
        p.RoundedRect({16, 8}, {88, 30}, 3, HeroWhite);
        p.Line({22, 19}, {66, 19}, 6, tint);
        p.Circle({78, 19}, 5, HeroInk);
        // Covers y from 44 to 108, which fits between the title band ending at 30 and the strip
        // starting at 112.
        draw(p, {51, 76}, 32);
        p.RoundedRect({16, 112}, {60, 120}, 2, HeroWhite);
    });
}

}  // namespace

void HeroArt::Register() {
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
        // Copied for the recipes to capture by value: they may be called after this function's
        // table is gone.
        const Emblem draw = hero.Draw;
        const glm::vec4 cover = Hex(hero.Cover);
        // The recipe ignores the colour it is given, since an emblem has fixed colours; the cover
        // below likewise uses the table's colour.
        engine::PictureLibrary::Register(
            HeroNames::EmblemPicture(hero.Area),
            [draw](glm::vec4, const std::string& key) { return EmblemPicture(key, draw); });
        engine::PictureLibrary::Register(
            HeroNames::CoverPicture(hero.Area),
            [draw, cover](glm::vec4, const std::string& key) { return CoverPicture(key, cover, draw); });
    }
}

}  // namespace game
