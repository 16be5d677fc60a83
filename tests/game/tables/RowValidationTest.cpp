/*
 * Checks that a table row with a wrong column is refused while it is read, and that the refusal
 * says where the problem is. GoodRow supplies a valid row, a test alters it, and ReadError wraps
 * it in a one-row asset, creates the table by name through TableCatalog and turns the thrown
 * std::runtime_error into text to search. The later tests pass whole assets to ReadAsset, compare
 * the catalog's names with its classes, and collect warnings through a temporary log sink that has
 * to be put back afterwards.
 */
#include "Core/Table/Scripts/TableCatalog.hpp"
#include "platform/Log.hpp"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Brimhold {
namespace {

using Json = nlohmann::ordered_json;

// Good rows of a few tables; each case below breaks one column of one of them.
Json GoodRow(const std::string& table) {
    // In nlohmann JSON a braced list made up only of pairs that start with a text becomes an
    // object, while one such as {5001, 5003} becomes an array.
    if (table == "StageTable")
        return {{"Id", 1},
                {"Name", "lkey_stage_1"},
                {"HpMultiplier", 1.0},
                {"AtkMultiplier", 1.0},
                {"StageImage", "Sprites/Stage/Background/Stage01"},
                {"ObjectImage", "Sprites/Stage/Object/Stage01"}};
    // EnemyIds, EnemyCounts and SpawnInterval run in parallel: index 0 means enemy 5001, count 5,
    // interval 1.2. A list shorter than EnemyIds is refused, so all three have two entries.
    if (table == "PhaseTable")
        return {{"Id", 10101},
                {"Stage", 1},
                {"Wave", 1},
                {"Phase", 1},
                {"HpMultiplier", 1.0},
                {"AtkMultiplier", 1.0},
                {"EnemyIds", {5001, 5003}},
                {"EnemyCounts", {5, 2}},
                {"SpawnInterval", {1.2, 2.0}},
                {"EliteId", 0}};
    if (table == "SkillUpgradeTable")
        return {{"Id", 200000},       {"SkillId", 2000},         {"Level", 0},
                {"UpgradeCost", 1},   {"DamageMultiplier", 0.8}, {"Interval", 5},
                {"SkillSkillId", 205}};
    if (table == "UnitUpgradeTable")
        return {{"Id", 300000},     {"UnitId", 3000},          {"Level", 0},
                {"UpgradeCost", 1}, {"DamageMultiplier", 0.9}, {"Range", 5.0},
                {"Interval", 3},    {"UnitSkillId", 300}};
    if (table == "EnemyTable")
        return {{"Id", 5001},
                {"Name", "lkey_enemy_5001"},
                {"Desc", "lkey_enemy_5001_desc"},
                {"Type", 0},
                {"Health", 22},
                {"AttackDamage", 3},
                {"AttackRange", 0.7},
                {"AttackSpeed", 1.0},
                {"KnockbackRegistance", 0.0},
                {"MoveSpeed", 1.1},
                {"MoveType", 0},
                {"SkillId", 401},
                {"ImmuneEffects", 0},
                {"ProfileImage", ""},
                {"EnemyPrefab", "Rigs/Enemy/SootSprite"}};
    // Arg2 must not be 0 in this row, because the skill with Id 201 divides by it; a case below
    // relies on that Id.
    if (table == "EntitySkillTable")
        return {{"Id", 201},       {"Level", 0},        {"CanCritical", true}, {"IsBasic", false},
                {"TargetType", 5}, {"HitType", 1},      {"ProjectileId", 201}, {"SubProjectileId", 0},
                {"Arg1", 1},       {"Arg2", 4.0},       {"Arg3", 1.3},         {"Arg4", 0.0},
                {"Arg5", 0},       {"OnHitEffect", {1}}};
    if (table == "EquipmentTable")
        return {{"Id", 11200},   {"Name", "lkey_equip_11200"},
                {"SlotType", 1}, {"Rarity", 2},
                {"Price", 30},   {"Sprite", "Sprites/UIs/Icon/Equipment/11200"}};
    if (table == "ShopItemTable")
        return {{"Id", 1},
                {"RewardCurrencyId", 2},
                {"LevelValue", 0},
                {"RewardAmount", 100},
                {"PriceCurrencyId", 1},
                {"PriceAmount", 30},
                {"DiscountRate", 0},
                {"Icon", "Sprites/UIs/Icon/Shop/1"}};
    if (table == "ForgeWeight_RarityTable") return {{"Id", 0}, {"RateList", {9000, 1000, 0, 0, 0, 0, 0}}};
    if (table == "ForgeWeight_LevelTable")
        return {{"Id", 0}, {"ForgeLevel", 0}, {"MinLevel", 1}, {"MaxLevel", 4}, {"ModeLevel", 2}};
    if (table == "GuidMissionTable")
        return {{"Id", 0},           {"Name", "lkey_guide_0"}, {"MissionType", 1},
                {"TargetCount", 3},  {"IsCumulative", true},   {"RewardCurrency", 1},
                {"RewardAmount", 50}};
    if (table == "EquipmentStatTable")
        return {
            {"Id", 0},          {"StatType", 0},      {"Name", "lkey_stat_0"}, {"Desc", "lkey_stat_0_desc"},
            {"Condition", 0},   {"IsPercent", false}, {"ModifierType", 0},     {"GrowthType", 2},
            {"BaseValue", 1.0}, {"LevelValue", 0.5},  {"RandomMin", 0.9},      {"RandomMax", 1.1}};
    ADD_FAILURE() << "no good row for " << table;
    return {};
}

// Reads one row under the key "7" from "TableDatas/<table>"; returns the error, or "" when it loads.
std::string ReadError(const std::string& table, const Json& row) {
    auto instance = TableCatalog::Create(table);
    if (!instance) return "no table class " + table;
    // Only std::runtime_error counts as a refusal. Another exception type, such as nlohmann's own
    // errors, passes through and fails the test, so a raw JSON error cannot pass for a proper
    // message.
    try {
        // The key "7" differs from the Id of each good row, so a message quoting it must have
        // taken it from keyList.
        instance->ReadAsset({{"keyList", {"7"}}, {"dataList", {row}}}, "TableDatas/" + table);
        return "";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

// One change to a good row. Problem is a fragment the error text has to contain, not the whole
// message, so the wording around it may change.
struct BrokenRow {
    const char* Table;
    const char* Column;
    Json Value; // null: the column is removed
    const char* Problem;
};

// The baseline for the cases below: if a good row were refused already, a broken copy could fail
// for the wrong reason. A table added to GoodRow belongs in this list too.
TEST(RowValidation, GoodRowsLoad) {
    for (const char* table :
         {"StageTable", "PhaseTable", "SkillUpgradeTable", "UnitUpgradeTable", "EnemyTable",
          "EntitySkillTable", "EquipmentTable", "ShopItemTable", "ForgeWeight_RarityTable",
          "ForgeWeight_LevelTable", "GuidMissionTable", "EquipmentStatTable"})
        EXPECT_EQ(ReadError(table, GoodRow(table)), "") << table;
}

TEST(RowValidation, BadColumnsAreRefusedNamingFileRowAndColumn) {
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it counts as not
    // finite; 3000000000 is above 2147483647, the largest 32-bit int. PhaseTable's {5} is one
    // count for two enemies. Eight rates are one more than the seven rarities, and ModeLevel 5
    // lies above the good row's MaxLevel 4.
    const BrokenRow cases[] = {
        {"StageTable", "HpMultiplier", 1e39, "not a finite number"},
        {"StageTable", "AtkMultiplier", "1.0", "must be a number"},
        {"StageTable", "Name", 5, "must be a text"},
        {"StageTable", "Id", 2.5, "whole number"},
        {"StageTable", "Id", 3000000000LL, "32-bit"},
        {"StageTable", "Id", -3000000000LL, "32-bit"},
        {"StageTable", "StageImage", nullptr, "is missing"},
        {"PhaseTable", "EnemyCounts", {5}, "EnemyIds has 2"},
        {"PhaseTable", "SpawnInterval", {1.2}, "EnemyIds has 2"},
        {"PhaseTable", "EnemyCounts", {5, -1}, "0 or more"},
        {"PhaseTable", "SpawnInterval", {1.2, 1e40}, "not a finite number"},
        {"PhaseTable", "EnemyIds", 5001, "must be a list"},
        {"SkillUpgradeTable", "Interval", 0, "divisor"},
        {"UnitUpgradeTable", "Interval", 0, "divisor"},
        {"UnitUpgradeTable", "Interval", -2, "divisor"},
        {"EnemyTable", "AttackSpeed", 0.0, "divisor"},
        {"EnemyTable", "Health", 0, "above 0"},
        {"EnemyTable", "Type", 3, "not a value"},
        {"EntitySkillTable", "Arg2", 0.0, "divides its damage"},
        {"EntitySkillTable", "OnHitEffect", {1, 7}, "not a value"},
        {"EntitySkillTable", "CanCritical", 1, "true or false"},
        {"EquipmentTable", "Rarity", 7, "not a value"},
        {"EquipmentTable", "Rarity", -2, "not a value"},
        {"ShopItemTable", "RewardCurrencyId", 8, "not a value"}, // the gap between the keys and the shards
        {"ForgeWeight_RarityTable", "RateList", {1, 1, 1, 1, 1, 1, 1, 1}, "only 7 rarities"},
        {"ForgeWeight_LevelTable", "ModeLevel", 5, "MinLevel <= ModeLevel <= MaxLevel"},
        // Enumeration numbers kept in plain int columns are range-checked too.
        {"GuidMissionTable", "RewardCurrency", 8, "not a value"},
        {"GuidMissionTable", "RewardCurrency", -1, "not a value"},
    };
    for (const auto& c : cases) {
        Json row = GoodRow(c.Table);
        // Null means removal, so this list of cases cannot express a column that is present but
        // holds null.
        if (c.Value.is_null())
            row.erase(c.Column);
        else
            row[c.Column] = c.Value;
        const std::string error = ReadError(c.Table, row);
        const std::string label = std::string(c.Table) + "." + c.Column + " = " + c.Value.dump();
        EXPECT_NE(error.find(std::string("TableDatas/") + c.Table), std::string::npos)
            << label << ": " << error;
        EXPECT_NE(error.find("row 0 (key \"7\")"), std::string::npos) << label << ": " << error;
        // The quotes belong to the search: "Id" with its quotes does not match inside "SkillId".
        EXPECT_NE(error.find(std::string("\"") + c.Column + "\""), std::string::npos)
            << label << ": " << error;
        EXPECT_NE(error.find(c.Problem), std::string::npos) << label << ": " << error;
    }
}

TEST(RowValidation, ValuesTheGameAcceptsStayValid) {
    Json phase = GoodRow("PhaseTable");
    phase["SpawnInterval"] = {0.0, -1.0}; // 0 or less spawns every 0.001 s
    EXPECT_EQ(ReadError("PhaseTable", phase), "");
    phase["EnemyCounts"] = {5, 2, 9}; // longer lists than EnemyIds are read up to its length
    phase["SpawnInterval"] = {1.0, 1.0, 1.0};
    EXPECT_EQ(ReadError("PhaseTable", phase), "");
    Json attack = GoodRow("EntitySkillTable");
    attack["Id"] = 200; // a drop does not divide by Arg2
    attack["Arg2"] = 0.0;
    EXPECT_EQ(ReadError("EntitySkillTable", attack), "");
    // Arg2 is still 0.0, so only the Id decides. The skills 310, 314, 315 and 320 divide by Arg2
    // and must be refused.
    for (int dividing : {310, 314, 315, 320}) {
        attack["Id"] = dividing;
        EXPECT_NE(ReadError("EntitySkillTable", attack), "") << dividing;
    }
    // 309 and 321 lie directly outside the sampled span 310 to 320, which pins both edges of the
    // check.
    for (int plain : {309, 321, 401}) {
        attack["Id"] = plain;
        EXPECT_EQ(ReadError("EntitySkillTable", attack), "") << plain;
    }
}

TEST(RowValidation, AMisspeltColumnIsRefusedRatherThanIgnored) {
    Json row = GoodRow("StageTable");
    // The correct HpMultiplier stays in the row, so the error has to come from the extra name and
    // not from a column that is missing.
    row["HpMultiplyer"] = 2.0;
    const std::string error = ReadError("StageTable", row);
    EXPECT_NE(error.find("\"HpMultiplyer\""), std::string::npos) << error;
    EXPECT_NE(error.find("not a column"), std::string::npos) << error;
}

TEST(RowValidation, MalformedTableFilesNameTheFile) {
    struct Case {
        Json Asset;
        const char* Problem;
    };
    // Faults of structure rather than of a column: an asset that is an array, a list given as a
    // text or an object, a key that is the number 1 instead of the text "1", and rows that are the
    // number 5 or the array [1, 2].
    const Case cases[] = {
        {Json::array(), "must be a JSON object"},
        {{{"keyList", "1"}, {"dataList", Json::array()}}, "\"keyList\" must be a list"},
        {{{"keyList", {1}}, {"dataList", {GoodRow("StageTable")}}}, "keyList entry 0 must be a text"},
        {{{"keyList", {"1"}}, {"dataList", {5}}}, "a row must be a JSON object"},
        {{{"keyList", {"1"}}, {"dataList", {{1, 2}}}}, "a row must be a JSON object"},
        {{{"keyList", {"1"}}, {"dataList", Json::object()}}, "\"dataList\" must be a list"},
    };
    for (const auto& c : cases) {
        auto table = TableCatalog::Create("StageTable");
        try {
            table->ReadAsset(c.Asset, "TableDatas/StageTable");
            ADD_FAILURE() << "accepted " << c.Asset.dump();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("TableDatas/StageTable"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Problem), std::string::npos) << e.what();
        }
    }
}

TEST(RowValidation, EveryTableClassIsInTheCatalogUnderItsOwnName) {
    // Names, Create and TypeName have to agree, because a table is created from its text name
    // alone.
    for (std::string_view name : TableCatalog::Names()) {
        auto table = TableCatalog::Create(name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->TypeName(), name);
    }
    EXPECT_EQ(TableCatalog::Create("NoSuchTable"), nullptr);
    // Adding or removing a table class means changing this count as well.
    EXPECT_EQ(TableCatalog::Names().size(), 33u);
}

// A growth rule the game does not know still loads (it rolls zero), but the edit is reported.
TEST(RowValidation, AnUnknownGrowthRuleIsLoggedWithFileRowAndColumn) {
    std::vector<std::string> warnings;
    Engine::Log::SetStderr(false);
    // The sink holds a reference to warnings, so it must be replaced before that vector is
    // destroyed. The message arrives as a view and is copied into a string to outlive the call.
    auto previous = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(message);
    });
    // -1 and 3 lie just outside 0..2 and give one warning each; 0 and 2 are the ends of the range
    // and give none, hence two in total.
    for (int rule : {-1, 0, 2, 3}) {
        Json row = GoodRow("EquipmentStatTable");
        row["GrowthType"] = rule;
        EXPECT_EQ(ReadError("EquipmentStatTable", row), "") << rule;
    }
    // Restored before the ASSERT below, which returns early when it fails and would otherwise
    // leave the sink pointing at a dead vector.
    Engine::Log::SetSink(previous);
    Engine::Log::SetStderr(true);
    ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0],
              "[TableData] TableDatas/EquipmentStatTable, row 0 (key \"7\"), column \"GrowthType\": -1 "
              "is outside 0..2");
    EXPECT_NE(warnings[1].find("3 is outside 0..2"), std::string::npos);
}

} // namespace
} // namespace Brimhold
