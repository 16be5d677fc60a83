/*
 * Drives a SaveLoadSystem over an in-memory store that refuses chosen keys, and checks what a
 * failed write does to the other records, the dirty flags, the log and the caller. The fixture and
 * the backend share the store through a pointer, so a test can make a key fail or recover while
 * the system is running. Start has to come before a mark or a flush, because it installs the
 * backend, initialises the system and registers the records. Tests about time move a FrameLoop
 * forward instead of waiting.
 */
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "game/save/FrameLoop.hpp"
#include "game/save/MemoryBackend.hpp"
#include "scene/SceneManager.hpp"
#include "support/LogCapture.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;
using Engine::LogLevel;
using SaveTests::FrameLoop;
using SaveTests::MemoryBackend;
using TestSupport::LogCapture;

namespace {

class FirstDTO : public SaveRecord<FirstDTO> {
public:
    std::int32_t Value = 1;
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
    }
};
class SecondDTO : public SaveRecord<SecondDTO> {
public:
    std::int32_t Value = 2;
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
    }
};
class ThirdDTO : public SaveRecord<ThirdDTO> {
public:
    std::int32_t Value = 3;
    template <class V>
    void Visit(V& v) {
        v("Value", Value);
    }
};

// Three records whose middle one cannot be written until the test says so.
class SaveWriteErrors : public ::testing::Test {
protected:
    void Start() {
        // Refused before the backend goes in, so no write of SecondDTO can slip through first. A
        // test lets the key recover by clearing FailingKeys.
        _store->FailingKeys.insert("SecondDTO");
        // The system owns the backend, while the fixture keeps its own pointer to the store, to
        // read Writes and change FailingKeys later.
        _save.SetBackend(std::make_unique<MemoryBackend>(_store));
        _save.Init();
        _save.Register(std::make_shared<FirstDTO>());
        _save.Register(std::make_shared<SecondDTO>());
        _save.Register(std::make_shared<ThirdDTO>());
    }
    void MarkAll() {
        // Deferred leaves the writing to a later flush. With the refused record in the middle, a
        // flush that stopped at the error would show as a missing ThirdDTO.
        for (const char* key : {"FirstDTO", "SecondDTO", "ThirdDTO"})
            _save.MarkDirty(key, SavePriority::Deferred);
    }
    // Matches the text anywhere in an Error line, so "Cannot save SecondDTO" counts whatever
    // reason follows it.
    int ErrorLines(const std::string& text) const {
        int count = 0;
        for (const auto& line : _log.Lines)
            count += line.Level == LogLevel::Error && line.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    // Declared first, so it is built before the system and destroyed after it, and captures during
    // the system's whole life.
    TestSupport::LogCapture _log;
    std::shared_ptr<MemoryBackend::Store> _store = std::make_shared<MemoryBackend::Store>();
    SaveLoadSystem _save;
};

} // namespace

TEST_F(SaveWriteErrors, TheOthersAreWrittenThenTheErrorReachesTheCaller) {
    Start();
    MarkAll();
    try {
        _save.FlushAll();
        // Reached only when no exception came. Without it a flush that returned normally would
        // skip the catch block and its check.
        FAIL() << "the write error was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No space left on device (SecondDTO)");
    }
    // Holds successful writes only, in order, so the refused SecondDTO has left no entry.
    EXPECT_EQ(_store->Writes, (std::vector<std::string>{"FirstDTO", "ThirdDTO"}));
    EXPECT_TRUE(_save.IsDirty("SecondDTO"));
    EXPECT_FALSE(_save.IsDirty("FirstDTO"));
    EXPECT_FALSE(_save.IsDirty("ThirdDTO"));
    EXPECT_EQ(ErrorLines("Cannot save SecondDTO: No space left on device"), 1);

    // Still dirty, so the next flush tries it again, and only it.
    EXPECT_THROW(_save.FlushAll(), std::runtime_error);
    _store->FailingKeys.clear();
    _save.FlushAll();
    EXPECT_EQ(_store->Writes, (std::vector<std::string>{"FirstDTO", "ThirdDTO", "SecondDTO"}));
    EXPECT_FALSE(_save.IsDirty("SecondDTO"));
    EXPECT_TRUE(_log.Has(LogLevel::Info, "SecondDTO saved again"));
}

