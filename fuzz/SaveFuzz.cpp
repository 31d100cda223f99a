// Feeds arbitrary bytes to the save-file reader as progress.db. Whatever the file holds, the
// store must open (moving a damaged file aside), answer reads, and save a write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("mc-save-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / engine::KeyValueStore::FileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::KeyValueStore::Options options;
    options.OnNotice = [](const std::string&) {};
    {
        auto store = engine::KeyValueStore::Open(dir, options);
        for (const char* key : {"CurrencyInt", "MusicMul", "EmployeeCount", ""}) {
            (void)store.HasKey(key);
            (void)store.GetInt(key, 7);
            (void)store.GetFloat(key, 0.5);
        }
        store.SetInt("CurrencyInt", 42);
        if (store.CanSave() && !store.Flush()) std::abort();
        if (store.GetInt("CurrencyInt") != 42) std::abort();
    }
    return 0;
}
