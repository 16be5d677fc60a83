#pragma once
#include <cstdio>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// Runs body in a child process, as a launch of the game of its own: a fresh system registry
// over whatever the data folder holds. The child's exit code is body's result (3 when it threw,
// -1 when the child could not run or did not exit).
inline int RunLaunch(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        int code = 3;
        try {
            code = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "launch failed: %s\n", e.what());
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An earlier launch whose verdict is its expectations: true when it ended without a failure.
inline bool RunEarlierLaunch(const std::function<void()>& launch) {
    return RunLaunch([&] {
               launch();
               return ::testing::Test::HasFailure() ? 1 : 0;
           }) == 0;
}

// Runs body in a child and kills it (SIGKILL) once body has written the byte to `ready`; true
// when the child was killed after signalling, as a player's phone killing the app would.
inline bool RunAndKill(const std::function<void(int ready)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(fds[0]);
        try {
            body(fds[1]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "launch failed: %s\n", e.what());
        }
        std::fflush(nullptr);
        ::_exit(3); // body never signalled, or returned: the parent sees no kill
    }
    ::close(fds[1]);
    char byte = 0;
    const bool ready = ::read(fds[0], &byte, 1) == 1;
    ::close(fds[0]);
    if (ready) ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return ready && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Called by a RunAndKill body when it wants to be killed; waits for the kill.
inline void SignalReadyAndWait(int ready) {
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(4);
    for (;;) ::pause();
}

} // namespace TestSupport
