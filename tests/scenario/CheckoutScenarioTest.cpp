#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "GameRun.h"

namespace {

// A store whose tutorial is done and whose first comic press and shelf are open, with six
// comics on the shelf; nothing else bought, no money.
void OpenStore(const GameRun& game, long long pileBills = 0) {
    std::string output;
    ASSERT_EQ(game.Run({"--quit-after", "0.2"}, &output), 0) << output;
    game.Seed({{"TutorialMoney", 0},
               {"CurrencyInt", 0},
               {"SpiderComicMachineInteactableState", 1},
               {"SpiderComicMachineCostInt", 0},
               {"SpiderComicShelfInteactableState", 1},
               {"SpiderComicShelfCostInt", 0},
               {"SpiderComicShelfItemCount", 6},
               {"RegisterMoneyMoneyAmount", pileBills}});
}

// From the player's start by the entrance: up the aisle, then right onto the register's
// serving side (x 5, z -4.5), where it stands.
constexpr const char* ToTheRegister = R"(wait 2.6
tap BtnTapToStart
wait 0.2
stick 0 1
wait 1.4
stick 1 0
wait 1.0
stick 0 0
)";

// The same way, on past the register onto its money pile (x 7.3).
constexpr const char* ToThePile = R"(wait 2.6
tap BtnTapToStart
wait 0.2
stick 0 1
wait 1.4
stick 1 0
wait 1.46
stick 0 0
)";

const std::string PileKey = "RegisterMoneyMoneyAmount";

TEST(CheckoutScenario, ACustomerBuysFromTheShelfIsServedAtTheRegisterAndItsBillsAreCollected) {
    GameRun game;
    OpenStore(game);
    std::string output;
    // Customers arrive, take comics and queue while the player serves; the player steps
    // back off the register and the last payment settles before the game ends.
    const auto serve = game.Script(
        "serve.txt", std::string(ToTheRegister) + "wait 18\nstick 0 -1\nwait 0.6\nstick 0 0\nwait 2.5\nquit\n");
    ASSERT_EQ(game.Run({"--script", serve, "--dump-state", game.Path("served.json")}, &output), 0) << output;
    const long long bills = game.SavedInt(PileKey).value_or(-1);
    const long long onShelf = game.SavedInt("SpiderComicShelfItemCount").value_or(-1);
    EXPECT_EQ(game.SavedInt("CurrencyInt"), 0) << "nothing collected yet";
    ASSERT_GE(bills, 1) << "at least one customer paid";

    // Every comic that left the shelf is paid for (one bill each) or still in a hand.
    const auto served = game.ReadJson("served.json");
    long long carried = 0;
    int leftWithABox = 0;
    EachObject(served["objects"], [&](const nlohmann::json& o) {
        const auto* customer = FindComponent(o, "Customer");
        if (!customer || !o["activeInHierarchy"].get<bool>()) return;
        carried += static_cast<long long>((*customer)["ItemsCount"].size());
        leftWithABox += !(*customer)["Box"].is_null();
    });
    EXPECT_EQ(6 - onShelf, bills + carried);
    const auto* pile = FindComponent(*FindObject(served, "Checkout/CashRegister/MoneyPile"), "MoneyInteractable");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(static_cast<long long>((*pile)["Moneys"].size()), bills) << "every bill has landed";

    // The next run finds the bills on the pile; the player walks onto it and takes them all.
    const auto collect = game.Script("collect.txt", std::string(ToThePile) + "wait 3\nquit\n");
    ASSERT_EQ(game.Run({"--script", collect}, &output), 0) << output;
    EXPECT_EQ(game.SavedInt("CurrencyInt"), bills);
    EXPECT_EQ(game.SavedInt(PileKey), 0);
}

// Starts the game on the collecting script and kills it without warning `delay` after the
// first bill reached the balance; nothing when the game never began to collect.
std::optional<long long> KillWhileCollecting(const GameRun& game, const std::string& script,
                                             std::chrono::milliseconds delay) {
    const std::string binary = MC_GAME_BINARY, save = game.SaveDir();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(binary.c_str(), binary.c_str(), "--headless", "--speed", "3", "--seed", "7", "--save-dir", save.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::optional<long long> killedAt;
    while (std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return std::nullopt;  // ended by itself
        if (game.SavedInt("CurrencyInt").value_or(0) > 0) {
            std::this_thread::sleep_for(delay);
            kill(pid, SIGKILL);
            killedAt = delay.count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!killedAt) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return killedAt;
}

TEST(CheckoutScenario, KillsWhileCollectingNeverChangeBalancePlusBillsOnThePile) {
    constexpr long long Total = 60;
    GameRun game;
    OpenStore(game, Total);
    const auto collect = game.Script("collect.txt", std::string(ToThePile) + "wait 3\nquit\n");
    int midway = 0;
    for (int delay : {0, 3, 10, 25, 60, 150}) {
        const auto killed = KillWhileCollecting(game, collect, std::chrono::milliseconds(delay));
        ASSERT_TRUE(killed.has_value()) << "the game never began to collect";
        const long long balance = game.SavedInt("CurrencyInt").value_or(-1);
        const long long pile = game.SavedInt(PileKey).value_or(-1);
        EXPECT_EQ(balance + pile, Total) << "killed " << delay << " ms into collecting: " << balance << " + " << pile;
        midway += pile > 0;
        // The next attempt starts from what this one left.
        game.Seed({{"CurrencyInt", 0}, {PileKey, Total}});
    }
    EXPECT_GT(midway, 0) << "no kill landed while bills were still on the pile";
}

}  // namespace
