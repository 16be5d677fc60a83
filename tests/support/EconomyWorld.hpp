#pragma once
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "support/CurrentAssets.hpp"
#include "support/LogCapture.hpp"
#include "support/Relaunch.hpp"
#include "support/SystemsHarness.hpp"
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace TestSupport {

// One process's game world for the economy: a fresh save folder, a frame loop whose wall clock
// keeps pace with real time, and the built assets with the hero and combat-power configs pinned
// to numbers that add up exactly.
class EconomyWorld : public ::testing::Test {
protected:
    EconomyWorld() {
        assets.overrides["Config/HeroConfig"] = HeroConfig();
        assets.overrides["Config/CombatPowerConfig"] =
            Json{{"AtkWeight", 1.0}, {"SkillWeight", 1.0}, {"UnitWeight", 1.0},
                 {"IKWeight", 4.5},  {"DefWeight", 1.0},   {"DefConstant", 100.0}};
    }

    // Attack 10 at one attack a second, no critical hits, 150 health: combat power is
    // 4 x attack + 50 before skills and units.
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

    // Pins every rarity's factor to valueOf(rarity).
    void PinRarityValues(const std::function<double(int rarity)>& valueOf) {
        Json rarities = assets.Get("TableDatas/RarityTable");
        for (auto& row : rarities["dataList"]) row["RarityValue"] = valueOf(row["Rarity"].get<int>());
        assets.overrides["TableDatas/RarityTable"] = rarities;
    }

    Json Flushed(const std::string& key) {
        Brimhold::SystemRegistry::Get<Brimhold::SaveLoadSystem>().FlushAll();
        return app.ReadJson(key);
    }

    // An earlier run of the game over the same save folder, in a child process; call it before
    // this process asks for any system, so the next launch's systems start from the files.
    template <class F>
    static bool RunEarlierLaunch(F launch) {
        return TestSupport::RunEarlierLaunch(launch);
    }

    LogCapture log;
    SystemsHarness app{UtcTicks(2025, 3, 10, 12)};
    CurrentAssets assets;
};

} // namespace TestSupport
