/*
 * Checks that a data folder has one holder at a time and that the lock does not outlive a killed
 * process. The first test uses two lock objects in one process. The second forks a holder, waits
 * on a pipe until it has the lock, and runs the real game twice: refused while the holder lives,
 * started once it is dead.
 */
#include "platform/DataFolderLock.hpp"
#include "support/TempFolder.hpp"
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using Engine::DataFolderLock;
using TestSupport::TempFolder;

namespace {

// Runs the game headless on `data` for one frame; returns its exit status and fills `errors`.
int RunGame(const TempFolder& scratch, const std::filesystem::path& data, std::string& errors) {
    const auto script = scratch / "script.txt";
    const auto stderrFile = scratch / "stderr.txt";
    // The temporary stream closes here, so the script is complete before the command reads it.
    std::ofstream(script) << "frames 1\n";
    const std::string command = std::string(BRIMHOLD_EXE) + " --headless --data-dir " + data.string() +
                                " --script " + script.string() + " >/dev/null 2>" + stderrFile.string();
    // On Linux this is a wait status, where exit code 1 appears as 256, so the callers compare it
    // only with zero.
    const int status = std::system(command.c_str());
    std::ifstream in(stderrFile);
    std::stringstream text;
    text << in.rdbuf();
    errors = text.str();
    return status;
}

} // namespace

TEST(DataFolderLock, ASecondHolderInTheSameProcessIsRefused) {
    TempFolder data;
    {
        DataFolderLock first(data.Path());
        EXPECT_THROW(DataFolderLock second(data.Path()), DataFolderLock::Busy);
    }
    EXPECT_NO_THROW(DataFolderLock again(data.Path())) << "released with its owner";
}

TEST(DataFolderLock, ASecondGameRefusesAndOneAfterAKilledHolderStarts) {
    TempFolder scratch;
    const auto data = scratch / "data";
    std::filesystem::create_directories(data);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child never leaves the loop below, so the lock's destructor does not run and only
        // the kill ends its hold.
        DataFolderLock lock(data);
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    char byte = 0;
    // Blocks until the child's byte arrives, which is sent after the lock is taken; without it the
    // game could start first.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    std::string errors;
    const int refused = RunGame(scratch, data, errors);
    EXPECT_NE(refused, 0);
    EXPECT_NE(errors.find("is already using the data folder"), std::string::npos) << errors;
    EXPECT_NE(errors.find("process " + std::to_string(holder)), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(data / "SaveData")) << "the refused game touches nothing";

    ::kill(holder, SIGKILL);
    int status = 0;
    // Returns once the holder is dead, so the next game does not race with its end.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(RunGame(scratch, data, errors), 0) << errors;
    EXPECT_TRUE(std::filesystem::exists(data / "SaveData"));
    ::close(ready[0]);
    ::close(ready[1]);
}
