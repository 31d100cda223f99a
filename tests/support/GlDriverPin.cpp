/*
 * Finds the loaded driver by its file name suffix and marks it as never to be unloaded.
 */
#include "GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace engine {

void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // The main program is usually reported with an empty name.
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            const std::string suffix = "_dri.so";
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk.
            return 0;
        },
        nullptr);
}

}  // namespace engine
