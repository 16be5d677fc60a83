/*
 * Checks that the dungeon table, the two dungeon configs and the per-level tables agree with each
 * other. A config's Id is the link: level rows sit at Id + level, so the rows are measured against
 * the config. The row and ticket check covers both dungeons through one list; then each level
 * table goes through a shared template, followed by the one rule that is particular to it.
 * Findings go to the report, and no check depends on an earlier one passing.
 */
#include "Core/Table/Scripts/DungeonContentRules.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Core/Table/Tables/DungeonTable.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "Core/Table/Tables/EnemyTable.hpp"
#include <string>

namespace Brimhold {

namespace {

std::string Str(int value) { return std::to_string(value); }

// Ties a dungeon type to its config name and to the key currency that must pay for entry; a
// further dungeon needs an entry in the list below to be covered by the row check.
struct DungeonKind {
    Enums::EDungeonType Type;
    const char* Config;
    Enums::ECurrencyType Ticket;
};

constexpr DungeonKind Kinds[] = {
    {Enums::EDungeonType::SkillDungeon, "DungeonSkillConfig", Enums::ECurrencyType::DungeonKey_Skill},
    {Enums::EDungeonType::UnitDungeon, "DungeonUnitConfig", Enums::ECurrencyType::DungeonKey_Unit},
};

// Yields the fallback for a missing config, an absent field or a value that is not a JSON integer,
// so 5.0 or "5" counts as missing.
int IntField(const nlohmann::ordered_json* config, const char* name, int fallback) {
    if (!config || !config->contains(name) || !(*config)[name].is_number_integer()) return fallback;
    return (*config)[name].get<int>();
}

// Level rows keyed config Id + level, levels from 1 without gaps, each naming an existing enemy.
template <class TLevelTable>
void CheckLevelRows(const char* tableName, const TLevelTable& table, const ContentSet& set,
                    const char* configName, ContentReport& report) {
    const int id = IntField(set.Config(configName), "Id", -1);
    if (id < 0) return; // the config rules report the missing config
    const int top = DungeonContentRules::TopLevel(table, set, configName);
    if (top == 0) report.Error(std::string(tableName) + " has no level-1 row (key " + Str(id + 1) + ")");
    const auto& enemies = set.Get<EnemyTable>();
    for (int key : table.GetKeys()) {
        const auto* row = table.GetData(key);
        const std::string where = std::string(tableName) + " row " + Str(key);
        // With Id 100 and rows 101, 102 and 104, top is 2, so 104 lies beyond 102 and is reported.
        // Level is compared for keys in range alone, since key - Id is no valid level outside it.
        if (key <= id || key > id + top)
            report.Error(where + " is not a level of " + configName + " (keys are Id " + Str(id) +
                         " + level, levels from 1 without gaps)");
        else if (row->Level() != key - id || row->Id() != key)
            report.Error(where + ": Id must be the key and Level " + Str(key - id));
        if (!enemies.GetData(row->EnemyId()))
            report.Error(where + " names enemy " + Str(row->EnemyId()) + ", which EnemyTable lacks");
        if (row->HpMultiplier() <= 0) report.Error(where + ": HpMultiplier must be above 0");
        if (row->RewardAmount() <= 0) report.Error(where + ": RewardAmount must be above 0");
    }
}

} // namespace

int DungeonContentRules::ConfigId(const ContentSet& set, std::string_view configName) {
    return IntField(set.Config(configName), "Id", -1);
}

void DungeonContentRules::Check(const ContentSet& set, ContentReport& report) {
    CheckDungeonRows(set, report);
    CheckSkillLevels(set, report);
    CheckUnitLevels(set, report);
}

void DungeonContentRules::CheckDungeonRows(const ContentSet& set, ContentReport& report) {
    const auto& dungeons = set.Get<DungeonTable>();
    for (const auto& kind : Kinds) {
        const int type = static_cast<int>(kind.Type);
        const std::string name(Enums::EnumRange::NameOf(kind.Type));
        const DungeonData* row = dungeons.GetData(type);
        if (!row) {
            report.Error("DungeonTable has no row for " + name);
            continue;
        }
        if (row->Type() != kind.Type)
            report.Error("DungeonTable row " + Str(type) + ": Type must be " + name);
        const auto* config = set.Config(kind.Config);
        // -1 stands for a missing field or config, so an absent amount fails the above-0 rule
        // below instead of passing as a free entry.
        const int ticket = IntField(config, "RequiredCurrencyType", -1);
        const int amount = IntField(config, "RequiredCurrencyAmount", -1);
        if (ticket != static_cast<int>(kind.Ticket))
            report.Error(std::string(kind.Config) + ": RequiredCurrencyType must be the dungeon's key " +
                         std::string(Enums::EnumRange::NameOf(kind.Ticket)));
        if (static_cast<int>(row->RequiredToken()) != ticket || row->RequiredAmount() != amount)
            report.Error("DungeonTable row " + Str(type) + ": RequiredToken and RequiredAmount must equal " +
                         kind.Config + "'s ticket");
        if (amount <= 0) report.Error(std::string(kind.Config) + ": RequiredCurrencyAmount must be above 0");
    }
    const int skillId = ConfigId(set, "DungeonSkillConfig");
    const int unitId = ConfigId(set, "DungeonUnitConfig");
    // Two missing configs both give -1; the first test keeps that from being reported as a shared
    // Id.
    if (skillId >= 0 && skillId == unitId)
        report.Error("DungeonSkillConfig and DungeonUnitConfig have the same Id");
}

void DungeonContentRules::CheckSkillLevels(const ContentSet& set, ContentReport& report) {
    // The shared check returns early when the config has no usable Id; the loop below still tests
    // EnemyCount in that case.
    CheckLevelRows("Dungeon_SkillTable", set.Get<Dungeon_SkillTable>(), set, "DungeonSkillConfig", report);
    for (int key : set.Get<Dungeon_SkillTable>().GetKeys())
        if (set.Get<Dungeon_SkillTable>().GetData(key)->EnemyCount() <= 0)
            report.Error("Dungeon_SkillTable row " + Str(key) +
                         ": EnemyCount must be above 0, or the run never clears");
}

void DungeonContentRules::CheckUnitLevels(const ContentSet& set, ContentReport& report) {
    CheckLevelRows("Dungeon_UnitTable", set.Get<Dungeon_UnitTable>(), set, "DungeonUnitConfig", report);
    for (int key : set.Get<Dungeon_UnitTable>().GetKeys())
        if (set.Get<Dungeon_UnitTable>().GetData(key)->AtkMultiplier() <= 0)
            report.Error("Dungeon_UnitTable row " + Str(key) + ": AtkMultiplier must be above 0");
}

} // namespace Brimhold
