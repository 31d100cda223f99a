/*
 * Checks how pictures are painted, looked up by name and loaded from PNG files, together with the
 * distance and blending maths of the painter. A name given to PictureLibrary can lead to an engine
 * shape such as Circle, a maker added through the static Register, a picture added at run time or
 * a file. Makers are shared by the libraries, while made pictures are kept and counted in the
 * library object that was asked. The PngFiles tests write their own images with stb_image_write
 * into a temporary folder and read them back through a library.
 */
#include <algorithm>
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

#include "engine/ui/PictureLibrary.h"
#include "engine/ui/PicturePainter.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Counts a pixel when its alpha is above 128, so a soft edge counts only where it is more than
// half opaque. The comparison adds 0 or 1 to the sum. The cast comes before the division to keep
// the fraction, and the picture must have at least one pixel, or the result is 0/0.
double CoveredShare(const Picture& p) {
    int covered = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) covered += p.At(x, y).a > 128;
    return static_cast<double>(covered) / (p.Width() * p.Height());
}

TEST(BasicPictureSet, TheEngineShapesAreWhereTheySayTheyAre) {
    PictureLibrary lib;
    for (const char* name : {"RoundedRect", "Circle", "Ring"}) {
        auto pic = lib.Get(name);
        // The limits are wide so that small changes of shape pass. A circle touching all four
        // sides of its square covers pi/4, about 0.79, well inside 0.15 to 0.97.
        const double share = CoveredShare(*pic);
        EXPECT_GT(share, 0.15) << name << " is almost empty";
        EXPECT_LT(share, 0.97) << name << " fills its whole square";
        EXPECT_LT(pic->At(0, 0).a, 40) << name << " top-left corner";
        EXPECT_EQ(pic->Key(), name);
    }
    auto circle = lib.Get("Circle");
    EXPECT_EQ(circle->At(64, 64), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(circle->At(5, 5).a, 0);
    auto ring = lib.Get("Ring");
    EXPECT_EQ(ring->At(64, 64).a, 0) << "a ring is hollow";
    // 55 pixels to the right of the hollow point must land inside the band, so a new radius or
    // thickness for the ring can break this line.
    EXPECT_EQ(ring->At(64 + 55, 64).a, 255);
    auto rounded = lib.Get("RoundedRect");
    // The one-argument vec4 sets all four sides to 32.
    EXPECT_EQ(rounded->Border, glm::vec4(32.0f)) << "sliceable";
    EXPECT_EQ(rounded->At(48, 48).a, 255);
}

// A registered maker: a square of the tint the name gives.
std::shared_ptr<Picture> Swatch(glm::vec4 tint, const std::string& key) {
    // Radius 0 and a rectangle as large as the picture leave no soft corners, so each pixel shows
    // the tint and a test may sample anywhere. The lambda holds its own copy of the tint.
    return PicturePainter::Paint(key, 8, 8, [tint](PicturePainter& p) { p.RoundedRect({0, 0}, {8, 8}, 0, tint); });
}

TEST(PictureMakers, ARegisteredMakerServesEveryLibraryWithTheColourOfTheName) {
    // Registration is a static call made before either library exists, so both find the maker
    // without being told about it.
    PictureLibrary::Register("TestSwatch", Swatch);
    EXPECT_TRUE(PictureLibrary::Knows("TestSwatch"));
    const auto names = PictureLibrary::MakerNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "Circle"), names.end()) << "the engine's own stay beside it";
    PictureLibrary one;
    PictureLibrary other("/elsewhere");
    // The part after the colon is the colour, with or without the leading #. The key keeps the
    // name exactly as it was asked for.
    auto red = one.Get("TestSwatch:#ff0000");
    auto blue = other.Get("TestSwatch:0000ff");
    EXPECT_EQ(red->At(4, 4), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(blue->At(4, 4), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(red->Key(), "TestSwatch:#ff0000");
    // Without a colour the maker gets the product blue.
    const auto plain = one.Get("TestSwatch")->At(4, 4);
    // Only the two channels are compared, so the exact shade of the default may change as long as
    // blue stays stronger than red.
    EXPECT_GT(plain.b, plain.r);
}

TEST(PictureMakers, NamesThatCouldNotBeLookedUpAreRefused) {
    // A colon splits a maker name from its colour and .png belongs to file names, so neither can
    // be part of a maker name.
    for (const char* bad : {"", "Two:Parts", "sign.png"})
        EXPECT_THROW(PictureLibrary::Register(bad, Swatch), std::invalid_argument) << bad;
    EXPECT_THROW(PictureLibrary::Register("TestNoMaker", nullptr), std::invalid_argument);
    // A refused registration must leave no entry behind.
    EXPECT_FALSE(PictureLibrary::Knows("TestNoMaker"));
}

TEST(PictureLibraryNames, PicturesAreMadeOnceAndShared) {
    PictureLibrary lib("/nowhere");
    auto a = lib.Get("Circle");
    auto b = lib.Get("Circle");
    // Comparing raw pointers proves that both calls share one object, where equal pixels would
    // also pass for two copies.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(lib.Count(), 1u);
}

TEST(PictureLibraryNames, AnUnknownNameSaysWhatIsKnown) {
    PictureLibrary lib("/nowhere");
    try {
        // The misspelling is deliberate. "Circle" is not contained in "Cirle", so finding it in
        // the message proves that known names are listed and not just the wrong one repeated.
        lib.Get("Cirle");
        FAIL();
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("'Cirle'"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Circle"), std::string::npos) << msg;
    }
    std::string error;
    // TryGet reports the failure through a null result and the error text instead of throwing.
    // Five digits are too few for a colour.
    EXPECT_EQ(lib.TryGet("Circle:#12345", &error), nullptr);
    EXPECT_NE(error.find("#12345"), std::string::npos) << error;
}

TEST(PictureLibraryNames, ColoursParse) {
    EXPECT_EQ(PictureLibrary::ParseColour("#ff0000"), glm::vec4(1, 0, 0, 1));
    // Hex 80 is 128, so alpha becomes 128/255, about 0.5. With six digits, as in the line above,
    // alpha is 1.
    EXPECT_EQ(PictureLibrary::ParseColour("00ff0080"), glm::vec4(0, 1, 0, 128 / 255.0f));
    // These are no digits, three digits, letters outside hex and seven digits; six or eight hex
    // digits are what parses.
    for (const char* bad : {"", "#fff", "#gg0000", "ff00001"})
        EXPECT_THROW(PictureLibrary::ParseColour(bad), std::invalid_argument) << bad;
}

TEST(PictureLibraryNames, RuntimePicturesCanBeAdded) {
    PictureLibrary lib("/nowhere");
    auto pic = std::make_shared<Picture>("shot", 2, 2);
    lib.Add("shot", pic);
    EXPECT_EQ(lib.Get("shot").get(), pic.get());
}

// Gives each test a folder of its own with a signs subfolder inside, and deletes it with its
// content afterwards, also when an expectation failed.
class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The address of the fixture object is part of the name, so two fixtures alive at once in
        // one process get different folders.
        dir = fs::temp_directory_path() /
              ("mc_ui_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir / "signs");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PngFiles, APngLoadsWithItsPixelsTopRowFirst) {
    // Two rows of three RGBA pixels. Unequal width and height expose swapped axes, and {10, 20,
    // 30, 40} shows that colours come back as stored, not multiplied by their alpha.
    const unsigned char px[3 * 2 * 4] = {255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,
                                         10,  20, 30, 40,  0, 0,   0, 0,   255, 255, 255, 128};
    // The last argument is the length of a row in bytes, 3 pixels of 4 bytes.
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

TEST_F(PngFiles, ALibraryWithoutAFolderFindsFilesByAbsolutePathOnly) {
    const unsigned char px[4] = {1, 2, 3, 255};
    ASSERT_TRUE(stbi_write_png((dir / "dot.png").c_str(), 1, 1, 4, px, 4));
    PictureLibrary lib;
    std::string error;
    // The file does exist in the temporary folder, so the failure comes from the relative name
    // having no folder to start from.
    EXPECT_EQ(lib.TryGet("dot.png", &error), nullptr);
    EXPECT_NE(error.find("no picture folder"), std::string::npos) << error;
    EXPECT_EQ(lib.Get((dir / "dot.png").string())->At(0, 0), glm::u8vec4(1, 2, 3, 255));
}

TEST_F(PngFiles, ABrokenOrMissingFileNamesThePath) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // library reads it.
    std::ofstream(dir / "broken.png") << "not a picture";
    PictureLibrary lib(dir.string());
    // One file exists but cannot be decoded, the other does not exist. Both errors must hold the
    // full path, not only the name asked for.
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
    // Negative means inside. The centre is 5 from each side, and x = 15 lies 5 beyond the right
    // side at x = 10.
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
    // Half-transparent blue over opaque red leaves 0.5 * 255 = 127.5 in both channels, hence 128
    // with a tolerance of 1. Alpha stays full, as 0.5 + 1 * 0.5 = 1.
    EXPECT_NEAR(px.r, 128, 1);
    EXPECT_NEAR(px.b, 128, 1);
    EXPECT_EQ(px.a, 255);
}

}  // namespace
}  // namespace engine::test
