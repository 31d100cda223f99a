#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "app/EngineSetup.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/scene/World.h"
#include "engine/ui/UiService.h"

namespace {

namespace fs = std::filesystem;

// The picture files of the game come from the assets folder the app is given (--assets),
// not from where the program was built.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolder::ForRunningTest("mc_assets");
        for (const char* folder : {"one/pictures/signs", "two/pictures/signs"}) fs::create_directories(root / folder);
    }
    void TearDown() override { fs::remove_all(root); }

    void WriteSign(const std::string& assets, glm::u8vec4 colour) {
        engine::Picture sign("sign", 2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) sign.Set(x, y, colour);
        engine::ScreenshotWriter::WritePng(sign, (root / assets / "pictures/signs/open.png").string());
    }

    // The sign's top-left pixel as the widgets of a world started on that assets folder see it.
    glm::u8vec4 SignSeenWith(const std::string& assets, std::string* error = nullptr) {
        engine::World world;
        auto services = app::AddEngineServices(world, std::make_unique<engine::HeadlessPlatform>(),
                                               (root / assets).string(), true, true);
        auto picture = services.Ui->Pictures().TryGet("signs/open.png", error);
        return picture ? picture->At(0, 0) : glm::u8vec4(0);
    }

    fs::path root;
};

TEST_F(AssetFolderTest, PictureFilesAreLookedUpUnderTheGivenAssetsFolder) {
    WriteSign("one", {255, 0, 0, 255});
    WriteSign("two", {0, 0, 255, 255});
    EXPECT_EQ(SignSeenWith("one"), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(SignSeenWith("two"), glm::u8vec4(0, 0, 255, 255));
    // A folder without the file says where it looked.
    fs::remove(root / "two/pictures/signs/open.png");
    std::string error;
    EXPECT_EQ(SignSeenWith("two", &error), glm::u8vec4(0));
    EXPECT_NE(error.find((root / "two/pictures/signs/open.png").string()), std::string::npos) << error;
}

}  // namespace
