#pragma once

#include <string>

namespace engine {

struct NavBakeResult {
    bool Ok = false;
    std::string Error;  // empty when Ok

    explicit operator bool() const { return Ok; }
};

}  // namespace engine
