/*
 * Tests the preferences store as a round trip through a JSON file on disk: values are set in
 * memory, written by Save, and read by constructing another object on the same path. The remaining
 * tests feed it damaged or partly usable files and a path it cannot write. Loading problems
 * surface as log warnings and a renamed copy of the file, whereas a failed save throws.
 */
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include "platform/AtomicFile.hpp"
#include "platform/Preferences.hpp"

#include <gtest/gtest.h>

using TestSupport::LogCapture;
using TestSupport::TempFolder;

using Engine::AtomicFile;
using Engine::LogLevel;
using Engine::Preferences;

namespace {

std::vector<std::filesystem::path> CorruptCopies(const TestSupport::TempFolder& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // rfind with start position 0 can match only at the beginning, which makes this a prefix
        // test.
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

} // namespace

TEST(Preferences, ValuesSurviveSaveAndReload) {
    TestSupport::TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetString("analytics_user_id", "none"), "none");
        prefs.SetString("analytics_user_id", "0123abcd");
        prefs.SetString("언어", "한국어 \"quoted\"\n");
        // Setting a key a second time replaces its value; the reload below must see only the later
        // one.
        prefs.SetString("analytics_user_id", "feedbeef");
        prefs.Save();
    }
    Preferences again(file);
    EXPECT_EQ(again.GetString("analytics_user_id"), "feedbeef");
    EXPECT_EQ(again.GetString("언어"), "한국어 \"quoted\"\n");
    EXPECT_EQ(again.GetString("missing"), "");
    again.Remove("언어");
    EXPECT_FALSE(again.HasKey("언어"));
}

TEST(Preferences, UnsavedChangesAreNotOnDisk) {
    TestSupport::TempFolder folder;
    const auto file = folder / "prefs.json";
    // The temporary is destroyed at the end of this statement, so this also shows that the
    // destructor does not save.
    Preferences(file).SetString("k", "v");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Preferences, BrokenFileStartsEmptyIsKeptAsideAndWarns) {
    // Among these are a cut-off object, an array that is valid JSON but of the wrong shape, and
    // bytes that are not UTF-8.
    const std::string broken[] = {"{\"analytics_user_id\": \"abc\"", "[\"a\", \"b\"]", "\xff\xfe garbage",
                                  ""};
    for (const std::string& text : broken) {
        TestSupport::TempFolder folder;
        const auto file = folder / "prefs.json";
        AtomicFile::Write(file, text);
        // Must exist before the Preferences object, because the file is loaded, and the warning
        // logged, in the constructor.
        TestSupport::LogCapture capture;
        Preferences prefs(file);

        EXPECT_EQ(prefs.GetString("analytics_user_id", "default"), "default") << text;
        EXPECT_TRUE(capture.Has(LogLevel::Warning, file.string())) << text;
        const auto copies = CorruptCopies(folder);
        ASSERT_EQ(copies.size(), 1u) << text;
        // The copy set aside holds the original bytes, so nothing the user had is lost.
        EXPECT_EQ(AtomicFile::Read(copies[0]).value(), text);

        // After a bad load the store is still usable and can write a new file under the old name.
        prefs.SetString("analytics_user_id", "fresh");
        prefs.Save();
        EXPECT_EQ(Preferences(file).GetString("analytics_user_id"), "fresh");
    }
}

TEST(Preferences, ValuesThatAreNotTextAreSkipped) {
    TestSupport::TempFolder folder;
    const auto file = folder / "prefs.json";
    // Only "a" holds a string. The other entries are dropped one by one, and the warning names the
    // key.
    AtomicFile::Write(file, R"({"a": "text", "b": 5, "c": null, "d": {"x": "y"}})");
    TestSupport::LogCapture capture;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetString("a"), "text");
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetString("d", "dflt"), "dflt");
    EXPECT_TRUE(capture.Has(LogLevel::Warning, "'b'"));
    EXPECT_TRUE(CorruptCopies(folder).empty()) << "a readable file is not moved aside";
}

TEST(Preferences, SaveFailureIsAnErrorNotSilence) {
    TestSupport::TempFolder folder;
    // Constructing on a path whose folder is missing is accepted; the problem appears only when
    // Save tries to write.
    Preferences prefs(folder / "no-such-folder" / "prefs.json");
    prefs.SetString("k", "v");
    EXPECT_THROW(prefs.Save(), std::runtime_error);
}
