#pragma once

#include <sys/types.h>
#include <functional>
#include <optional>
#include <string>

namespace engine::test {

// Runs a piece of a test in a forked process: to kill it mid-way, or to give it limits
// (permissions, file size) that must not leak into the rest of the suite.
//
// The body returns an empty string on success or a description of what went wrong; it can send
// lines to the parent with Tell. GoogleTest assertions must not be used inside the body.
class ChildProcess {
public:
    struct Outcome {
        bool Exited = false;  // ended through exit, not a signal
        int ExitCode = -1;
        int Signal = 0;       // the signal that ended it, if any
        std::string Failure;  // what the body reported as wrong
    };

    using Body = std::function<std::string(ChildProcess& self)>;

    explicit ChildProcess(const Body& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child: one line to the parent.
    void Tell(const std::string& line);

    // In the parent: the next line the child told, or nothing once the child has gone.
    std::optional<std::string> NextLine();

    void Kill(int signal);
    Outcome Wait();

private:
    bool ReadMore();

    pid_t _pid = -1;
    int _readFd = -1;
    int _writeFd = -1;
    std::string _buffer;
    bool _reaped = false;
};

// Runs the body in a child and waits for it; convenient for one-shot checks.
ChildProcess::Outcome RunInChild(const ChildProcess::Body& body);

}  // namespace engine::test
