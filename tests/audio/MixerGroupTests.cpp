/*
 * Checks that a group's volume stays within 0..1, that its effective level is the product of its
 * own and its ancestors' volumes, and that a parent link which would close a loop is refused
 * without changing the tree.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/MixerGroup.h"

using engine::MixerGroup;

TEST(MixerGroup, VolumeIsClampedToUnitRange) {
    struct Case {
        float Given;
        float Stored;
    };
    // NaN compares false with every number, so an ordinary clamp would let it through; it has to
    // be stored as 0.
    const Case cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {2.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        MixerGroup group("Sfx");
        group.SetVolume(c.Given);
        EXPECT_FLOAT_EQ(group.Volume(), c.Stored) << "given " << c.Given;
    }
    EXPECT_FLOAT_EQ(MixerGroup("Loud", 7.0f).Volume(), 1.0f);
}

TEST(MixerGroup, EffectiveVolumeMultipliesAncestors) {
    auto master = std::make_shared<MixerGroup>("Master", 0.5f);
    auto effects = std::make_shared<MixerGroup>("Effects", 0.8f, master);
    MixerGroup ui("Ui", 0.5f, effects);
    // 0.5 x 0.8 x 0.5 = 0.2. Later changes to master must show up in the next call without
    // touching ui.
    EXPECT_FLOAT_EQ(ui.EffectiveVolume(), 0.2f);
    master->SetVolume(0.0f);
    EXPECT_FLOAT_EQ(ui.EffectiveVolume(), 0.0f);
    master->SetVolume(1.0f);
    ui.SetParent(nullptr);
    EXPECT_FLOAT_EQ(ui.EffectiveVolume(), 0.5f);
}

TEST(MixerGroup, RejectsParentCycleNamingGroups) {
    auto master = std::make_shared<MixerGroup>("Master");
    auto effects = std::make_shared<MixerGroup>("Effects", 1.0f, master);
    try {
        // Effects already sits under Master, so this link would make a walk up the parents
        // endless.
        master->SetParent(effects);
        FAIL() << "accepted a cycle";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Master"), std::string::npos) << message;
        EXPECT_NE(message.find("Effects"), std::string::npos) << message;
    }
    EXPECT_EQ(master->Parent(), nullptr);
    EXPECT_THROW(effects->SetParent(effects), std::invalid_argument);
    EXPECT_EQ(effects->Parent(), master);
}
