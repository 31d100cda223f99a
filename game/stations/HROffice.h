#pragma once
#include "game/stations/Office.h"

namespace game {

// The staff room; its progress lives under "HrOfiiceState" and "HrOfiiceCostInt".
class HROffice : public Office {
public:
    HROffice() : Office("HrOfiiceState", "HrOfiiceCostInt") {}
};

}  // namespace game
