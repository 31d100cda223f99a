#include "OrdinaryUser.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine::test {

std::string OrdinaryUser::Become() {
    if (geteuid() != 0) {
        return {};
    }
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        return std::string("capget failed: ") + std::strerror(errno);
    }
    // Clearing the effective set is enough: the process keeps uid 0 and owns its files, so it
    // can still chmod them back.
    for (auto& word : data) {
        word.effective = 0;
    }
    if (syscall(SYS_capset, &header, data) != 0) {
        return std::string("capset failed: ") + std::strerror(errno);
    }
    return {};
}

}  // namespace engine::test
