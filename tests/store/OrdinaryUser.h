#pragma once

#include <string>

namespace engine::test {

// File permissions mean nothing to root, and the suite may run as root. Inside a child process,
// this drops the capabilities that bypass permission checks, so chmod takes effect there.
class OrdinaryUser {
public:
    // Empty on success, else what failed. Does nothing for a process that is not root.
    static std::string Become();
};

}  // namespace engine::test
