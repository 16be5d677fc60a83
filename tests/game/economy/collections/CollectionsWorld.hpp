#pragma once
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "assets/Assets.hpp"
#include "assets/Resources.hpp"
#include "game/systems/SystemsHarness.hpp"
#include "support/AssetOverrides.hpp"
#include "support/LogCapture.hpp"
#include "support/Relaunch.hpp"
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace CollectionTests {

using Json = nlohmann::ordered_json;

// The shared asset overrides, installed as the process's current resources.
class LayeredAssets : public TestSupport::AssetOverrides {
public:
    LayeredAssets() {
        Install(_resources);
        Engine::Resources::SetCurrent(&_resources);
    }
    ~LayeredAssets() { Engine::Resources::SetCurrent(nullptr); }
    LayeredAssets(const LayeredAssets&) = delete;
    LayeredAssets& operator=(const LayeredAssets&) = delete;

private:
    Engine::Resources _resources;
};

struct UnlockRule {
    Brimhold::Enums::EUnlockType Type;
    Brimhold::Enums::EContentsCondition Condition;
    int Count;
};

// One process's game world for the economy: a fresh save folder, a frame loop, the built assets.
// Hero and combat-power configs and the rarity factors are pinned to numbers that add up exactly.
class World : public ::testing::Test {
public:
    // Common 1, Uncommon 1.5, Rare 2, Epic 2.5, Legendary 3, Mythic 4, Transcend 5.
    static float RarityValue(int rarity) {
        static const float values[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f};
        return rarity >= 0 && rarity < 7 ? values[rarity] : 0.0f;
    }

protected:
    World() {
        assets.overrides["Config/HeroConfig"] = HeroConfig();
        assets.overrides["Config/CombatPowerConfig"] =
            Json{{"AtkWeight", 1.0}, {"SkillWeight", 1.0}, {"UnitWeight", 1.0},
                 {"IKWeight", 4.5},  {"DefWeight", 1.0},   {"DefConstant", 100.0}};
        Json rarities = assets.Shipped("TableDatas/RarityTable");
        for (auto& row : rarities["dataList"]) row["RarityValue"] = RarityValue(row["Rarity"].get<int>());
        assets.overrides["TableDatas/RarityTable"] = rarities;
        SetUnlockRules({});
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

    // Replaces the unlock rules (keyed by content, in this row order).
    void SetUnlockRules(const std::vector<UnlockRule>& rules) {
        Json keys = Json::array();
        Json rows = Json::array();
        for (const UnlockRule& rule : rules) {
            const int type = static_cast<int>(rule.Type);
            keys.push_back(std::to_string(type));
            rows.push_back({{"Id", type},
                            {"ContentsType", type},
                            {"Condition", static_cast<int>(rule.Condition)},
                            {"Count", rule.Count}});
        }
        assets.overrides["TableDatas/ContentsUnlockTable"] = Json{{"keyList", keys}, {"dataList", rows}};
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

    TestSupport::LogCapture log;
    SystemTests::Harness app{SystemTests::UtcTicks(2025, 3, 10, 12)};
    LayeredAssets assets;
};

} // namespace CollectionTests
