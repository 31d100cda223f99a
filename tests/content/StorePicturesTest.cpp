/*
 * Checks the pictures the store draws with, all fetched by name from one PictureLibrary. The tests
 * look at pixels to see that a picture has a sensible shape and takes the colour given in its
 * name. They also collect the names used by the scene files and by the hero signs, and ask the
 * library for each that is not empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneAssetNames.h"
#include "engine/ui/PictureLibrary.h"
#include "game/content/GameContent.h"
#include "game/level/HeroNames.h"

using engine::Picture;
using engine::PictureLibrary;

namespace {

// Share of pixels more than about half opaque, from 0 to 1. The picture must have at least one
// pixel, since the count is divided by the area.
double CoveredShare(const Picture& p) {
    int covered = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) covered += p.At(x, y).a > 128;
    return static_cast<double>(covered) / (p.Width() * p.Height());
}

class StorePicturesTest : public ::testing::Test {
protected:
    // Registration comes after lib has been constructed but before a test asks it for a picture.
    void SetUp() override { game::GameContent::Register(); }
    PictureLibrary lib{std::string(MC_ASSET_DIR) + "/pictures"};
};

TEST_F(StorePicturesTest, EveryPictureIsARealShapeWithClearCorners) {
    for (const std::string name :
         {"Coin", "CashBill", "Gear", "UpArrow", "EmojiHappy", "EmojiAngry", "EmojiCash", "ComicBook", "Figurine"}) {
        SCOPED_TRACE(name);
        auto pic = lib.Get(name);
        const double share = CoveredShare(*pic);
        EXPECT_GT(share, 0.15) << "almost empty";
        EXPECT_LT(share, 0.97) << "fills its whole square";
        // Only two opposite corners are sampled; a background left opaque would show up in both.
        EXPECT_LT(pic->At(0, 0).a, 40) << "top-left corner";
        EXPECT_LT(pic->At(pic->Width() - 1, pic->Height() - 1).a, 40) << "bottom-right corner";
        EXPECT_EQ(pic->Key(), name);
    }
}

TEST_F(StorePicturesTest, ProductIconsTakeTheirColourAndTheBillIsAWideGreenNote) {
    auto red = lib.Get("ComicBook:#ff0000");
    // The colour after the colon is accepted with or without the hash sign.
    auto blue = lib.Get("ComicBook:0000ff");
    // A point of the cover away from the title band and the emblem.
    const auto r = red->At(80, 112);
    const auto b = blue->At(80, 112);
    // The limits are loose, so shading may alter the pure colour as long as the requested channel
    // clearly dominates.
    EXPECT_GT(r.r, 200);
    EXPECT_LT(r.b, 60);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 60);
    auto figure = lib.Get("Figurine:#00ff00");
    const auto body = figure->At(40, 80);
    EXPECT_GT(body.g, 200);
    EXPECT_LT(body.r, 80);
    auto bill = lib.Get("CashBill");
    EXPECT_GT(bill->Width(), bill->Height()) << "a bill is wide";
    const auto green = bill->At(30, 30);
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
}

TEST_F(StorePicturesTest, EveryPictureTheScenesAndSignsNameCanBeHad) {
    auto names =
        SceneAssetNames([](const std::string& key) { return key.ends_with("Picture") || key.ends_with("Sprite"); });
    // Without this a wrong folder or renamed members would leave next to nothing to check, and the
    // loop below would pass.
    ASSERT_GE(names.size(), 10u) << "no pictures found in the scene files";
    // These names are made by HeroNames from the area, so they are added to those read from the
    // files; the set drops duplicates.
    for (auto area : {game::AreaType::Spiderman, game::AreaType::Batman, game::AreaType::Ironman}) {
        names.insert(game::HeroNames::EmblemPicture(area));
        names.insert(game::HeroNames::CoverPicture(area));
    }
    for (const std::string& name : names) {
        // An empty member names no picture, so there is nothing to look up.
        if (name.empty()) continue;
        std::string error;
        EXPECT_NE(lib.TryGet(name, &error), nullptr) << name << ": " << error;
    }
}

}  // namespace
