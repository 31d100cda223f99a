/*
 * Tests the easing curves, their names and their form in scene files. Curve values are compared
 * with a table at chosen times, and rules shared by the whole family are checked by looping over
 * AllEases. The name tests cover parsing in both its forms, the optional result and the exception.
 * The field tests pass JSON through FieldCodec and check that refused values leave the target
 * alone.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Where the table gives an InOut curve at both 0.25 and 0.75, the two values add up to 1, as with
// InOutBack: -0.0996818 + 1.0996818. A new pair for a symmetric curve can be checked the same way.
struct EaseCase {
    const char* Name;
    float T;
    float Expected;
};

// Expected values worked out from the standard (Penner) equations, independently of the
// curve code; the flash family from its definition in EaseCurves.cpp.
const EaseCase Cases[] = {
    {"Linear", 0.25f, 0.25f},
    {"InQuad", 0.5f, 0.25f},
    {"OutQuad", 0.5f, 0.75f},
    {"InOutQuad", 0.25f, 0.125f},
    {"InOutQuad", 0.75f, 0.875f},
    {"InCubic", 0.5f, 0.125f},
    {"OutCubic", 0.5f, 0.875f},
    {"InOutCubic", 0.25f, 0.0625f},
    {"InOutCubic", 0.75f, 0.9375f},
    {"InSine", 0.5f, 0.2928932f},
    {"OutSine", 0.5f, 0.7071068f},
    {"InOutSine", 0.25f, 0.1464466f},
    {"InOutSine", 0.5f, 0.5f},
    {"InExpo", 0.5f, 0.03125f},
    {"OutExpo", 0.5f, 0.96875f},
    {"InOutExpo", 0.25f, 0.015625f},
    {"InOutExpo", 0.75f, 0.984375f},
    {"InBack", 0.5f, -0.0876975f},
    {"OutBack", 0.5f, 1.0876975f},
    {"InOutBack", 0.25f, -0.0996818f},
    {"InOutBack", 0.75f, 1.0996818f},
    {"InElastic", 0.5f, -0.015625f},
    {"InElastic", 0.75f, 0.0883883f},
    {"OutElastic", 0.25f, 0.9116117f},
    {"OutElastic", 0.5f, 1.015625f},
    {"InOutElastic", 0.25f, 0.0119694f},
    {"InOutElastic", 0.75f, 0.9880306f},
    {"OutBounce", 0.2f, 0.3025f},
    {"OutBounce", 0.5f, 0.765625f},
    {"OutBounce", 0.8f, 0.94f},
    {"OutBounce", 0.95f, 0.9845313f},
    {"InBounce", 0.5f, 0.234375f},
    {"InOutBounce", 0.25f, 0.1171875f},
    {"InOutBounce", 0.75f, 0.8828125f},
    {"Flash", 1.0f / 3.0f, 1.0f},
    {"Flash", 0.5f, 0.5f},
    {"Flash", 2.0f / 3.0f, 0.0f},
    {"InFlash", 1.0f / 3.0f, 1.0f / 3.0f},
    {"InFlash", 0.5f, 0.25f},
    {"InFlash", 2.0f / 3.0f, 0.0f},
    {"OutFlash", 1.0f / 3.0f, 1.0f},
    {"OutFlash", 0.5f, 0.75f},
    {"OutFlash", 2.0f / 3.0f, 2.0f / 3.0f},
    {"InOutFlash", 0.25f, 0.4267767f},
    {"InOutFlash", 0.75f, 0.5732233f},
};

TEST(EaseTest, MatchesKnownValues) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(std::string(c.Name) + " at t=" + std::to_string(c.T));
        // The tolerance leaves room for float arithmetic and for expected values rounded to seven
        // decimals.
        EXPECT_NEAR(EaseValue(ParseEase(c.Name), c.T), c.Expected, 2e-5f);
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        // Compared exactly, without a tolerance, so a curve that only comes close to 0 or 1 at its
        // ends fails.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Progress outside 0..1 is clamped rather than extrapolated.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, FlashEasesSettleGentlyOnTheirEndExceptInFlash) {
    // A jump eased by a flash lands without a jolt: the curve is flat just before the end.
    for (Ease ease : {Ease::Flash, Ease::OutFlash, Ease::InOutFlash}) {
        SCOPED_TRACE(EaseName(ease));
        // A linear ease would be 0.001 short of 1 here, ten times the tolerance, so only a curve
        // that flattens out passes.
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 1e-4f);
    }
    // InFlash arrives moving, about as fast as a linear ease.
    EXPECT_NEAR(EaseValue(Ease::InFlash, 0.999f), 0.999f, 1e-4f);
}

TEST(EaseNamesTest, EveryNameRoundTrips) {
    // Adding or removing an ease means changing this count.
    EXPECT_EQ(AllEases().size(), 26u);
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(TryParseEase(EaseName(ease)), ease);
    }
}

TEST(EaseNamesTest, UnknownNameIsRefusedByName) {
    EXPECT_FALSE(TryParseEase("Wobble").has_value());
    // Names are case-sensitive: "OutBack" is valid, "outback" is not.
    EXPECT_FALSE(TryParseEase("outback").has_value());
    try {
        ParseEase("Wobble");
        FAIL() << "an unknown ease was accepted";
    } catch (const std::invalid_argument& e) {
        // The message has to quote the refused name and also mention a valid one, so that a typing
        // error in a scene file is easy to correct.
        EXPECT_NE(std::string(e.what()).find("\"Wobble\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("OutBack"), std::string::npos) << e.what();
    }
}

// Read requires a resolver, but an ease refers to no object, so this one resolves everything to
// null.
struct NoRefs : RefResolver {
    Object* Resolve(const nlohmann::json&) override { return nullptr; }
};

TEST(EaseFieldTest, SceneFilesNameEasesOrGiveTheirNumber) {
    NoRefs refs;
    RefWriter writer;
    Ease ease = Ease::Linear;
    FieldCodec<Ease>::Read(ease, "OutFlash", refs);
    EXPECT_EQ(ease, Ease::OutFlash);
    // The accepted number is the enumerator's own value, so it changes if the enumerators are
    // reordered.
    FieldCodec<Ease>::Read(ease, static_cast<int>(Ease::InBounce), refs);
    EXPECT_EQ(ease, Ease::InBounce);
    // Writing produces the name, not the number.
    EXPECT_EQ(FieldCodec<Ease>::Write(Ease::OutBack, writer), "OutBack");
    EXPECT_EQ(FieldCodec<Ease>::TypeName(), "ease");
}

TEST(EaseFieldTest, BadValuesSayWhatWasExpected) {
    NoRefs refs;
    Ease ease = Ease::Linear;
    // An unknown name, whole numbers outside the range on both sides, a fraction and a boolean.
    const nlohmann::json bad[] = {"Wobble", 99, -1, 1.5, true};
    for (const auto& j : bad) {
        SCOPED_TRACE(j.dump());
        try {
            FieldCodec<Ease>::Read(ease, j, refs);
            FAIL() << "accepted " << j.dump();
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find("ease"), std::string::npos) << e.what();
        }
        // A refused value must leave the field as it was. Since it stays Linear, each round also
        // starts from the same state.
        EXPECT_EQ(ease, Ease::Linear);
    }
}

}  // namespace
}  // namespace engine
