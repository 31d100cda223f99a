#pragma once
#include <array>
#include <string>

namespace engine {
class World;
}

// Where a windowed frame's vertices go: the world's drawn primitives sorted by what they
// belong to, counted as the renderer counts them (indices times instances), for the main
// pass (what the camera sees) and for the shadow pass (every caster the light's square
// covers, as a full redraw of the shadow map draws them).
// GPU-free: it walks the scene the renderer would draw.
class VertexCensus {
public:
    enum Kind { Products, Money, Characters, Props, FloorWalls, KindCount };
    struct Tally {
        long long Vertices = 0;
        int Primitives = 0;
    };
    struct Pass {
        std::array<Tally, KindCount> Kinds{};
        long long Total() const;
    };

    static constexpr int ShadowMapSize = 2048;  // the renderer's default

    static const char* Name(Kind kind);
    // The frame as drawn on a target `heightPixels` tall, round shapes at the detail their
    // size needs or (`detailBySize` false) all at full detail.
    void Count(const engine::World& world, int heightPixels, bool detailBySize = true);

    Pass Main, Shadow;
};
