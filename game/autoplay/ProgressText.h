#pragma once
#include <string>

namespace game {

class PlayStats;

// The autoplay player's words on the terminal.
class ProgressText {
public:
    // "1:02:03" (hours shown only when there are any: "2:03").
    static std::string Clock(double seconds);
    // One line: game time, balance, bought of what there is, customers served, staff.
    static std::string Line(const PlayStats& stats);
    // The closing summary; finishedAt < 0 when the store was not bought out.
    static std::string Summary(const PlayStats& stats, double finishedAt, double wallSeconds);
};

}  // namespace game
