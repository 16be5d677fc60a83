#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include "platform/AtomicFile.hpp"
#include "platform/Log.hpp"

#include <gtest/gtest.h>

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
    Engine::LogSink previous = Log::SetSink([&](LogLevel, std::string_view) { ++inner; });
    Log::Info("to the inner sink");
    Engine::LogSink mine = Log::SetSink(previous);
    EXPECT_EQ(inner, 1);
    ASSERT_TRUE(mine);
    Log::Info("back to the capture");
    EXPECT_EQ(capture.Lines.size(), 4u);
}

TEST(Log, SinkMayLogWithoutDeadlock) {
    TestSupport::LogCapture capture;
    bool nested = false;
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

TEST(Log, FileIsTruncatedPerRunAndHoldsPrefixedLines) {
    TestSupport::TempFolder folder;
    const auto file = folder / "brimhold.log";
    TestSupport::LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("first run");
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("failed");
    // Read while still open: every line must already be flushed.
    EXPECT_EQ(Engine::AtomicFile::Read(file).value(), "[I] hello\n[W] careful\n[E] failed\n");
    Log::CloseFile();
    Log::Info("after close");
    EXPECT_EQ(Engine::AtomicFile::Read(file).value(), "[I] hello\n[W] careful\n[E] failed\n");
}

TEST(Log, UnopenableFileIsReportedAndLoggingGoesOn) {
    TestSupport::TempFolder folder;
    TestSupport::LogCapture capture;
    EXPECT_FALSE(Log::OpenFile(folder / "missing-folder" / "brimhold.log"));
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "missing-folder"));
    Log::Info("still here");
    EXPECT_TRUE(capture.Has(LogLevel::Info, "still here"));
}
