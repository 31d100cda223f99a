#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UiDrawCommand.h"

namespace engine {

// Which part of a quad a fill shows. `st` is the point in the quad, (0, 0) at Min
// (bottom-left) and (1, 1) at Max (top-right).
//   Horizontal: origin 0 fills from the left, 1 from the right; shows s <= amount
//               (or s >= 1 - amount).
//   Vertical:   origin 0 fills from the bottom, 1 from the top.
//   Radial360:  origin 0 bottom, 1 right, 2 top, 3 left: a pie that starts pointing from
//               the centre to that edge and sweeps clockwise (or anticlockwise) through
//               amount x 360 degrees.
// An amount of 1 or more shows everything, 0 or less nothing, for every method.
class UiFill {
public:
    static bool Covers(FillMethod method, float amount, int origin, bool clockwise, glm::vec2 st);
    static bool Covers(const UiDrawCommand& command, glm::vec2 st) {
        return Covers(command.Fill, command.FillAmount, command.FillOrigin, command.FillClockwise, st);
    }
};

}  // namespace engine
