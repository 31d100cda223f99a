/*
 * Checks the bursts of the particle effect: how many particles appear, how they move, fade and
 * die, and what stopping, looping, disabling and seeding change. The tests share a burst of 12
 * particles living 0.5 s, which is ten of the fixture's 0.05 s frames, and override just the
 * fields they study. Positions and ages are read after a set number of steps, so the expected
 * values come from frames times 0.05.
 */
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/ParticleEffect.h"

namespace engine {
namespace {

class ParticleEffectTest : public AnimFixture {
protected:
    ParticleEffectTest() : Vfx(Scene.CreateObject("Vfx")), Effect(Vfx.AddComponent<ParticleEffect>()) {
        Vfx.SetPosition({2, 1, -3});
        Effect.Count = 12;
        Effect.Lifetime = 0.5f;
    }

    // Reseeds the world's generator, then returns where the particles of a new burst are after
    // three frames.
    std::vector<glm::vec3> PositionsAfterBurst(std::uint64_t seed) {
        Scene.Rand().Seed(seed);
        // Clears what an earlier call left behind, so the result holds the new burst alone.
        Effect.Stop(true);
        Effect.Play();
        Steps(3);
        std::vector<glm::vec3> out;
        for (const auto& p : Effect.Particles()) out.push_back(p.Position);
        return out;
    }

