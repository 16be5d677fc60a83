#pragma once
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/EquipmentData.hpp"
#include "Models/RuntimeData/RuntimeEquipmentData.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "game/save/LogRecorder.hpp"
#include "game/systems/SystemsHarness.hpp"
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace ForgeTests {

using Json = nlohmann::ordered_json;

// The built asset folder behind the resource loader, with chosen documents replaced in memory.
class Assets {
public:
    Assets() : _assets(BRIMHOLD_ASSETS_DIR) {
        _resources.RegisterLoader<Json>([this](std::string_view path) -> std::shared_ptr<Json> {
            if (auto it = overrides.find(std::string(path)); it != overrides.end())
                return std::make_shared<Json>(it->second);
            auto document = _assets.LoadJson(path);
            return document ? std::make_shared<Json>(std::move(*document)) : nullptr;
        });
        Engine::Resources::SetCurrent(&_resources);
    }
    ~Assets() { Engine::Resources::SetCurrent(nullptr); }
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // The document as the game would load it (override or shipped).
    Json Get(const std::string& path) const {
        if (auto it = overrides.find(path); it != overrides.end()) return it->second;
        auto document = _assets.LoadJson(path);
        return document ? *document : Json();
    }
    // Edits one row (by key) of a table document, starting from what the game would load.
    void EditRow(const std::string& table, int key, const std::function<void(Json&)>& edit) {
        Json document = Get("TableDatas/" + table);
        const std::string k = std::to_string(key);
        for (std::size_t i = 0; i < document["keyList"].size(); ++i)
            if (document["keyList"][i] == k) edit(document["dataList"][i]);
        overrides["TableDatas/" + table] = document;
    }
    // Drops every row whose key passes the filter.
    void DropRows(const std::string& table, const std::function<bool(int)>& drop) {
        Json document = Get("TableDatas/" + table);
        Json keys = Json::array();
        Json rows = Json::array();
        for (std::size_t i = 0; i < document["keyList"].size(); ++i) {
            if (drop(std::stoi(document["keyList"][i].get<std::string>()))) continue;
            keys.push_back(document["keyList"][i]);
            rows.push_back(document["dataList"][i]);
        }
        overrides["TableDatas/" + table] = Json{{"keyList", keys}, {"dataList", rows}};
    }

    std::map<std::string, Json> overrides;

private:
    Engine::Assets _assets;
    Engine::Resources _resources;
};

// One process's game world for the forge: a fresh save folder, a frame loop whose wall clock
// keeps pace with real time, and the built assets with the numbers the tests depend on pinned:
// every rarity factor 1 except Rare 2, and a hero whose combat power is 4 x attack + 50.
class World : public ::testing::Test {
protected:
    static constexpr std::int64_t Minute = Brimhold::ForgeSystem::TicksPerMinute;

    World() {
        assets.overrides["Config/HeroConfig"] = HeroConfig();
        assets.overrides["Config/CombatPowerConfig"] =
            Json{{"AtkWeight", 1.0}, {"SkillWeight", 1.0}, {"UnitWeight", 1.0},
                 {"IKWeight", 4.5},  {"DefWeight", 1.0},   {"DefConstant", 100.0}};
        Json rarities = assets.Get("TableDatas/RarityTable");
        for (auto& row : rarities["dataList"]) row["RarityValue"] = row["Rarity"] == 2 ? 2.0 : 1.0;
        assets.overrides["TableDatas/RarityTable"] = rarities;
    }

    static Json HeroConfig() {
        return {{"BasicEntitySkillId", 100},
                {"_attackDamage", 10.0},
                {"_attackSpeed", 1.0},
                {"_attackRange", 2.0},
                {"_critChance", 0.0},
                {"_critDamage", 1.5},
                {"_physicalDamage", 0.0},
                {"_skillDamage", 1.0},
                {"_skillCooldown", 0.0},
                {"_unitDamage", 1.0},
                {"_stunChance", 0.0},
                {"_doubleAttackChance", 0.0},
                {"_multiAttackChance", 0.0},
                {"_multiAttackCount", 2.0},
                {"_instantKillChance", 0.0},
                {"_coinBonus", 0.0},
                {"_health", 150.0},
                {"_blockChance", 0.0},
                {"_dodgeChance", 0.0},
                {"_armor", 0.0},
                {"_luck", 0.5},
                {"_moveSpeed", 0.0}};
    }

    static Brimhold::EquipmentSystem& Inventory() {
        return Brimhold::SystemRegistry::Get<Brimhold::EquipmentSystem>();
    }
    static Brimhold::ForgeSystem& Forge() { return Brimhold::SystemRegistry::Get<Brimhold::ForgeSystem>(); }
    static Brimhold::LoadoutSystem& Loadout() {
        return Brimhold::SystemRegistry::Get<Brimhold::LoadoutSystem>();
    }
    static Brimhold::CurrencySystem& Wallet() {
        return Brimhold::SystemRegistry::Get<Brimhold::CurrencySystem>();
    }
    static Brimhold::SaveLoadSystem& Saves() {
        return Brimhold::SystemRegistry::Get<Brimhold::SaveLoadSystem>();
    }

    static Brimhold::Enums::EEquipmentSlotType SlotOf(int instanceId) {
        auto item = Inventory().Get(instanceId);
        return item ? item->SlotType() : Brimhold::Enums::EEquipmentSlotType::Wing;
    }

    Json Flushed(const std::string& key) {
        Saves().FlushAll();
        return app.ReadJson(key);
    }

    // Runs `launch` in a child process, as an earlier run of the game over the same save folder,
    // and waits for it; true when it ended without a failed expectation. Call it before this
    // process asks for any system, so the systems of the next launch start from the files.
    template <class F>
    static bool RunEarlierLaunch(F launch) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            int code = 0;
            try {
                launch();
                code = ::testing::Test::HasFailure() ? 1 : 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "earlier launch failed: %s\n", e.what());
                code = 2;
            }
            std::fflush(nullptr);
            ::_exit(code);
        }
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return false;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    SaveTests::LogRecorder log;
    SystemTests::Harness app{SystemTests::UtcTicks(2025, 3, 10, 12)};
    Assets assets;
};

} // namespace ForgeTests
