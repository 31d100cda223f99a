#pragma once
#include <fstream>
#include <string>

namespace game {

class PlayStats;

// The economy's timeline as CSV, one row every Period game seconds and one at the end:
//   time,balance,earned,spent,bought,customers,staff
class EconomyReport {
public:
    static constexpr double Period = 5.0;

    // Opens (and truncates) the file; Ok() tells whether that worked.
    explicit EconomyReport(const std::string& path);
    bool Ok() const { return _ok; }
    // Writes a row when one is due.
    void Sample(const PlayStats& stats);
    // The last row, whatever the time; then the file is closed.
    void Finish(const PlayStats& stats);

private:
    void Row(const PlayStats& stats);

    std::ofstream _out;
    bool _ok = false;
    double _nextAt = 0.0;
    double _lastRowAt = -1.0;
};

}  // namespace game
