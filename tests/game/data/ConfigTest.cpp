/*
 * Parses configs from inline JSON, then loads them by path through ConfigSystem with MemoryAssets
 * serving the documents. Bad input is caught at two levels: Parse throws when a member has the
 * wrong type or does not fit, while Problems reports values that parse but cannot be used.
 * ConfigSystem remembers the outcome of a load, whether it is a config, a missing file or an
 * error, and the load counts in MemoryAssets prove it. CheckRequired gathers both kinds of fault,
 * and missing files, into one list.
 */
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "MemoryAssets.hpp"
#include "Models/StaticData/CombatPowerConfig.hpp"
#include "Models/StaticData/DungeonSkillConfig.hpp"
#include "Models/StaticData/DungeonUnitConfig.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include "Models/StaticData/SpawnPointConfig.hpp"
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace Brimhold;
using Brimhold::Enums::ECurrencyType;
using Brimhold::Enums::EDungeonType;
using Brimhold::Enums::EStatType;
using Json = nlohmann::ordered_json;
using BrimholdTest::MemoryAssets;

namespace {

// Gives "" when nothing is thrown, which makes the callers' searches for a name fail. Exceptions
// of the JSON library do not derive from std::runtime_error, so one that leaks out of Parse passes
// through here and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(HeroConfig, MissingMembersKeepTheDefaults) {
    const auto config = HeroConfig::Parse(Json::parse(R"({"_health": 250, "BasicEntitySkillId": 101})"));
    EXPECT_EQ(config->BasicEntitySkillId(), 101);
    EXPECT_FLOAT_EQ(config->GetBaseStat(EStatType::Health), 250);
    EXPECT_FLOAT_EQ(config->GetBaseStat(EStatType::AttackDamage), 5);
    EXPECT_FLOAT_EQ(config->GetBaseStat(EStatType::AttackSpeed), 1);
    EXPECT_FLOAT_EQ(config->GetBaseStat(EStatType::AttackRange), 1);
    EXPECT_FLOAT_EQ(config->GetBaseStat(EStatType::MoveSpeed), 0.1f);
    EXPECT_FLOAT_EQ(config->GetBaseStat(EStatType::CritDamage), 0.1f);
    EXPECT_EQ(config->GetBaseStat(EStatType::KnockbackRegistance), 0);
    // The 101 above came from the document; an empty object falls back to 100.
    EXPECT_EQ(HeroConfig::Parse(Json::object())->BasicEntitySkillId(), 100);
}

TEST(HeroConfig, EveryStatFieldLandsOnItsStat) {
    Json document = Json::object();
    // Each member gets its own number, so two swapped fields would show. StatMembers must stay in
    // the numeric order of EStatType, because index i is cast straight to the stat.
    for (std::size_t i = 0; i < HeroConfig::FieldStatCount; ++i)
        document[std::string(HeroConfig::StatMembers[i])] = 1000 + static_cast<int>(i);
    // A member that no field claims is skipped, not an error.
    document["unknownMember"] = "ignored";
    const auto config = HeroConfig::Parse(document);
    for (std::size_t i = 0; i < HeroConfig::FieldStatCount; ++i)
        EXPECT_FLOAT_EQ(config->GetBaseStat(static_cast<EStatType>(i)), 1000.0f + i)
            << HeroConfig::StatMembers[i];
}

TEST(HeroConfig, ModifierIsMadeOnceOverTheBaseStats) {
    const auto config = HeroConfig::Parse(Json::parse(R"({"_health": 320})"));
    const auto modifier = config->Modifier();
    // Both calls must return the same object, not an equal copy.
    EXPECT_EQ(config->Modifier(), modifier);
    EXPECT_FLOAT_EQ(modifier->GetStat(EStatType::Health), 320);
    EXPECT_EQ(modifier->GetStat(EStatType::KnockbackRegistance), 0);
    // 99 is outside the enum, so the lookup has to answer 0 instead of indexing with it.
    EXPECT_EQ(modifier->GetStat(static_cast<EStatType>(99)), 0);
}

