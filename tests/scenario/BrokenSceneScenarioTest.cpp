#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "GameRun.h"

namespace {

// A copy of the game's assets with one file damaged the way a modder or a bad disk might.
struct BrokenAsset {
    std::string Name;
    std::string File;                            // under the assets folder
    std::function<void(nlohmann::json&)> Break;  // what goes wrong in it
    std::string Message;                         // after "<assets>/"
};

class BrokenSceneScenario : public ::testing::TestWithParam<BrokenAsset> {};

}  // namespace

TEST_P(BrokenSceneScenario, EndsTheNormalStartWithTheMessageAndExitOne) {
    GameRun game;
    const std::filesystem::path assets = game.Path("assets");
    std::filesystem::copy(MC_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
    const auto file = assets / GetParam().File;
    nlohmann::json content = nlohmann::json::parse(std::ifstream(file));
    GetParam().Break(content);
    std::ofstream(file) << content.dump(1);

    std::string output;
    // Were the broken scene to leave the game on its loading screen, it would sit there until 60 s.
    EXPECT_EQ(
        game.Run({"--assets", assets.string(), "--quit-after", "60", "--dump-state", game.Path("end.json")}, &output),
        1);
    EXPECT_NE(output.find("mint-condition: " + (assets / GetParam().Message).string()), std::string::npos) << output;
    const auto end = game.ReadJson("end.json");
    EXPECT_LT(end["time"].get<double>(), 5.0) << "the game ended when the load failed";
    EXPECT_NE(end["scene"], "Main");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSceneScenario,
    ::testing::Values(
        BrokenAsset{"MainScene", "scenes/Main.json", [](nlohmann::json& j) { j["objects"][0]["layer"] = 4294967296; },
                    R"(scenes/Main.json: object "Main Camera": layer: expected an integer 0..31, got 4294967296)"},
        BrokenAsset{"TemplateOfTheMainScene", "templates/Player.json",
                    [](nlohmann::json& j) {
                        j["children"][0]["position"] = {0, "up", 0};
                    },
                    R"(templates/Player.json: object "Player/ItemParent" (placed at )"},
        BrokenAsset{"LoadingScene", "scenes/LoadScene.json", [](nlohmann::json& j) { j["objects"][0]["nmae"] = "x"; },
                    R"(scenes/LoadScene.json: object "LoadingCamera": unknown key "nmae")"}),
    [](const auto& info) { return info.param.Name; });
