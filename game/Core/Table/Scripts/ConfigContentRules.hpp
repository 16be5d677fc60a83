#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"
#include <nlohmann/json.hpp>
#include <string>

namespace Brimhold {

// The config assets: the hero's base stats, combat-power weights, spawn geometry and dungeon rules.
class ConfigContentRules {
public:
    static void Check(const ContentSet& set, ContentReport& report);

private:
    static void CheckHero(const ContentSet& set, ContentReport& report);
    static void CheckSkillCooldown(const ContentSet& set, double baseCooldown, ContentReport& report);
    static void CheckCombatPower(const ContentSet& set, ContentReport& report);
    static void CheckSpawnPoints(const ContentSet& set, ContentReport& report);
    static void CheckDungeonConfigs(const ContentSet& set, ContentReport& report);
};

} // namespace Brimhold
