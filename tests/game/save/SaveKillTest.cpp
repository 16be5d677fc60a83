#include "Core/@System/LocalFileBackend.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "platform/Log.hpp"
#include "support/LogCapture.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// A writer process is killed at random moments while it saves; after every kill each file on
// disk must parse, every record must load without any recovery, and no progress that was on
// disk before may go back.

using namespace Brimhold;
using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace {

struct Line {
    std::int64_t Stamp = 0;
    std::int32_t Amount = 0;
    template <class V>
    void Visit(V& v) {
        v("Stamp", Stamp);
        v("Amount", Amount);
    }
};

// Every line carries the record's sequence number, so a file mixing two versions would show.
template <class TSelf, std::size_t Lines>
class Ledger : public SaveRecord<TSelf> {
public:
    std::int64_t Sequence = 0;
    std::vector<Line> Entries;
    template <class V>
    void Visit(V& v) {
        v("Sequence", Sequence);
        v("Entries", Entries);
    }
    void Advance() {
        ++Sequence;
        Entries.assign(Lines, Line{Sequence, static_cast<std::int32_t>(Sequence % 1000)});
    }
    bool Consistent() const {
        if (Entries.size() != Lines) return false;
        for (const Line& line : Entries)
            if (line.Stamp != Sequence) return false;
        return true;
    }
};

class BigLedgerDTO : public Ledger<BigLedgerDTO, 1000> {};
class SmallLedgerDTO : public Ledger<SmallLedgerDTO, 1> {};
class MidLedgerDTO : public Ledger<MidLedgerDTO, 200> {};

template <class T>
std::shared_ptr<T> LoadOrFresh(SaveLoadSystem& save) {
    std::optional<T> loaded = save.LoadData<T>();
    auto record = std::make_shared<T>(loaded ? std::move(*loaded) : T{});
    if (!loaded) record->Advance(); // sequence 1 with its full set of lines
    return record;
}

// The child: continue from what is on disk and save as fast as possible until killed. One byte on
// `ready` once every record has been written at least once.
[[noreturn]] void RunWriter(const std::filesystem::path& data, int ready) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Engine::Log::SetStderr(false);
    try {
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(data));
        save.Init();
        auto big = LoadOrFresh<BigLedgerDTO>(save);
        auto small = LoadOrFresh<SmallLedgerDTO>(save);
        auto mid = LoadOrFresh<MidLedgerDTO>(save);
        save.Register(big);
        save.Register(small);
        save.Register(mid);
        for (int round = 0; round < 1'000'000; ++round) {
            big->Advance();
            small->Advance();
            mid->Advance();
            save.MarkDirty("BigLedgerDTO", SavePriority::Immediate);
            save.MarkDirty("SmallLedgerDTO", SavePriority::Deferred);
            save.MarkDirty("MidLedgerDTO", SavePriority::Deferred);
            save.FlushAll();
            if (round == 0 && ::write(ready, "r", 1) != 1) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
    ::_exit(0);
}

template <class T>
void ExpectLoads(SaveLoadSystem& save, std::int64_t& lastSeen) {
    std::optional<T> record = save.LoadData<T>();
    ASSERT_TRUE(record.has_value()) << T().Key();
    EXPECT_TRUE(record->Consistent()) << T().Key() << " sequence " << record->Sequence;
    EXPECT_GE(record->Sequence, lastSeen) << T().Key() << " went back";
    lastSeen = record->Sequence;
}

} // namespace

TEST(SaveKill, FilesStayReadableWhenTheWriterIsKilledAtRandomMoments) {
    constexpr int Kills = 200;
    TestSupport::TempFolder data;
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    std::array<std::int64_t, 3> lastSeen{0, 0, 0};

    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunWriter(data.Path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        const bool started = ::read(pipeFds[0], &byte, 1) == 1;
        ::close(pipeFds[0]);
        if (started) ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer failed before its first save (exit " << WEXITSTATUS(status)
                             << ")";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);

        for (const auto& item : std::filesystem::directory_iterator(data / "SaveData")) {
            const std::string name = item.path().filename().string();
            const bool saveFile = name.ends_with(".json") || name.ends_with(".json.bak");
            if (!saveFile) continue; // a stray .tmp from the cut write is never read
            EXPECT_TRUE(nlohmann::ordered_json::accept(ReadFile(item.path()))) << name << " does not parse";
        }
        TestSupport::LogCapture log;
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(data.Path()));
        save.Init();
        ExpectLoads<BigLedgerDTO>(save, lastSeen[0]);
        ExpectLoads<SmallLedgerDTO>(save, lastSeen[1]);
        ExpectLoads<MidLedgerDTO>(save, lastSeen[2]);
        EXPECT_TRUE(log.Lines.empty()) << log.Lines.front().Message; // nothing needed recovering
        if (HasFailure()) break;
    }
    // Every writer saved each record at least once before it was killed.
    for (std::int64_t seen : lastSeen) EXPECT_GE(seen, Kills);
}
