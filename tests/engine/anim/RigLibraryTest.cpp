/*
 * Checks loading by resource path against files in a temporary folder: a good rig is cached, and a
 * failed path gives null, keeps its reason and logs once.
 */
#include "anim/RigLibrary.hpp"
#include "TestRig.hpp"
#include "engine/platform/LogCapture.hpp"
#include "engine/platform/TempFolder.hpp"
#include <fstream>
#include <gtest/gtest.h>

using Engine::RigLibrary;

namespace {
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is written out
    // before the library reads the file.
    std::ofstream(file) << text;
}
} // namespace

TEST(RigLibrary, LoadsByResourcePathAndCaches) {
    EngineTest::TempFolder temp;
    Write(temp / "Rigs" / "Hero.json", EngineTest::TestRigJson().dump());
    RigLibrary library(temp.Path());
    const auto rig = library.Load("Rigs/Hero");
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->FindClip("attack"), nullptr);
    // With the file gone, the same pointer can come from the cache alone.
    std::filesystem::remove(temp / "Rigs" / "Hero.json");
    EXPECT_EQ(library.Load("Rigs/Hero"), rig);
}

TEST(RigLibrary, MissingBrokenAndUnsafePathsGiveNullAndOneError) {
    EngineTest::TempFolder temp;
    Write(temp / "Rigs" / "Bad.json", "{\"bones\": [");
    Write(temp / "Rigs" / "Loop.json", R"({"bones": [{"name": "a", "parent": "a"}]})");
    // A valid rig that the dotted path would reach, so its refusal is due to the path and not to a
    // missing file.
    Write(temp / "Outside.json", EngineTest::TestRigJson().dump());
    struct Case {
        const char* path;
        const char* error;
    };
    for (const Case c : {Case{"Rigs/None", "cannot be opened"}, Case{"Rigs/Bad", "not valid JSON"},
                         Case{"Rigs/Loop", "cycle"}, Case{"Rigs/../Outside", "not a resource path"},
                         Case{"/Outside", "not a resource path"}, Case{"Rigs//Bad", "not a resource path"}}) {
        EngineTest::LogCapture log;
        RigLibrary library(temp / "Rigs" / "..");
        EXPECT_EQ(library.Load(c.path), nullptr) << c.path;
        // The second load must fail without a second log line, which the count of 1 below checks.
        EXPECT_EQ(library.Load(c.path), nullptr) << c.path;
        EXPECT_NE(library.Error(c.path).find(c.error), std::string::npos)
            << c.path << ": " << library.Error(c.path);
        ASSERT_EQ(log.Lines.size(), 1u) << c.path;
        EXPECT_EQ(log.Lines[0].Level, Engine::LogLevel::Error);
        EXPECT_NE(log.Lines[0].Message.find(c.path), std::string::npos) << log.Lines[0].Message;
    }
}
