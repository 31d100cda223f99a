#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "SaveRows.h"

namespace {

// Game seconds of the stretch played in the test: through the tutorial to the first staff.
constexpr double Stretch = 840.0;
// Purchases of the tutorial chain, before the first hire: one patch after another, each
// within three minutes of the last.
constexpr int TutorialPurchases = 6;

bool Saved(const std::map<std::string, std::string>& save, const std::string& key, const std::string& value) {
    const auto it = save.find(key);
    return it != save.end() && it->second == value;
}

// A hiring patch saved as open.
bool HiredSomeone(const std::map<std::string, std::string>& save) {
    for (const auto& [key, value] : save)
        if (key.find("Hire") != std::string::npos && key.find("InteactableState") != std::string::npos && value == "1")
            return true;
    return false;
}

// Areas (machines, shelves, hiring spots) saved as open.
int OpenAreas(const std::map<std::string, std::string>& save) {
    int open = 0;
    const std::string suffix = "InteactableState";
    for (const auto& [key, value] : save)
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            value == "1")
            ++open;
    return open;
}

// The longest stretch of the report without a purchase, over its first `purchases`.
double LongestWait(const std::vector<ReportRow>& rows, int purchases) {
    double longest = 0.0, last = -1.0;
    long long bought = rows.empty() ? 0 : rows.front().Bought;
    for (const ReportRow& row : rows) {
        if (row.Bought <= bought || purchases <= 0) continue;
        if (last >= 0.0) longest = std::max(longest, row.Time - last);
        last = row.Time;
        purchases -= static_cast<int>(row.Bought - bought);
        bought = row.Bought;
    }
    return longest;
}

// The headless frame: the default 1/60 s, and five physics steps a frame (the player walks
// 0.8 m between two frames), through which the player must steer as well.
struct FrameCase {
    const char* Name;
    std::vector<std::string> Args;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.Name; }

class AutoplayScenario : public ::testing::TestWithParam<FrameCase> {
protected:
    // The autoplay player's run with these arguments, at the frame length of the case.
    static int Play(const GameRun& game, std::vector<std::string> args, std::string* output) {
        args.insert(args.begin(), "--autoplay");
        args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
        return game.Run(args, output);
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Frames, AutoplayScenario,
                         ::testing::Values(FrameCase{"SixtyAGameSecond", {}},
                                           FrameCase{"TenAGameSecond", {"--frame-step", "0.1"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(AutoplayScenario, PlaysAFreshStoreThroughTheTutorialToTheFirstStaff) {
    GameRun game;
    std::string output;
    const std::string stretch = std::to_string(Stretch);
    ASSERT_EQ(Play(game, {"--quit-after", stretch, "--report", game.Path("r.csv")}, &output), 0) << output;
    const auto save = SaveRows(game.SaveDir());
    EXPECT_TRUE(Saved(save, "TutorialMoney", "0")) << "the tutorial money is taken";
    EXPECT_GE(OpenAreas(save), 6) << output;
    EXPECT_TRUE(HiredSomeone(save)) << output;

    const auto rows = ReportRows(game.Path("r.csv"));
    ASSERT_GE(rows.size(), 10u);
    const ReportRow& end = rows.back();
    EXPECT_GT(end.Customers, 0);
    EXPECT_GT(end.Earned, 0);
    EXPECT_EQ(end.Earned - end.Spent, end.Balance) << "every unit earned is spent or still held";
    EXPECT_LT(LongestWait(rows, TutorialPurchases), 180.0);
    EXPECT_NE(output.find("Money earned"), std::string::npos) << output;
    // The walk keeps off the pads and patches it was not sent to: next to nothing of the
    // money goes into them on the way.
    const auto paid = output.find("paid on the way ");
    ASSERT_NE(paid, std::string::npos) << output;
    const long long stray = std::stoll(output.substr(paid + 16));
    EXPECT_LE(stray * 50, end.Spent) << output;
}

// Resuming does not depend on the frame length: played at the default frame only.
TEST(AutoplayResumeScenario, CarriesOnFromAHalfBoughtSave) {
    GameRun game;
    std::string output;
    ASSERT_EQ(game.Run({"--autoplay", "--quit-after", "150"}, &output), 0) << output;
    const auto before = SaveRows(game.SaveDir());
    const int openBefore = OpenAreas(before);
    ASSERT_GE(openBefore, 2) << output;

    ASSERT_EQ(game.Run({"--autoplay", "--quit-after", "150", "--report", game.Path("r.csv")}, &output), 0) << output;
    const auto after = SaveRows(game.SaveDir());
    for (const auto& [key, value] : before) {
        if (key.find("InteactableState") != std::string::npos && value == "1") {
            EXPECT_EQ(after.at(key), "1") << key << " stays open";
        }
    }
    const auto rows = ReportRows(game.Path("r.csv"));
    const auto inStore = std::find_if(rows.begin(), rows.end(), [](const ReportRow& r) { return r.Time >= 5.0; });
    ASSERT_NE(inStore, rows.end());
    EXPECT_GE(inStore->Bought, openBefore) << "the second run starts from what the first bought";
    EXPECT_GT(rows.back().Bought, inStore->Bought) << "buys on from where it stopped";
}

TEST_P(AutoplayScenario, TheSameSeedPlaysTheSameGame) {
    GameRun first, second;
    std::string output;
    for (const GameRun* game : {&first, &second}) ASSERT_EQ(Play(*game, {"--quit-after", "150"}, &output), 0) << output;
    const auto a = SaveRows(first.SaveDir());
    const auto b = SaveRows(second.SaveDir());
    ASSERT_GE(OpenAreas(a), 1);
    EXPECT_EQ(a, b);
}
