/*
 * Gives each test its own store directory, which lasts as long as the fixture, so a test can open
 * a store there again.
 */
#pragma once

#include "TempDirectory.h"

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

// A store in its own temporary directory; notices are collected instead of printed.
class StoreFixture : public ::testing::Test {
protected:
    KeyValueStore Open() { return KeyValueStore::Open(Directory(), Quiet()); }

    KeyValueStore::Options Quiet() {
        KeyValueStore::Options options;
        // The callback holds a pointer to the fixture, so it must not be called once the fixture
        // is gone.
        options.OnNotice = [this](const std::string& notice) { Heard.push_back(notice); };
        return options;
    }

    const std::filesystem::path& Directory() const { return _temp.Path(); }
    std::filesystem::path SaveFile() const { return _temp.Path() / KeyValueStore::FileName; }

    std::vector<std::string> Heard;

private:
    TempDirectory _temp;
};

}  // namespace engine::test
