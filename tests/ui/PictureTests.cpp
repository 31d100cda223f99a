#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/ui/GeneratedPictures.h"
#include "engine/ui/PictureLibrary.h"
#include "engine/ui/PicturePainter.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

double CoveredShare(const Picture& p) {
    int covered = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) covered += p.At(x, y).a > 128;
    return static_cast<double>(covered) / (p.Width() * p.Height());
}

TEST(GeneratedPictureSet, EveryNameMakesARealShapeWithClearCorners) {
    PictureLibrary lib("/nowhere");
    const auto names = GeneratedPictures::Names();
    EXPECT_EQ(names.size(), 12u);
    for (const auto& name : names) {
        auto pic = lib.Get(name);
        ASSERT_NE(pic, nullptr) << name;
        const double share = CoveredShare(*pic);
        EXPECT_GT(share, 0.15) << name << " is almost empty";
        EXPECT_LT(share, 0.97) << name << " fills its whole square";
        EXPECT_LT(pic->At(0, 0).a, 40) << name << " top-left corner";
        EXPECT_LT(pic->At(pic->Width() - 1, pic->Height() - 1).a, 40) << name << " bottom-right corner";
        EXPECT_EQ(pic->Key(), name);
    }
}

TEST(GeneratedPictureSet, ShapesAreWhereTheySayTheyAre) {
    PictureLibrary lib("/nowhere");
    auto circle = lib.Get("Circle");
    EXPECT_EQ(circle->At(64, 64), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(circle->At(5, 5).a, 0);
    auto ring = lib.Get("Ring");
    EXPECT_EQ(ring->At(64, 64).a, 0) << "a ring is hollow";
    EXPECT_EQ(ring->At(64 + 55, 64).a, 255);
    auto bill = lib.Get("CashBill");
    EXPECT_GT(bill->Width(), bill->Height()) << "a bill is wide";
    const auto green = bill->At(30, 30);
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
    auto rounded = lib.Get("RoundedRect");
    EXPECT_EQ(rounded->Border, glm::vec4(32.0f)) << "sliceable";
    EXPECT_EQ(rounded->At(48, 48).a, 255);
}

TEST(GeneratedPictureSet, ProductIconsTakeTheirColour) {
    PictureLibrary lib("/nowhere");
    auto red = lib.Get("ComicBook:#ff0000");
    auto blue = lib.Get("ComicBook:0000ff");
    // A point of the cover away from the title band and the emblem.
    const auto r = red->At(80, 112);
    const auto b = blue->At(80, 112);
    EXPECT_GT(r.r, 200);
    EXPECT_LT(r.b, 60);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 60);
    EXPECT_NE(red->Key(), blue->Key());
    auto figure = lib.Get("Figurine:#00ff00");
    const auto body = figure->At(40, 80);
    EXPECT_GT(body.g, 200);
    EXPECT_LT(body.r, 80);
}

TEST(PictureLibraryNames, PicturesAreMadeOnceAndShared) {
    PictureLibrary lib("/nowhere");
    auto a = lib.Get("Coin");
    auto b = lib.Get("Coin");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(lib.Count(), 1u);
}

TEST(PictureLibraryNames, AnUnknownNameSaysWhatIsKnown) {
    PictureLibrary lib("/nowhere");
    try {
        lib.Get("Cion");
        FAIL();
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("'Cion'"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Coin"), std::string::npos) << msg;
    }
    std::string error;
    EXPECT_EQ(lib.TryGet("ComicBook:#12345", &error), nullptr);
    EXPECT_NE(error.find("#12345"), std::string::npos) << error;
}

TEST(PictureLibraryNames, ColoursParse) {
    EXPECT_EQ(PictureLibrary::ParseColour("#ff0000"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(PictureLibrary::ParseColour("00ff0080"), glm::vec4(0, 1, 0, 128 / 255.0f));
    for (const char* bad : {"", "#fff", "#gg0000", "ff00001"})
        EXPECT_THROW(PictureLibrary::ParseColour(bad), std::invalid_argument) << bad;
}

TEST(PictureLibraryNames, RuntimePicturesCanBeAdded) {
    PictureLibrary lib("/nowhere");
    auto pic = std::make_shared<Picture>("shot", 2, 2);
    lib.Add("shot", pic);
    EXPECT_EQ(lib.Get("shot").get(), pic.get());
}

class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("mc_ui_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir / "signs");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PngFiles, APngLoadsWithItsPixelsTopRowFirst) {
    const unsigned char px[3 * 2 * 4] = {255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,
                                         10,  20, 30, 40,  0, 0,   0, 0,   255, 255, 255, 128};
    ASSERT_TRUE(stbi_write_png((dir / "signs/open.png").c_str(), 3, 2, 4, px, 3 * 4));
    PictureLibrary lib(dir.string());
    auto pic = lib.Get("signs/open.png");
    ASSERT_EQ(pic->Width(), 3);
    ASSERT_EQ(pic->Height(), 2);
    EXPECT_EQ(pic->At(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pic->At(2, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pic->At(0, 1), glm::u8vec4(10, 20, 30, 40));
    EXPECT_EQ(pic->At(2, 1), glm::u8vec4(255, 255, 255, 128));
    // Absolute paths work too.
    EXPECT_EQ(lib.Get((dir / "signs/open.png").string())->Width(), 3);
}

TEST_F(PngFiles, ABrokenOrMissingFileNamesThePath) {
    std::ofstream(dir / "broken.png") << "not a picture";
    PictureLibrary lib(dir.string());
    for (const char* name : {"broken.png", "absent.png"}) {
        try {
            lib.Get(name);
            FAIL() << name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find((dir / name).string()), std::string::npos) << e.what();
        }
    }
}

TEST(Painter, DistancesHaveTheRightSign) {
    const std::vector<glm::vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_NEAR(PicturePainter::PolygonDistance({5, 5}, square), -5.0f, 1e-5f);
    EXPECT_NEAR(PicturePainter::PolygonDistance({15, 5}, square), 5.0f, 1e-5f);
    EXPECT_NEAR(PicturePainter::RoundedRectDistance({5, 5}, {0, 0}, {10, 10}, 2), -5.0f, 1e-5f);
    // The rounded corner: the square corner point lies outside.
    EXPECT_GT(PicturePainter::RoundedRectDistance({0.2f, 0.2f}, {0, 0}, {10, 10}, 3), 0.0f);
    EXPECT_NEAR(PicturePainter::SegmentDistance({5, 3}, {0, 0}, {10, 0}), 3.0f, 1e-5f);
}

TEST(Painter, FillsBlendOverWhatIsThere) {
    Picture p("p", 4, 4);
    PicturePainter painter(p, 4);
    painter.RoundedRect({0, 0}, {4, 4}, 0, {1, 0, 0, 1});
    const auto before = p.Version();
    painter.RoundedRect({0, 0}, {4, 4}, 0, {0, 0, 1, 0.5f});
    EXPECT_NE(p.Version(), before) << "painting gives a new version for the GPU copy";
    const auto px = p.At(1, 1);
    EXPECT_NEAR(px.r, 128, 1);
    EXPECT_NEAR(px.b, 128, 1);
    EXPECT_EQ(px.a, 255);
}

}  // namespace
}  // namespace engine::test
