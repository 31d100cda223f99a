#pragma once

#include <Recast.h>

#include <string>

namespace engine {

// Keeps Recast's error lines so that a failed bake can say what went wrong.
class NavBuildLog : public rcContext {
public:
    NavBuildLog() : rcContext(true) {}

    const std::string& Errors() const { return _errors; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override;

private:
    std::string _errors;
};

}  // namespace engine
