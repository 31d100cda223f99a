/*
 * Checks audio components inside a world: scene JSON or code sets a source up, the world steps,
 * and the silent backend's log and voices show what would be heard. The fixture keeps a bare
 * pointer to the backend, which the audio service owns, so tests can look past the component.
 * Stepping the world moves game time, carries group volume changes to sounding voices and removes
 * destroyed objects. Two tests at the end go without the fixture: a world with no audio service,
 * and the service alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "TestClips.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"

using engine::AudioService;
using engine::AudioSource;
using engine::Object;
using engine::SilentBackend;
using engine::World;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A world with audio on a silent backend, a music loop and a coin clip, and the groups
// Master > Music and Master > Sfx.
class AudioSourceTest : public ::testing::Test {
protected:
    // The component type is registered before any scene JSON names it, and this runs again for
    // each test. The backend pointer is taken before the move, which empties the unique_ptr.
    // Master comes before Music and Sfx because AddGroup throws on a parent it does not know.
    void SetUp() override {
        AudioSource::Register();
        auto backend = std::make_unique<SilentBackend>();
        _silent = backend.get();
        _audio = &_world.AddService<AudioService>(std::move(backend));
        _audio->AddClip(cliptest::MakeClip("music", 8.0));
        _audio->AddClip(cliptest::MakeClip("coin", 0.5));
        _audio->AddGroup("Master");
        _audio->AddGroup("Music", 0.5f, "Master");
        _audio->AddGroup("Sfx", 1.0f, "Master");
    }

    // Wraps one object's JSON in an array, builds it and activates it, so a source with
    // PlayOnEnable is already sounding on return, before any frame. Parse and build errors leave
    // as exceptions. The object lives in _world.
    Object& Load(const std::string& objectJson) {
        engine::SceneBuilder builder(_world, "audio_test.json");
        auto built = builder.Build(nlohmann::json::parse("[" + objectJson + "]"), nullptr);
        engine::SceneBuilder::Activate(_world, built);
        _world.FlushDestroyed();
        return *built.front();
    }

    World _world;
    SilentBackend* _silent = nullptr;
    AudioService* _audio = nullptr;
};

const char* kMusicObject = R"({"name": "Music", "components": [{"type": "AudioSource", "Volume": 0.8,
    "Loop": true, "PlayOnEnable": true, "Clip": "music", "OutputGroup": "Music"}]})";

}  // namespace

TEST_F(AudioSourceTest, SceneFieldsNameClipAndGroup) {
    Load(kMusicObject);
    ASSERT_EQ(_silent->Plays().size(), 1u);
    const auto& play = _silent->Plays()[0];
    EXPECT_EQ(play.ClipName, "music");
    EXPECT_TRUE(play.Loop);
    EXPECT_FLOAT_EQ(play.Volume, 0.4f) << "0.8 source x 0.5 Music group";
}

TEST_F(AudioSourceTest, DumpShowsFieldsSetInCode) {
    Object& object = _world.CreateObject("Sound");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(_audio->FindClip("coin"));
    source.SetOutputGroup(_audio->FindGroup("Sfx"));
    source.SetVolume(0.25f);
    // The setters were given pointers, yet the dump has to show the names a scene file would use,
    // here "coin" and "Sfx".
    const auto dump = engine::StateDump::Dump(_world);
    const auto& fields = dump["objects"][0]["components"][0];
    EXPECT_EQ(fields["type"], "AudioSource");
    EXPECT_EQ(fields["Clip"], "coin");
    EXPECT_EQ(fields["OutputGroup"], "Sfx");
    EXPECT_FLOAT_EQ(fields["Volume"].get<float>(), 0.25f);
}

TEST_F(AudioSourceTest, TemporaryEffectObjectPlaysOnceAndStopsWhenDestroyed) {
    // The game's effect pattern: a fresh object per sound, removed a little after the sound.
    for (int frame = 0; frame < 30; ++frame) {
        // Thirty frames bring game time to about 0.5 s, so the play's time stamp cannot match the
        // world clock just by both being zero.
        _world.Step(Frame);
    }
    Object& sound = _world.CreateObject("Sound");
    auto& source = sound.AddComponent<AudioSource>();
    source.SetOutputGroup(_audio->FindGroup("Sfx"));
    source.SetVolume(1.0f);
    source.PlayOneShot(_audio->FindClip("coin"), 0.1f);
    ASSERT_EQ(_silent->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(_silent->Plays()[0].Volume, 0.1f);
    EXPECT_FALSE(_silent->Plays()[0].Loop);
    EXPECT_NEAR(_silent->Plays()[0].GameTime, _world.Now(), 1e-9);
    EXPECT_NEAR(_world.Now(), 0.5, 1e-6);
    const auto voice = _silent->Plays()[0].Voice;
    EXPECT_TRUE(source.IsPlaying());
    _world.Destroy(sound);
    // One frame is about 0.017 s, far less than the 0.5 s clip, so silence here comes from the
    // destruction and not from the clip running out. The voice id was copied earlier because the
    // source must not be used after this.
    _world.Step(Frame);
    EXPECT_FALSE(_silent->IsPlaying(voice)) << "destroying the object must silence it";
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthOfGameTime) {
    Object& sound = _world.CreateObject("Sound");
    auto& source = sound.AddComponent<AudioSource>();
    source.PlayOneShot(_audio->FindClip("coin"), 1.0f);
    // 29 / 60 is about 0.483 s, still inside the 0.5 s clip. Two more frames make 31 / 60, about
    // 0.517 s; frame 30 lands on the end itself, where rounding could decide either way.
    for (int frame = 0; frame < 29; ++frame) {
        _world.Step(Frame);
    }
    EXPECT_TRUE(source.IsPlaying());
    _world.Step(Frame);
    _world.Step(Frame);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MutedGroupSilencesEffects) {
    _audio->FindGroup("Master")->SetVolume(0.0f);
    Object& sound = _world.CreateObject("Sound");
    auto& source = sound.AddComponent<AudioSource>();
    source.SetOutputGroup(_audio->FindGroup("Sfx"));
    source.PlayOneShot(_audio->FindClip("coin"), 1.0f);
    ASSERT_EQ(_silent->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(_silent->Plays()[0].Volume, 0.0f);
}

TEST_F(AudioSourceTest, GroupVolumeChangeReachesPlayingLoopByFrameEnd) {
    Load(kMusicObject);
    const auto voice = _silent->Plays()[0].Voice;
    _audio->FindGroup("Music")->SetVolume(0.0f);
    // The step carries the new group level to the voice: 0.8 x 0 = 0, and later 0.8 x 1.0 = 0.8.
    _world.Step(Frame);
    EXPECT_FLOAT_EQ(_silent->VoiceVolume(voice), 0.0f);
    _audio->FindGroup("Music")->SetVolume(1.0f);
    _world.Step(Frame);
    EXPECT_FLOAT_EQ(_silent->VoiceVolume(voice), 0.8f);
}

TEST_F(AudioSourceTest, SourceVolumeChangeReachesPlayingLoopAtOnce) {
    Object& music = Load(kMusicObject);
    const auto voice = _silent->Plays()[0].Voice;
    music.GetComponent<AudioSource>()->SetVolume(0.0f);
    // No step in between: unlike the group change above, the source's own volume goes straight to
    // its voice.
    EXPECT_FLOAT_EQ(_silent->VoiceVolume(voice), 0.0f);
    EXPECT_TRUE(_silent->IsPlaying(voice)) << "muting keeps the loop running";
}

TEST_F(AudioSourceTest, DeactivatingStopsAndReactivatingRestartsPlayOnEnable) {
    Object& music = Load(kMusicObject);
    auto* source = music.GetComponent<AudioSource>();
    music.SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(_silent->PlayingCount(), 0u);
    source->Play();
    EXPECT_EQ(_silent->Plays().size(), 1u) << "an inactive source must not play";
    music.SetActive(true);
    // The second entry is PlayOnEnable's. Had the refused Play been kept for later, there would be
    // three.
    EXPECT_EQ(_silent->Plays().size(), 2u);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, UnknownClipOrGroupPlaysNothingAndKeepsRunning) {
    Object& object = Load(R"({"name": "Broken", "components": [{"type": "AudioSource", "Clip": "no_such_clip",
        "OutputGroup": "NoSuchGroup"}]})");
    auto* source = object.GetComponent<AudioSource>();
    source->Play();
    EXPECT_TRUE(_silent->Plays().empty());
    // Unknown names in a scene leave null pointers rather than failing the load.
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_EQ(source->OutputGroup(), nullptr);
    source->PlayOneShot(_audio->FindClip("coin"), 0.5f);
    ASSERT_EQ(_silent->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(_silent->Plays()[0].Volume, 0.5f) << "no group: only source volume and scale";
}

TEST_F(AudioSourceTest, SceneFieldOfWrongTypeIsRejectedWithField) {
    try {
        Load(R"({"name": "Bad", "components": [{"type": "AudioSource", "Volume": "loud"}]})");
        FAIL() << "accepted a text volume";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Volume"), std::string::npos) << message;
        EXPECT_NE(message.find("audio_test.json"), std::string::npos) << message;
    }
}

TEST(AudioSourceWithoutService, StaysSilent) {
    AudioSource::Register();
    World world;
    Object& object = world.CreateObject("Sound");
    auto& source = object.AddComponent<AudioSource>();
    // Made directly, as there is no service to find a clip in; having a clip shows that the
    // missing service is what keeps the source quiet.
    source.SetClip(cliptest::MakeClip("coin", 0.5));
    source.Play();
    source.PlayOneShot(cliptest::MakeClip("coin", 0.5), 1.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioService, GroupsAndClipsByName) {
    AudioService audio(std::make_unique<SilentBackend>());
    auto master = audio.AddGroup("Master", 0.5f);
    auto sfx = audio.AddGroup("Sfx", 0.5f, "Master");
    EXPECT_EQ(sfx->Parent(), master);
    EXPECT_FLOAT_EQ(sfx->EffectiveVolume(), 0.25f);
    // The volume 1.0 asked for here is ignored because the name is already in use, so the level
    // stays 0.5.
    EXPECT_EQ(audio.AddGroup("Sfx", 1.0f), sfx) << "an existing group is returned unchanged";
    EXPECT_FLOAT_EQ(sfx->Volume(), 0.5f);
    EXPECT_EQ(audio.FindGroup("Nope"), nullptr);
    try {
        audio.AddGroup("Ui", 1.0f, "Missing");
        FAIL() << "accepted an unknown parent";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Missing"), std::string::npos) << error.what();
    }
    audio.AddClip(cliptest::MakeClip("coin", 0.5));
    const auto replacement = cliptest::MakeClip("coin", 0.25);
    // Clips behave the other way round from groups: the later one takes over the name.
    audio.AddClip(replacement);
    EXPECT_EQ(audio.FindClip("coin"), replacement);
    EXPECT_EQ(audio.FindClip("other"), nullptr);
    EXPECT_THROW(AudioService(nullptr), std::invalid_argument);
}
