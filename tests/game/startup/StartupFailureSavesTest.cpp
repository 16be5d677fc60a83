#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/GameHost.hpp"
#include "Models/PersistantData/MenuDTO.hpp"
#include "support/TempFolder.hpp"
#include "platform/Log.hpp"
#include <filesystem>
#include <gtest/gtest.h>

using namespace Brimhold;

// Once start-up has failed, records that systems already hold are neither written, flushed nor
// deleted: the game that could not start keeps its hands off the player's files.
TEST(StartupFailureSaves, NothingIsWrittenAfterAFailedStartUp) {
    TestSupport::TempFolder data;
    SaveLoadSystem::SetDataRoot(data.Path());
    auto& saves = SystemRegistry::Get<SaveLoadSystem>();
    const std::string key = saves.Register(std::make_shared<MenuDTO>());
    saves.MarkDirty(key, SavePriority::Immediate);
    const auto file = data / "SaveData" / (key + ".json");
    ASSERT_TRUE(std::filesystem::exists(file)) << "the fixture writes before the failure";

    EXPECT_FALSE(GameHost::StartupFailure());
    Engine::Log::SetStderr(false);
    GameHost::ReportStartupFailure("a table is missing");
    GameHost::ReportStartupFailure("a later, second cause");
    EXPECT_EQ(GameHost::StartupFailure().value_or(""), "a table is missing");

    std::filesystem::remove(file);
    saves.MarkDirty(key, SavePriority::Immediate);
    saves.MarkDirty(key, SavePriority::Deferred);
    saves.FlushAll();
    saves.DeleteAll();
    Engine::Log::SetStderr(true);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::is_directory(data / "SaveData"));
}
