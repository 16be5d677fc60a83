/*
 * Puts obstacles in the way of the file-based save storage and checks what a load and a write make
 * of them. Run takes one Case at a time: it rebuilds the folder, plants the obstacle, loads
 * through a new SaveLoadSystem and compares the result, the log and the disk. The remaining tests
 * call Prepare and drive the storage themselves. The fault hook of AtomicFile is set through a
 * static call and not tied to a test object, so it has to be cleared after use.
 */
#include "Core/@System/LocalFileBackend.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/CurrencyDTO.hpp"
#include "platform/AtomicFile.hpp"
#include "support/LogCapture.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <cerrno>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Brimhold;
using Engine::AtomicFile;
using Engine::LogLevel;
using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

// The amount tells the versions apart: 10 is the backup, 20 the current file, and other values are
// new writes or planted texts.
CurrencyDTO Wallet(std::int32_t gold) {
    CurrencyDTO wallet;
    wallet.Entries.push_back({Enums::ECurrencyType::Gold, gold});
    return wallet;
}

// Every name under a folder with its content (links by their target), to prove nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const auto name = fs::relative(item.path(), folder).string();
        // Links are tested first because is_regular_file follows them; a link to a file would
        // otherwise be recorded by its target's content.
        if (item.is_symlink())
            seen[name] = "-> " + fs::read_symlink(item.path()).string();
        else if (item.is_regular_file())
            seen[name] = ReadFile(item.path());
        else
            seen[name] = "<other>";
    }
    return seen;
}

