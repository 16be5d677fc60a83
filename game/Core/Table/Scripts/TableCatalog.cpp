/*
 * Turns a table class name found in data into a new table object, and lists the names it knows.
 * Two compile-time arrays carry this: kTables pairs a name with a factory function and serves
 * Create, while kNames repeats the names alone and serves Names. Tables::Read reaches Create
 * through ReadEntry, once for each entry of the set's tableList, and fills the returned object
 * from its file afterwards. No state changes here, so calls can come in any order. A new table
 * class needs its header, a kTables row and a kNames row.
 */
#include "Core/Table/Scripts/TableCatalog.hpp"
#include "Core/Table/Tables/ContentsUnlockTable.hpp"
#include "Core/Table/Tables/CurrencyTable.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "Core/Table/Tables/DungeonTable.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "Core/Table/Tables/EffectTable.hpp"
#include "Core/Table/Tables/EnemyTable.hpp"
#include "Core/Table/Tables/EntitySkillTable.hpp"
#include "Core/Table/Tables/EquipmentCostTable.hpp"
#include "Core/Table/Tables/EquipmentSlotTable.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "Core/Table/Tables/ForgeLevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_LevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_RarityTable.hpp"
#include "Core/Table/Tables/GachaWeight_SkillUnitTable.hpp"
#include "Core/Table/Tables/GuidMissionTable.hpp"
#include "Core/Table/Tables/GuideMissionTable.hpp"
#include "Core/Table/Tables/LocalizationTable.hpp"
#include "Core/Table/Tables/PhaseTable.hpp"
#include "Core/Table/Tables/ProjectileTable.hpp"
#include "Core/Table/Tables/RarityTable.hpp"
#include "Core/Table/Tables/ResearchNodeTable.hpp"
#include "Core/Table/Tables/ResearchUpgradeTable.hpp"
#include "Core/Table/Tables/ShopItemTable.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/SkillUpgradeTable.hpp"
#include "Core/Table/Tables/StageTable.hpp"
#include "Core/Table/Tables/TargetingPresetTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Core/Table/Tables/UnitUpgradeTable.hpp"
#include "Core/Table/Tables/WaveTable.hpp"
#include <functional>
#include <utility>

namespace Brimhold {

namespace {

// Gives each table class a factory with one common signature, so that pointers to them fit in a
// single array. T must derive from Table<> and be constructible without arguments.
template <class T>
std::unique_ptr<Table<>> Make() {
    // The unique_ptr<T> converts to unique_ptr<Table<>> on return, so the caller owns the table
    // and later deletes it through the base class.
    return std::make_unique<T>();
}

using Factory = std::unique_ptr<Table<>> (*)();

// The name is the exact text that a set's "type" field must hold, and it must be unique: Create
// stops at the first match, so a second row with the same name would never be reached.
constexpr std::pair<std::string_view, Factory> kTables[] = {
    {"CurrencyTable", &Make<CurrencyTable>},
    {"EquipmentTable", &Make<EquipmentTable>},
    {"EquipmentSlotTable", &Make<EquipmentSlotTable>},
    {"EquipmentStatTable", &Make<EquipmentStatTable>},
    {"RarityTable", &Make<RarityTable>},
    {"ForgeLevelTable", &Make<ForgeLevelTable>},
    {"ForgeWeight_LevelTable", &Make<ForgeWeight_LevelTable>},
    {"ForgeWeight_RarityTable", &Make<ForgeWeight_RarityTable>},
    {"GachaWeight_SkillUnitTable", &Make<GachaWeight_SkillUnitTable>},
    {"SkillTable", &Make<SkillTable>},
    {"UnitTable", &Make<UnitTable>},
    {"SkillUpgradeTable", &Make<SkillUpgradeTable>},
    {"UnitUpgradeTable", &Make<UnitUpgradeTable>},
    {"ShopItemTable", &Make<ShopItemTable>},
    {"StageTable", &Make<StageTable>},
    {"WaveTable", &Make<WaveTable>},
    {"PhaseTable", &Make<PhaseTable>},
    {"EnemyTable", &Make<EnemyTable>},
    {"EntitySkillTable", &Make<EntitySkillTable>},
    {"ProjectileTable", &Make<ProjectileTable>},
    {"TargetingPresetTable", &Make<TargetingPresetTable>},
    {"DungeonTable", &Make<DungeonTable>},
    {"Dungeon_SkillTable", &Make<Dungeon_SkillTable>},
    {"Dungeon_UnitTable", &Make<Dungeon_UnitTable>},
    {"EffectTable", &Make<EffectTable>},
    {"DailyMissionTable", &Make<DailyMissionTable>},
    {"GuideMissionTable", &Make<GuideMissionTable>},
    {"ContentsUnlockTable", &Make<ContentsUnlockTable>},
    {"LocalizationTable", &Make<LocalizationTable>},
    {"EquipmentCostTable", &Make<EquipmentCostTable>},
    {"GuidMissionTable", &Make<GuidMissionTable>},
    {"ResearchNodeTable", &Make<ResearchNodeTable>},
    {"ResearchUpgradeTable", &Make<ResearchUpgradeTable>},
};

// The same names as kTables, in the same order. They are held apart because Names returns a span
// of string_view, which needs the views side by side in memory, and the pairs of kTables do not
// lay them out so. Nothing ties the arrays together: a name added only here is listed but Create
// returns nullptr for it, and one added only to kTables can be created but is not listed.
constexpr std::string_view kNames[] = {
    "CurrencyTable",
    "EquipmentTable",
    "EquipmentSlotTable",
    "EquipmentStatTable",
    "RarityTable",
    "ForgeLevelTable",
    "ForgeWeight_LevelTable",
    "ForgeWeight_RarityTable",
    "GachaWeight_SkillUnitTable",
    "SkillTable",
    "UnitTable",
    "SkillUpgradeTable",
    "UnitUpgradeTable",
    "ShopItemTable",
    "StageTable",
    "WaveTable",
    "PhaseTable",
    "EnemyTable",
    "EntitySkillTable",
    "ProjectileTable",
    "TargetingPresetTable",
    "DungeonTable",
    "Dungeon_SkillTable",
    "Dungeon_UnitTable",
    "EffectTable",
    "DailyMissionTable",
    "GuideMissionTable",
    "ContentsUnlockTable",
    "LocalizationTable",
    "EquipmentCostTable",
    "GuidMissionTable",
    "ResearchNodeTable",
    "ResearchUpgradeTable",
};

} // namespace

// Compares the whole name, case included, so "stageTable" does not find "StageTable". The table
// comes back without rows; ReadAsset and Load are the caller's next steps.
std::unique_ptr<Table<>> TableCatalog::Create(std::string_view typeName) {
    for (const auto& [name, make] : kTables)
        if (name == typeName) return make();
    // An unknown name is no exception at this level. ReadEntry turns the nullptr into an error
    // that gives the entry's index and the name.
    return nullptr;
}

// The span views a static array, so it stays valid for the whole run and the caller frees nothing.
std::span<const std::string_view> TableCatalog::Names() { return kNames; }

} // namespace Brimhold
