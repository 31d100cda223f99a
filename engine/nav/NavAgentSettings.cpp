/*
 * Checks the settings field by field and reports the first bad one as text, with the rule it broke
 * and the value it had.
 */
#include "engine/nav/NavAgentSettings.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {

std::string Bad(const char* field, float value, const char* rule) {
    std::ostringstream out;
    out << "agent settings: " << field << " " << rule << ", got " << value;
    return out.str();
}

}  // namespace

std::string NavAgentSettings::Validate() const {
    // Written as !(x > 0) so that NaN is rejected too.
    if (!(Radius >= 0.0f) || !std::isfinite(Radius)) return Bad("Radius", Radius, "must be >= 0");
    // Infinity passes the comparison, so isfinite has to reject it separately.
    if (!(Height > 0.0f) || !std::isfinite(Height)) return Bad("Height", Height, "must be > 0");
    if (!(MaxClimb >= 0.0f) || !std::isfinite(MaxClimb)) return Bad("MaxClimb", MaxClimb, "must be >= 0");
    // The upper bound already shuts out infinity, and NaN fails both comparisons, so isfinite is
    // not needed. Exactly 90 is rejected.
    if (!(MaxSlopeDegrees >= 0.0f && MaxSlopeDegrees < 90.0f))
        return Bad("MaxSlopeDegrees", MaxSlopeDegrees, "must be in [0, 90)");
    if (!(CellSize > 0.0f) || !std::isfinite(CellSize)) return Bad("CellSize", CellSize, "must be > 0");
    if (!(CellHeight > 0.0f) || !std::isfinite(CellHeight)) return Bad("CellHeight", CellHeight, "must be > 0");
    for (int axis = 0; axis < 3; ++axis) {
        const float extent = SearchHalfExtents[axis];
        // The message gives the offending value but not its axis.
        if (!(extent > 0.0f) || !std::isfinite(extent))
            return Bad("SearchHalfExtents", extent, "must be > 0 on every axis");
    }
    return {};
}

}  // namespace engine
