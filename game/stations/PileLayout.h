#pragma once
#include <glm/vec3.hpp>

namespace game {

// The places of a machine's output pile on its tray: a grid of Columns by Rows, centred on
// the tray, filled column by column and row by row, then layer upon layer. A pile with more
// items than the grid has places grows upward, never out over the tray's edges.
class PileLayout {
public:
    int Columns = 1;
    int Rows = 1;
    // From one column to the next (x), one layer to the next (y) and one row to the next (z).
    glm::vec3 Step{0.0f};

    // Where item `index` (0 = the first on the pile) lies, from the centre of the bottom
    // layer, in the tray's own frame.
    glm::vec3 Offset(int index) const;
    int PerLayer() const;
};

}  // namespace game
