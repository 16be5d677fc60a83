/*
 * Drives the static logging interface and checks what reaches two destinations: the installed sink
 * and the log file. A LogCapture stands in as the sink and keeps each message in its Lines, so
 * tests create it before they log. The file tests open a log in a temporary folder, write through
 * the same calls, and read the result back with the stamps checked and cut off. Opening again
 * moves the earlier file to a name ending in ".1".
 */
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using TestSupport::LogCapture;
using TestSupport::TempFolder;

using Engine::Log;
using Engine::LogLevel;

TEST(Log, SinkReceivesEveryLevelAndSetSinkHandsBackThePreviousOne) {
    TestSupport::LogCapture capture;
    Log::Info("starting");
    Log::Warning("odd value");
    Log::Error("broken");
    ASSERT_EQ(capture.Lines.size(), 3u);
    EXPECT_EQ(capture.Lines[0].Level, LogLevel::Info);
    EXPECT_EQ(capture.Lines[1].Level, LogLevel::Warning);
    EXPECT_EQ(capture.Lines[2].Level, LogLevel::Error);
    EXPECT_EQ(capture.Lines[2].Message, "broken");

    int inner = 0;
    // The lambda refers to the local counter, so it has to be uninstalled before this test
    // returns; line by line the sink stack is unwound through the value SetSink returned.
    Engine::LogSink previous = Log::SetSink([&](LogLevel, std::string_view) { ++inner; });
    Log::Info("to the inner sink");
    Engine::LogSink mine = Log::SetSink(previous);
    EXPECT_EQ(inner, 1);
    ASSERT_TRUE(mine);
    Log::Info("back to the capture");
    // Four, not five: three messages before the swap and one after it. The message sent to the
    // inner sink must not show up here.
    EXPECT_EQ(capture.Lines.size(), 4u);
}

TEST(Log, SinkMayLogWithoutDeadlock) {
    TestSupport::LogCapture capture;
    bool nested = false;
    // Logging from inside the sink re-enters Log on the same thread; a non-recursive lock held
    // during the sink call would hang here.
    Engine::LogSink previous = Log::SetSink([&](LogLevel, std::string_view message) {
        if (message == "outer" && !nested) {
            nested = true;
            Log::Info("inner");
        }
    });
    Log::Info("outer");
    Log::SetSink(previous);
    EXPECT_TRUE(nested);
}

namespace {

// The file's lines without their time stamps, which must each be "YYYY-MM-DDTHH:MM:SS.mmmZ ".
std::string WithoutStamps(const std::filesystem::path& file) {
    const std::regex stamp(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z )");
    // A file that cannot be read becomes "<missing>", which fails the stamp check and so shows up
    // in the comparison's failure text.
    std::istringstream in(Engine::AtomicFile::Read(file).value_or("<missing>"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, stamp)) return "unstamped line: " + line;
        // The stamp is 25 characters: 10 for the date, 1 for T, 12 for the time with milliseconds,
        // then Z and a space.
        out += line.substr(25) + "\n";
    }
    return out;
}

} // namespace

TEST(Log, EachRunStartsAFreshFileAndKeepsThePreviousOneStamped) {
    TempFolder folder;
    const auto file = folder / "brimhold.log";
    TestSupport::LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("first run");
    // Reopened without CloseFile in between, so rotation has to cope with a log that is still
    // open.
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("failed");
    // Read while still open: every line must already be written.
    EXPECT_EQ(WithoutStamps(file), "[I] hello\n[W] careful\n[E] failed\n");
    EXPECT_EQ(WithoutStamps(folder / "brimhold.log.1"), "[I] first run\n");
    Log::CloseFile();
    Log::Info("after close");
    EXPECT_EQ(WithoutStamps(file), "[I] hello\n[W] careful\n[E] failed\n");
    // A third run drops the oldest.
    ASSERT_TRUE(Log::OpenFile(file));
    Log::CloseFile();
    EXPECT_EQ(WithoutStamps(folder / "brimhold.log.1"), "[I] hello\n[W] careful\n[E] failed\n");
}

TEST(Log, ALinkAtTheLogsNameIsReplacedNeverFollowed) {
    TempFolder folder;
    const auto victim = folder / "victim.txt";
    { std::ofstream(victim) << "keep me"; }
    const auto file = folder / "brimhold.log";
    std::filesystem::create_symlink(victim, file);
    // The rotated name is a link as well, so neither opening nor rotating may write through to the
    // victim.
    std::filesystem::create_symlink(victim, folder / "brimhold.log.1");
    LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("written to the log");
    Log::CloseFile();
    EXPECT_EQ(Engine::AtomicFile::Read(victim).value(), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    // The warning about the removed link is the first line of the new file, ahead of anything the
    // caller logs.
    EXPECT_EQ(WithoutStamps(file), "[W] Log file '" + file.string() +
                                       "': removed a link or special file at the log's name\n"
                                       "[I] written to the log\n");
}

TEST(Log, UnopenableFileIsReportedAndLoggingGoesOn) {
    TestSupport::TempFolder folder;
    TestSupport::LogCapture capture;
    EXPECT_FALSE(Log::OpenFile(folder / "missing-folder" / "brimhold.log"));
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "missing-folder"));
    Log::Info("still here");
    EXPECT_TRUE(capture.Has(LogLevel::Info, "still here"));
}
