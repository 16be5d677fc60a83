/*
 * Validates the JSON config assets: hero stats, combat-power weights, spawn geometry and the two
 * dungeon configs. RequireConfig first proves that a config exists and is an object, then Number
 * and ReadPoint pull out values, reporting bad ones and returning an empty optional. Callers
 * therefore test a range only when a value came back. The hero check also leads into the
 * equipment, forge and rarity tables, to bound the highest skill cooldown that gear can add to the
 * hero's base value.
 */
#include "Core/Table/Scripts/ConfigContentRules.hpp"
#include "Core/Table/Tables/EntitySkillTable.hpp"
#include "Core/Table/Tables/EquipmentSlotTable.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "Core/Table/Tables/ForgeWeight_LevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_RarityTable.hpp"
#include "Core/Table/Tables/RarityTable.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace Brimhold {

namespace {

// The battle field of the 9:19 screen, in world units (the walls that beams reflect from).
constexpr double FieldMinX = -4.5, FieldMaxX = 4.5, FieldMinY = -2.4, FieldMaxY = 6.2;
// Hero stats that must each lie in [0, 1).
constexpr const char* HeroChances[] = {
    "_critChance",        "_stunChance",  "_doubleAttackChance", "_multiAttackChance",
    "_instantKillChance", "_blockChance", "_dodgeChance",        "_luck"};

// Reports a missing, non-numeric or non-finite value itself and returns nullopt, so callers need
// no error branch of their own. A doc that is not an object is handled too: find then yields
// end(), and the value is reported as not being a number.
std::optional<double> Number(const nlohmann::ordered_json& doc, std::string_view name,
                             const std::string& where, ContentReport& report) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_number()) {
        report.Error(where + ": \"" + std::string(name) + "\" must be a number");
        return std::nullopt;
    }
    const double value = it->get<double>();
    // The value must also fit a float: 1e39 is finite as a double but exceeds the float limit of
    // about 3.4e38.
    if (!std::isfinite(value) || !std::isfinite(static_cast<float>(value))) {
        report.Error(where + ": \"" + std::string(name) + "\" is not a finite number");
        return std::nullopt;
    }
    return value;
}

struct Point {
    double X = 0, Y = 0;
};

std::optional<Point> ReadPoint(const nlohmann::ordered_json& value, const std::string& where,
                               ContentReport& report) {
    if (!value.is_object()) {
        report.Error(where + " must be a point {\"x\", \"y\", \"z\"}");
        return std::nullopt;
    }
    // All three coordinates are read before any is tested, so a point lacking both x and y gets
    // two errors at once. z must be a valid number although the returned point drops it.
    auto x = Number(value, "x", where, report), y = Number(value, "y", where, report),
         z = Number(value, "z", where, report);
    if (!x || !y || !z) return std::nullopt;
    return Point{*x, *y};
}

// The borders belong to the field, so x = 4.5 passes. A value that is not a readable point has
// already been reported by ReadPoint and gets no second error here.
void CheckInField(const nlohmann::ordered_json& value, const std::string& where, ContentReport& report) {
    auto point = ReadPoint(value, where, report);
    if (point &&
        (point->X < FieldMinX || point->X > FieldMaxX || point->Y < FieldMinY || point->Y > FieldMaxY))
        report.Error(where + " (" + std::to_string(point->X) + ", " + std::to_string(point->Y) +
                     ") lies outside the field");
}

// Returns the config only when it is a JSON object, otherwise reports and returns null. Callers
// must skip their checks on null.
const nlohmann::ordered_json* RequireConfig(const ContentSet& set, std::string_view name,
                                            ContentReport& report) {
    const auto* config = set.Config(name);
    if (!config)
        report.Error("Config/" + std::string(name) + " is missing");
    else if (!config->is_object())
        report.Error("Config/" + std::string(name) + " must be a JSON object");
    else
        return config;
    return nullptr;
}

