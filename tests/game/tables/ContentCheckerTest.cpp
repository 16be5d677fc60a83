/*
 * Damages a copy of the shipped content and checks that the content checker reports the damage in
 * the expected words. The rule cases edit JSON documents in memory, build a ContentSet from them
 * and search the joined error text. The rig and sprite cases also write files into a temporary
 * folder and pass its root to the set. Unbroken content is tested as well, because an expected
 * error proves something only if the shipped data does not already cause it.
 */
#include "Core/Table/Scripts/ContentChecker.hpp"
#include "Core/Table/Scripts/ResourceContentRules.hpp"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>

namespace Brimhold {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The shipped documents, read once: every fixture below is this set with one thing broken.
const ContentSet::Documents& Shipped() {
    // Callers get a const reference and must copy the documents before editing them, or one test's
    // damage would reach the next.
    static const ContentSet::Documents documents =
        ContentSet::ReadDocuments(fs::path(BRIMHOLD_SOURCE_DIR) / "assets");
    return documents;
}

// The row of a table document whose key is key (rows are edited in place).
Json& RowOf(ContentSet::Documents& docs, const std::string& table, const std::string& key) {
    // at() throws on a misspelt table name, where operator[] on a map would quietly add an empty
    // document.
    Json& doc = docs.at("TableDatas/" + table);
    for (std::size_t i = 0; i < doc["keyList"].size(); ++i)
        if (doc["keyList"][i] == key) return doc["dataList"][i];
    // Throwing makes a case fail loudly when its row has left the shipped data, instead of
    // checking a set that was never broken.
    throw std::runtime_error("no row " + key + " in " + table);
}

// keyList and dataList are matched by index, so the same position must be erased from both.
// Erasing only one would pair later keys with the wrong rows.
void RemoveRow(ContentSet::Documents& docs, const std::string& table, const std::string& key) {
    Json& doc = docs.at("TableDatas/" + table);
    for (std::size_t i = 0; i < doc["keyList"].size(); ++i) {
        if (doc["keyList"][i] == key) {
            doc["keyList"].erase(i);
            doc["dataList"].erase(i);
            return;
        }
    }
    throw std::runtime_error("no row " + key + " in " + table);
}

// Joins the errors into one text for substring searches. Notes are left out, so a phrase found
// here was reported as an error.
std::string Errors(const ContentReport& report) {
    std::string text;
    for (const auto& e : report.Errors()) text += e + '\n';
    return text;
}

// Uses the folder entry point, which reads the files itself. Notes are printed for the reader but
// do not fail the test.
TEST(ContentChecker, TheShippedAssetsPassEveryRule) {
    const ContentReport report = ContentChecker::CheckFolder(BRIMHOLD_ASSETS_DIR);
    EXPECT_TRUE(report.Passed()) << report.ToString();
    for (const auto& note : report.Notes()) std::cout << "note: " << note << '\n';
}

// The baseline for the cases below, which edit these same documents. No resource root is given to
// the set here.
TEST(ContentChecker, TheSourceAssetsPassTheTableRules) {
    const ContentSet set(Shipped());
    const ContentReport report = ContentChecker(set).Check();
    EXPECT_TRUE(report.Passed()) << report.ToString();
}

// Break edits a copy made for its case alone. Expected is a fragment of the message, so the
// wording around it may change freely.
struct Breakage {
    const char* What;
    std::function<void(ContentSet::Documents&)> Break;
    const char* Expected;
};

// Each case proves that its rule still fires and that the message names the row or value at fault.
// Further errors are accepted, because one removed row can break several rules at once.
TEST(ContentChecker, EachBrokenRuleIsReportedClearly) {
    const Breakage cases[] = {
        {"a currency without a row", [](auto& d) { RemoveRow(d, "CurrencyTable", "205"); },
         "CurrencyTable has no row for UnitShard_3200 (205)"},
        {"an equipment id off the formula",
         [](auto& d) { RowOf(d, "EquipmentTable", "11200")["Rarity"] = 3; },
         "EquipmentTable row 11200: the id must be"},
        {"a weapon id ending in 3",
         [](auto& d) {
             Json& doc = d.at("TableDatas/EquipmentTable");
             // A copy, not a reference, so changing its Id leaves row 10000 intact and the new
             // weapon is an addition to the table.
             Json row = RowOf(d, "EquipmentTable", "10000");
             row["Id"] = 10003;
             // The key is text while Id is a number, and both lists grow together to stay aligned.
             doc["keyList"].push_back("10003");
             doc["dataList"].push_back(row);
         },
         "a weapon id must end in 0, 1 or 2"},
        {"no starting weapon", [](auto& d) { RemoveRow(d, "EquipmentTable", "0"); },
         "no row 0 (the starting weapon)"},
        {"a drawable slot and rarity without items",
         [](auto& d) {
             // Both ids lie in [16600, 16700), so removing just one would leave the forge
             // something to draw from that range.
             RemoveRow(d, "EquipmentTable", "16600");
             RemoveRow(d, "EquipmentTable", "16601");
         },
         "the forge can draw Transcend Pendant, but EquipmentTable has no id in [16600, 16700)"},
        {"a slot naming a missing stat",
         [](auto& d) { RowOf(d, "EquipmentSlotTable", "2")["SubStat"].push_back(21); },
         "EquipmentSlotTable row 2 names stat row 21"},
        {"a rarity without a colour", [](auto& d) { RowOf(d, "RarityTable", "4")["ColorCode"] = "gold"; },
         "RarityTable row 4: ColorCode \"gold\""},
        {"a forge level without item levels", [](auto& d) { RemoveRow(d, "ForgeWeight_LevelTable", "7"); },
         "ForgeLevelTable level 7 has no ForgeWeight_LevelTable row"},
        {"a forge item level of 0", [](auto& d) { RowOf(d, "ForgeWeight_LevelTable", "0")["MinLevel"] = 0; },
         "MinLevel must be 1 or more"},
        {"a gap in the forge levels", [](auto& d) { RemoveRow(d, "ForgeLevelTable", "5"); },
         "level 5 is missing"},
        {"too few shop products",
         [](auto& d) {
             // The shipped table has eight products; taking away three leaves the five that the
             // message counts.
             for (const char* key : {"1", "2", "3"}) RemoveRow(d, "ShopItemTable", key);
         },
         "ShopItemTable has 5 products"},
        {"a skill shard out of order", [](auto& d) { RowOf(d, "SkillTable", "2100")["Shard"] = 106; },
         "SkillTable row 2100: Shard must be 105 (SkillShard_2100)"},
        {"a missing upgrade level", [](auto& d) { RemoveRow(d, "SkillUpgradeTable", "200312"); },
         "follows a gap after level 11"},
        {"an upgrade row naming a missing attack",
         [](auto& d) { RowOf(d, "UnitUpgradeTable", "310000")["UnitSkillId"] = 399; }, "names attack 399"},
        {"a drawable rarity without a unit", [](auto& d) { RowOf(d, "UnitTable", "3400")["Rarity"] = 5; },
         "the draws can give a Transcend unit, but no unit is Transcend"},
        {"a dungeon level without draw weights",
         [](auto& d) { RemoveRow(d, "GachaWeight_SkillUnitTable", "30"); },
         "GachaWeight_SkillUnitTable has no row for dungeon level 30"},
        {"a gap in the stages", [](auto& d) { RemoveRow(d, "StageTable", "4"); }, "stage 4 is missing"},
        {"a wave after a missing wave", [](auto& d) { RemoveRow(d, "WaveTable", "30300"); },
         "WaveTable row 30400 follows a missing wave"},
        {"a wave without phases",
         [](auto& d) {
             // Wave 20100 has these two phases, and both must go before it counts as having none.
             for (const char* key : {"20101", "20102"}) RemoveRow(d, "PhaseTable", key);
         },
         "WaveTable row 20100 has no phase"},
        {"phase lists of different lengths",
         [](auto& d) { RowOf(d, "PhaseTable", "10301")["EnemyCounts"].push_back(3); },
         "PhaseTable row 10301: EnemyIds, EnemyCounts and SpawnInterval must have the same length"},
        {"a boss phase without a boss", [](auto& d) { RowOf(d, "PhaseTable", "10504")["EliteId"] = 6001; },
         "wave 10500 (PhaseTable row 10504) is its boss phase"},
        {"multipliers whose product vanishes",
         [](auto& d) {
             // Each factor is positive by itself, but 1e-30 x 1e-30 = 1e-60, which lies below the
             // smallest single-precision value and rounds to zero there. The rule therefore has to
             // test the product, not each factor.
             RowOf(d, "PhaseTable", "10101")["HpMultiplier"] = 1e-30;
             RowOf(d, "StageTable", "1")["HpMultiplier"] = 1e-30;
         },
         "PhaseTable row 10101: the stage x wave x phase hit-point and attack multipliers must be positive"},
        {"a phase naming a missing enemy",
         [](auto& d) { RowOf(d, "PhaseTable", "10101")["EnemyIds"][0] = 5999; }, "spawns enemy 5999"},
        {"an enemy that cannot reach the hero",
         [](auto& d) { RowOf(d, "EnemyTable", "7001")["AttackRange"] = 0.5; },
         "EnemyTable row 7001: its AttackRange"},
        {"a unit-dungeon enemy out of reach",
         [](auto& d) { d.at("Config/DungeonUnitConfig")["RangeMultifier"] = 0.3; },
         "in the unit dungeon does not reach"},
        {"an enemy attack that can be critical",
         [](auto& d) { RowOf(d, "EntitySkillTable", "401")["CanCritical"] = true; },
         "EntitySkillTable row 401 is an enemy attack"},
        {"a missing projectile", [](auto& d) { RemoveRow(d, "ProjectileTable", "602"); },
         "SubProjectileId 602 is not in ProjectileTable"},
        {"a missing targeting preset", [](auto& d) { RemoveRow(d, "TargetingPresetTable", "6"); },
         "TargetingPresetTable has no row for Random"},
        {"a dungeon ticket unlike its config",
         [](auto& d) { RowOf(d, "DungeonTable", "1")["RequiredAmount"] = 2; },
         "DungeonTable row 1: RequiredToken and RequiredAmount must equal DungeonUnitConfig's ticket"},
        {"a dungeon ticket that is not the key",
         [](auto& d) {
             // The config and the table row change together so that they still agree. The error
             // then comes from the rule about the dungeon's key, not from the one comparing the
             // ticket with its config.
             d.at("Config/DungeonSkillConfig")["RequiredCurrencyType"] = 0;
             RowOf(d, "DungeonTable", "0")["RequiredToken"] = 0;
         },
         "DungeonSkillConfig: RequiredCurrencyType must be the dungeon's key DungeonKey_Skill"},
        {"two dungeons with one Id", [](auto& d) { d.at("Config/DungeonUnitConfig")["Id"] = 1000; },
         "have the same Id"},
        {"a dungeon level gap", [](auto& d) { RemoveRow(d, "Dungeon_SkillTable", "1015"); },
         "Dungeon_SkillTable row 1016 is not a level of DungeonSkillConfig"},
        {"a missing unlock rule", [](auto& d) { RemoveRow(d, "ContentsUnlockTable", "16"); },
         "no rule for NavigationDungeonShow"},
        {"a first slot that opens late",
         [](auto& d) { RowOf(d, "ContentsUnlockTable", "10")["Count"] = 501; },
         "the rule of UnitSlot1Open must open early"},
        {"a gap in the guide line", [](auto& d) { RemoveRow(d, "GuideMissionTable", "12"); },
         "missing index 12"},
        {"too few daily missions", [](auto& d) { RemoveRow(d, "DailyMissionTable", "6"); },
         "DailyMissionTable has 5 missions"},
        {"no first unit stones",
         [](auto& d) {
             // The rule looks at the sum over the guide missions, so each mission that pays unit
             // stones has to be switched to another currency before the total is 0.
             for (const auto& key : {"7", "14", "22", "27"})
                 RowOf(d, "GuideMissionTable", key)["RewardCurrency"] = 0;
         },
         "the guide missions pay 0 UnitStone"},
        {"nothing pays diamonds",
         [](auto& d) {
             // Currency 1 is the diamond. It is replaced in both mission tables and in the shop,
             // since a single remaining source would satisfy the rule.
             for (auto* table : {"DailyMissionTable", "GuideMissionTable"})
                 for (auto& row : d.at(std::string("TableDatas/") + table)["dataList"])
                     if (row["RewardCurrency"] == 1) row["RewardCurrency"] = 0;
             // The shop names its column RewardCurrencyId, unlike the missions, so it needs a loop
             // of its own.
             for (auto& row : d.at("TableDatas/ShopItemTable")["dataList"])
                 if (row["RewardCurrencyId"] == 1) row["RewardCurrencyId"] = 2;
         },
         "nothing pays Diamond"},
        {"a hero without attack speed", [](auto& d) { d.at("Config/HeroConfig")["_attackSpeed"] = 0.0; },
         "_attackSpeed must be above 0"},
        {"a hero chance of 1", [](auto& d) { d.at("Config/HeroConfig")["_dodgeChance"] = 1.0; },
         "_dodgeChance must be within [0, 1)"},
        {"a critical multiplier below 1", [](auto& d) { d.at("Config/HeroConfig")["_critDamage"] = 0.5; },
         "_critDamage is the whole critical multiplier"},
        {"a summed cooldown of 1 or more",
         [](auto& d) { RowOf(d, "EquipmentStatTable", "7")["BaseValue"] = 0.2; },
         "the summed SkillCooldown can reach"},
        {"a missing config", [](auto& d) { d.erase("Config/CombatPowerConfig"); },
         "Config/CombatPowerConfig is missing"},
        {"a spawn point off the field",
         [](auto& d) { d.at("Config/SpawnPointConfig_Stage")["HeroSpawnPoint"]["y"] = -8.0; },
         "SpawnPointConfig_Stage HeroSpawnPoint (0.000000, -8.000000) lies outside the field"},
        {"a skill dungeon without a path",
         [](auto& d) { d.at("Config/DungeonSkillConfig")["PathCorners"] = Json::array(); },
         "PathCorners must be a path of at least 2 corners"},
        {"a missing text key", [](auto& d) { RemoveRow(d, "LocalizationTable", "lkey_skill_2202"); },
         "SkillTable row 2202 names the text key \"lkey_skill_2202\""},
        {"a missing code text key", [](auto& d) { RemoveRow(d, "LocalizationTable", "lkey_noti_idle_body"); },
         "\"lkey_noti_idle_body\", which LocalizationTable lacks"},
        {"a missing targeting text",
         [](auto& d) { RemoveRow(d, "LocalizationTable", "lkey_targeting_Fast"); }, "lkey_targeting_Fast"},
        {"a text without English",
         [](auto& d) { RowOf(d, "LocalizationTable", "lkey_equip")["English"] = ""; },
         "\"lkey_equip\" needs both a Korean and an English text"},
        {"an untranslated Korean text",
         [](auto& d) { RowOf(d, "LocalizationTable", "lkey_stage_3")["Korean"] = "Slag Marsh"; },
         "the Korean text \"Slag Marsh\" has no Korean in it"},
        {"placeholders that differ",
         [](auto& d) { RowOf(d, "LocalizationTable", "lkey_mission_KillEnemy")["Korean"] = "적 처치하기"; },
         "use different placeholders"},
        {"a path that is no resource path",
         [](auto& d) { RowOf(d, "StageTable", "2")["StageImage"] = "Sprites/../Stage02"; },
         "StageTable row 2 StageImage: \"Sprites/../Stage02\" is no resource path"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so the damage never adds up.
        ContentSet::Documents docs = Shipped();
        c.Break(docs);
        // Built after the edit, because the documents are moved into the set. The constructor may
        // itself throw on content it cannot read, so these cases keep to damage that still loads.
        const ContentSet set(std::move(docs));
        const ContentReport report = ContentChecker(set).Check();
        // On failure the full error list is printed, which shows whether the rule was silent or
        // only worded differently.
        EXPECT_NE(Errors(report).find(c.Expected), std::string::npos)
            << c.What << ": expected \"" << c.Expected << "\" among:\n"
            << Errors(report);
    }
}

// Covers the two ways a set can fail before any rule runs: the constructor throws, while
// CheckFolder turns the failure into a report.
TEST(ContentChecker, AnUnloadableSetIsOneClearError) {
    ContentSet::Documents docs = Shipped();
    // An empty interval list is refused while the set is being built. The case above with one
    // enemy count too many does load, and is left to a rule.
    RowOf(docs, "PhaseTable", "10101")["SpawnInterval"] = Json::array();
    EXPECT_THROW(ContentSet{std::move(docs)}, std::runtime_error);
    const auto missing = ContentChecker::CheckFolder(fs::temp_directory_path() / "brimhold_no_such_assets");
    // An assertion rather than an expectation, because the next line reads the first error and
    // must not index an empty list.
    ASSERT_EQ(missing.Errors().size(), 1u);
    EXPECT_NE(missing.Errors()[0].find("TableDatas/Tables"), std::string::npos) << missing.Errors()[0];
}

// A resource root for one test, holding whatever sprites and rigs it writes. The folder is deleted
// with the object, so the object must outlive the sets that use its root.
class SpriteFolder {
public:
    // The random suffix keeps test processes running at the same time out of each other's folders.
    SpriteFolder()
        : _root(fs::temp_directory_path() / ("brimhold_sprites_" + std::to_string(std::random_device{}()))) {
        fs::create_directories(_root);
    }
    // The error_code overload is used because a destructor must not throw when a file cannot be
    // deleted.
    ~SpriteFolder() {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }
    // The file holds one letter and is no real image: the sprite checks here depend on existence
    // alone. The extension includes its dot.
    void Touch(const std::string& resourcePath, const char* extension) const {
        const fs::path file = _root / (resourcePath + extension);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    // The shipped rig at that resource path, optionally edited as text on the way.
    void CopyRig(const std::string& resourcePath,
                 const std::function<void(std::string&)>& edit = nullptr) const {
        // Reads from the source assets, not from this folder, so copying a rig again starts from
        // the shipped text and replaces the earlier copy.
        std::ifstream in(fs::path(BRIMHOLD_SOURCE_DIR) / "assets" / (resourcePath + ".json"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (edit) edit(text);
        const fs::path file = _root / (resourcePath + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const fs::path& Root() const { return _root; }

private:
    fs::path _root;
};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. `from` must not be empty, since an empty string is found at each position
// and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Removes the clip named `name` from a rig's text.
void DropClip(std::string& text, const std::string& name) {
    auto doc = Json::parse(text);
    auto& clips = doc["clips"];
    // After an erase the next clip moves into this index, so i steps back to visit it. At index 0
    // the unsigned value wraps and the loop's increment brings it back to 0.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i]["name"] == name) clips.erase(i--);
    // The result is compact, without a space after colons. A text edit that looks for `"parent":
    // "root"` would no longer match after this step.
    text = doc.dump();
}

// Runs in three stages on one folder: the shipped rigs raise no rig error, then five damaged rigs
// are each reported, then a first sprite file switches on the check of attached sprites.
TEST(ContentChecker, RigsHaveTheClipsEventsAndBonesTheViewsRead) {
    struct Case {
        const char* rig;
        std::function<void(std::string&)> edit;
        const char* error;
    };
    // Each case damages a different rig, so the five can be written together and checked in one
    // run.
    const std::vector<Case> cases = {
        {"Rigs/Enemy/RustBeetle", [](std::string& t) { DropClip(t, "die"); },
         "EnemyTable row 5002 EnemyPrefab: the rig \"Rigs/Enemy/RustBeetle\" has no clip \"die\""},
        {"Rigs/Unit/CinderImp", [](std::string& t) { ReplaceAll(t, "\"fire\"", "\"fired\""); },
         "the rig \"Rigs/Unit/CinderImp\" clip \"attack\" has no \"fire\" event"},
        {"Rigs/Hero", [](std::string& t) { DropClip(t, "attack_1"); },
         "HeroView rig: the rig \"Rigs/Hero\" has no clip \"attack_1\""},
        {"Rigs/Enemy/SlagSlime", [](std::string& t) { ReplaceAll(t, "\"weapon\"", "\"claw\""); },
         "the rig \"Rigs/Enemy/SlagSlime\" has no bone \"weapon\""},
        {"Rigs/Enemy/CinderBat",
         [](std::string& t) { ReplaceAll(t, "\"parent\": \"root\"", "\"parent\": \"body\""); },
         "the rig \"Rigs/Enemy/CinderBat\" does not load: "},
    };
    SpriteFolder folder;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(BRIMHOLD_SOURCE_DIR) / "assets" / "Rigs")) {
        // The recursive walk also yields the directories themselves, which have no text to copy.
        if (!entry.is_regular_file()) continue;
        auto relative = fs::relative(entry.path(), fs::path(BRIMHOLD_SOURCE_DIR) / "assets");
        // Turns a file into a resource path: `Rigs/Hero.json` becomes `Rigs/Hero`, with forward
        // slashes on any platform. CopyRig adds the extension again.
        folder.CopyRig(relative.replace_extension().generic_string());
    }
    // Looks for the bare word in any error, so unrelated errors do not matter but one complaint
    // about a rig fails the test.
    EXPECT_EQ(Errors(ContentChecker(ContentSet(Shipped(), folder.Root())).Check()).find("rig"),
              std::string::npos);
    // Overwrites five of the copied rigs; the others stay whole.
    for (const auto& c : cases) folder.CopyRig(c.rig, c.edit);
    const std::string errors = Errors(ContentChecker(ContentSet(Shipped(), folder.Root())).Check());
    for (const auto& c : cases)
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.error << "\n" << errors;
    // Hanging the root's children under body makes body its own ancestor, and the load error must
    // say so.
    EXPECT_NE(errors.find("cycle"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("attaches the sprite"), std::string::npos)
        << "no sprite exists yet: not looked for";

    // Once sprites exist, the ones a rig attaches must too.
    folder.Touch("Sprites/InGame/Enemy/SootSprite", ".png");
    // The folder now holds one sprite, so the rigs' other attachments count as missing.
    const std::string withSprites = Errors(ContentChecker(ContentSet(Shipped(), folder.Root())).Check());
    EXPECT_NE(withSprites.find("the rig \"Rigs/Enemy/IronTroll\" attaches the sprite "
                               "\"Sprites/InGame/Enemy/IronTroll\", which does not exist"),
              std::string::npos)
        << withSprites;
    // The sprite just created must not be reported, which shows that files are looked up one by
    // one.
    EXPECT_EQ(withSprites.find("\"Sprites/InGame/Enemy/SootSprite\""), std::string::npos) << withSprites;
}

// A folder without sprites or rigs passes with a note for each kind, so content can be checked
// before the art exists. The first file of a kind turns the missing ones into errors.
TEST(ContentChecker, ResourceFilesAreCheckedOnceAnyOfTheirKindExists) {
    SpriteFolder folder;
    {
        const ContentSet set(Shipped(), folder.Root());
        const auto report = ContentChecker(set).Check();
        // Passing and carrying notes go together here: the absence is mentioned but is no error.
        EXPECT_TRUE(report.Passed()) << report.ToString();
        EXPECT_NE(report.ToString().find("no sprite file exists"), std::string::npos) << report.ToString();
        EXPECT_NE(report.ToString().find("no rig file exists"), std::string::npos) << report.ToString();
    }
    // One file of each kind is enough to switch on both checks.
    folder.Touch("Sprites/UIs/Icon/Currency/Gold", ".png");
    folder.CopyRig("Rigs/Enemy/SootSprite");
    // A new set for the changed folder; the one above was made while the folder was still empty.
    const ContentSet set(Shipped(), folder.Root());
    const auto report = ContentChecker(set).Check();
    const std::string errors = Errors(report);
    EXPECT_EQ(errors.find("\"Sprites/UIs/Icon/Currency/Gold\""), std::string::npos)
        << "the existing sprite resolves";
    EXPECT_NE(
        errors.find(
            "CurrencyTable row 1 IconImage: the sprite \"Sprites/UIs/Icon/Currency/Diamond\" does not exist"),
        std::string::npos)
        << errors;
    // This path is not written in the table: the checker adds `_outfit` to the row's sprite, so
    // `0` also requires `0_outfit`.
    EXPECT_NE(
        errors.find(
            "EquipmentTable row 0 Sprite + _outfit: the sprite \"Sprites/UIs/Icon/Equipment/0_outfit\""),
        std::string::npos)
        << errors;
    EXPECT_NE(errors.find("the rig \"Rigs/Enemy/RustBeetle\" does not exist"), std::string::npos) << errors;
    // The rig that was copied must resolve, while its missing neighbour above is reported.
    EXPECT_EQ(errors.find("the rig \"Rigs/Enemy/SootSprite\" does not exist"), std::string::npos);
}

// Templates are looked up through a function the caller supplies, so the test needs no real
// registry.
TEST(ContentChecker, TemplatesAreCheckedAgainstAGivenRegistry) {
    const ContentSet set(Shipped());
    ContentChecker checker(set);
    // Must be set before Check runs. It denies a single path and accepts any other, so the error
    // below can only come from that one.
    checker.SetTemplateLookup(
        [](std::string_view path) { return path != "Prefabs/Projectile/ThrowWeaponRed"; });
    const std::string errors = Errors(checker.Check());
    EXPECT_NE(errors.find("no template is registered at \"Prefabs/Projectile/ThrowWeaponRed\""),
              std::string::npos)
        << errors;
    int throwTemplates = 0;
    // rfind with position 0 matches only at the start, which makes it a prefix test. The
    // comparison adds 1 for a match and 0 otherwise.
    for (const auto& ref : ResourceContentRules::Collect(set))
        throwTemplates += ref.Path.rfind("Prefabs/Projectile/ThrowWeapon", 0) == 0;
    // Counts references, so the same path collected twice would raise the number.
    EXPECT_EQ(throwTemplates, 3) << "the basic throw is looked up with its colour: Green, Red, Yellow";
}

} // namespace
} // namespace Brimhold
