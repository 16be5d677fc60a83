/*
 * Damages save files on purpose and checks what the next load returns, leaves in the folder and
 * logs. Files are first written through LocalFileBackend, then overwritten raw with WriteFile, and
 * then read by a new SaveLoadSystem as on a program start. A load tries the file, then its .bak,
 * and then gives nothing, so that the caller starts from a default. Damaged text is moved to a
 * "corrupt-" name on the way, and LogCapture shows how loudly each case was reported.
 */
#include "Core/@System/LocalFileBackend.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include "support/LogCapture.hpp"
#include "support/SaveFolder.hpp"
#include "support/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Brimhold;
using Engine::LogLevel;
using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace {

// Holds a list next to a plain member, so damage to one entry can be told from damage to the whole
// record.
class WalletDTO : public SaveRecord<WalletDTO> {
public:
    struct Entry {
        std::int32_t Type = 0;
        std::int32_t Amount = 0;
        template <class V>
        void Visit(V& v) {
            v("Type", Type);
            v("Amount", Amount);
        }
    };
    std::int64_t SavedTicks = 0;
    std::vector<Entry> Entries;
    template <class V>
    void Visit(V& v) {
        v("SavedTicks", SavedTicks);
        v("Entries", Entries);
    }
};

// The gold amount lands in Entries[0].Amount and serves as the version mark: tests write 10 and
// then 20 and see from it which file was loaded.
WalletDTO Wallet(std::int32_t gold) {
    WalletDTO wallet;
    wallet.SavedTicks = 638'512'345'678'901'234;
    wallet.Entries.push_back({0, gold});
    wallet.Entries.push_back({2, 3});
    return wallet;
}

// Goes around the backend, so no backup is made. The stream is a temporary that closes at the
// semicolon, which puts the whole text on disk before the next statement reads it; binary mode
// keeps the bytes as given.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Matches by name prefix alone, so a directory that was moved aside counts too. The folder must
// exist, or the iterator throws.
std::vector<std::filesystem::path> CorruptFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.path().filename().string().rfind("WalletDTO.json.corrupt-", 0) == 0)
            found.push_back(item.path());
    return found;
}

// Damaged contents as they happen: a write cut short, a file zeroed by the file system,
// random bytes, and valid JSON that is not this record.
struct Damage {
    const char* name;
    std::string text;
    // Also decides which log level and folder contents the tests expect.
    bool keptAside; // an empty file holds nothing worth keeping
};

std::vector<Damage> Damages() {
    const std::string good = Wallet(1).ToJson().dump(2);
    // The garbage entry passes its length because its first byte is zero and would otherwise end
    // the string at once: 3 bytes, 7 letters and 1 byte make 11. Whitespace alone counts as empty,
    // while a single brace is already worth keeping.
    return {
        {"torn", good.substr(0, good.size() / 2), true},
        {"truncated to one byte", "{", true},
        {"empty", "", false},
        {"only whitespace", "\n  \n", false},
        {"garbage", std::string("\x00\xff\x13garbage\x7f", 11), true},
        {"not an object", "[1, 2, 3]", true},
    };
}

// Each test gets its own temporary folder and its own log capture, which is in place before the
// first file is touched.
class SaveRecovery : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return _data / "SaveData"; }
    std::filesystem::path File() const { return Folder() / "WalletDTO.json"; }

    // Writes two versions through the real path: the file holds the second, its backup the first.
    void WriteTwoVersions(std::int32_t first, std::int32_t second) {
        LocalFileBackend backend(_data.Path());
        backend.Write("WalletDTO", Wallet(first).ToJson().dump(2));
        backend.Write("WalletDTO", Wallet(second).ToJson().dump(2));
    }

    // Builds a new system on each call, so nothing remembered from an earlier load can hide what
    // is on disk. The result is a copy that outlives the system.
    std::optional<WalletDTO> Load() {
        SaveLoadSystem save;
        save.SetBackend(std::make_unique<LocalFileBackend>(_data.Path()));
        save.Init();
        return save.LoadData<WalletDTO>();
    }

    TestSupport::TempFolder _data;
    TestSupport::LogCapture _log;
};

} // namespace