// The largest value one item can roll for a stat row, before its rarity factor; nullopt when unbounded.
std::optional<double> MaxRoll(const EquipmentStatData& row, int maxItemLevel) {
    // Takes the larger of the two random bounds, so the result is an upper limit even if a row
    // lists them in reverse.
    const double spread = std::max(row.RandomMin(), row.RandomMax());
    switch (row.GrowthType()) {
    // Linear growth: base 0.01, level value 0.1 and item level 10 give 0.01 x (1 + 1) = 0.02
    // before the spread. The floor of 0 keeps a negative stat from lowering the worst case.
    case 0: return std::max(0.0, row.BaseValue() * (1.0 + row.LevelValue() * maxItemLevel) * spread);
    // Compound growth starts from the plain base at level 1, hence the exponent of level - 1: base
    // 0.01, level value 2 and item level 3 give 0.01 x 4 = 0.04 before the spread.
    case 2: return std::max(0.0, row.BaseValue() * std::pow(row.LevelValue(), maxItemLevel - 1) * spread);
    case 1: return std::nullopt; // relative to the worn item: it can climb without end
    // An unknown growth type adds nothing to the bound.
    default: return 0.0;
    }
}

} // namespace

// The four groups are independent, so a missing config in one does not stop the others.
void ConfigContentRules::Check(const ContentSet& set, ContentReport& report) {
    CheckHero(set, report);
    CheckCombatPower(set, report);
    CheckSpawnPoints(set, report);
    CheckDungeonConfigs(set, report);
}

void ConfigContentRules::CheckHero(const ContentSet& set, ContentReport& report) {
    const auto* hero = RequireConfig(set, "HeroConfig", report);
    if (!hero) return;
    const std::string where = "Config/HeroConfig";
    // This pass only asks that each stat is present and finite, so the results are dropped. Stats
    // with tighter limits are read again below.
    for (std::string_view stat : HeroConfig::StatMembers) Number(*hero, stat, where, report);
    auto basic = hero->find("BasicEntitySkillId");
    // The JSON value must be stored as an integer, so 5.0 is refused. The type test also has to
    // come before get<int>() below.
    if (basic == hero->end() || !basic->is_number_integer()) {
        report.Error(where + ": \"BasicEntitySkillId\" must be a whole number");
    } else {
        const EntitySkillData* attack = set.Get<EntitySkillTable>().GetData(basic->get<int>());
        if (!attack)
            report.Error(where + ": BasicEntitySkillId " + std::to_string(basic->get<int>()) +
                         " is not in EntitySkillTable");
        else if (!attack->IsBasic())
            report.Error(where + ": the hero's basic attack must be IsBasic");
    }
    if (auto speed = Number(*hero, "_attackSpeed", where, report); speed && *speed <= 0)
        report.Error(where + ": _attackSpeed must be above 0 (the attack interval is 1 / AttackSpeed)");
    // 0 is allowed and 1 is not: 0.99 passes, while a certain chance is an error.
    for (const char* chance : HeroChances)
        if (auto value = Number(*hero, chance, where, report); value && (*value < 0 || *value >= 1))
            report.Error(where + ": " + chance + " must be within [0, 1)");
    if (auto crit = Number(*hero, "_critDamage", where, report); crit && *crit < 1)
        report.Error(where + ": _critDamage is the whole critical multiplier and must be 1 or more");
    if (auto health = Number(*hero, "_health", where, report); health && *health <= 0)
        report.Error(where + ": _health must be above 0");
    // The gear bound needs a usable base value, so it is skipped when the cooldown could not be
    // read.
    if (auto cooldown = Number(*hero, "_skillCooldown", where, report))
        CheckSkillCooldown(set, *cooldown, report);
}