    // Must stay declared before Effect: members are initialised in declaration order, and Effect
    // is created on Vfx.
    Object& Vfx;
    ParticleEffect& Effect;
};

TEST_F(ParticleEffectTest, BurstSpawnsCountParticlesThatDieAfterTheirLifetime) {
    EXPECT_FALSE(Effect.IsPlaying());
    Effect.Play();
    EXPECT_TRUE(Effect.IsPlaying());
    ASSERT_EQ(Effect.Particles().size(), 12u);
    // Nine frames make 0.45 s, just short of the lifetime; the tenth reaches it.
    Steps(9);
    EXPECT_EQ(Effect.Particles().size(), 12u);
    EXPECT_TRUE(Effect.IsPlaying());
    Steps(1);
    EXPECT_TRUE(Effect.Particles().empty());
    EXPECT_FALSE(Effect.IsPlaying());
    EXPECT_EQ(Effect.BurstCount(), 1);
}

TEST_F(ParticleEffectTest, ParticlesLeaveFromTheObjectAtSpeedWithinTheSpread) {
    Vfx.SetEulerAngles({0, 0, -90});  // turns the local up axis towards world +X
    Effect.Gravity = 0.0f;
    Effect.Spread = 30.0f;
    Effect.Speed = 4.0f;
    Effect.Play();
    // Before the first step the particles are still at the object's position.
    for (const auto& p : Effect.Particles()) EXPECT_EQ(p.Position, glm::vec3(2, 1, -3));
    Steps(4);
    const glm::vec3 axis = Vfx.Rotation() * glm::vec3(0, 1, 0);
    for (const auto& p : Effect.Particles()) {
        EXPECT_NEAR(glm::length(p.Velocity), 4.0f, 1e-4f);
        // The min keeps a dot product rounded slightly above 1 from making acos return NaN; the
        // extra 0.01 degrees allows for rounding at the edge of the cone.
        EXPECT_LE(glm::degrees(std::acos(std::min(1.0f, glm::dot(glm::normalize(p.Velocity), axis)))), 30.01f);
        const glm::vec3 travelled = p.Position - glm::vec3(2, 1, -3);
        // Four frames are 0.2 s, so at speed 4 without gravity each particle has gone 0.8.
        EXPECT_NEAR(glm::length(travelled), 4.0f * 0.2f, 1e-4f);
        // A cone of 30 degrees around +X cannot point backwards.
        EXPECT_GT(travelled.x, 0.0f);
    }
}

TEST_F(ParticleEffectTest, GravityPullsParticlesDown) {
    Effect.Spread = 0.0f;
    Effect.Speed = 5.0f;
    Effect.Gravity = 10.0f;
    // Outlasts the one second stepped below; with the fixture's 0.5 s the particles would be gone
    // and the loops would check nothing.
    Effect.Lifetime = 2.0f;
    Effect.Play();
    Steps(10);
    for (const auto& p : Effect.Particles()) {
        // After 0.5 s gravity has used up the upward speed: 5 - 10 * 0.5 = 0. Half a second later
        // it is -5.
        EXPECT_NEAR(p.Velocity.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.Velocity.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.Position.x, 2.0f, 1e-4f);
    }
    Steps(10);
    for (const auto& p : Effect.Particles()) EXPECT_NEAR(p.Velocity.y, -5.0f, 1e-4f);
}

TEST_F(ParticleEffectTest, ColourFadesOverTheLifetime) {
    Effect.Colour = {1.0f, 0.8f, 0.2f, 0.6f};
    Effect.Size = 0.3f;
    Effect.Play();
    Steps(5);
    for (const auto& p : Effect.Particles()) {
        // Half the lifetime has passed, so alpha is half of 0.6, while the colour's other channels
        // and the size stay as set.
        EXPECT_NEAR(p.Colour.a, 0.3f, 1e-5f);
        EXPECT_EQ(glm::vec3(p.Colour), glm::vec3(1.0f, 0.8f, 0.2f));
        EXPECT_EQ(p.Size, 0.3f);
        EXPECT_NEAR(p.Age, 0.25f, 1e-5f);
    }
}

TEST_F(ParticleEffectTest, TheWorldsSeedDecidesTheBurst) {
    const auto first = PositionsAfterBurst(5);
    const auto again = PositionsAfterBurst(5);
    const auto other = PositionsAfterBurst(6);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ParticleEffectTest, StopEndsPlayingButLetsParticlesFlyUnlessCleared) {
    Effect.Play();
    Steps(2);
    Effect.Stop();
    EXPECT_FALSE(Effect.IsPlaying());
    EXPECT_EQ(Effect.Particles().size(), 12u);
    // Four frames in all are 0.2 s, within the lifetime, so the stopped burst is still in flight.
    Steps(2);
    EXPECT_TRUE(Effect.IsAlive());
    Effect.Stop(true);
    EXPECT_FALSE(Effect.IsAlive());
}

TEST_F(ParticleEffectTest, LoopingEffectBurstsEveryLifetimeUntilStopped) {
    Effect.Loop = true;
    Effect.Play();
    Steps(40);  // two seconds: a burst at 0, 0.5, 1.0, 1.5 and 2.0
    EXPECT_EQ(Effect.BurstCount(), 5);
    EXPECT_TRUE(Effect.IsPlaying());
    // The burst of 1.5 s has died by the time the one of 2.0 s appears, so there are 12 particles
    // and not 24.
    EXPECT_EQ(Effect.Particles().size(), 12u);
    Effect.Stop();
    // Two more seconds outlast the last burst, and a stopped effect starts no new one.
    Steps(40);
    EXPECT_EQ(Effect.BurstCount(), 5);
    EXPECT_FALSE(Effect.IsAlive());
}

TEST_F(ParticleEffectTest, PlaysOnEnableAndClearsWhenDisabled) {
    Object& pile = Load(R"({"name": "Pile", "active": false, "position": [0, 2, 0], "components": [
        {"type": "ParticleEffect", "Count": 7, "Speed": 1.5, "Colour": [0.2, 1, 0.2, 1], "Size": 0.05,
         "Lifetime": 0.4, "Gravity": 0, "Spread": 180, "Direction": [0, 0, 1], "PlayOnEnable": true}]})");
    auto* effect = pile.GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    effect->Play();  // inactive: nothing happens
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->IsAlive());

    pile.SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    ASSERT_EQ(effect->Particles().size(), 7u);
    EXPECT_EQ(effect->Particles()[0].Colour, glm::vec4(0.2f, 1, 0.2f, 1));
    EXPECT_EQ(effect->Particles()[0].Position, glm::vec3(0, 2, 0));
    // A spread of 180 allows many directions, so the speed is checked and not the velocity itself.
    EXPECT_NEAR(glm::length(effect->Particles()[0].Velocity), 1.5f, 1e-5f);

    Steps(2);
    // Just 0.1 s of the 0.4 s lifetime has passed, so it is the switching off that removes the
    // particles.
    pile.SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, WithoutPlayOnEnableItWaitsToBeTold) {
    Object& machine = Load(R"({"name": "Machine", "components": [{"type": "ParticleEffect", "Count": 3}]})");
    auto* effect = machine.GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    EXPECT_EQ(effect->Particles().size(), 3u);
}

}  // namespace
}  // namespace engine