TEST(ConfigParsing, WrongTypesAndNonFiniteNumbersNameTheConfigAndField) {
    struct Case {
        std::function<void()> parse;
        const char* config;
        const char* field;
    };
    // JSON text has no way to write NaN, so this document is built in code.
    const Json nanDocument = {{"AtkWeight", std::nan("")}};
    // The less obvious rows: null is a wrong type, not a missing member; 4294967296 is 2^32 and
    // would become 0 if cut to 32 bits; 1e300 fits a double but not a float. An error inside a
    // nested value gives its path, as in EnemySpawnBoundary.x, and PathCorners[1] counts from 0,
    // so it means the second corner, which lacks y.
    const Case cases[] = {
        {[] { HeroConfig::Parse(Json::parse(R"({"_attackSpeed": "fast"})")); }, "HeroConfig", "_attackSpeed"},
        {[] { HeroConfig::Parse(Json::parse(R"({"_attackSpeed": null})")); }, "HeroConfig", "_attackSpeed"},
        {[] { HeroConfig::Parse(Json::parse(R"({"BasicEntitySkillId": 1.5})")); }, "HeroConfig",
         "BasicEntitySkillId"},
        {[] { HeroConfig::Parse(Json::parse(R"({"BasicEntitySkillId": 4294967296})")); }, "HeroConfig",
         "BasicEntitySkillId"},
        {[] { HeroConfig::Parse(Json::parse(R"({"_health": 1e300})")); }, "HeroConfig", "_health"},
        {[] { HeroConfig::Parse(Json::parse(R"([1, 2])")); }, "HeroConfig", "object"},
        {[&] { CombatPowerConfig::Parse(nanDocument); }, "CombatPowerConfig", "AtkWeight"},
        {[] { SpawnPointConfig::Parse(Json::parse(R"({"HeroSpawnPoint": [1, 2]})")); }, "SpawnPointConfig",
         "HeroSpawnPoint"},
        {[] { SpawnPointConfig::Parse(Json::parse(R"({"CanSpawnUnit": 1})")); }, "SpawnPointConfig",
         "CanSpawnUnit"},
        {[] { SpawnPointConfig::Parse(Json::parse(R"({"EnemySpawnBoundary": {"x": "0"}})")); },
         "SpawnPointConfig", "EnemySpawnBoundary.x"},
        {[] { DungeonSkillConfig::Parse(Json::parse(R"({"PathCorners": [{"x": 1, "y": 2}, {"x": 1}]})")); },
         "DungeonSkillConfig", "PathCorners[1]"},
        {[] { DungeonSkillConfig::Parse(Json::parse(R"({"Type": 5})")); }, "DungeonSkillConfig", "Type"},
        {[] { DungeonUnitConfig::Parse(Json::parse(R"({"RequiredCurrencyType": "Gems"})")); },
         "DungeonUnitConfig", "RequiredCurrencyType"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.parse);
        EXPECT_NE(error.find(c.config), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST(ConfigParsing, SpawnAndDungeonConfigsReadTheirShapes) {
    const auto spawn = SpawnPointConfig::Parse(Json::parse(R"({
        "HeroSpawnPoint": {"x": 0, "y": -3.5, "z": 0}, "CanSpawnUnit": true,
        "UnitSpawnPoints": [{"x": -1, "y": -4}, {"x": 1, "y": -4}],
        "EnemySpawnBoundary": {"x": -4, "y": 2, "width": 8, "height": 6}})"));
    // The z of the document is dropped, as the point is two-dimensional.
    EXPECT_EQ(spawn->HeroSpawnPoint(), (Engine::Vec2{0, -3.5f}));
    EXPECT_TRUE(spawn->CanSpawnUnit());
    ASSERT_EQ(spawn->UnitSpawnPoints().size(), 2u);
    EXPECT_EQ(spawn->UnitSpawnPoints()[1], (Engine::Vec2{1, -4}));
    EXPECT_FLOAT_EQ(spawn->EnemySpawnRadius(), 3);
    // x and y are the lower corner, so the area spans -4 to 4 and 2 to 8. The point (10, 0) is
    // pulled in on both axes, to (4, 2).
    EXPECT_EQ(spawn->EnemySpawnBoundary().Clamp({10, 0}), (Engine::Vec2{4, 2}));

    // An enum member may be given by name, like Type, or by number, like the 6 for the currency.
    const auto dungeon = DungeonSkillConfig::Parse(Json::parse(
        R"({"Type": "SkillDungeon", "Id": 1000, "RequiredCurrencyType": 6, "ThumnailSprite": "Sprites/Dungeon/Skill"})"));
    EXPECT_EQ(dungeon->Type(), EDungeonType::SkillDungeon);
    EXPECT_EQ(dungeon->Id(), 1000);
    EXPECT_EQ(dungeon->RequiredCurrencyType(), ECurrencyType::DungeonKey_Skill);
    // The members from here on, apart from the sprite, are absent from the document and show the
    // defaults.
    EXPECT_EQ(dungeon->RequiredCurrencyAmount(), 1);
    EXPECT_FLOAT_EQ(dungeon->KnockbackRegistanceAddend(), 1);
    EXPECT_EQ(dungeon->ThumnailSprite(), "Sprites/Dungeon/Skill");
    EXPECT_EQ(dungeon->StartLife(), 3);
    EXPECT_FLOAT_EQ(dungeon->SpawnInterval(), 0.8f);
    EXPECT_TRUE(dungeon->PathCorners().empty());
    EXPECT_FLOAT_EQ(DungeonUnitConfig::Parse(Json::object())->RangeMultifier(), 0);
}

TEST(ConfigSystem, CachesAConfigAndAMissingOneAlike) {
    MemoryAssets assets;
    assets.documents["Config/HeroConfig"] = Json::parse(R"({"_health": 42})");
    auto& configs = SystemRegistry::Get<ConfigSystem>();

    const auto hero = configs.Get<HeroConfig>();
    ASSERT_TRUE(hero);
    EXPECT_EQ(configs.Get<HeroConfig>(), hero);
    EXPECT_FLOAT_EQ(hero->GetBaseStat(EStatType::Health), 42);
    // Two calls to Get, one load: the second came from the cache.
    EXPECT_EQ(assets.loads["Config/HeroConfig"], 1);

    EXPECT_EQ(configs.Get<CombatPowerConfig>(), nullptr);
    // Adding the file later changes nothing: a missing config is asked for once per process.
    assets.documents["Config/CombatPowerConfig"] = Json::object();
    EXPECT_EQ(configs.Get<CombatPowerConfig>(), nullptr);
    // MemoryAssets counts a request even when the path has no document, so 1 proves that the
    // second Get did not ask again.
    EXPECT_EQ(assets.loads["Config/CombatPowerConfig"], 1);
}

TEST(ConfigSystem, NamedConfigsHaveTheirOwnPath) {
    MemoryAssets assets;
    // The name is appended to the type's path after an underscore.
    assets.documents["Config/SpawnPointConfig_Stage"] = Json::parse(R"({"EnemySpawnRadius": 2})");
    assets.documents["Config/SpawnPointConfig_DungeonUnit"] = Json::parse(R"({"EnemySpawnRadius": 5})");
    auto& configs = SystemRegistry::Get<ConfigSystem>();
    EXPECT_FLOAT_EQ(configs.Get<SpawnPointConfig>("Stage")->EnemySpawnRadius(), 2);
    EXPECT_FLOAT_EQ(configs.Get<SpawnPointConfig>("DungeonUnit")->EnemySpawnRadius(), 5);
    EXPECT_EQ(configs.Get<SpawnPointConfig>("DungeonSkill"), nullptr);
    // Without a name the plain path Config/SpawnPointConfig is used. It has no document here, and
    // no named config is taken in its place.
    EXPECT_EQ(configs.Get<SpawnPointConfig>(), nullptr);
}

TEST(ConfigSystem, AMalformedConfigFailsTheSameWayEveryTime) {
    MemoryAssets assets;
    assets.documents["Config/HeroConfig"] = Json::parse(R"({"_armor": true})");
    auto& configs = SystemRegistry::Get<ConfigSystem>();
    // A file that exists but does not parse throws, unlike a missing one, which gives null. The
    // message holds both the path and the member.
    const std::string first = ErrorOf([&] { configs.Get<HeroConfig>(); });
    EXPECT_NE(first.find("Config/HeroConfig"), std::string::npos) << first;
    EXPECT_NE(first.find("_armor"), std::string::npos) << first;
    // The failure is remembered too: the second Get throws the same text without loading again.
    EXPECT_EQ(ErrorOf([&] { configs.Get<HeroConfig>(); }), first);
    EXPECT_EQ(assets.loads["Config/HeroConfig"], 1);
}

TEST(ConfigSystem, StartUpCheckListsEveryMissingMalformedOrUnusableConfig) {
    MemoryAssets assets;
    // Apart from _attackSpeed these values are usable, a cooldown of 0 included, so the hero adds
    // exactly one problem to the count below.
    assets.documents["Config/HeroConfig"] =
        Json::parse(R"({"_attackSpeed": 0, "_critDamage": 1.5, "_critChance": 0.05,
        "_stunChance": 0.05, "_doubleAttackChance": 0.05, "_multiAttackChance": 0.05, "_instantKillChance": 0.01,
        "_blockChance": 0.05, "_dodgeChance": 0.05, "_luck": 0.3, "_skillCooldown": 0})");
    assets.documents["Config/CombatPowerConfig"] = Json::object();
    assets.documents["Config/DungeonSkillConfig"] = Json::parse(R"({"StartLife": "three"})");
    assets.documents["Config/DungeonUnitConfig"] = Json::parse(R"({"RangeMultifier": 1.2})");
    // Both spawn configs are empty objects, yet just the Stage one is reported for its missing
    // boundary. The DungeonUnit one is left out on purpose, to be reported as missing.
    assets.documents["Config/SpawnPointConfig_Stage"] = Json::object();
    assets.documents["Config/SpawnPointConfig_DungeonSkill"] = Json::object();
    const auto problems = SystemRegistry::Get<ConfigSystem>().CheckRequired();

    // Both texts must stand in the same problem, so a path in one entry and a member in another do
    // not match.
    const auto mentions = [&](const std::string& a, const std::string& b) {
        for (const auto& p : problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("Config/HeroConfig", "_attackSpeed"));
    EXPECT_TRUE(mentions("Config/DungeonSkillConfig", "StartLife"));
    EXPECT_TRUE(mentions("Config/SpawnPointConfig_Stage", "EnemySpawnBoundary"));
    EXPECT_TRUE(mentions("missing", "Config/SpawnPointConfig_DungeonUnit"));
    // The exact count catches problems reported twice or for usable files.
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
}

// Values the battle cannot use are named with the file and the member; the ends of a chance's
// range are usable.
TEST(HeroConfig, UnusableValuesAreNamed) {
    const struct {
        const char* Member;
        double Value;
        const char* Problem; // "" when the value is fine
    } cases[] = {
        {"_health", 0.0, "_health must be above 0"},
        {"_health", -5.0, "_health must be above 0"},
        {"_attackDamage", 0.0, "_attackDamage must be above 0"},
        {"_critChance", 1.5, "_critChance is a chance and must be in [0, 1]"},
        {"_luck", -0.1, "_luck is a chance and must be in [0, 1]"},
        {"_dodgeChance", 1.0, ""},
        {"_blockChance", 0.0, ""},
    };
    for (const auto& c : cases) {
        Json document = {{"_critDamage", 1.5}}; // with the other defaults, a usable hero
        document[c.Member] = c.Value;
        // Parse accepts these documents, since -5 is a well-formed number; the range rules apply
        // in Problems alone.
        const auto problems = HeroConfig::Parse(document)->Problems();
        // Looks at the first character because == on two const char* would compare addresses.
        if (*c.Problem == '\0') {
            EXPECT_TRUE(problems.empty()) << c.Member << ": " << ::testing::PrintToString(problems);
            continue;
        }
        // Stops here unless there is exactly one problem, so indexing the first is valid, and a
        // value such as -5 may not be reported twice.
        ASSERT_EQ(problems.size(), 1u) << c.Member << ": " << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.Problem), std::string::npos) << problems[0];
    }
}
