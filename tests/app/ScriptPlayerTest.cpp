/*
 * Plays a short script against a world with one active and one inactive button, stepping it by
 * hand, and checks that the missing target stops the script and asks the world to quit.
 */
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"

using app::InputScript;
using app::ScriptPlayer;

TEST(ScriptPlayer, TapsAButtonThatIsThereAndStopsAtOneThatIsNotWithItsLine) {
    engine::World world;
    engine::Object& start = world.CreateObject("BtnStart");
    auto& button = start.AddComponent<engine::UiButton>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    engine::Object& hidden = world.CreateObject("BtnHidden");
    hidden.AddComponent<engine::UiButton>();
    hidden.SetActive(false);

    auto& player = world.AddService<ScriptPlayer>(InputScript::Parse(
        "tap BtnStart\n# the next one is switched off\nwait 0.1\ntap BtnHidden\ntap BtnStart\n", "run.txt"));
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(player.Failed());
    // Ten steps cover about 0.17 s, enough to pass the wait of 0.1 s, and bound the loop if no
    // failure comes.
    for (int i = 0; i < 10 && !player.Failed(); ++i) world.Step(1.0f / 60);

    ASSERT_TRUE(player.Failed());
    EXPECT_EQ(player.Error(), "run.txt:4: tap: no active button \"BtnHidden\" at 0.1 s");
    EXPECT_TRUE(world.QuitRequested());
    // The last tap is due at the same 0.1 s, so it would be played now if the player went on.
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1) << "nothing after the failed line is played";
}
