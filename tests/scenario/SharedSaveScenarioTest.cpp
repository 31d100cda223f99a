/*
 * Starts one game in a forked child, waits until it holds the save lock, then runs a second on the
 * same folder and checks that the second warns and still exits normally. The first is then stopped
 * and must also exit with 0.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "GameRun.h"

namespace {

// True once another process holds the save folder's lock.
bool LockedByAnother(const std::string& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // F_GETLK takes no lock: it sets l_type to F_UNLCK when a write lock would succeed, otherwise
    // describes the lock in the way. The zeroed start and length cover the whole file.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace

TEST(SharedSaveScenario, ASecondCopyOnTheSameSaveSaysItIsInUseAndRunsWithoutSaving) {
    GameRun game;
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        execl(MC_GAME_BINARY, MC_GAME_BINARY, "--headless", "--speed", "1", "--quit-after", "60", "--save-dir",
              game.SaveDir().c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the parent's cleanup code in the child.
        _exit(127);
    }
    const std::string lock = game.SaveDir() + "/progress.lock";
    // Polls for up to 600 x 50 ms, about 30 seconds.
    for (int i = 0; i < 600 && !LockedByAnother(lock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(LockedByAnother(lock)) << "the first copy never took its save";

    std::string output;
    const int code = game.Run({"--quit-after", "0.5"}, &output);
    ::kill(first, SIGTERM);  // the first copy leaves through its quit path
    int status = 0;
    waitpid(first, &status, 0);

    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("mint-condition: Your saved progress in " + game.SaveDir() +
                          " is in use by another copy of the game that is running. It was read, but this session will "
                          "not be saved."),
              std::string::npos)
        << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first copy went on as before";
}
