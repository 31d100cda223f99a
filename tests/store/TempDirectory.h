#pragma once

#include <filesystem>

namespace engine::test {

// A fresh directory under the system temp folder, removed with everything in it at the end,
// even after a test took away its write permission.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine::test
