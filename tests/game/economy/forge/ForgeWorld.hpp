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
#include "game/systems/SystemsHarness.hpp"
#include "support/AssetOverrides.hpp"
#include "support/LogCapture.hpp"
#include "support/Relaunch.hpp"
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ForgeTests {

using Json = nlohmann::ordered_json;

// The shared asset overrides, installed as the process's current resources.
class Assets : public TestSupport::AssetOverrides {
public:
    Assets() {
        Install(_resources);
        Engine::Resources::SetCurrent(&_resources);
    }
    ~Assets() { Engine::Resources::SetCurrent(nullptr); }
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

private:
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

    // An earlier run of the game over the same save folder, in a child process; call it before
    // this process asks for any system, so the next launch's systems start from the files.
    template <class F>
    static bool RunEarlierLaunch(F launch) {
        return TestSupport::RunEarlierLaunch(launch);
    }

    TestSupport::LogCapture log;
    SystemTests::Harness app{SystemTests::UtcTicks(2025, 3, 10, 12)};
    Assets assets;
};

} // namespace ForgeTests
