#pragma once
#include <memory>

namespace engine {

// A shared "has it ended" flag. Anything a routine can wait for (another routine, a
// tween) hands one out; the waiting routine resumes once it is set.
struct Completion {
    bool Done = false;
};

using CompletionPtr = std::shared_ptr<Completion>;

}  // namespace engine
