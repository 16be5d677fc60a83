/*
 * Registers the JSON loaders for the config types and checks the required configs, gathering what
 * is wrong with them as text lines. CheckRequired sends each config through CheckLoad, which calls
 * the caching Get, so a checked config, or its failure, is already remembered when game code asks
 * for it. Problems are collected instead of thrown, so one call covers every config on its list.
 */
#include "Core/@System/ConfigSystem.hpp"
#include "Models/StaticData/CombatPowerConfig.hpp"
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "Models/StaticData/DungeonUnitConfig.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include "Models/StaticData/TutorialSequence.hpp"
#include "platform/Log.hpp"
#include <functional>

namespace Brimhold {

namespace {

// Loads one config for the check; any problem becomes a line naming the asset.
template <class T>
std::shared_ptr<T> CheckLoad(std::vector<std::string>& problems, const std::string& path,
                             const std::function<std::shared_ptr<T>()>& get) {
    std::shared_ptr<T> config;
    try {
        config = get();
    } catch (const std::exception& e) {
        // The path is not added here because RegisterLoader already puts it in front of a parse
        // error.
        problems.push_back(std::string("malformed config: ") + e.what());
        return nullptr;
    }
    if (!config) {
        problems.push_back("missing config: " + path + " (expected the file " + path +
                           ".json in the assets)");
        return nullptr;
    }
    // A config with problems is still returned, so non-null means loaded, not usable.
    for (const auto& problem : config->Problems()) problems.push_back(path + ": " + problem);
    return config;
}

} // namespace

void ConfigSystem::Init() {
    // Repeating a registration is harmless, and LoadEntry registers again before loading, which
    // covers an Init that ran without a resource loader.
    RegisterLoader<HeroConfig>();
    RegisterLoader<CombatPowerConfig>();
    RegisterLoader<DungeonSkillConfig>();
    RegisterLoader<DungeonUnitConfig>();
    RegisterLoader<SpawnPointConfig>();
    RegisterLoader<TutorialSequence>();
}

// Runs once per malformed path, since LoadEntry's result is cached.
void ConfigSystem::LogFailure(std::string_view message) {
    Engine::Log::Error("[Config] " + std::string(message));
}

std::vector<std::string> ConfigSystem::CheckRequired() {
    std::vector<std::string> problems;
    // The path given here only feeds the messages; Get builds its own from the class name, so the
    // two must agree.
    CheckLoad<HeroConfig>(problems, "Config/HeroConfig", [this] { return Get<HeroConfig>(); });
    CheckLoad<CombatPowerConfig>(problems, "Config/CombatPowerConfig",
                                 [this] { return Get<CombatPowerConfig>(); });
    CheckLoad<DungeonSkillConfig>(problems, "Config/DungeonSkillConfig",
                                  [this] { return Get<DungeonSkillConfig>(); });
    CheckLoad<DungeonUnitConfig>(problems, "Config/DungeonUnitConfig",
                                 [this] { return Get<DungeonUnitConfig>(); });
    for (const char* loop : {"Stage", "DungeonSkill", "DungeonUnit"}) {
        const std::string path = "Config/SpawnPointConfig_" + std::string(loop);
        auto spawn =
            CheckLoad<SpawnPointConfig>(problems, path, [this, loop] { return Get<SpawnPointConfig>(loop); });
        // Stage spawns are clamped into the boundary: an empty one would stack every enemy on one point.
        const bool isStage = std::string_view(loop) == "Stage";
        // A null spawn was already reported by CheckLoad. A width of 10 with a height of 0 adds
        // one line.
        if (spawn && isStage &&
            (spawn->EnemySpawnBoundary().Width <= 0 || spawn->EnemySpawnBoundary().Height <= 0))
            problems.push_back(path + ": EnemySpawnBoundary must have a positive width and height");
    }
    return problems;
}

} // namespace Brimhold
