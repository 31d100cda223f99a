/*
 * Runs the whole application headless on a scene whose one component throws, then checks the exit
 * status, the message on standard error and the value left in the save folder. SetUp builds a
 * throwaway assets folder and registers the component under the name the scene file uses; Options
 * points the application at that folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/Prefs.h"

namespace fs = std::filesystem;

namespace {

// Saves a value without flushing it, then fails, in its third frame update.
class FailsOnThirdFrame : public engine::Component {
public:
    // Frames 1 and 2 return early and frame 3 writes, then throws, so the error comes from a
    // running game and not from loading.
    void OnUpdate() override {
        if (++_frames < 3) return;
        game::Prefs::SetInt("WrittenBeforeTheError", 42);
        throw std::runtime_error("the shelf lost its slots");
    }

private:
    int _frames = 0;
};

// A folder of assets with one scene, "Failing", whose only object fails as above, and the
// app's own banner template.
class GameErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the application loads the scene, which refers to the component by this
        // string.
        engine::Describe<FailsOnThirdFrame>("FailsOnThirdFrame");
        _dir = fs::temp_directory_path() / ("mc_game_error_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "assets" / "scenes");
        fs::create_directories(_dir / "assets" / "templates");
        fs::copy_file(fs::path(MC_ASSET_DIR) / "templates" / "NoticeBanner.json",
                      _dir / "assets" / "templates" / "NoticeBanner.json");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(_dir / "assets" / "scenes" / "Failing.json")
            << R"({"objects": [{"name": "Shelf", "components": [{"type": "FailsOnThirdFrame"}]}]})";
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    app::AppOptions Options() const {
        app::AppOptions options;
        options.Headless = true;
        options.Speed = 0.0;
        // Ends the run after 5 seconds should the component not throw, so the test cannot hang.
        options.QuitAfter = 5.0;
        options.SaveDir = (_dir / "save").string();
        options.AssetDir = (_dir / "assets").string();
        options.FirstScene = "Failing";
        return options;
    }

    fs::path _dir;
};

}  // namespace

TEST_F(GameErrorTest, AnErrorInAFrameUpdateEndsTheRunWithStatusOneAPlainMessageAndTheProgressSaved) {
    ::testing::internal::CaptureStderr();
    int code = -1;
    {
        // The inner scope destroys the application before the capture ends and before the save
        // folder is opened again below.
        app::Application application(Options());
        code = application.Run();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(errors.find("mint-condition: the game stopped on an error: the shelf lost its slots"), std::string::npos)
        << errors;

    engine::KeyValueStore saved = engine::KeyValueStore::Open(_dir / "save");
    // The fallback of -1 tells a value that was never saved from the expected 42.
    EXPECT_EQ(saved.GetInt("WrittenBeforeTheError", -1), 42) << "the value written before the error reached the file";
}
