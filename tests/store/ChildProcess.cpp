/*
 * Forks a child that runs a test body and reports to the parent through a one-way pipe. The
 * child's lines come first; a failure follows as one last line with a marker prefix, and the exit
 * code is 0 or 1. NextLine and Wait read from the same buffer, so a line taken by NextLine is not
 * seen again by Wait.
 */
#include "ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <exception>
#include <stdexcept>

namespace engine::test {

namespace {

constexpr const char* FailurePrefix = "FAILURE:";

// write may accept only part of the text, so the loop goes on from the first byte not yet sent.
void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

ChildProcess::ChildProcess(const Body& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe() failed");
    }
    _pid = fork();
    if (_pid < 0) {
        throw std::runtime_error("fork() failed");
    }
    if (_pid == 0) {
        close(fds[0]);
        _writeFd = fds[1];
        std::string failure;
        try {
            failure = body(*this);
        } catch (const std::exception& error) {
            failure = std::string("exception: ") + error.what();
        }
        if (!failure.empty()) {
            // Newlines would split the report; the parent only needs to show it.
            for (char& c : failure) {
                c = c == '\n' ? ' ' : c;
            }
            WriteAll(_writeFd, FailurePrefix + failure + "\n");
        }
        // _exit: the parent's GoogleTest state and atexit handlers belong to the parent.
        _exit(failure.empty() ? 0 : 1);
    }
    // The parent must give up its copy of the write end, or read would never report the end of the
    // pipe once the child has gone.
    close(fds[1]);
    _readFd = fds[0];
}

ChildProcess::~ChildProcess() {
    // A test that stops early leaves neither a running child nor a zombie behind.
    if (_pid > 0 && !_reaped) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_readFd >= 0) {
        close(_readFd);
    }
}

void ChildProcess::Tell(const std::string& line) { WriteAll(_writeFd, line + "\n"); }

bool ChildProcess::ReadMore() {
    char chunk[512];
    const ssize_t n = read(_readFd, chunk, sizeof(chunk));
    if (n <= 0) {
        return false;
    }
    _buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
}

// Chunks do not end at line breaks, so whatever follows the newline stays buffered for the next
// call.
std::optional<std::string> ChildProcess::NextLine() {
    for (;;) {
        const std::size_t end = _buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        if (!ReadMore()) {
            return std::nullopt;
        }
    }
}

void ChildProcess::Kill(int signal) { kill(_pid, signal); }

ChildProcess::Outcome ChildProcess::Wait() {
    Outcome outcome;
    // The pipe is drained before waitpid: a child blocked on a full pipe could not exit, and both
    // sides would wait forever.
    while (std::optional<std::string> line = NextLine()) {
        if (line->rfind(FailurePrefix, 0) == 0) {
            outcome.Failure = line->substr(std::string(FailurePrefix).size());
        }
    }
    int status = 0;
    waitpid(_pid, &status, 0);
    _reaped = true;
    outcome.Exited = WIFEXITED(status);
    outcome.ExitCode = outcome.Exited ? WEXITSTATUS(status) : -1;
    outcome.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

ChildProcess::Outcome RunInChild(const ChildProcess::Body& body) {
    ChildProcess child(body);
    return child.Wait();
}

}  // namespace engine::test
