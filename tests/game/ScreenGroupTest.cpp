/*
 * Checks which screen groups each game state shows, what their buttons do, and how the money text
 * and the customer panels behave. SetUp loads the shared screen scene and takes the UI manager
 * from the game manager. The tests then change the state, or click a button by path, and read the
 * objects' active flags. Balances are written through Prefs, and UserData's change event is what
 * brings them to the label.
 */
#include <gtest/gtest.h>

#include <climits>

#include "GameTestWorld.h"
#include "ScreenScene.h"
#include "StateListener.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/GameManager.h"
#include "game/economy/Prefs.h"
#include "game/economy/UserData.h"
#include "game/ui/CurrencyFormat.h"
#include "game/ui/UIManager.h"

using game::GameManager;
using game::GameState;

namespace {

// The groups in the column order of the table below.
const char* const kGroups[] = {"UI/MainMenu", "UI/StartupAnim",       "UI/InGame",
                               "UI/Pause",    "UI/LevelComplete",     "UI/GameOver",
                               "UI/AlwaysOn", "UI/AlwaysOn/Settings", "UI/AlwaysOn/Upgrades"};
// Must match both the length of kGroups and the length of each Cells string, as the table test
// indexes the two with the same number.
constexpr int kGroupCount = 9;

class ScreenGroupTest : public GameTestWorld {
protected:
    void SetUp() override {
        StateListener::Register();
        Load(ScreenScene());
        manager = GameManager::Instance();
        ui = manager->UIManager.Get();
        ASSERT_NE(ui, nullptr);
    }
    // Uses EXPECT because an ASSERT can't be used in a function that returns a value. The result
    // is dereferenced either way, so the path has to exist.
    engine::Object& At(const std::string& path) {
        engine::Object* o = world->FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Click(const std::string& path) { At(path).GetComponent<engine::UiButton>()->Click(); }
    std::string Money() { return At("UI/AlwaysOn/Money").GetComponent<engine::UiText>()->Text; }

    GameManager* manager = nullptr;
    game::UIManager* ui = nullptr;
};

struct GroupRow {
    GameState State;
    std::string Cells;  // per group: '1' on, '0' off, '-' untouched
};

TEST_F(ScreenGroupTest, EachStateShowsItsGroupsAndLeavesTheBlanksAlone) {
    // For example, "100000100" turns on MainMenu and AlwaysOn and turns the other seven off, both
    // menus included. "001000---" shows InGame alone and leaves AlwaysOn and its two menus as they
    // were. The value 9 is none of the listed states and must change nothing.
    const std::vector<GroupRow> table = {
        {GameState::None, "000000---"},        {GameState::MainMenu, "100000100"},
        {GameState::StartupAnim, "010000---"}, {GameState::InGame, "001000---"},
        {GameState::Pause, "000100---"},       {GameState::LevelComplate, "000010---"},
        {GameState::GameOver, "000001---"},    {static_cast<GameState>(9), "---------"},
    };
    for (const GroupRow& row : table) {
        // Both starting points are needed: a '1' proves something only when the group was off
        // before, a '0' only when it was on, and a '-' only when both values survive.
        for (bool before : {false, true}) {
            for (const char* g : kGroups) At(g).SetActive(before);
            ui->OnGameStateChanged(row.State);
            for (int i = 0; i < kGroupCount; ++i) {
                const bool expected = row.Cells[i] == '-' ? before : row.Cells[i] == '1';
                // Compares each object's own flag. Settings and Upgrades sit under AlwaysOn, so
                // the state in the hierarchy would mix in the parent's flag.
                EXPECT_EQ(At(kGroups[i]).ActiveSelf(), expected)
                    << "state " << static_cast<int>(row.State) << ", group " << kGroups[i] << ", before " << before;
            }
        }
    }
    EXPECT_FALSE(ui->IsVideoUI());
}

TEST_F(ScreenGroupTest, StartButtonEntersTheGameOnceAndKeepsTheAlwaysOnGroup) {
    manager->SetState(GameState::MainMenu);
    auto& listener = world->CreateObject("Listener").AddComponent<StateListener>();
    listener.Label = "l";
    // The log belongs to the class and not to this listener, so older entries are dropped before
    // the click.
    StateListener::Heard().clear();
    Click("UI/MainMenu/Start");
    EXPECT_EQ(manager->CurrentGameState, GameState::InGame);
    EXPECT_FALSE(At("UI/MainMenu").ActiveSelf());
    EXPECT_TRUE(At("UI/InGame").ActiveSelf());
    EXPECT_TRUE(At("UI/AlwaysOn").ActiveSelf());
    // The main menu is off now; a second tap on its button does nothing.
    At("UI/MainMenu").SetActive(true);
    Click("UI/MainMenu/Start");
    // A single entry for two clicks: the second one caused no change of state that a listener
    // could hear.
    EXPECT_EQ(StateListener::Heard(), (std::vector<std::string>{"l:3/3"}));
}

TEST_F(ScreenGroupTest, MenusOpenFromTheirButtonsAndTheMainMenuClosesThem) {
    manager->SetState(GameState::MainMenu);
    Click("UI/AlwaysOn/Gear");
    Click("UI/AlwaysOn/Arrow");
    EXPECT_TRUE(At("UI/AlwaysOn/Settings").ActiveSelf());
    EXPECT_TRUE(At("UI/AlwaysOn/Upgrades").ActiveSelf());
    Click("UI/AlwaysOn/Settings/Close");
    EXPECT_FALSE(At("UI/AlwaysOn/Settings").ActiveSelf());
    Click("UI/AlwaysOn/Gear");
    // InGame leaves both menus alone, so it is the return to MainMenu that closes them. Upgrades
    // is still open from the first click on its button.
    manager->SetState(GameState::InGame);
    manager->SetState(GameState::MainMenu);
    EXPECT_FALSE(At("UI/AlwaysOn/Settings").ActiveSelf());
    EXPECT_FALSE(At("UI/AlwaysOn/Upgrades").ActiveSelf());
}

TEST_F(ScreenGroupTest, LevelButtonsRestartWithOrWithoutTheNextLevel) {
    manager->SetState(GameState::InGame);
    // The group is switched on by hand and the state stays InGame; the click on Retry is what
    // moves it to None and keeps the level at 1.
    At("UI/GameOver").SetActive(true);
    Click("UI/GameOver/Retry");
    EXPECT_EQ(game::UserData::GetLevel(), 1);
    EXPECT_EQ(manager->CurrentGameState, GameState::None);
    At("UI/LevelComplete").SetActive(true);
    Click("UI/LevelComplete/Next");
    EXPECT_EQ(game::UserData::GetLevel(), 2);
}

TEST_F(ScreenGroupTest, MoneyDisplayShowsTheSavedBalanceBeforeTheFirstFrameAndEveryChange) {
    game::Prefs::SetInt("CurrencyInt", 1500);
    manager->SetState(GameState::MainMenu);
    Frame();
    EXPECT_EQ(Money(), "1.50K");
    // 1500 - 600 = 900 falls below 1000, so the text goes back to a plain number. No frame runs in
    // between: the label changes within the call.
    game::UserData::UpdateCurrency(-600, false);
    EXPECT_EQ(Money(), "900");
}

TEST_F(ScreenGroupTest, MoneyTextIsPlainThenThousandsThenMillions) {
    manager->SetState(GameState::MainMenu);
    // Below 1000 the number is plain, then come two decimals with K, then three with M from a
    // million up. The unit is picked before rounding, so 999999 becomes "1000.00K" and not
    // "1.000M". A half rounds up here: 1125 is 1.125 thousand and gives "1.13K".
    const std::vector<std::pair<int, std::string>> table = {
        {0, "0"},
        {999, "999"},
        {-40, "-40"},
        {1000, "1.00K"},
        {1500, "1.50K"},
        {12345, "12.35K"},
        {1125, "1.13K"},
        {999999, "1000.00K"},
        {1000000, "1.000M"},
        {2500000, "2.500M"},
        {123456789, "123.457M"},
        {INT_MAX, "2147.484M"},
    };
    for (const auto& [balance, text] : table) {
        game::Prefs::SetInt("CurrencyInt", balance);
        // Adding 0 keeps the balance but still raises the change event, which makes the label read
        // the value just stored.
        game::UserData::UpdateCurrency(0, false);
        EXPECT_EQ(Money(), text) << balance;
        EXPECT_EQ(game::CurrencyFormat::Text(balance), text) << balance;
    }
}

TEST_F(ScreenGroupTest, TheDisplayStopsListeningWhenItGoes) {
    manager->SetState(GameState::MainMenu);
    // Counted after the menu state has switched the always-on group on, so the money display is
    // already among the listeners.
    const std::size_t listening = game::UserData::OnCurrencyChanged.Count();
    world->Destroy(At("UI"));
    // Carries out the pending destruction now, without waiting for a frame. The last update below
    // then raises the event with the display gone.
    world->FlushDestroyed();
    EXPECT_EQ(game::UserData::OnCurrencyChanged.Count(), listening - 1);
    game::UserData::UpdateCurrency(5, false);
}

TEST_F(ScreenGroupTest, CustomerPanelsAreHandedOutEarliestFreeFirstReadyToShowAWish) {
    manager->SetState(GameState::InGame);
    auto* group = At("UI/InGame").GetComponent<game::UIInGameGroup>();
    // A panel counts as in use while its object is on, so this takes index 0 out of the search.
    At("UI/InGame/Bubble0").SetActive(true);
    game::UICustomerCanvas* panel = group->GetCustomerCanvas();
    ASSERT_EQ(panel, group->CustomerCanvasPool[1].Get());
    EXPECT_FALSE(panel->Owner().ActiveSelf()) << "handed out still off";
    // The scene starts Bubble1 with Amount and Item off and Emoji on, the reverse of what is
    // expected here, so these checks fail unless handing out the panel resets its parts.
    EXPECT_TRUE(At("UI/InGame/Bubble1/Amount").ActiveSelf());
    EXPECT_TRUE(At("UI/InGame/Bubble1/Item").ActiveSelf());
    EXPECT_FALSE(At("UI/InGame/Bubble1/Emoji").ActiveSelf());

    // Switching the panel on is left to the caller, and it is what marks the panel as taken; the
    // next search then moves on to index 2.
    panel->Owner().SetActive(true);
    EXPECT_EQ(group->GetCustomerCanvas(), group->CustomerCanvasPool[2].Get());
    group->CustomerCanvasPool[2]->Owner().SetActive(true);
    EXPECT_EQ(group->GetCustomerCanvas(), nullptr) << "every panel is in use";
    // Index 2 is freed after index 0, so a search that preferred the latest one freed would return
    // the wrong panel.
    At("UI/InGame/Bubble0").SetActive(false);
    At("UI/InGame/Bubble2").SetActive(false);
    EXPECT_EQ(group->GetCustomerCanvas(), group->CustomerCanvasPool[0].Get()) << "the earliest, not the last freed";
}

}  // namespace
