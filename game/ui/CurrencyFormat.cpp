/*
 * Turns an amount into short display text, using integer digits for the scaled units.
 */
#include "game/ui/CurrencyFormat.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {
std::string Scaled(int currency, float unit, int decimals, const char* suffix) {
    const float quotient = static_cast<float>(currency) / unit;
    const long long scale = decimals == 2 ? 100 : 1000;
    // For 1050 the quotient 1.05 becomes 105, split into 1 and 05; the zero padding keeps it
    // "1.05K" instead of "1.5K".
    const long long digits = std::llround(static_cast<double>(quotient) * static_cast<double>(scale));
    char text[48];
    std::snprintf(text, sizeof(text), "%lld.%0*lld%s", digits / scale, decimals, digits % scale, suffix);
    return text;
}
}  // namespace

std::string CurrencyFormat::Text(int currency) {
    if (currency < 1000) return std::to_string(currency);
    if (currency < 1000000) return Scaled(currency, 1000.0f, 2, "K");
    return Scaled(currency, 1000000.0f, 3, "M");
}

}  // namespace game