// The newer version wins, and a load that needed no help must not log a line.
TEST_F(SaveRecovery, AGoodFileLoadsQuietly) {
    WriteTwoVersions(10, 20);
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Entries.at(0).Amount, 20);
    EXPECT_TRUE(_log.Lines.empty());
}

TEST_F(SaveRecovery, ADamagedFileIsRecoveredFromItsBackup) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // Every round starts from nothing; a corrupt file or a log line left by the round before
        // would upset the counts or satisfy a check too early. WriteTwoVersions makes the folder
        // again.
        std::filesystem::remove_all(Folder());
        _log.Lines.clear();
        WriteTwoVersions(10, 20);
        WriteFile(File(), damage.text);

        auto loaded = Load();
        ASSERT_TRUE(loaded);
        // 10 is the first version, which the second write had moved to the backup; 20 was lost
        // with the damaged file.
        EXPECT_EQ(loaded->Entries.at(0).Amount, 10);
        EXPECT_EQ(loaded->SavedTicks, 638'512'345'678'901'234);
        EXPECT_TRUE(_log.Has(LogLevel::Warning, File().string()));
        EXPECT_TRUE(_log.Has(LogLevel::Warning, "recovered the record from its backup"));
        EXPECT_FALSE(_log.Has(LogLevel::Error, ""));
        const auto corrupt = CorruptFiles(Folder());
        if (damage.keptAside) {
            ASSERT_EQ(corrupt.size(), 1u);
            // The file set aside must hold the damaged bytes unchanged, so they can still be
            // examined or rescued by hand.
            EXPECT_EQ(ReadFile(corrupt[0]), damage.text);
            EXPECT_TRUE(_log.Has(LogLevel::Warning, "the damaged file is kept as " + corrupt[0].string()));
        } else {
            EXPECT_TRUE(corrupt.empty());
        }
    }
}

// Runs the six damages twice, with no backup and with one that is cut short itself, so twelve
// cases in all.
TEST_F(SaveRecovery, WithoutAUsableBackupTheDefaultIsUsedAndTheFileKeptAside) {
    for (const bool brokenBackup : {false, true}) {
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(std::string(damage.name) + (brokenBackup ? ", broken backup" : ", no backup"));
            std::filesystem::remove_all(Folder());
            _log.Lines.clear();
            // One write is enough here, as the backup is either replaced with broken text or
            // removed; removing a file that is not there is no error.
            LocalFileBackend(_data.Path()).Write("WalletDTO", Wallet(1).ToJson().dump(2));
            if (brokenBackup)
                WriteFile(File().string() + ".bak", "{\"Entries\": [");
            else
                std::filesystem::remove(File().string() + ".bak");
            WriteFile(File(), damage.text);

            EXPECT_FALSE(Load().has_value());
            const auto corrupt = CorruptFiles(Folder());
            if (damage.keptAside) {
                ASSERT_EQ(corrupt.size(), 1u);
                EXPECT_EQ(ReadFile(corrupt[0]), damage.text);
                // The damaged file was moved, not copied, so the next start finds no file under
                // this name.
                EXPECT_FALSE(std::filesystem::exists(File()));
                EXPECT_TRUE(_log.Has(LogLevel::Error, File().string() + " cannot be read ("));
                EXPECT_TRUE(_log.Has(LogLevel::Error, "kept aside as " + corrupt[0].string()));
                EXPECT_TRUE(_log.Has(LogLevel::Error, "starting from a fresh record"));
                if (brokenBackup) {
                    EXPECT_TRUE(_log.Has(LogLevel::Error, "nor can its backup ("));
                }
            } else {
                EXPECT_TRUE(corrupt.empty());
                // Nothing was lost with an empty file, so this stays a warning even when the
                // backup is broken.
                EXPECT_TRUE(_log.Has(LogLevel::Warning, File().string() + " is empty"));
                EXPECT_FALSE(_log.Has(LogLevel::Error, ""));
            }
        }
    }
}

