#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"

namespace Brimhold {

// Stages, waves and phases; enemies and their attacks; every attack's projectile rows and targeting.
class BattleContentRules {
public:
    static void Check(const ContentSet& set, ContentReport& report);

private:
    static void CheckStagesAndWaves(const ContentSet& set, ContentReport& report);
    static void CheckPhases(const ContentSet& set, ContentReport& report);
    static void CheckStageMultipliers(const ContentSet& set, ContentReport& report);
    static void CheckEnemies(const ContentSet& set, ContentReport& report);
    static void CheckAttacks(const ContentSet& set, ContentReport& report);
};

} // namespace Brimhold
