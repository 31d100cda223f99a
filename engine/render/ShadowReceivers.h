#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawItem.h"
#include "engine/render/Frustum.h"
#include "engine/render/ShadowCache.h"

namespace engine {

// Picks which drawn items can show another caster's shadow, so that only those look the
// shadow map up per pixel (under software GL that lookup is the dearest step of a pixel);
// the rest are shadowed on their own faces turned from the light alone, which for our
// convex shapes is all the shadow they can have. Big flat boxes (floors, rugs, walls)
// are cut into pieces first, so the open floor away from every caster draws without the
// lookup while the floor around a caster keeps it: a box as planes, its top in pieces
// and each other face whole, so the pieces cost few vertices. GPU-free.
//
// The test is on a grid over the ground, in world space: each caster marks the cells its
// shadow can reach (its footprint swept along the light down to the lowest item) with the
// height of its top; an item may be shadowed where a cell holds another caster whose top
// is above the item. Light from below the horizon or close to it shadows everything.
class ShadowReceivers {
public:
    // Grid cells and pieces, metres: finer finds more open floor, at more CPU and vertices.
    static constexpr float CellSize = 0.5f;
    static constexpr float PieceSize = 0.5f;
    // Flat boxes no taller than this are seen from above: only a caster higher than their
    // top (by more than Clearance) can shadow them.
    static constexpr float SlabHeight = 0.3f;
    static constexpr float Clearance = 0.03f;

    // Sets the Receive of every item in `view` (the rest keep theirs; the colour pass
    // skips them). The shadow map is drawn with `lightViewProjection` and covers the
    // square of `radius` around `focus` (see ShadowFrustum): items wholly outside it are
    // never shadowed, nor are unlit ones. Big untextured opaque boxes and planes lying
    // flat are cut: where their pieces differ, the pieces are appended to `items` (drawn
    // in colour only, casting nothing) and the whole is left out of the colour pass (it
    // still casts). The casters are the shadow cache's still ones (`plan`) and `movers`,
    // the moving ones drawn into the map this frame: nothing else shadows anything.
    void Pick(std::vector<DrawItem>& items, const Frustum& view, const ShadowPlan& plan, const std::vector<int>& movers,
              const glm::mat4& lightViewProjection, const glm::vec3& lightDirection, const glm::vec3& focus,
              float radius);
    // How often the still casters' marks were made again.
    int StillRebuilds() const { return _stillRebuilds; }

    // The world-space box around an item's shape (every unit shape fits the unit cube).
    static void BoundsOf(const DrawItem& item, glm::vec3& min, glm::vec3& max);

private:
    struct Cell {
        std::uintptr_t Caster = 0;  // the caster with the highest top reaching the cell (see Id)
        float Top = -1e30f;         // ... that top
        float Next = -1e30f;        // the highest top of any other caster
    };

    enum class Coverage { Outside, Partly, Inside };
    // Where a moving caster's shadow can fall this frame: one step of its swept footprint.
    struct Reach {
        glm::vec2 Min, Max;
        float Top;
        std::uintptr_t Caster;
    };
    // A cut box's pieces as the still casters alone shade them, kept until those change.
    struct Slab {
        glm::mat4 Model{0.0f};
        int Rebuild = -1;
        std::uint64_t Seen = 0;
        std::vector<unsigned char> Kinds;
    };

    Coverage InMap(const glm::vec3& centre, float radius) const;
    bool CellRange(const glm::vec3& min, const glm::vec3& max, glm::ivec2& lo, glm::ivec2& hi) const;
    // A caster's identity: what drew it (kept from frame to frame), else its place this frame.
    static std::uintptr_t Id(const std::vector<DrawItem>& items, int index);
    void Mark(const glm::vec3& min, const glm::vec3& max, float top, std::uintptr_t caster);
    void MarkSwept(const DrawItem& item, std::uintptr_t caster, bool moving);
    bool Reached(const glm::vec3& min, const glm::vec3& max, float height, std::uintptr_t self) const;
    static float ReceiveHeight(const glm::vec3& min, const glm::vec3& max);
    static bool Cuttable(const DrawItem& item);
    void Classify(const DrawItem& whole, std::uintptr_t self, Coverage coverage, int nx, int nz,
                  std::vector<unsigned char>& kinds) const;
    void AddMovers(const DrawItem& whole, std::uintptr_t self, int nx, int nz);
    void Cut(std::vector<DrawItem>& items, int index, Coverage coverage);
    static void Emit(std::vector<DrawItem>& items, const DrawItem& whole, const glm::mat4& model, ShadowReceive kind);

    glm::vec2 _origin{0.0f};
    int _side = 0;
    std::vector<Cell> _cells, _still;
    bool _stillValid = false;
    int _stillRebuilds = 0;
    glm::vec2 _sweep{0.0f};  // ground offset of a shadow per metre of drop
    float _floor = 0.0f;
    const Frustum* _view = nullptr;
    glm::mat4 _lightViewProjection{1.0f};
    glm::vec2 _clipPerMetre{0.0f};
    std::vector<unsigned char> _pieces;
    std::vector<Reach> _moving;
    std::unordered_map<const void*, Slab> _slabs;
    std::uint64_t _frame = 0, _rebuiltAt = 0;
};

}  // namespace engine