// Matches by prefix because names of things moved aside carry a varying ending. rfind with
// position 0 matches only at the start of the name.
bool HasNameStartingWith(const fs::path& folder, const std::string& prefix) {
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

class SaveFolderObstacles : public ::testing::Test {
public:
    // Loaded means the record came from its own file, Recovered that it came from the backup, and
    // Stops that the load throws FatalReadError.
    enum class Outcome { Loaded, Recovered, Stops };

    // One row of the table. `plant` runs on the folder Prepare has built. Unless the outcome is
    // Stops, an empty `says` demands that nothing at all is logged, and `level` is then not looked
    // at. A Stops row ignores `gold` and expects its text at Error level.
    struct Case {
        const char* name;
        std::function<void(SaveFolderObstacles&)> plant;
        Outcome outcome;
        std::int32_t gold; // what the loaded record holds
        LogLevel level;
        const char* says;   // part of the log line
        const char* keptAs; // a name in the folder that must exist afterwards ("" for none)
    };

    fs::path Folder() const { return _data / "SaveData"; }
    fs::path File() const { return Folder() / "CurrencyDTO.json"; }
    fs::path Outside() const { return _data / "outside"; }

    // The file holds 20 gold, its backup 10; a file outside the save folder is a link target.
    void Prepare() {
        // All cases of the table share one fixture, so what the previous case left must go first.
        fs::remove_all(_data.Path());
        fs::create_directories(Outside());
        std::ofstream(Outside() / "target.txt") << "not a save";
        LocalFileBackend backend(_data.Path());
        // Two writes are needed: the second one turns the 10 into the backup and leaves 20 in the
        // file.
        backend.Write("CurrencyDTO", Wallet(10).ToJson().dump(2));
        backend.Write("CurrencyDTO", Wallet(20).ToJson().dump(2));
    }

    void Run(const Case& c) {
        SCOPED_TRACE(c.name);
        Prepare();
        c.plant(*this);
        // Taken after planting, so only changes made by the load and the save count.
        const auto outsideBefore = Snapshot(Outside());
        _log.Lines.clear();

        // A new system for each case, so nothing loaded earlier can stand in for the file.
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(_data.Path()));
        save.Init();
        if (c.outcome == Outcome::Stops) {
            // Taken before the load, to show afterwards that a file which could not be read still
            // has the same content.
            const std::string before = fs::is_regular_file(File()) ? ReadFile(File()) : "";
            EXPECT_THROW(save.LoadData<CurrencyDTO>(), ISaveBackend::FatalReadError);
            EXPECT_TRUE(_log.Has(LogLevel::Error, c.says)) << Dump();
            EXPECT_TRUE(_log.Has(LogLevel::Error, "start-up stops"));
            EXPECT_EQ(ReadFile(File()), before) << "never moved aside or replaced";
            EXPECT_FALSE(HasNameStartingWith(Folder(), "CurrencyDTO.json.corrupt-"));
        } else {
            // By now the obstacle is in place: a Recovered case must give the backup's 10, a
            // Loaded case what the file itself holds.
            auto loaded = save.LoadData<CurrencyDTO>();
            ASSERT_TRUE(loaded);
            ASSERT_FALSE(loaded->Entries.empty());
            EXPECT_EQ(loaded->Entries[0].Amount, c.gold);
            if (*c.says)
                EXPECT_TRUE(_log.Has(c.level, c.says)) << Dump();
            else
                EXPECT_TRUE(_log.Lines.empty()) << Dump();
            // Saving goes on, into a plain file.
            const std::string key = save.Register(std::make_shared<CurrencyDTO>(Wallet(30)));
            // Immediate priority writes during this call, so the file can be checked on the next
            // lines.
            EXPECT_NO_THROW(save.MarkDirty(key, SavePriority::Immediate));
            // symlink_status does not follow links, so a link to a regular file would fail here.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
            EXPECT_NE(ReadFile(File()).find("30"), std::string::npos);
        }
        if (*c.keptAs) {
            EXPECT_TRUE(HasNameStartingWith(Folder(), c.keptAs)) << c.keptAs;
        }
        EXPECT_EQ(Snapshot(Outside()), outsideBefore) << "nothing outside the save folder changes";
        AtomicFile::SetFaultHook(nullptr);
    }

    // Clears the path first, because a link, folder or FIFO cannot be created where something
    // already exists.
    void Replace(const fs::path& path, const std::function<void(const fs::path&)>& make) {
        fs::remove_all(path);
        make(path);
    }

    std::string Dump() const {
        std::string text;
        for (const auto& line : _log.Lines) text += line.Message + "\n";
        return text;
    }

    // Fails one step of reading the record's own file with `error`.
    void FailReading(AtomicFile::Step step, int error) {
        // Copied into the hook, which is called long after this function has returned. The path
        // comparison limits the fault to the record's own file, so the backup stays readable and
        // the load must still refuse to use it.
        const fs::path file = File();
        AtomicFile::SetFaultHook([=](AtomicFile::Step at, const fs::path& path) {
            return at == step && path == file ? error : 0;
        });
    }

protected:
    TempFolder _data;
    LogCapture _log;
};

} // namespace

