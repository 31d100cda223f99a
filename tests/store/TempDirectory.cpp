/*
 * Makes a uniquely named directory and, on destruction, restores owner permissions throughout the
 * tree before deleting it.
 */
#include "TempDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::test {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so on success the string holds the real name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("could not make a temporary directory from " + pattern);
    }
    _path = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(_path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Done before the iterator advances, because advancing is what opens a subdirectory.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
    }
    // The iteration above does not visit the root itself.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(_path, error);
}

}  // namespace engine::test
