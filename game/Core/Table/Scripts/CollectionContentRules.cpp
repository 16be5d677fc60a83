/*
 * Cross-checks the skill and unit tables against two fixed id lists, then checks that the draw
 * weights agree with the rarities those tables hold. Skills and units pass through the same two
 * helpers: one ties each id to its shard currency, the other walks its upgrade rows, with small
 * lambdas hiding the different column names. Faults go into the shared report and checking carries
 * on, so one run can show many of them. The three checks keep no state between them and do not
 * depend on their order.
 */
#include "Core/Table/Scripts/CollectionContentRules.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Core/Table/Scripts/DungeonContentRules.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "Core/Table/Tables/EntitySkillTable.hpp"
#include "Core/Table/Tables/GachaWeight_SkillUnitTable.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/SkillUpgradeTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Core/Table/Tables/UnitUpgradeTable.hpp"
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Brimhold {

namespace {

// The shard currencies follow these ids in this order (100.. and 200..).
const std::vector<int> SkillIds = {2000, 2001, 2002, 2003, 2004, 2100, 2101, 2102,
                                   2103, 2200, 2201, 2202, 2300, 2301, 2400};
// Position matters: the index in the list is added to the first shard number, so 3100 at index 3
// needs shard 203. Inserting an id in the middle would shift the shard expected for every id after
// it.
const std::vector<int> UnitIds = {3000, 3001, 3002, 3100, 3101, 3200, 3300, 3400};

// Shortens the message building below.
std::string Str(int value) { return std::to_string(value); }

// Rows id x 100 + level for levels 0..top without gaps, and none above: a level-up never reads a missing row.
template <class TUpgradeTable, class GetOwner, class GetAttack>
void CheckUpgradeRows(const char* tableName, const TUpgradeTable& upgrades, const EntitySkillTable& attacks,
                      int id, GetOwner owner, GetAttack attack, ContentReport& report) {
    // Ends as the last level of the unbroken run that starts at 0, or -1 if even level 0 is
    // absent. Levels stop at 99 because id x 100 + 100 is already the level-0 key of the next id:
    // 2000 at level 100 would be 200100, which belongs to 2001.
    int top = -1;
    while (top + 1 < 100 && upgrades.GetData(id * 100 + top + 1)) ++top;
    if (top < 0) {
        report.Error(std::string(tableName) + " has no level-0 row " + Str(id * 100) + " for " + Str(id));
        return;
    }
    // With levels 0, 1 and 3 present, top is 1 and row 3 is reported here. Rows beyond a gap get
    // no content checks, since the loop below ends at top.
    for (int level = top + 1; level < 100; ++level)
        if (upgrades.GetData(id * 100 + level))
            report.Error(std::string(tableName) + " row " + Str(id * 100 + level) +
                         " follows a gap after level " + Str(top) + ": levels must run from 0 without gaps");
    for (int level = 0; level <= top; ++level) {
        const auto* row = upgrades.GetData(id * 100 + level);
        const std::string where = std::string(tableName) + " row " + Str(id * 100 + level);
        // The key is built from id and level, so a row whose own columns disagree with it would
        // describe another owner or level than the one looked up.
        if (owner(*row) != id || row->Level() != level || row->Id() != id * 100 + level)
            report.Error(where + ": Id, owner id and Level must match the key");
        if (!attacks.GetData(attack(*row)))
            report.Error(where + " names attack " + Str(attack(*row)) + ", which EntitySkillTable lacks");
        if (row->DamageMultiplier() <= 0) report.Error(where + ": DamageMultiplier must be above 0");
        // The top level is exempt because there is no further level to pay for.
        if (level < top && row->UpgradeCost() <= 0) report.Error(where + ": UpgradeCost must be above 0");
    }
}

// Checks both directions: every listed id must have a row with the right shard and a rarity, and
// every row must belong to a listed id.
template <class TTable>
void CheckShards(const char* tableName, const TTable& table, const std::vector<int>& ids, int firstShard,
                 ContentReport& report) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto* row = table.GetData(ids[i]);
        if (!row) {
            report.Error(std::string(tableName) + " has no row for " + Str(ids[i]));
            continue;
        }
        // For skills firstShard is 100, so 2100 at index 5 must carry shard 105.
        const int shard = firstShard + static_cast<int>(i);
        if (static_cast<int>(row->Shard()) != shard)
            report.Error(std::string(tableName) + " row " + Str(ids[i]) + ": Shard must be " + Str(shard) +
                         " (" + std::string(Enums::EnumRange::NameOf(Enums::ECurrencyType(shard))) + ")");
        if (row->Rarity() == Enums::ERarityType::None)
            report.Error(std::string(tableName) + " row " + Str(ids[i]) + " has no rarity");
    }
    // The reverse pass catches rows added to the table but not to the id list, which the loop
    // above never visits.
    for (int key : table.GetKeys())
        if (std::find(ids.begin(), ids.end(), key) == ids.end())
            report.Error(std::string(tableName) + " row " + Str(key) +
                         " is not one of the game's ids (no shard currency is kept for it)");
}

} // namespace