TEST_F(SaveFolderObstacles, EachObstacleHasItsOutcome) {
    // Returns a function that makes a link to `target` at the path it is given, the form Replace
    // expects. The target is held by value, since the outer call is over by then.
    const auto link = [](const fs::path& target) {
        return [target](const fs::path& at) { fs::create_symlink(target, at); };
    };
    const auto folder = [](const fs::path& at) { fs::create_directory(at); };
    // Something other than a plain file at the record's path is moved aside and the backup's 10 is
    // used. Obstacles at the temp or backup names leave the 20 loadable. Read errors stop the
    // load, as does a file of MaxReadBytes + 1 = 16,777,217 bytes, one over the limit.
    const Case cases[] = {
        {"FIFO at the file",
         [&](auto& t) {
             // Opening a FIFO for reading normally blocks until a writer appears, so the load has
             // to find out the kind of file without waiting on it.
             t.Replace(t.File(), [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); });
         },
         Outcome::Recovered, 10, LogLevel::Warning, "it is a FIFO, not a file", "CurrencyDTO.json.corrupt-"},
        {"link to a device", [&](auto& t) { t.Replace(t.File(), link("/dev/zero")); }, Outcome::Recovered, 10,
         LogLevel::Warning, "it is a link, not a file", "CurrencyDTO.json.corrupt-"},
        {"dangling link", [&](auto& t) { t.Replace(t.File(), link(t.Outside() / "missing.json")); },
         Outcome::Recovered, 10, LogLevel::Warning, "recovered the record from its backup",
         "CurrencyDTO.json.corrupt-"},
        {"looping link", [&](auto& t) { t.Replace(t.File(), link(t.File())); }, Outcome::Recovered, 10,
         LogLevel::Warning, "it is a link, not a file", "CurrencyDTO.json.corrupt-"},
        {"folder at the file", [&](auto& t) { t.Replace(t.File(), folder); }, Outcome::Recovered, 10,
         LogLevel::Warning, "it is a folder, not a file", "CurrencyDTO.json.corrupt-"},
        {"folder at an old temp name", [&](auto& t) { folder(t.Folder() / "CurrencyDTO.json.tmp"); },
         Outcome::Loaded, 20, LogLevel::Error, "was a folder; moved aside", "CurrencyDTO.json.tmp.obstacle-"},
        {"folder at this process's temp name", [&](auto& t) { folder(AtomicFile::TempPathOf(t.File())); },
         Outcome::Loaded, 20, LogLevel::Error, "was a folder; moved aside", "CurrencyDTO.json.tmp."},
        {"link at the temp name",
         [&](auto& t) { link(t.Outside() / "target.txt")(AtomicFile::TempPathOf(t.File())); },
         Outcome::Loaded, 20, LogLevel::Info, "", ""},
        {"folder at the backup", [&](auto& t) { t.Replace(fs::path(t.File()) += ".bak", folder); },
         Outcome::Loaded, 20, LogLevel::Info, "", ""},
        {"permission denied", [&](auto& t) { t.FailReading(AtomicFile::Step::OpenRead, EACCES); },
         Outcome::Stops, 0, LogLevel::Error, "Permission denied", ""},
        {"I/O error", [&](auto& t) { t.FailReading(AtomicFile::Step::Read, EIO); }, Outcome::Stops, 0,
         LogLevel::Error, "Input/output error", ""},
        {"oversized file", [&](auto& t) { fs::resize_file(t.File(), AtomicFile::MaxReadBytes + 1); },
         Outcome::Stops, 0, LogLevel::Error, "over the limit of 16777216 bytes", ""},
        {"unknown enum entry",
         [&](auto& t) {
             // A bad entry costs only itself: the one with 999 is skipped with a warning that
             // names its index, and the 25 in entry 0 still loads.
             std::ofstream(t.File()) << R"({"Entries": [{"Type": 0, "Amount": 25}, {"Type": 999, "Amount": 1},
                                          {"Type": 150, "Amount": 2}, {"Type": 114, "Amount": 3}]})";
         },
         Outcome::Loaded, 25, LogLevel::Warning, "Entries[1] skipped: member \"Entries[1].Type\": 999", ""},
        {"extra members",
         [&](auto& t) {
             // Unknown members at either level are passed over without a log line, as the empty
             // text in this row requires.
             std::ofstream(t.File())
                 << R"({"Version": 7, "Entries": [{"Type": 0, "Amount": 26, "Bonus": [1]}],
                                          "Later": {"Deep": true}})";
         },
         Outcome::Loaded, 26, LogLevel::Info, "", ""},
    };
    for (const Case& c : cases) Run(c);
}