// Builds the worst case from the tables: the highest item level, the highest rarity factor and the
// best matching roll in every slot, all on top of the hero's base. The sum must stay below 1.
void ConfigContentRules::CheckSkillCooldown(const ContentSet& set, double baseCooldown,
                                            ContentReport& report) {
    // Starting at 1 keeps the exponent in MaxRoll from going negative when the forge table has no
    // rows.
    int maxItemLevel = 1;
    for (const auto& row : set.Get<ForgeWeight_LevelTable>().DataList())
        if (row) maxItemLevel = std::max(maxItemLevel, row->MaxLevel());
    double maxRarity = 0;
    for (const auto& row : set.Get<RarityTable>().DataList())
        if (row) maxRarity = std::max(maxRarity, static_cast<double>(row->RarityValue()));
    double added = 0, multiplied = 0;
    const auto& stats = set.Get<EquipmentStatTable>();
    for (const auto& slot : set.Get<EquipmentSlotTable>().DataList()) {
        if (!slot) continue;
        // Main and sub stats of a slot compete for the same two maxima, one for added and one for
        // multiplied rolls. If a slot offers additive rolls of 0.02 and 0.05, only 0.05 counts.
        double bestAdd = 0, bestMultiple = 0;
        for (const auto* list : {&slot->MainStat(), &slot->SubStat()}) {
            for (int id : *list) {
                const EquipmentStatData* row = stats.GetData(id);
                // Ids without a stat row are skipped here without an error, as are stats other
                // than the skill cooldown.
                if (!row || row->StatType() != Enums::EStatType::SkillCooldown) continue;
                auto roll = MaxRoll(*row, maxItemLevel);
                // One unbounded row makes any total meaningless, so the check ends here without
                // computing it.
                if (!roll) {
                    report.Error("EquipmentStatTable row " + std::to_string(id) +
                                 ": SkillCooldown must not grow by the relative rule 1, or the summed "
                                 "cooldown is unbounded");
                    return;
                }
                // Every modifier type other than Add is counted as a multiplier.
                double& best = row->ModifierType() == Enums::EModifierType::Add ? bestAdd : bestMultiple;
                best = std::max(best, *roll * maxRarity);
            }
        }
        added += bestAdd; // one item per slot carries at most one row of each kind
        multiplied += bestMultiple;
    }
    // Additions come first, then the summed multipliers: base 0.4, added 0.3 and multiplied 0.5
    // give 0.7 x 1.5 = 1.05, which is an error. With 0.2 added it is 0.6 x 1.5 = 0.9 and passes.
    const double total = std::max(0.0, baseCooldown + added) * (1.0 + multiplied);
    if (total >= 1.0)
        report.Error("the summed SkillCooldown can reach " + std::to_string(total) +
                     " (hero config plus the best roll of every slot); it must stay below 1");
}

// A weight of 0 is accepted, but DefConstant has the stricter limit because it is a divisor.
void ConfigContentRules::CheckCombatPower(const ContentSet& set, ContentReport& report) {
    const auto* config = RequireConfig(set, "CombatPowerConfig", report);
    if (!config) return;
    for (const char* name :
         {"AtkWeight", "SkillWeight", "UnitWeight", "IKWeight", "DefWeight", "DefConstant"})
        if (auto value = Number(*config, name, "Config/CombatPowerConfig", report); value && *value < 0)
            report.Error(std::string("Config/CombatPowerConfig: ") + name + " must not be negative");
    if (auto constant = Number(*config, "DefConstant", "Config/CombatPowerConfig", report);
        constant && *constant <= 0)
        report.Error("Config/CombatPowerConfig: DefConstant must be above 0 (it divides)");
}

