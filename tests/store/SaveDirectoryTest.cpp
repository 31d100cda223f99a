/*
 * Checks how the save directory is chosen from an optional override, XDG_DATA_HOME and HOME,
 * mostly through one table. The table cases hand Resolve a lookup function backed by a map, so
 * they do not depend on the variables of the machine. The last two tests do change the process
 * environment: one reads a variable through SystemEnvironment, the other calls Resolve without a
 * lookup function and then puts XDG_DATA_HOME back.
 */
#include "engine/store/SaveDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {
namespace {

struct ResolveCase {
    const char* Name;
    std::optional<std::filesystem::path> Override;
    std::map<std::string, std::string> Environment;
    std::filesystem::path Expected;   // when it resolves
    // An empty list also marks the case as one that must resolve, so a case that must fail needs
    // at least one part here.
    std::vector<std::string> Errors;  // parts of the message when it does not
};

const std::vector<ResolveCase> ResolveCases = {
    {"override wins over everything",
     "/games/saves",
     {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
     "/games/saves",
     {}},
    {"relative override is kept as given", "saves", {}, "saves", {}},
    {"XDG data home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/mint-condition", {}},
    {"home when XDG is unset", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/mint-condition", {}},
    {"home when XDG is empty",
     std::nullopt,
     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
     "/home/p/.local/share/mint-condition",
     {}},
    {"home when XDG is relative",
     std::nullopt,
     {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
     "/home/p/.local/share/mint-condition",
     {}},
    {"empty override", std::filesystem::path(), {{"HOME", "/home/p"}}, {}, {"--save-dir", "empty"}},
    {"nothing set", std::nullopt, {}, {}, {"XDG_DATA_HOME is not set", "HOME is not set", "--save-dir"}},
    {"home empty", std::nullopt, {{"HOME", ""}}, {}, {"HOME is empty", "--save-dir"}},
    {"home relative",
     std::nullopt,
     {{"XDG_DATA_HOME", "x"}, {"HOME", "p"}},
     {},
     {"XDG_DATA_HOME ('x') is not an absolute path", "HOME ('p') is not an absolute path"}},
};

TEST(SaveDirectoryTest, ResolveTable) {
    for (const ResolveCase& c : ResolveCases) {
        SCOPED_TRACE(c.Name);
        // A name missing from the map gives nullopt, while one mapped to "" gives an empty string.
        // The "HOME is not set" and "HOME is empty" cases depend on that difference.
        const SaveDirectory::Environment environment = [&](const std::string& name) -> std::optional<std::string> {
            auto found = c.Environment.find(name);
            return found != c.Environment.end() ? std::optional<std::string>(found->second) : std::nullopt;
        };
        if (c.Errors.empty()) {
            EXPECT_EQ(SaveDirectory::Resolve(c.Override, environment), c.Expected);
            continue;
        }
        try {
            const std::filesystem::path resolved = SaveDirectory::Resolve(c.Override, environment);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "resolved to " << resolved << " instead of failing";
        } catch (const std::runtime_error& error) {
            for (const std::string& part : c.Errors) {
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
            }
        }
    }
}

TEST(SaveDirectoryTest, SystemEnvironmentReadsTheProcessEnvironment) {
    ASSERT_EQ(setenv("STORE_TEST_VARIABLE", "/somewhere", 1), 0);
    EXPECT_EQ(SaveDirectory::SystemEnvironment("STORE_TEST_VARIABLE"), "/somewhere");
    ASSERT_EQ(unsetenv("STORE_TEST_VARIABLE"), 0);
    EXPECT_EQ(SaveDirectory::SystemEnvironment("STORE_TEST_VARIABLE"), std::nullopt);
}

TEST(SaveDirectoryTest, DefaultEnvironmentFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv below may invalidate the pointer that getenv returned.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ASSERT_EQ(setenv("XDG_DATA_HOME", "/tmp/xdg-for-test", 1), 0);
    // A mismatch must not return from the test here, as an ASSERT would, or the old value would
    // not be restored.
    EXPECT_EQ(SaveDirectory::Resolve(std::nullopt), "/tmp/xdg-for-test/mint-condition");
    if (previous) {
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace engine::test