TEST_F(SaveFolderObstacles, AFolderAtTheBackupIsMovedAsideWhenTheNextWriteKeepsOne) {
    Prepare();
    const fs::path backup = fs::path(File()) += ".bak";
    fs::remove(backup);
    // The subfolder makes the obstacle non-empty, so removing it as an empty folder would not
    // work; it has to be moved.
    fs::create_directories(backup / "inside");
    LocalFileBackend backend(_data.Path());
    // Writing 40 makes the current 20 the backup, which needs the name the folder occupies.
    backend.Write("CurrencyDTO", Wallet(40).ToJson().dump(2));
    EXPECT_TRUE(_log.Has(LogLevel::Error, "backup '" + backup.string() + "' was a folder; moved aside"))
        << Dump();
    EXPECT_TRUE(HasNameStartingWith(Folder(), "CurrencyDTO.json.bak.obstacle-"));
    EXPECT_NE(ReadFile(backup).find("20"), std::string::npos) << "the replaced version is the new backup";
    EXPECT_NE(ReadFile(File()).find("40"), std::string::npos);
}

TEST_F(SaveFolderObstacles, AnUnreadableFileStopsTheLoadEvenWithAGoodBackup) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; the injected EACCES case covers this";
    Prepare();
    // With no permission bits the file exists but cannot be opened. The backup still holds 10, and
    // falling back to it would quietly replace the newer 20.
    ASSERT_EQ(::chmod(File().c_str(), 0), 0);
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<LocalFileBackend>(_data.Path()));
    save.Init();
    EXPECT_THROW(save.LoadData<CurrencyDTO>(), ISaveBackend::FatalReadError);
    ::chmod(File().c_str(), 0644);
    EXPECT_NE(ReadFile(File()).find("20"), std::string::npos);
}

// A file-size limit and a full disk are write errors like any other: logged, the record dirty, the
// old file whole, the game going on. Run in a child, since the limit holds for the whole process.
TEST_F(SaveFolderObstacles, FileSizeLimitAndFullDiskAreWriteErrors) {
    Prepare();
    // Empties the stdio buffers before the fork, so the child does not inherit pending output.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going over the limit raises SIGXFSZ, which by default kills the process. With the signal
        // ignored, the write fails with an error that can be logged.
        AtomicFile::IgnoreFileSizeSignal();
        // Soft and hard limit of 64 bytes; the test relies on the record's JSON being longer than
        // that.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(_data.Path()));
        save.Init();
        const std::string key = save.Register(std::make_shared<CurrencyDTO>(Wallet(123456)));
        // Deferred only marks the record, so the failing write happens inside FlushAll, where the
        // exception is caught.
        save.MarkDirty(key, SavePriority::Deferred);
        bool threw = false;
        try {
            save.FlushAll();
        } catch (const std::exception&) {
            threw = true;
        }
        // The child reports through its exit code, because its gtest results would not reach the
        // parent. _exit skips the destructors, so the child does not clean up the fixture the
        // parent still uses.
        const bool ok = threw && save.IsDirty(key) && _log.Has(LogLevel::Error, "File too large");
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Checked before the exit code, which has a meaning only if the child ended by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadFile(File()).find("20"), std::string::npos);

    // Fails the temp-file step for every path, before the record's own file is replaced, so the 20
    // must survive.
    AtomicFile::SetFaultHook(
        [](AtomicFile::Step at, const fs::path&) { return at == AtomicFile::Step::WriteTemp ? ENOSPC : 0; });
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<LocalFileBackend>(_data.Path()));
    save.Init();
    const std::string key = save.Register(std::make_shared<CurrencyDTO>(Wallet(50)));
    save.MarkDirty(key, SavePriority::Deferred);
    EXPECT_THROW(save.FlushAll(), std::runtime_error);
    AtomicFile::SetFaultHook(nullptr);
    EXPECT_TRUE(save.IsDirty(key));
    EXPECT_TRUE(_log.Has(LogLevel::Error, "No space left on device"));
    EXPECT_NE(ReadFile(File()).find("20"), std::string::npos);
    // The failed flush left the record dirty, so with the hook gone the same call writes it and
    // clears the mark.
    save.FlushAll();
    EXPECT_FALSE(save.IsDirty(key));
}