// The three spawn configs share one layout and one set of rules. A missing config skips only its
// own round of the loop.
void ConfigContentRules::CheckSpawnPoints(const ContentSet& set, ContentReport& report) {
    for (const char* name :
         {"SpawnPointConfig_Stage", "SpawnPointConfig_DungeonSkill", "SpawnPointConfig_DungeonUnit"}) {
        const auto* config = RequireConfig(set, name, report);
        if (!config) continue;
        const std::string where = std::string("Config/") + name;
        // A missing key becomes a JSON null, which ReadPoint then reports as not being a point.
        CheckInField(config->value("HeroSpawnPoint", nlohmann::ordered_json()), where + " HeroSpawnPoint",
                     report);
        CheckInField(config->value("EnemySpawnPoint", nlohmann::ordered_json()), where + " EnemySpawnPoint",
                     report);
        auto units = config->find("UnitSpawnPoints");
        if (units == config->end() || !units->is_array()) {
            report.Error(where + ": \"UnitSpawnPoints\" must be a list of points");
        } else {
            // An absent CanSpawnUnit counts as false, and then even an empty list passes. The
            // points that are listed must lie in the field either way.
            if (config->value("CanSpawnUnit", false) && units->size() < 4)
                report.Error(where + ": a loop that spawns units needs 4 UnitSpawnPoints, one per unit slot");
            for (std::size_t i = 0; i < units->size(); ++i)
                CheckInField((*units)[i], where + " UnitSpawnPoints[" + std::to_string(i) + "]", report);
        }
        if (auto radius = Number(*config, "EnemySpawnRadius", where, report); radius && *radius < 0)
            report.Error(where + ": EnemySpawnRadius must not be negative");
        // If the boundary is absent, box is null and each of the four reads below reports its own
        // missing number.
        auto box = config->value("EnemySpawnBoundary", nlohmann::ordered_json());
        auto x = Number(box, "x", where + " EnemySpawnBoundary", report),
             y = Number(box, "y", where + " EnemySpawnBoundary", report);
        auto w = Number(box, "width", where + " EnemySpawnBoundary", report),
             h = Number(box, "height", where + " EnemySpawnBoundary", report);
        // x and y are the lower corner and the size extends upwards from it: x = -4 with width 8
        // ends at 4 and fits, while width 9 ends at 5, past the limit of 4.5. Negative sizes need
        // their own test, since they could satisfy the edge comparisons.
        if (x && y && w && h &&
            (*w < 0 || *h < 0 || *x < FieldMinX || *y < FieldMinY || *x + *w > FieldMaxX ||
             *y + *h > FieldMaxY))
            report.Error(where + ": EnemySpawnBoundary must be a rectangle inside the field");
    }
}

void ConfigContentRules::CheckDungeonConfigs(const ContentSet& set, ContentReport& report) {
    if (const auto* skill = RequireConfig(set, "DungeonSkillConfig", report)) {
        const std::string where = "Config/DungeonSkillConfig";
        auto corners = skill->find("PathCorners");
        // The order of the tests matters: the iterator must be valid before it is dereferenced.
        // With fewer than 2 corners there is no segment to walk, and the individual points are
        // then not checked.
        if (corners == skill->end() || !corners->is_array() || corners->size() < 2)
            report.Error(where + ": PathCorners must be a path of at least 2 corners");
        else
            for (std::size_t i = 0; i < corners->size(); ++i)
                CheckInField((*corners)[i], where + " PathCorners[" + std::to_string(i) + "]", report);
        if (auto life = Number(*skill, "StartLife", where, report); life && *life < 1)
            report.Error(where + ": StartLife must be 1 or more");
        if (auto interval = Number(*skill, "SpawnInterval", where, report); interval && *interval <= 0)
            report.Error(where + ": SpawnInterval must be above 0");
        if (auto speed = Number(*skill, "MoveSpeedMultiplier", where, report); speed && *speed <= 0)
            report.Error(where + ": MoveSpeedMultiplier must be above 0, or no enemy ever walks the path");
        // Only presence and finiteness are required. As an addend it may be zero or negative.
        Number(*skill, "KnockbackRegistanceAddend", where, report);
    }
    if (const auto* unit = RequireConfig(set, "DungeonUnitConfig", report)) {
        const std::string where = "Config/DungeonUnitConfig";
        if (auto range = Number(*unit, "RangeMultifier", where, report); range && *range <= 0)
            report.Error(where + ": RangeMultifier must be above 0");
        // Neither of these two has a range rule, so any finite number passes.
        Number(*unit, "ScaleMultiplier", where, report);
        Number(*unit, "KnockbackRegistanceAddend", where, report);
    }
}

} // namespace Brimhold
