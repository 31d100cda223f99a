#include "ChildProcess.h"
#include "StoreFixture.h"

#include <unistd.h>
#include <csignal>
#include <string>

namespace engine::test {
namespace {

using StoreDurabilityTest = StoreFixture;

// The process dies by SIGKILL right after a flush returned: nothing flushed may be missing and
// nothing unflushed may appear.
TEST_F(StoreDurabilityTest, FlushedWritesSurviveSigkillAndUnflushedOnesDoNot) {
    {
        KeyValueStore store = Open();
        store.SetInt("deletedInChild", 1);
        ASSERT_TRUE(store.Flush());
    }
    const std::filesystem::path directory = Directory();
    ChildProcess child([&](ChildProcess& self) -> std::string {
        KeyValueStore store = KeyValueStore::Open(directory);
        store.SetInt("coins", 10);
        store.SetFloat("volume", 0.25);
        store.DeleteKey("deletedInChild");
        if (!store.Flush()) {
            return "flush failed: " + store.LastNotice();
        }
        store.SetInt("coins", 11);
        store.SetInt("unflushed", 1);
        self.Tell("flushed");
        for (;;) {
            pause();
        }
    });
    ASSERT_EQ(child.NextLine(), "flushed");
    child.Kill(SIGKILL);
    const ChildProcess::Outcome outcome = child.Wait();
    ASSERT_EQ(outcome.Signal, SIGKILL) << outcome.Failure;

    KeyValueStore store = Open();
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_EQ(store.GetFloat("volume"), 0.25);
    EXPECT_FALSE(store.HasKey("deletedInChild"));
    EXPECT_FALSE(store.HasKey("unflushed"));
    EXPECT_TRUE(Heard.empty());
}

// Killed in the middle of a stream of flushes: the file holds one whole flush, never a mix of two.
TEST_F(StoreDurabilityTest, KillDuringFlushesLeavesOneWholeFlush) {
    constexpr int Keys = 20;
    constexpr int KillAfter = 5;
    const std::filesystem::path directory = Directory();
    ChildProcess child([&](ChildProcess& self) -> std::string {
        KeyValueStore store = KeyValueStore::Open(directory);
        for (int generation = 1;; ++generation) {
            for (int key = 0; key < Keys; ++key) {
                store.SetInt("slot" + std::to_string(key), generation);
            }
            if (!store.Flush()) {
                return "flush failed: " + store.LastNotice();
            }
            self.Tell(std::to_string(generation));
        }
    });
    int told = 0;
    while (told < KillAfter) {
        const std::optional<std::string> line = child.NextLine();
        ASSERT_TRUE(line.has_value()) << "the child stopped early";
        told = std::stoi(*line);
    }
    child.Kill(SIGKILL);
    // Flushes that completed after the kill was decided are still in the pipe.
    while (const std::optional<std::string> line = child.NextLine()) {
        if (!line->starts_with("FAILURE")) {
            told = std::stoi(*line);
        }
    }
    const ChildProcess::Outcome outcome = child.Wait();
    ASSERT_EQ(outcome.Signal, SIGKILL) << outcome.Failure;

    KeyValueStore store = Open();
    const std::int64_t generation = store.GetInt("slot0", -1);
    // The flush after the last one told may have committed before the kill landed.
    EXPECT_GE(generation, told);
    EXPECT_LE(generation, told + 1);
    for (int key = 1; key < Keys; ++key) {
        EXPECT_EQ(store.GetInt("slot" + std::to_string(key), -1), generation) << "slot" << key;
    }
}

}  // namespace
}  // namespace engine::test