void CollectionContentRules::Check(const ContentSet& set, ContentReport& report) {
    CheckSkills(set, report);
    CheckUnits(set, report);
    CheckDraws(set, report);
}

void CollectionContentRules::CheckSkills(const ContentSet& set, ContentReport& report) {
    const auto& skills = set.Get<SkillTable>();
    const auto& upgrades = set.Get<SkillUpgradeTable>();
    const auto& attacks = set.Get<EntitySkillTable>();
    CheckShards("SkillTable", skills, SkillIds, 100, report);
    for (int id : SkillIds)
        CheckUpgradeRows(
            "SkillUpgradeTable", upgrades, attacks, id, [](const SkillUpgradeData& r) { return r.SkillId(); },
            [](const SkillUpgradeData& r) { return r.SkillSkillId(); }, report);
}

void CollectionContentRules::CheckUnits(const ContentSet& set, ContentReport& report) {
    const auto& units = set.Get<UnitTable>();
    const auto& upgrades = set.Get<UnitUpgradeTable>();
    const auto& attacks = set.Get<EntitySkillTable>();
    CheckShards("UnitTable", units, UnitIds, 200, report);
    for (int id : UnitIds) {
        CheckUpgradeRows(
            "UnitUpgradeTable", upgrades, attacks, id, [](const UnitUpgradeData& r) { return r.UnitId(); },
            [](const UnitUpgradeData& r) { return r.UnitSkillId(); }, report);
        // Range is tested apart from the shared helper, which also serves skill rows. This scan
        // covers all 100 possible levels, so rows after a gap are tested too.
        for (int level = 0; level < 100; ++level)
            if (const auto* row = upgrades.GetData(id * 100 + level); row && row->Range() <= 0)
                report.Error("UnitUpgradeTable row " + Str(id * 100 + level) + ": Range must be above 0");
    }
}

// Works in two steps: gather every rarity that has a positive weight at some dungeon level, then
// require at least one skill and one unit of each, so that a draw cannot land on an empty rarity.
void CollectionContentRules::CheckDraws(const ContentSet& set, ContentReport& report) {
    const auto& weights = set.Get<GachaWeight_SkillUnitTable>();
    // The higher of the two dungeons' top levels decides how many weight rows are needed, as both
    // share one weight table. If it is below 1, the loop does not run and no rarity counts as
    // drawable.
    const int topLevel =
        std::max(DungeonContentRules::TopLevel(set.Get<Dungeon_SkillTable>(), set, "DungeonSkillConfig"),
                 DungeonContentRules::TopLevel(set.Get<Dungeon_UnitTable>(), set, "DungeonUnitConfig"));
    std::set<int> drawable;
    for (int level = 1; level <= topLevel; ++level) {
        const auto* row = weights.GetData(level);
        if (!row) {
            report.Error("GachaWeight_SkillUnitTable has no row for dungeon level " + Str(level));
            continue;
        }
        int total = 0;
        for (std::size_t r = 0; r < row->RateList().size(); ++r) {
            // Negative weights count as 0 so they cannot cancel positive ones: {-5, 3} totals 3
            // and passes. The index in RateList is read as the rarity's enum value.
            total += row->RateList()[r] > 0 ? row->RateList()[r] : 0;
            if (row->RateList()[r] > 0) drawable.insert(static_cast<int>(r));
        }
        if (total <= 0)
            report.Error("GachaWeight_SkillUnitTable row " + Str(level) + " has no positive weight");
    }
    std::set<int> skillRarities, unitRarities;
    for (const auto& row : set.Get<SkillTable>().DataList())
        if (row) skillRarities.insert(static_cast<int>(row->Rarity()));
    for (const auto& row : set.Get<UnitTable>().DataList())
        if (row) unitRarities.insert(static_cast<int>(row->Rarity()));
    for (int rarity : drawable) {
        const std::string name(Enums::EnumRange::NameOf(Enums::ERarityType(rarity)));
        if (!skillRarities.count(rarity))
            report.Error("the draws can give a " + name + " skill, but no skill is " + name);
        if (!unitRarities.count(rarity))
            report.Error("the draws can give a " + name + " unit, but no unit is " + name);
    }
}

} // namespace Brimhold
