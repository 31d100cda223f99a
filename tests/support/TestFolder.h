#pragma once
#include <filesystem>
#include <string>

// A folder of the running test's own under the system's temporary folder,
// "<prefix>_<process id>_<suite>.<test>" (the slashes of parameterised names made
// underscores), emptied of what an earlier run left there. The caller removes it when done.
class TestFolder {
public:
    TestFolder() = delete;

    static std::filesystem::path ForRunningTest(const std::string& prefix);
};
