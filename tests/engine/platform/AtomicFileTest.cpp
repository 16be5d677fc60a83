/*
 * Writes, damages and reads back files in a temporary folder to pin down what AtomicFile promises:
 * a reader sees the old or the new text, never a mixture. Write goes through a temporary file, a
 * sync, a rename and a folder sync, and a fault hook can make a chosen step fail. Around that the
 * tests cover the backup copy, the removal of leftover temporary files, and the moving aside of
 * corrupt files under a time passed in by the test.
 */
#include "support/TempFolder.hpp"

#include "platform/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

using TestSupport::TempFolder;

using Engine::AtomicFile;

namespace {

// A missing file gives a marker text, so a failed comparison does not look like an empty file.
std::string Slurp(const std::filesystem::path& file) { return AtomicFile::Read(file).value_or("<missing>"); }

// Counts from sys_days, so the time is UTC and does not depend on the machine's zone.
std::chrono::system_clock::time_point At(int year, unsigned month, unsigned day, int h, int m, int s) {
    using namespace std::chrono;
    return sys_days(
               year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day))) +
           hours(h) + minutes(m) + seconds(s);
}

} // namespace

TEST(AtomicFile, RoundTripAndBackupHoldsThePreviousContent) {
    TestSupport::TempFolder folder;
    const auto file = folder / "Wallet.json";
    // A missing file is an empty result, not an exception.
    EXPECT_FALSE(AtomicFile::Read(file).has_value());

    AtomicFile::Write(file, "first");
    EXPECT_EQ(Slurp(file), "first");
    EXPECT_EQ(Slurp(folder / "Wallet.json.bak"), "first") << "a record written once can be recovered";

    AtomicFile::Write(file, "second");
    // The length is 5 + 1 + 8; without it the string would end at the nul.
    AtomicFile::Write(file, std::string("third\0with nul", 14));
    EXPECT_EQ(Slurp(file), std::string("third\0with nul", 14));
    // The backup is one write behind: "first" has been replaced by now.
    EXPECT_EQ(Slurp(folder / "Wallet.json.bak"), "second");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
}

TEST(AtomicFile, LeftoverTempFromACrashIsIgnoredAndReplaced) {
    TestSupport::TempFolder folder;
    const auto file = folder / "Forge.json";
    AtomicFile::Write(file, "good");
    // Our own pid's name (a killed process whose pid came back) and an older build's name.
    std::ofstream(AtomicFile::TempPathOf(file))
        << "half-written garbage that is much longer than the real text";
    std::ofstream(folder / "Forge.json.tmp") << "older garbage";

    EXPECT_EQ(Slurp(file), "good");
    // The leftover is longer than the new text, so writing over it without truncation would leave
    // its tail in the file.
    AtomicFile::Write(file, "new");
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_EQ(Slurp(folder / "Forge.json.bak"), "good");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
    // The write above already used up the temporary file under our own name, which leaves the
    // older one.
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(folder.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Forge.json.tmp"));
    EXPECT_TRUE(std::filesystem::exists(file)) << "only temporary names are removed";
}

TEST(AtomicFile, FailedWriteNamesTheFileAndLeavesTheGoodOneAlone) {
    TestSupport::TempFolder folder;
    const auto file = folder / "Hero.json";
    AtomicFile::Write(file, "good");
    for (const auto step :
         {AtomicFile::Step::CreateTemp, AtomicFile::Step::WriteTemp, AtomicFile::Step::SyncTemp,
          AtomicFile::Step::Rename, AtomicFile::Step::SyncFolder}) {
        // The hook returns an errno value to make a step fail and 0 to let it proceed, so the
        // steps before the chosen one really happen.
        AtomicFile::SetFaultHook(
            [step](AtomicFile::Step at, const std::filesystem::path&) { return at == step ? ENOSPC : 0; });
        try {
            AtomicFile::Write(file, "new");
            ADD_FAILURE() << "expected an error at step " << static_cast<int>(step);
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("No space left"), std::string::npos) << e.what();
        }
        // The hook is static state and would also fail the repairing write at the end of this
        // round.
        AtomicFile::SetFaultHook(nullptr);
        // The folder is synced after the rename, when the new text may already be in place, so the
        // old content is not demanded there.
        if (step != AtomicFile::Step::SyncFolder) {
            EXPECT_EQ(Slurp(file), "good");
        }
        EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
        // Also shows that a failed attempt does not block the next one.
        AtomicFile::Write(file, "good");
    }
}

TEST(AtomicFile, UnwritableFolderThrowsWithTheFileName) {
    TestSupport::TempFolder folder;
    std::ofstream(folder / "notafolder") << "x";
    // One parent folder does not exist, the other is a regular file; Write creates neither.
    for (const auto& file : {folder / "missing" / "a.json", folder / "notafolder" / "a.json"}) {
        try {
            AtomicFile::Write(file, "text");
            ADD_FAILURE() << "expected an error for " << file;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

TEST(AtomicFile, ReadOfSomethingUnreadableThrows) {
    TestSupport::TempFolder folder;
    std::filesystem::create_directory(folder / "adir");
    // Something is there, so an empty result, which stands for "missing", would mislead the
    // caller.
    EXPECT_THROW(AtomicFile::Read(folder / "adir"), std::runtime_error);
}

TEST(AtomicFile, QuarantineMovesTheFileAsideUnderAUtcStamp) {
    TestSupport::TempFolder folder;
    const auto file = folder / "Mission.json";
    const auto when = At(2024, 3, 9, 7, 5, 4);

    AtomicFile::Write(file, "broken 1");
    const auto first = AtomicFile::QuarantineCorrupt(file, when);
    // Month, day and time parts are padded to two digits, so 7:05:04 becomes 070504.
    EXPECT_EQ(first, folder / "Mission.json.corrupt-20240309T070504");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Slurp(first), "broken 1");

    AtomicFile::Write(file, "broken 2");
    // The same instant gives the same stamp and forces a name collision.
    const auto second = AtomicFile::QuarantineCorrupt(file, when);
    EXPECT_NE(second, first) << "a second file in the same second must not overwrite the first";
    EXPECT_EQ(Slurp(second), "broken 2");
    EXPECT_EQ(Slurp(first), "broken 1");

    // With nothing to move there is no name to return, so this is an error.
    EXPECT_THROW(AtomicFile::QuarantineCorrupt(folder / "absent.json", when), std::runtime_error);
}
