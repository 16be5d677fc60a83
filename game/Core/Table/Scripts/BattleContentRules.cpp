/*
 * Cross-checks the battle tables against each other after their rows have been read, covering
 * links and rules that a single row cannot show. Check runs five passes over the same read-only
 * ContentSet, and each adds its findings to the shared ContentReport instead of stopping at the
 * first one. The passes follow the content from stages and waves to phases, enemies and attacks.
 * Some skip a row with a broken link because another pass has reported it, so they belong
 * together.
 */
#include "Core/Table/Scripts/BattleContentRules.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "Core/Table/Tables/EnemyTable.hpp"
#include "Core/Table/Tables/EntitySkillTable.hpp"
#include "Core/Table/Tables/PhaseTable.hpp"
#include "Core/Table/Tables/ProjectileTable.hpp"
#include "Core/Table/Tables/StageTable.hpp"
#include "Core/Table/Tables/TargetingPresetTable.hpp"
#include "Core/Table/Tables/WaveTable.hpp"
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace Brimhold {

namespace {

constexpr float HeroBodyRadius = 0.2f;
// A hundredth wave would run into the next stage: stage 1 wave 100 gives 200, the same progress as
// stage 2 wave 0.
constexpr int MaxWaves = 99; // progress is stage x 100 + wave

std::string Str(int value) { return std::to_string(value); }

float BodyRadius(Enums::EEnemyType type) {
    switch (type) {
    case Enums::EEnemyType::normal: return 0.2f;
    case Enums::EEnemyType::elite: return 0.3f;
    case Enums::EEnemyType::boss: return 0.4f;
    }
    // Reached only by a value outside the three listed kinds; the contact distance is then the
    // hero's radius alone.
    return 0.0f;
}

// Falls back to 1, which leaves ranges unchanged, when the config, the key or a numeric value is
// absent. The key is looked up exactly as spelled here.
float UnitDungeonRangeFactor(const ContentSet& set) {
    const auto* config = set.Config("DungeonUnitConfig");
    if (!config || !config->contains("RangeMultifier") || !(*config)["RangeMultifier"].is_number())
        return 1.0f;
    return (*config)["RangeMultifier"].get<float>();
}

// An enemy must reach the hero from where the two bodies touch, or it pushes against the hero forever.
void CheckReach(const EnemyData& enemy, float rangeFactor, const std::string& context,
                ContentReport& report) {
    // The distance between the two centres when the bodies touch: 0.2 + 0.2 = 0.4 for a normal
    // enemy. A range of 0.5 passes at factor 1, but at factor 0.5 it shrinks to 0.25 and is
    // reported. A range equal to the contact distance is reported too.
    const float contact = HeroBodyRadius + BodyRadius(enemy.Type());
    if (enemy.AttackRange() * rangeFactor <= contact)
        report.Error("EnemyTable row " + Str(enemy.Id()) + ": its AttackRange " +
                     std::to_string(enemy.AttackRange()) + " x " + std::to_string(rangeFactor) + " " +
                     context + " does not reach past the contact distance " + std::to_string(contact));
}

} // namespace

// CheckStageMultipliers passes over phases without a stage or wave row and relies on the earlier
// passes to report them.
void BattleContentRules::Check(const ContentSet& set, ContentReport& report) {
    CheckStagesAndWaves(set, report);
    CheckPhases(set, report);
    CheckStageMultipliers(set, report);
    CheckEnemies(set, report);
    CheckAttacks(set, report);
}

void BattleContentRules::CheckStagesAndWaves(const ContentSet& set, ContentReport& report) {
    const auto& stages = set.Get<StageTable>();
    const auto& waves = set.Get<WaveTable>();
    // The row count doubles as the expected last stage. With keys 1, 2 and 4 the loop runs to 3
    // and reports stage 3 as missing.
    const int stageCount = static_cast<int>(stages.GetKeys().size());
    if (stageCount == 0) report.Error("StageTable has no stage");
    for (int stage = 1; stage <= stageCount; ++stage) {
        const StageData* row = stages.GetData(stage);
        if (!row) {
            report.Error("StageTable stages must run from 1 without gaps; stage " + Str(stage) +
                         " is missing");
            continue;
        }
        if (row->HpMultiplier() <= 0 || row->AtkMultiplier() <= 0)
            report.Error("StageTable row " + Str(stage) + ": HpMultiplier and AtkMultiplier must be above 0");
        // The key of wave 1: for stage 2 it is 2 x 10000 + 100 = 20100.
        if (!waves.GetData(stage * 10000 + 100)) report.Error("stage " + Str(stage) + " has no wave 1");
    }
    for (int key : waves.GetKeys()) {
        const WaveData* row = waves.GetData(key);
        const std::string where = "WaveTable row " + Str(key);
        // Other passes find waves by computing this key, so it must agree with both columns. Stage
        // 2 wave 3 has to be 20300.
        if (row->Id() != key || key != row->StageId() * 10000 + row->Wave() * 100)
            report.Error(where + ": the key must be StageId x 10000 + Wave x 100");
        if (!stages.GetData(row->StageId()))
            report.Error(where + " belongs to stage " + Str(row->StageId()) + ", which StageTable lacks");
        // The range is tested first, so a wave outside it gets no second message about its
        // predecessor. Wave 1 has none; for 20300 the one before is 20200.
        if (row->Wave() < 1 || row->Wave() > MaxWaves)
            report.Error(where + ": Wave must be within 1..99");
        else if (row->Wave() > 1 && !waves.GetData(key - 100))
            report.Error(where + " follows a missing wave: waves run from 1 without gaps");
        if (row->HpMultiplier() <= 0 || row->AtkMultiplier() <= 0)
            report.Error(where + ": HpMultiplier and AtkMultiplier must be above 0");
    }
}

void BattleContentRules::CheckPhases(const ContentSet& set, ContentReport& report) {
    const auto& waves = set.Get<WaveTable>();
    const auto& enemies = set.Get<EnemyTable>();
    // The inner map sorts by phase number, which lets the loop below take its last entry as the
    // final phase, whatever the row order in the table.
    std::map<int, std::map<int, const PhaseData*>> phasesByWave; // wave key -> phase number -> row
    for (const auto& row : set.Get<PhaseTable>().DataList()) {
        if (!row) continue;
        const int waveKey = row->Stage() * 10000 + row->Wave() * 100;
        const std::string where = "PhaseTable row " + Str(row->Id());
        if (!waves.GetData(waveKey))
            report.Error(where + " belongs to stage " + Str(row->Stage()) + " wave " + Str(row->Wave()) +
                         ", which WaveTable lacks");
        // On a repeated number emplace keeps the first row and returns false in second, which
        // triggers the report.
        if (!phasesByWave[waveKey].emplace(row->Phase(), row.get()).second)
            report.Error(where + " repeats phase " + Str(row->Phase()) +
                         " of its wave (the phase order would be undefined)");
        // Stricter than PhaseData::Read, which lets the counts and intervals be longer than the
        // ids.
        if (row->EnemyCounts().size() != row->EnemyIds().size() ||
            row->SpawnInterval().size() != row->EnemyIds().size())
            report.Error(where + ": EnemyIds, EnemyCounts and SpawnInterval must have the same length");
        for (int id : row->EnemyIds())
            if (!enemies.GetData(id))
                report.Error(where + " spawns enemy " + Str(id) + ", which EnemyTable lacks");
        if (row->EliteId() > 0 && !enemies.GetData(row->EliteId()))
            report.Error(where + ": EliteId " + Str(row->EliteId()) + " is not in EnemyTable");
        if (row->HpMultiplier() <= 0 || row->AtkMultiplier() <= 0)
            report.Error(where + ": HpMultiplier and AtkMultiplier must be above 0");
    }
    // Starts from the waves, not from the phases, so that a wave without any phase is noticed.
    for (int key : waves.GetKeys()) {
        auto it = phasesByWave.find(key);
        if (it == phasesByWave.end()) {
            report.Error("WaveTable row " + Str(key) + " has no phase");
            continue;
        }
        // The highest phase number, so phase 5 among 1, 2 and 5. The inner map cannot be empty,
        // because an entry is made only when a phase is added to it.
        const PhaseData* boss = it->second.rbegin()->second;
        const EnemyData* leader = boss->EliteId() > 0 ? enemies.GetData(boss->EliteId()) : nullptr;
        // No elite, an unknown id and an enemy of another kind all end in this one report.
        if (!leader || leader->Type() != Enums::EEnemyType::boss)
            report.Error("the last phase of wave " + Str(key) + " (PhaseTable row " + Str(boss->Id()) +
                         ") is its boss phase: its EliteId must name a boss");
    }
}

void BattleContentRules::CheckStageMultipliers(const ContentSet& set, ContentReport& report) {
    // The enemies' factors are products of three rows, in float as the battle takes them: each
    // row may look fine (a NaN passes "<= 0") while the product is 0, infinite or not a number.
    const auto& stages = set.Get<StageTable>();
    const auto& waves = set.Get<WaveTable>();
    for (const auto& row : set.Get<PhaseTable>().DataList()) {
        if (!row) continue;
        const StageData* stage = stages.GetData(row->Stage());
        const WaveData* wave = waves.GetData(row->Stage() * 10000 + row->Wave() * 100);
        if (!stage || !wave) continue; // reported by the phase rule
        const float hp = row->HpMultiplier() * stage->HpMultiplier() * wave->HpMultiplier();
        const float atk = row->AtkMultiplier() * stage->AtkMultiplier() * wave->AtkMultiplier();
        // Written as !(x > 0) because any comparison with NaN is false, so NaN is caught as well.
        // Very large factors such as 1e30 x 1e30 overflow float to infinity, and 1e-30 x 1e-30
        // underflows to 0. Two negative factors give a positive product, so the sign checks on the
        // single rows are still needed.
        if (!(hp > 0.0f) || !std::isfinite(hp) || !(atk > 0.0f) || !std::isfinite(atk))
            report.Error(
                "PhaseTable row " + Str(row->Id()) +
                ": the stage x wave x phase hit-point and attack multipliers must be positive numbers");
    }
}

void BattleContentRules::CheckEnemies(const ContentSet& set, ContentReport& report) {
    const auto& enemies = set.Get<EnemyTable>();
    const auto& attacks = set.Get<EntitySkillTable>();
    // Counts enemies by kind; reading a kind that never occurred yields 0, which the last loop
    // relies on.
    std::map<Enums::EEnemyType, int> kinds;
    for (int key : enemies.GetKeys()) {
        const EnemyData* row = enemies.GetData(key);
        const std::string where = "EnemyTable row " + Str(key);
        ++kinds[row->Type()];
        if (row->Id() != key) report.Error(where + ": Id is " + Str(row->Id()));
        CheckReach(*row, 1.0f, "on the stage", report);
        if (row->EnemyPrefab().empty()) report.Error(where + " has no EnemyPrefab");
        const EntitySkillData* attack = attacks.GetData(row->SkillId());
        if (!attack) {
            report.Error(where + " attacks with " + Str(row->SkillId()) + ", which EntitySkillTable lacks");
            // Leaves out just the attack rule, which needs the missing row; the reach and prefab
            // checks have already run.
            continue;
        }
        if (attack->TargetType() != Enums::ETargetingType::Hero || attack->CanCritical())
            report.Error("EntitySkillTable row " + Str(attack->Id()) +
                         " is an enemy attack: it must target the Hero and not be critical");
    }
    // The unit dungeon scales attack ranges, so an enemy that reaches the hero on the stage may
    // fall short there. Only enemies named by Dungeon_UnitTable are tested again, and an EnemyId
    // without an enemy row is passed over here.
    const float unitRange = UnitDungeonRangeFactor(set);
    for (int key : set.Get<Dungeon_UnitTable>().GetKeys())
        if (const EnemyData* enemy = enemies.GetData(set.Get<Dungeon_UnitTable>().GetData(key)->EnemyId()))
            CheckReach(*enemy, unitRange, "in the unit dungeon", report);
    for (auto type : {Enums::EEnemyType::normal, Enums::EEnemyType::elite, Enums::EEnemyType::boss})
        if (kinds[type] == 0)
            report.Error("EnemyTable has no " + std::string(Enums::EnumRange::NameOf(type)) + " enemy");
}

void BattleContentRules::CheckAttacks(const ContentSet& set, ContentReport& report) {
    const auto& attacks = set.Get<EntitySkillTable>();
    const auto& projectiles = set.Get<ProjectileTable>();
    const auto& presets = set.Get<TargetingPresetTable>();
    // Collects each targeting type once, so a missing preset is reported once however many attacks
    // use it.
    std::set<Enums::ETargetingType> used = {
        Enums::ETargetingType::Random}; // extra shots always pick at random
    for (int key : attacks.GetKeys()) {
        const EntitySkillData* row = attacks.GetData(key);
        const std::string where = "EntitySkillTable row " + Str(key);
        if (row->Id() != key) report.Error(where + ": Id is " + Str(row->Id()));
        used.insert(row->TargetType());
        if (!projectiles.GetData(row->ProjectileId()))
            report.Error(where + ": ProjectileId " + Str(row->ProjectileId()) + " is not in ProjectileTable");
        // A second projectile is optional: 0 or below means none, while ProjectileId above must
        // always be found.
        if (row->SubProjectileId() > 0 && !projectiles.GetData(row->SubProjectileId()))
            report.Error(where + ": SubProjectileId " + Str(row->SubProjectileId()) +
                         " is not in ProjectileTable");
    }
    // Hero is exempt from needing a preset row; the enum's number is the table key for the others.
    for (auto type : used)
        if (type != Enums::ETargetingType::Hero && !presets.GetData(static_cast<int>(type)))
            report.Error("TargetingPresetTable has no row for " +
                         std::string(Enums::EnumRange::NameOf(type)) + ", which an attack targets by");
    // Covers every projectile row, including those that no attack refers to.
    for (int key : projectiles.GetKeys()) {
        const ProjectileData* row = projectiles.GetData(key);
        if (row->MoveSpeed() <= 0)
            report.Error("ProjectileTable row " + Str(key) + ": MoveSpeed must be above 0");
        if (row->ProjectilePrefab().empty())
            report.Error("ProjectileTable row " + Str(key) + " has no ProjectilePrefab");
    }
}

} // namespace Brimhold
