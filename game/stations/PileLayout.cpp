#include "game/stations/PileLayout.h"

#include <algorithm>

namespace game {

int PileLayout::PerLayer() const { return std::max(Columns, 1) * std::max(Rows, 1); }

glm::vec3 PileLayout::Offset(int index) const {
    const int columns = std::max(Columns, 1);
    const int rows = std::max(Rows, 1);
    const int i = std::max(index, 0);
    const int layer = i / PerLayer();
    const int inLayer = i % PerLayer();
    const int column = inLayer % columns;
    const int row = inLayer / columns;
    return {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * Step.x,
            static_cast<float>(layer) * Step.y,
            (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * Step.z};
}

}  // namespace game
