/*
 * Content goes to a sibling ".part" file, whose stream the inner scope closes before the rename
 * puts it in place.
 */
#include "app/FileWrite.h"

#include <cstdio>
#include <fstream>

namespace app {

bool WriteFileWhole(const std::string& path, const std::string& content) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace app
