#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

// A component that writes every lifecycle step it gets into a shared log as
// "<object>.<step>", so tests can compare whole sequences.
struct StepLog {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

class Recorder : public engine::Component {
public:
    std::string Label;  // defaults to the object's name
    bool LogFrames = false;

    void OnCreated() override { Write("created"); }
    void OnEnabled() override { Write("enabled"); }
    void OnStart() override { Write("start"); }
    void OnUpdate() override {
        if (LogFrames) Write("update");
    }
    void OnDisabled() override { Write("disabled"); }
    void OnDestroyed() override { Write("destroyed"); }

    static void Register() {
        engine::Describe<Recorder>("Recorder")
            .Field("Label", &Recorder::Label)
            .Field("LogFrames", &Recorder::LogFrames);
    }

private:
    void Write(const std::string& step) {
        StepLog::Lines().push_back((Label.empty() ? Owner().Name() : Label) + "." + step);
    }
};
