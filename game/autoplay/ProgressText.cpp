/*
 * Turns the figures of an autoplay run into terminal text: a clock reading, a one-line status and
 * a closing summary. Line and Summary only read the PlayStats they are given and put every
 * duration through Clock, so times look the same in both. Nothing is kept between calls.
 */
#include "game/autoplay/ProgressText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/autoplay/PlayStats.h"

namespace game {

// Negative input counts as zero and fractions are dropped: 3723.9 becomes 3723, so h is 1, m is 62
// % 60 = 2, s is 3 and the text is 1:02:03.
std::string ProgressText::Clock(double seconds) {
    const long long total = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

std::string ProgressText::Line(const PlayStats& stats) {
    char text[160];
    std::snprintf(text, sizeof text, "autoplay %s  balance %d  bought %d/%d  customers %d  staff %d",
                  Clock(stats.Time()).c_str(), stats.Balance(), stats.Bought(), stats.Purchasable(),
                  stats.CustomersServed(), stats.Staff());
    return text;
}

// One buffer serves every sentence, so each must be appended to out before the next overwrites it.
std::string ProgressText::Summary(const PlayStats& stats, double finishedAt, double wallSeconds) {
    std::string out;
    char text[200];
    if (finishedAt >= 0.0)
        std::snprintf(text, sizeof text, "Everything bought after %s of game time (%.1f s on the clock).\n",
                      Clock(finishedAt).c_str(), wallSeconds);
    else
        std::snprintf(text, sizeof text, "Stopped after %s of game time (%.1f s on the clock), %d of %d bought.\n",
                      Clock(stats.Time()).c_str(), wallSeconds, stats.Bought(), stats.Purchasable());
    out += text;
    std::snprintf(text, sizeof text, "Money earned %lld, spent %lld; balance %d (%d at the start).\n", stats.Earned(),
                  stats.Spent(), stats.Balance(), stats.Opening());
    out += text;
    std::snprintf(text, sizeof text, "Customers served %d; staff at work %d; paid on the way %lld.\n",
                  stats.CustomersServed(), stats.Staff(), stats.StrayPaid());
    out += text;
    // A wait lies between two purchases; with none or one there is no gap to report.
    if (stats.Purchases() >= 2)
        std::snprintf(text, sizeof text, "Longest wait between two purchases %s (the one at %s); %d purchases.\n",
                      Clock(stats.LongestWait()).c_str(), Clock(stats.LongestWaitEnd()).c_str(), stats.Purchases());
    else
        std::snprintf(text, sizeof text, "Purchases this run: %d.\n", stats.Purchases());
    out += text;
    return out;
}

}  // namespace game