TEST_F(SaveWriteErrors, TheFirstOfSeveralErrorsIsTheOneRethrown) {
    Start();
    // Two of the three records now fail, SecondDTO from Start and ThirdDTO from here, which leaves
    // FirstDTO as the only write.
    _store->FailingKeys.insert("ThirdDTO");
    MarkAll();
    try {
        _save.FlushAll();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No space left on device (SecondDTO)");
    }
    EXPECT_EQ(_store->Writes, std::vector<std::string>{"FirstDTO"});
    EXPECT_EQ(ErrorLines("Cannot save ThirdDTO"), 1); // each failing record logs its own
}

TEST_F(SaveWriteErrors, AFailingImmediateMarkThrowsAndLeavesTheRecordDirty) {
    Start();
    // An immediate mark writes inside the call, so the error comes out of MarkDirty itself and not
    // out of a flush.
    EXPECT_THROW(_save.MarkDirty("SecondDTO", SavePriority::Immediate), std::runtime_error);
    EXPECT_TRUE(_save.IsDirty("SecondDTO"));
    EXPECT_EQ(_save.LastFlushTime(), 0.0); // a failed write does not restart the minute
}

TEST_F(SaveWriteErrors, ARecordsErrorIsLoggedAtMostOnceAMinute) {
    FrameLoop loop;
    Start();
    _save.MarkDirty("SecondDTO", SavePriority::Deferred);
    // The failure at 1 s is logged and starts the minute. The last of these, at 60.5 s, is only
    // 59.5 s later, so it throws like the others but adds no line.
    for (double t : {1.0, 20.0, 45.0, 60.5}) {
        loop.RunUntil(t);
        EXPECT_THROW(_save.FlushAll(), std::runtime_error);
    }
    EXPECT_EQ(ErrorLines("Cannot save SecondDTO"), 1);
    // Now 60.5 s after the logged failure, so the next one is logged again.
    loop.RunUntil(61.5);
    EXPECT_THROW(_save.FlushAll(), std::runtime_error);
    EXPECT_EQ(ErrorLines("Cannot save SecondDTO"), 2);
}

TEST_F(SaveWriteErrors, TheFlushLoopSurvivesWriteErrorsAndWritesOnceTheStorageRecovers) {
    FrameLoop loop;
    Start();
    loop.RunUntil(5.0);
    MarkAll();
    loop.RunUntil(70.0); // the loop flushed at about 60 s: two written, one failed
    EXPECT_EQ(_store->Writes, (std::vector<std::string>{"FirstDTO", "ThirdDTO"}));
    EXPECT_EQ(ErrorLines("Cannot save SecondDTO"), 1);
    EXPECT_TRUE(_save.IsDirty("SecondDTO"));

    _store->FailingKeys.clear();
    // Long enough for the loop's next flush after the one at about 60 s. SecondDTO is not marked
    // again: it is written because the failure left it dirty.
    loop.RunUntil(130.0);
    EXPECT_EQ(_store->WriteCount("SecondDTO"), 1);
    EXPECT_FALSE(_save.IsDirty("SecondDTO"));

    // Still alive afterwards: a new deferred change is written by the loop.
    _save.MarkDirty("FirstDTO", SavePriority::Deferred);
    loop.RunUntil(200.0);
    // One write from the flush at about 60 s and one from the new mark.
    EXPECT_EQ(_store->WriteCount("FirstDTO"), 2);
    EXPECT_FALSE(_log.Has(LogLevel::Error, "Unobserved task error"));
}

TEST_F(SaveWriteErrors, PauseAndQuitSwallowTheErrorAfterLoggingIt) {
    Engine::SceneManager scenes;
    // Made current before Start, so the system is initialised with this manager in place and hears
    // its broadcasts.
    Engine::SceneManager::SetCurrent(&scenes);
    Start();
    MarkAll();
    scenes.BroadcastPause(true);
    scenes.BroadcastQuit();
    EXPECT_EQ(_store->Writes, (std::vector<std::string>{"FirstDTO", "ThirdDTO"}));
    // No time passes between pause and quit, so a second failure falls inside the minute begun by
    // the first and adds no line.
    EXPECT_EQ(ErrorLines("Cannot save SecondDTO"), 1);
    EXPECT_EQ(ErrorLines("OnApplication"), 0); // nothing escaped to the engine's boundary
    // The manager is a local, so the static pointer to it has to be cleared before the test
    // returns.
    Engine::SceneManager::SetCurrent(nullptr);
}
