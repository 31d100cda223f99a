/*
 * Builds a per-test path and clears whatever is there; the folder itself is not created.
 */
#include "TestFolder.h"

#include <unistd.h>

#include <gtest/gtest.h>

std::filesystem::path TestFolder::ForRunningTest(const std::string& prefix) {
    // This is null outside a running test, so call it only from within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(folder);
    return folder;
}
