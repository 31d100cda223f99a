/*
 * Checks the one-time money pile that opens the store. StartTutorial builds the pile together with
 * the objects it switches, and collecting the last bill turns NextArea and Look on, turns Sign off
 * and saves the TutorialMoney key. Until that key exists a start resets the balance to zero. Once
 * it exists, a start restores the opened store without the pile or the camera look.
 */
#include <gtest/gtest.h>

#include "CheckoutFixture.h"
#include "game/characters/Player.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/stations/TutorialMoney.h"

using game::TutorialMoney;
using nlohmann::json;

namespace {

class TutorialMoneyTest : public CheckoutTest {
protected:
    // The tutorial pile with `bills` bills, the part of the store it opens (off), the sign
    // it closes (on) and the camera look (off).
    void StartTutorial(int bills) {
        json scene = Scene();
        scene.push_back(json::parse(R"({"name": "NextArea", "active": false})"));
        scene.push_back(json::parse(R"({"name": "Sign"})"));
        scene.push_back(json::parse(R"({"name": "Look", "active": false, "components": [{"type": "NextCam"}]})"));
        json pile = json::parse(R"({"name": "Tutorial", "position": [-4, 0, 2], "children": [], "components": [
            {"type": "TutorialMoney", "NextObjectToOpen": {"ref": "NextArea"}, "CloseObject": {"ref": "Sign"},
             "NextCam": {"ref": "Look"}, "Moneys": []}]})");
        for (int i = 0; i < bills; ++i) {
            const std::string name = "Bill" + std::to_string(i);
            // Bills are stacked 0.06 apart as children of the pile, and the Moneys list names each
            // by its path, Tutorial/Bill0 and so on, so both entries must use the same name.
            pile["children"].push_back({{"template", "Money"}, {"name", name}, {"position", {0, 0.06 * i, 0}}});
            pile["components"][0]["Moneys"].push_back({{"ref", "Tutorial/" + name}});
        }
        // The scene receives a copy of the pile, so the bills have to be in it before this point.
        scene.push_back(pile);
        Start(scene);
    }
    // An object that does not exist counts as off, where Obj alone could not be asked.
    bool On(const std::string& name) { return world->FindObject(name) && Obj(name).ActiveSelf(); }
};

TEST_F(TutorialMoneyTest, UntilItIsCollectedEveryRunStartsFromNothing) {
    // Money is saved before the start so that there is something to wipe.
    game::UserData::UpdateCurrency(25, false);
    StartTutorial(3);
    EXPECT_EQ(Saved("CurrencyInt"), 0);
    EXPECT_FALSE(game::Prefs::HasKey("TutorialMoney"));
    EXPECT_FALSE(On("NextArea"));
    EXPECT_TRUE(On("Sign"));
}

TEST_F(TutorialMoneyTest, CollectingTheLastBillOpensTheStoreAndTheNextRunSkipsIt) {
    StartTutorial(4);
    TutorialMoney& tutorial = Get<TutorialMoney>("Tutorial");
    tutorial.Interaction(ThePlayer());
    Frames(2);
    EXPECT_FALSE(On("NextArea")) << "not before its last bill";
    EXPECT_FALSE(game::Prefs::HasKey("TutorialMoney")) << "a partial collection saves nothing";
    Wait(0.3);
    EXPECT_EQ(Saved("CurrencyInt"), 4);
    // The saved value is 0, so a finished tutorial is told by the key being present and not by a
    // non-zero value.
    EXPECT_EQ(Saved("TutorialMoney"), 0);
    EXPECT_TRUE(On("NextArea"));
    EXPECT_FALSE(On("Sign"));
    EXPECT_TRUE(On("Look"));
    EXPECT_EQ(Plays("sfx_coin"), 3) << "bills 1, 2 and 4";

    // Spending one makes the saved balance 3. The final check can then tell a kept balance from
    // one wiped to 0 or collected again to 4.
    game::UserData::UpdateCurrency(-1, false);
    NextRun();
    StartTutorial(4);
    Frame();
    EXPECT_EQ(world->FindObject("Tutorial"), nullptr) << "gone for good";
    EXPECT_TRUE(On("NextArea"));
    EXPECT_FALSE(On("Sign"));
    EXPECT_FALSE(On("Look")) << "no camera look on a restore";
    EXPECT_EQ(Saved("CurrencyInt"), 3) << "the balance is kept";
}

TEST_F(TutorialMoneyTest, AOneBillPileFinishesTheTutorialWhenThatBillLands) {
    StartTutorial(1);
    Get<TutorialMoney>("Tutorial").Interaction(ThePlayer());
    // The first bill is also the last here, so this guards against finishing when the bill takes
    // off instead of when it lands.
    EXPECT_FALSE(On("NextArea")) << "the bill is still hopping";
    Wait(0.1);
    EXPECT_TRUE(On("NextArea"));
    EXPECT_FALSE(On("Sign"));
    EXPECT_TRUE(On("Look"));
    EXPECT_EQ(Saved("CurrencyInt"), 1);
    EXPECT_EQ(Saved("TutorialMoney"), 0);
}

}  // namespace
