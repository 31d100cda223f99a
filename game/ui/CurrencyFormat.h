#pragma once
#include <string>

namespace game {

// The money display's text: below 1,000 the plain number; up to 999,999 thousands with
// two decimals and "K"; from 1,000,000 millions with three decimals and "M". The quotient
// is a single-precision float, rounded half away from zero, always with a point.
class CurrencyFormat {
public:
    static std::string Text(int currency);
};

}  // namespace game
