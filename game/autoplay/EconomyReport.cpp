/*
 * Writes the economy's timeline through an output stream opened once at construction; a failure at
 * opening, while writing a row or at closing leaves Ok() false for good.
 */
#include "game/autoplay/EconomyReport.h"

#include <cstdio>

#include "game/autoplay/PlayStats.h"

namespace game {

EconomyReport::EconomyReport(const std::string& path) : _out(path, std::ios::out | std::ios::trunc) {
    _ok = static_cast<bool>(_out);
    if (_ok) _out << "time,balance,earned,spent,bought,customers,staff\n";
}

void EconomyReport::Row(const PlayStats& stats) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", stats.Time());
    _out << time << ',' << stats.Balance() << ',' << stats.Earned() << ',' << stats.Spent() << ',' << stats.Bought()
         << ',' << stats.CustomersServed() << ',' << stats.Staff() << '\n';
    _lastRowAt = stats.Time();
    if (!_out) _ok = false;
}

void EconomyReport::Sample(const PlayStats& stats) {
    if (!_out.is_open() || stats.Time() < _nextAt) return;
    // The due time then moves past the present: a sample at 17 s with 5 due writes one row and
    // makes 20 next.
    Row(stats);
    while (_nextAt <= stats.Time()) _nextAt += Period;
}

void EconomyReport::Finish(const PlayStats& stats) {
    if (!_out.is_open()) return;
    // Sample may already have written a row for this very time.
    if (stats.Time() != _lastRowAt) Row(stats);
    _out.close();
    // Closing flushes what is still buffered, so a write error may first show here.
    if (_out.fail()) _ok = false;
}

}  // namespace game