TEST_F(SaveRecovery, TheLogCarriesTheParserMessage) {
    // Creating the backend makes the SaveData folder, which WriteFile cannot do by itself. No
    // record is written through it, so there is no backup either.
    LocalFileBackend(_data.Path());
    WriteFile(File(), "{\"SavedTicks\": 12,\n \"Entries\": [ {\"Type\": 0, \"Amount\": \"many\"}, {} ]}");
    auto partial = Load();
    ASSERT_TRUE(partial.has_value()) << "one bad entry costs that entry, not the record";
    EXPECT_EQ(partial->SavedTicks, 12);
    // The entry with "many" is dropped and the empty object stays with its defaults, which leaves
    // one of two.
    EXPECT_EQ(partial->Entries.size(), 1u);
    EXPECT_TRUE(_log.Has(LogLevel::Warning, File().string() +
                                                ": Entries[0] skipped: member \"Entries[0].Amount\": "
                                                "expected an integer, found string"));

    // Text that does not parse at all cannot be saved in part, unlike the bad entry above.
    WriteFile(File(), "{\"SavedTicks\": 12,");
    EXPECT_FALSE(Load().has_value());
    EXPECT_TRUE(_log.Has(LogLevel::Error, "parse error at line 1"));
}

// A missing file next to a backup means something was lost, so it is logged; without the backup it
// is an ordinary first start.
TEST_F(SaveRecovery, AMissingFileWithABackupIsRecovered) {
    WriteTwoVersions(10, 20);
    std::filesystem::remove(File());
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Entries.at(0).Amount, 10);
    EXPECT_TRUE(_log.Has(LogLevel::Warning, "is missing; recovered the record from its backup"));
}

TEST_F(SaveRecovery, AMissingFileWithoutBackupIsAFirstStartAndSaysNothing) {
    EXPECT_FALSE(Load().has_value());
    EXPECT_TRUE(_log.Lines.empty());
}

// A write turns the present file into the backup. If the torn text were still in place at that
// moment, it would replace the good version 10 and leave only one readable copy.
TEST_F(SaveRecovery, TheGoodBackupSurvivesTheNextWrite) {
    WriteTwoVersions(10, 20);
    WriteFile(File(), "{ torn");
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<LocalFileBackend>(_data.Path()));
    save.Init();
    auto loaded = save.LoadData<WalletDTO>();
    ASSERT_TRUE(loaded);
    auto record = std::make_shared<WalletDTO>(*loaded);
    save.Register(record);
    record->Entries[0].Amount = 11;
    // An immediate mark writes before it returns, so the file can be read on the next line.
    save.MarkDirty("WalletDTO", SavePriority::Immediate);

    EXPECT_EQ(nlohmann::ordered_json::parse(ReadFile(File()))["Entries"][0]["Amount"], 11);
    // The damaged text went aside instead of becoming the new backup.
    EXPECT_EQ(nlohmann::ordered_json::parse(ReadFile(File().string() + ".bak"))["Entries"][0]["Amount"], 10);
}

TEST_F(SaveRecovery, AnUnreadableFileIsTreatedAsDamaged) {
    LocalFileBackend(_data.Path());
    std::filesystem::create_directory(File()); // exists, but no file can be read from it
    EXPECT_FALSE(Load().has_value());
    // The directory itself is moved aside under the corrupt name, which frees the path for the
    // next write.
    EXPECT_EQ(CorruptFiles(Folder()).size(), 1u);
    EXPECT_TRUE(_log.Has(LogLevel::Error, "cannot be read"));
}

namespace {

// Data reads through _data, so BindSave has to come first. The amount of 500 in the default is
// used by no other test here and shows where the record came from.
class WalletSystem : public PersistentSystem<WalletDTO> {
public:
    void Init() override {}
    const WalletDTO& Data() const { return *_data; }

protected:
    WalletDTO CreateDefault() override { return Wallet(500); }
};

} // namespace

TEST_F(SaveRecovery, APersistentSystemBindsWithItsDefaultWhenTheFileIsGarbage) {
    LocalFileBackend(_data.Path());
    WriteFile(File(), "\x01\x02 not json");
    SaveLoadSystem save;
    save.SetBackend(std::make_unique<LocalFileBackend>(_data.Path()));
    save.Init();
    WalletSystem wallet;
    EXPECT_NO_THROW(wallet.BindSave(save));
    EXPECT_EQ(wallet.Data().Entries.at(0).Amount, 500);
    // Falling back to the default does not count as a change; nothing is written until the system
    // marks its record.
    EXPECT_FALSE(save.IsDirty("WalletDTO"));
}
