/*
 * Checks the way sounds are generated: a book of named recipes, a worker that turns recipes into
 * clips, and the audio service that serves those clips next to added ones. Test recipes are short
 * beeps told apart by pitch, so comparing samples shows which recipe made a clip. A gate recipe
 * holds the worker at a known point, and tests open it before they ask for the gated clip on their
 * own thread, as that request waits for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthWorker.h"
#include "engine/scene/World.h"

using engine::AudioClip;
using engine::SoundSynth;
using engine::SynthWorker;

namespace {

// A short tone whose pitch tells the recipes apart.
AudioClip Beep(const std::string& name, double hz) {
    engine::SynthBuffer buffer(0.05, 1, false);
    buffer.Add(engine::SynthTone{.Length = 0.05, .Frequency = hz});
    buffer.Normalize(0.5f);
    // ToClip is called on an rvalue: the buffer is given up and must not be used again.
    return std::move(buffer).ToClip(name);
}

// The recipe names its clip with the name it is handed; Generate refuses a clip that carries
// another.
SoundSynth::Recipe BeepAt(double hz) {
    return [hz](const std::string& name) { return Beep(name, hz); };
}

// Compares channel count, length and samples but not names, so a clip can be checked against
// Beep("x", ...).
bool SameSamples(const AudioClip& a, const AudioClip& b) {
    return a.Channels() == b.Channels() && std::ranges::equal(a.FloatSamples(), b.FloatSamples());
}

// A recipe that waits until the test opens its gate, so a test can hold the worker on it.
struct Gate {
    // A promise can be set once, so one gate serves a single run of its recipe; a second run would
    // throw.
    std::promise<void> Entered;
    std::promise<void> Open;
    // Declared after Open, since its initializer draws the future from it.
    std::shared_future<void> Opened = Open.get_future().share();

    SoundSynth::Recipe Recipe() {
        // Captures the gate by pointer, so the gate must live until the recipe has returned. Beep
        // runs after the wait, so no clip exists before the gate opens.
        return [this](const std::string& name) {
            Entered.set_value();
            Opened.wait();
            return Beep(name, 300.0);
        };
    }
};

TEST(SoundSynthBook, RecipesAreFoundByNameInOrderAndReplacedInPlace) {
    SoundSynth::Register("test_book_a", BeepAt(440.0));
    SoundSynth::Register("test_book_b", BeepAt(660.0));
    // Replaces the recipe but keeps its place in the order, so a still comes before b. The prefix
    // filter below leaves out whatever else is registered in this process.
    SoundSynth::Register("test_book_a", BeepAt(880.0));
    EXPECT_TRUE(SoundSynth::Knows("test_book_a"));
    EXPECT_FALSE(SoundSynth::Knows("test_book_c"));
    std::vector<std::string> names;
    for (const auto& entry : SoundSynth::Recipes())
        if (entry.Name.starts_with("test_book_")) names.push_back(entry.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"test_book_a", "test_book_b"}));
    const AudioClip a = SoundSynth::Generate("test_book_a");
    EXPECT_EQ(a.Name(), "test_book_a");
    EXPECT_TRUE(SameSamples(a, Beep("x", 880.0))) << "the later recipe replaced the first";
}

TEST(SoundSynthBook, BadRecipesAndNamesAreRefused) {
    EXPECT_THROW(SoundSynth::Register("", BeepAt(440.0)), std::invalid_argument);
    EXPECT_THROW(SoundSynth::Register("test_null", nullptr), std::invalid_argument);
    try {
        SoundSynth::Generate("test_missing");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'test_missing'"), std::string::npos) << e.what();
    }
    // A recipe that names its clip otherwise would be looked up under the wrong name.
    SoundSynth::Register("test_misnamed", [](const std::string&) { return Beep("other", 440.0); });
    EXPECT_THROW(SoundSynth::Generate("test_misnamed"), std::logic_error);
}

TEST(SynthWorker, MakesEveryClipAsTheRecipeDoes) {
    const std::vector<SoundSynth::Entry> recipes = {{"w_low", BeepAt(220.0)}, {"w_high", BeepAt(1760.0)}};
    SynthWorker worker(recipes);
    EXPECT_EQ(worker.Names(), (std::vector<std::string>{"w_low", "w_high"}));
    EXPECT_TRUE(worker.Has("w_high"));
    EXPECT_FALSE(worker.Has("w_none"));
    for (const auto& recipe : recipes) {
        auto clip = worker.Take(recipe.Name);
        ASSERT_NE(clip, nullptr) << recipe.Name;
        EXPECT_TRUE(SameSamples(*clip, recipe.Make(recipe.Name))) << recipe.Name;
        // Take returns once the clip is done, whoever made it, so Ready holds right after without
        // waiting.
        EXPECT_TRUE(worker.Ready(recipe.Name));
    }
    EXPECT_TRUE(worker.Finished());
    std::string error;
    EXPECT_EQ(worker.Take("w_none", &error), nullptr);
    EXPECT_NE(error.find("w_none"), std::string::npos) << error;
}

TEST(SynthWorker, AClipNotReachedYetIsMadeByWhoAsksAndOneBeingMadeIsWaitedFor) {
    Gate gate;
    SynthWorker worker({{"w_gated", gate.Recipe()}, {"w_later", BeepAt(500.0)}});
    gate.Entered.get_future().wait();  // the worker is inside the first recipe now
    // The worker is held, yet the second clip comes at once: the caller makes it.
    auto later = worker.Take("w_later");
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(SameSamples(*later, Beep("x", 500.0)));
    EXPECT_FALSE(worker.Ready("w_gated"));
    EXPECT_FALSE(worker.Finished());
    // Take blocks on a clip being made, so it needs a thread of its own. With launch::async left
    // out the call might be deferred, and wait_for would then report that instead of a timeout.
    auto gated = std::async(std::launch::async, [&] { return worker.Take("w_gated"); });
    EXPECT_EQ(gated.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    gate.Open.set_value();
    auto clip = gated.get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "w_gated");
    EXPECT_TRUE(worker.Finished());
}

TEST(SynthWorker, OnDemandMakesOnlyTheClipsTakenWhenTheyAreTaken) {
    std::atomic<int> made[2] = {0, 0};
    auto counted = [&made](int i) {
        return [&made, i](const std::string& name) {
            ++made[i];
            return Beep(name, 300.0 + 100.0 * i);
        };
    };
    // On demand, a recipe runs when its clip is taken: after two takes of d_second the counters
    // stand at 0 and 1.
    SynthWorker worker({{"d_first", counted(0)}, {"d_second", counted(1)}}, SynthWorker::Start::OnDemand);
    EXPECT_FALSE(worker.Ready("d_second"));
    auto second = worker.Take("d_second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(worker.Take("d_second"), second) << "made once";
    EXPECT_EQ(made[0], 0);
    EXPECT_EQ(made[1], 1);
    EXPECT_FALSE(worker.Finished());
    EXPECT_NE(worker.Take("d_first"), nullptr);
    EXPECT_TRUE(worker.Finished());
}

TEST(SynthWorker, AFailingRecipeGivesNoClipAndSaysWhy) {
    SynthWorker worker({{"w_broken", [](const std::string&) -> AudioClip { throw std::runtime_error("out of notes"); }},
                        {"w_fine", BeepAt(440.0)}});
    std::string error;
    // The recipe's exception does not escape; its text reaches the caller through the error
    // argument, and the next recipe is still made.
    EXPECT_EQ(worker.Take("w_broken", &error), nullptr);
    EXPECT_NE(error.find("out of notes"), std::string::npos) << error;
    EXPECT_NE(worker.Take("w_fine"), nullptr);
}

class AudioServiceWorker : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &world.AddService<engine::AudioService>(std::make_unique<engine::SilentBackend>());
    }
    void Frame() { world.Step(1.0f / 60.0f); }

    engine::World world;
    engine::AudioService* audio = nullptr;
};

TEST_F(AudioServiceWorker, ClipsBeingMadeAreFoundAtOnceAndKeptAfterTheWorkerIsDone) {
    Gate gate;
    audio->AddClipsFrom(std::make_unique<SynthWorker>(
        std::vector<SoundSynth::Entry>{{"s_gated", gate.Recipe()}, {"s_tone", BeepAt(700.0)}}));
    // Makes sure the worker is held inside s_gated before the checks; otherwise they could run
    // before it had begun.
    gate.Entered.get_future().wait();
    EXPECT_FALSE(audio->ClipReady("s_gated"));
    // Frames go by while the worker is held: nothing is lost or waited for at a frame end.
    Frame();
    auto tone = audio->FindClip("s_tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(SameSamples(*tone, Beep("x", 700.0)));
    EXPECT_EQ(audio->FindClip("s_none"), nullptr);
    // Must come before the lookup: FindClip waits for a clip being made, and this thread is the
    // one that opens the gate.
    gate.Open.set_value();
    auto gated = audio->FindClip("s_gated");
    ASSERT_NE(gated, nullptr);
    Frame();
    EXPECT_TRUE(audio->ClipReady("s_gated"));
    EXPECT_EQ(audio->FindClip("s_gated"), gated) << "the same clip before and after the worker is let go";
    EXPECT_EQ(audio->FindClip("s_tone"), tone);
}

TEST_F(AudioServiceWorker, AnAddedClipWinsOverTheWorkersAndAFailedOneStaysMissing) {
    auto own = std::make_shared<const AudioClip>(Beep("s_mine", 100.0));
    audio->AddClipsFrom(std::make_unique<SynthWorker>(std::vector<SoundSynth::Entry>{
        {"s_mine", BeepAt(900.0)},
        {"s_broken", [](const std::string&) -> AudioClip { throw std::runtime_error("no"); }}}));
    // Added after the worker, under a name the worker also has; the 100 Hz clip must win over the
    // 900 Hz one.
    audio->AddClip(own);
    EXPECT_EQ(audio->FindClip("s_mine"), own);
    EXPECT_EQ(audio->FindClip("s_broken"), nullptr);
    // Once the worker's clips are all collected (a new worker takes over), the added clip is
    // still the one.
    audio->AddClipsFrom(std::make_unique<SynthWorker>(std::vector<SoundSynth::Entry>{}));
    Frame();
    EXPECT_EQ(audio->FindClip("s_mine"), own);
    EXPECT_EQ(audio->FindClip("s_broken"), nullptr);
}

TEST_F(AudioServiceWorker, ASecondWorkerKeepsTheFirstOnesClips) {
    Gate gate;
    audio->AddClipsFrom(std::make_unique<SynthWorker>(std::vector<SoundSynth::Entry>{{"s_first", BeepAt(400.0)}}));
    audio->AddClipsFrom(std::make_unique<SynthWorker>(std::vector<SoundSynth::Entry>{{"s_second", gate.Recipe()}}));
    // Answered while the second worker's gate is still closed, so the first worker's clip does not
    // depend on the second.
    EXPECT_NE(audio->FindClip("s_first"), nullptr);
    gate.Open.set_value();
    EXPECT_NE(audio->FindClip("s_second"), nullptr);
}

}  // namespace
