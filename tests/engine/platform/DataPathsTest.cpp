/*
 * Checks how the data folder is picked and then created. Choose is given the override and both
 * environment values as arguments, so its order of preference can be tested without touching the
 * process. Resolve works on the real file system and environment, hence the temporary folders and
 * the one test that changes a variable and puts it back.
 */
#include "support/TempFolder.hpp"

#include "platform/DataPaths.hpp"

#include <gtest/gtest.h>

#include <fstream>

using TestSupport::TempFolder;

using Engine::DataPaths;

TEST(DataPaths, ChoiceFollowsOverrideThenXdgThenHome) {
    struct Case {
        std::optional<std::filesystem::path> overrideDir;
        // A null pointer stands for a variable that is not set.
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // An override is used exactly as given, even when relative. The XDG value counts only if
    // absolute, otherwise home is used, and just these two get the application's folder name
    // appended.
    const Case cases[] = {
        {"/tmp/mine", "/xdg", "/home/a", "/tmp/mine"},
        {"relative/dir", nullptr, "/home/a", "relative/dir"},
        {std::nullopt, "/xdg", "/home/a", "/xdg/brimhold"},
        {std::nullopt, "xdg-relative", "/home/a", "/home/a/.local/share/brimhold"},
        {std::nullopt, "", "/home/a", "/home/a/.local/share/brimhold"},
        {std::nullopt, nullptr, "/home/a", "/home/a/.local/share/brimhold"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataPaths::Choose(c.overrideDir, c.xdg, c.home), c.expected) << c.expected;
}

TEST(DataPaths, NoHomeAndNoXdgIsAClearError) {
    EXPECT_THROW(DataPaths::Choose(std::nullopt, nullptr, nullptr), std::runtime_error);
    EXPECT_THROW(DataPaths::Choose(std::nullopt, "relative", ""), std::runtime_error);
    // An empty override is an error of its own and does not fall through to the usable XDG value.
    EXPECT_THROW(DataPaths::Choose(std::filesystem::path(), "/xdg", "/home"), std::runtime_error);
}

TEST(DataPaths, ResolveCreatesNestedFolder) {
    TestSupport::TempFolder folder;
    // None of the three levels exists yet, so Resolve has to create the parents too.
    const auto wanted = folder / "a" / "b" / "data";
    const auto resolved = DataPaths::Resolve(wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(resolved.is_absolute());
    // Compares the folders themselves, so a different spelling or a symbolic link in the path does
    // not matter.
    EXPECT_TRUE(std::filesystem::equivalent(resolved, wanted));
}

TEST(DataPaths, ResolveNamesTheFolderItCannotCreate) {
    TestSupport::TempFolder folder;
    std::ofstream(folder / "plainfile") << "x";
    // A regular file blocks the folder's own name in one case and its parent's in the other.
    for (const auto& blocked : {folder / "plainfile", folder / "plainfile" / "data"}) {
        try {
            DataPaths::Resolve(blocked);
            ADD_FAILURE() << "no error for " << blocked;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
        }
    }
}

TEST(DataPaths, ResolveReadsXdgDataHomeFromTheEnvironment) {
    TestSupport::TempFolder folder;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    const auto resolved = DataPaths::Resolve(std::nullopt);
    // Restored before the checks. A variable that was unset is removed again, which is not the
    // same as leaving it empty.
    if (saved)
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(resolved, folder / "brimhold");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "brimhold"));
}
