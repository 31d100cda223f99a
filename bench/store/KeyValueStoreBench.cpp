#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A directory for one benchmark run, removed afterwards.
class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("could not make a temporary directory");
        }
        _path = pattern;
    }
    ~BenchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("Station" + std::to_string(i) + "InteactableState");
    }
    return keys;
}

// A save the size of a real one: a couple of hundred keys already on disk.
void FillSave(engine::KeyValueStore& store, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<std::int64_t>(i));
    }
    if (!store.Flush()) {
        throw std::runtime_error("could not fill the save: " + store.LastNotice());
    }
}

// What the game pays when it saves after a change: 20 keys changed, one durable flush (fsync).
void BM_Flush20ChangedKeys(benchmark::State& state) {
    BenchDirectory directory;
    engine::KeyValueStore store = engine::KeyValueStore::Open(directory.Path());
    const std::vector<std::string> keys = Keys(200);
    FillSave(store, keys);
    std::int64_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 20; ++i) {
            store.SetInt(keys[static_cast<std::size_t>(i) * 10], round);
        }
        if (!store.Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(BM_Flush20ChangedKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The single-key case: the game flushes after every change of its global progress.
void BM_Flush1ChangedKey(benchmark::State& state) {
    BenchDirectory directory;
    engine::KeyValueStore store = engine::KeyValueStore::Open(directory.Path());
    const std::vector<std::string> keys = Keys(200);
    FillSave(store, keys);
    std::int64_t round = 0;
    for (auto _ : state) {
        store.SetInt("CurrencyInt", ++round);
        if (!store.Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(BM_Flush1ChangedKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One read from a store that was opened and loaded: the common case during play.
void BM_GetIntWarm(benchmark::State& state) {
    BenchDirectory directory;
    const std::vector<std::string> keys = Keys(200);
    {
        engine::KeyValueStore store = engine::KeyValueStore::Open(directory.Path());
        FillSave(store, keys);
    }
    engine::KeyValueStore store = engine::KeyValueStore::Open(directory.Path());
    const std::string& key = keys[137];
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(key, -1));
    }
}
BENCHMARK(BM_GetIntWarm);

// A read of a key written since the last flush (looked up among the pending writes first).
void BM_GetIntPending(benchmark::State& state) {
    BenchDirectory directory;
    const std::vector<std::string> keys = Keys(200);
    engine::KeyValueStore store = engine::KeyValueStore::Open(directory.Path());
    FillSave(store, keys);
    for (int i = 0; i < 20; ++i) {
        store.SetInt(keys[static_cast<std::size_t>(i)], -i);
    }
    const std::string& key = keys[7];
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(key, -1));
    }
}
BENCHMARK(BM_GetIntPending);

// Start-up cost: open, check and load a save of 200 keys.
void BM_Open200Keys(benchmark::State& state) {
    BenchDirectory directory;
    {
        engine::KeyValueStore store = engine::KeyValueStore::Open(directory.Path());
        FillSave(store, Keys(200));
    }
    for (auto _ : state) {
        engine::KeyValueStore store = engine::KeyValueStore::Open(directory.Path());
        benchmark::DoNotOptimize(store.HasKey("Station0InteactableState"));
    }
}
BENCHMARK(BM_Open200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
