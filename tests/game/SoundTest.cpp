/*
 * Tests the sound table, effects, music and the settings toggles against a silent backend that
 * records each play. Saved multipliers are picked up when the scene starts; SoundManager then
 * looks up a sound's entry and plays it, and the tests read clip, volume and voice from the
 * record. A setting under test must therefore be saved before Start. The toggles work the other
 * way: a click changes the volume and writes the new value to the save file.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameTestWorld.h"
#include "SavedFile.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthWorker.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiButton.h"
#include "game/audio/SoundAsset.h"
#include "game/audio/SoundManager.h"
#include "game/audio/UIButton.h"
#include "game/economy/Prefs.h"

using game::Sound;
using game::SoundManager;

namespace {

// The sound table, a music player, and a settings menu with the two toggles.
const nlohmann::json kSoundScene = nlohmann::json::parse(R"([
  {"name": "Audio", "components": [
     {"type": "SoundAsset", "sfxMixer": "SFX", "musicHandlers": {"ref": "Audio/Music"}, "soundClipArray": [
        {"sound": "Music", "clip": "music_store_loop"},
        {"sound": "Payment", "clip": "sfx_register", "volume": 0.4, "destroyDelay": 1.5},
        {"sound": "Money", "clip": "sfx_coin", "Clips": ["sfx_coin", "sfx_paper", "sfx_drop"], "volume": 0.2},
        {"sound": 1, "clip": "sfx_footstep"}]}],
   "children": [{"name": "Music", "components": [{"type": "AudioSource", "Loop": true}]}]},
  {"name": "Settings", "active": false, "children": [
     {"name": "MusicToggle", "components": [{"type": "UIButton", "SourceType": 1, "Btn": {"ref": "Settings/MusicToggle/Tap"},
        "OnPlacer": {"ref": "Settings/MusicToggle/On"}, "OffPlacer": {"ref": "Settings/MusicToggle/Off"},
        "ImgToggle": {"ref": "Settings/MusicToggle/On/Knob"}}],
      "children": [{"name": "Tap", "components": [{"type": "UiRect"}, {"type": "UiButton"}]},
                   {"name": "On", "position": [60, 0, 0], "components": [{"type": "UiRect"}],
                    "children": [{"name": "Knob", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
                   {"name": "Off", "position": [-60, 0, 0], "components": [{"type": "UiRect"}]}]},
     {"name": "SfxToggle", "components": [{"type": "UIButton", "SourceType": 0, "Btn": {"ref": "Settings/SfxToggle/Tap"},
        "OnPlacer": {"ref": "Settings/SfxToggle/On"}, "OffPlacer": {"ref": "Settings/SfxToggle/Off"},
        "ImgToggle": {"ref": "Settings/SfxToggle/On/Knob"}}],
      "children": [{"name": "Tap", "components": [{"type": "UiRect"}, {"type": "UiButton"}]},
                   {"name": "On", "components": [{"type": "UiRect"}],
                    "children": [{"name": "Knob", "components": [{"type": "UiRect"}, {"type": "UiImage"}]}]},
                   {"name": "Off", "components": [{"type": "UiRect"}]}]}]}
])");

class SoundTest : public GameTestWorld {
protected:
    void SetUp() override {
        auto backend = std::make_unique<engine::SilentBackend>();
        // Taken before the move below, which hands the backend to the audio service and leaves the
        // local pointer empty. It stays valid as long as the service keeps the backend.
        silent = backend.get();
        audio = &world->AddService<engine::AudioService>(std::move(backend));
        // Only the clips a test plays are made.
        audio->AddClipsFrom(
            std::make_unique<engine::SynthWorker>(engine::SoundSynth::Recipes(), engine::SynthWorker::Start::OnDemand));
        world->AddService<engine::TweenService>();
    }
    // Kept out of SetUp so that a test can store settings first. The frame after loading lets the
    // components start, and with them the music.
    void Start() {
        Load(kSoundScene);
        Frame();
    }
    engine::AudioSource& Music() { return *world->FindObject("Audio/Music")->GetComponent<engine::AudioSource>(); }
    game::UIButton& Toggle(const std::string& name) {
        return *world->FindObject("Settings/" + name)->GetComponent<game::UIButton>();
    }
    // Returns copies in the order of play, so a list taken earlier doesn't change when more sounds
    // are played.
    std::vector<engine::PlayRecord> PlaysOf(const std::string& clip) const {
        std::vector<engine::PlayRecord> out;
        for (const auto& p : silent->Plays())
            if (p.ClipName == clip) out.push_back(p);
        return out;
    }
    // Counts by name among the root objects only; each effect creates one called "Sound". The
    // comparison adds 1 for a match and 0 otherwise.
    int SoundObjects() const {
        int n = 0;
        for (engine::Object* root : world->RootObjects()) n += root->Name() == "Sound";
        return n;
    }

    engine::SilentBackend* silent = nullptr;
    engine::AudioService* audio = nullptr;
};

TEST_F(SoundTest, MusicStartsWithTheTableAndFollowsTheSavedSetting) {
    game::Prefs::SetFloat("MusicMul", 0.0f);
    Start();
    // Muting doesn't keep the music from starting: the clip is played once as usual, with its
    // source at volume 0.
    ASSERT_EQ(PlaysOf("music_store_loop").size(), 1u);
    EXPECT_TRUE(PlaysOf("music_store_loop")[0].Loop);
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_EQ(SoundManager::musicMultiplier, 0.0f);
    EXPECT_EQ(SoundManager::sfxMultiplier, 1.0f) << "no SfxMul saved: on";
}

TEST_F(SoundTest, AnEffectPlaysOnItsOwnObjectThatGoesAfterItsDelay) {
    Start();
    SoundManager::PlaySound(Sound::Payment);
    SoundManager::PlaySound(Sound::Payment);
    EXPECT_EQ(SoundObjects(), 2) << "every effect has its own object";
    const auto plays = PlaysOf("sfx_register");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0].Voice, plays[1].Voice);
    // The 0.4 is the entry's own volume; with nothing saved the effects multiplier is 1 and leaves
    // it unchanged.
    EXPECT_NEAR(plays[0].Volume, 0.4f, 1e-6f);
    ASSERT_NE(audio->FindGroup("SFX"), nullptr) << "the table's effects group is made";
    // Halves the whole group, so the next effect is recorded at 0.4 * 0.5 = 0.2.
    audio->FindGroup("SFX")->SetVolume(0.5f);
    SoundManager::PlaySound(Sound::Payment);
    EXPECT_NEAR(silent->Plays().back().Volume, 0.2f, 1e-6f) << "effects play through the group";
    // The entry's destroyDelay is 1.5 s and all three effects began at the same moment. At 1.4 s
    // they are still there; 0.2 s later, at 1.6 s, all are gone.
    Run(1.4);
    EXPECT_EQ(SoundObjects(), 3);
    Run(0.2);
    EXPECT_EQ(SoundObjects(), 0);
}

TEST_F(SoundTest, WithEffectsOffTheObjectStillComesAndGoesButNothingIsHeard) {
    game::Prefs::SetFloat("SfxMul", 0.0f);
    Start();
    SoundManager::PlaySound(Sound::Payment);
    EXPECT_EQ(SoundObjects(), 1);
    // Holds whether a muted effect is recorded at volume 0 or not recorded at all; both count as
    // silent.
    for (const auto& p : PlaysOf("sfx_register")) EXPECT_EQ(p.Volume, 0.0f);
    Run(2.0);
    EXPECT_EQ(SoundObjects(), 0);
}

TEST_F(SoundTest, ASoundWithoutAnEntryIsSkipped) {
    Start();
    // Start has already recorded the music, so the record is emptied for the check below to speak
    // of this sound alone.
    silent->ClearPlays();
    SoundManager::PlaySound(Sound::BuyArea);
    EXPECT_EQ(SoundObjects(), 0);
    EXPECT_TRUE(silent->Plays().empty());
    EXPECT_EQ(SoundManager::GetAudioClipData(Sound::BuyArea), nullptr);
    // The table gives this entry as the number 1 where the others use a name, and both forms must
    // lead to the same lookup.
    EXPECT_EQ(SoundManager::GetAudioClipData(Sound::Walk)->clip, "sfx_footstep") << "numbers name sounds too";
}

TEST_F(SoundTest, ThreeAlternativesAreEachChosenAboutAThirdOfTheTime) {
    Start();
    // Without this the music would be counted as a fourth clip.
    silent->ClearPlays();
    // Each clip is expected 3000 / 3 = 1000 times, so counts from 870 to 1130 pass.
    constexpr int plays = 3000;
    for (int i = 0; i < plays; ++i) SoundManager::PlaySound(Sound::Money);
    std::map<std::string, int> count;
    for (const auto& p : silent->Plays()) ++count[p.ClipName];
    ASSERT_EQ(count.size(), 3u);
    // One third each; 5 standard deviations of the binomial (about 26) either way.
    for (const auto& [clip, n] : count) EXPECT_NEAR(n, plays / 3, 130) << clip;
    EXPECT_EQ(SoundManager::GetAudioClipData(Sound::Money)->clip, silent->Plays().back().ClipName)
        << "the entry keeps the last choice";
}

TEST_F(SoundTest, TappingTheMusicToggleTwiceTurnsItBackOnAtFullVolume) {
    Start();
    // The menu is off in the scene, and the toggles take on their saved state once it is switched
    // on.
    world->FindObject("Settings")->SetActive(true);
    game::UIButton& toggle = Toggle("MusicToggle");
    engine::UiButton& tap = *world->FindObject("Settings/MusicToggle/Tap")->GetComponent<engine::UiButton>();
    EXPECT_EQ(toggle.CurrentType, game::ButtonType::On);

    tap.Click();
    EXPECT_EQ(toggle.CurrentType, game::ButtonType::Off);
    EXPECT_EQ(Music().Volume(), 0.0f);
    EXPECT_EQ(SavedFile::Float(SaveFile(), "MusicMul"), 0.0);
    // Gives the knob time to slide.
    Run(0.2);
    // The scene places the knob under On, so finding it at this path shows that it was moved to a
    // new parent. On and Off lie at 60 and -60, and a local position near 0 means it has arrived.
    engine::Object& knob = *world->FindObject("Settings/MusicToggle/Off/Knob");
    EXPECT_NEAR(glm::length(knob.LocalPosition()), 0.0f, 1e-4f) << "the knob slid into the off place";

    tap.Click();
    EXPECT_EQ(toggle.CurrentType, game::ButtonType::On);
    EXPECT_EQ(Music().Volume(), 1.0f);
    EXPECT_EQ(SavedFile::Float(SaveFile(), "MusicMul"), 1.0);
    // The knob is under On again right after the click, before a frame runs; only the slide takes
    // time.
    EXPECT_NE(world->FindObject("Settings/MusicToggle/On/Knob"), nullptr);
}

TEST_F(SoundTest, AStoredSettingOtherThanOneShowsOffAndIsRewrittenAsZero) {
    game::Prefs::SetFloat("SfxMul", 0.5f);
    Start();
    // The loaded value is used as it is until the menu opens.
    EXPECT_EQ(SoundManager::sfxMultiplier, 0.5f);
    // Opening the menu rewrites the settings. A toggle knows only on and off, so 0.5, not being 1,
    // shows as Off and is stored as 0. No music setting was saved, which counts as on and is
    // stored as 1.
    world->FindObject("Settings")->SetActive(true);
    EXPECT_EQ(Toggle("SfxToggle").CurrentType, game::ButtonType::Off);
    EXPECT_EQ(SavedFile::Float(SaveFile(), "SfxMul"), 0.0);
    EXPECT_EQ(Toggle("MusicToggle").CurrentType, game::ButtonType::On);
    EXPECT_EQ(SavedFile::Float(SaveFile(), "MusicMul"), 1.0) << "opening the menu writes both back";
}

TEST_F(SoundTest, ASecondSoundTableRemovesItself) {
    Start();
    game::SoundAsset* first = game::SoundAsset::instance();
    Load(nlohmann::json::parse(R"([{"name": "Audio2", "components": [{"type": "SoundAsset"}]}])"));
    // The second table's object is already gone although no frame has run since the load, and the
    // first stays the one in use.
    EXPECT_EQ(world->FindObject("Audio2"), nullptr);
    EXPECT_EQ(game::SoundAsset::instance(), first);
}

}  // namespace
