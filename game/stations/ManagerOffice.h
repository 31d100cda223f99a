#pragma once
#include "game/stations/Office.h"

namespace game {

// The manager's room; its progress lives under "ManagerOfiiceState" and
// "ManagerOfiiceCostInt".
class ManagerOffice : public Office {
public:
    ManagerOffice() : Office("ManagerOfiiceState", "ManagerOfiiceCostInt") {}
};

}  // namespace game
