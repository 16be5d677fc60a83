/*
 * Tests AnalyticsLogger from its helpers up to the events it sends. The user id and the truncated
 * power are checked by direct calls, while the catalogue test starts a ServicesWorld in a
 * temporary folder, plays through the forge, mission, dungeon, gacha and offline systems, and
 * compares the recorded events with one ordered list. The steps of that test and the entries of
 * the list therefore go together: a step that sends an event needs its entry at the same position.
 */
#include "Core/@System/Analytics/AnalyticsLogger.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "game/services/ServicesWorld.hpp"
#include "platform/Preferences.hpp"
#include <gtest/gtest.h>
#include <limits>
#include <regex>

using Brimhold::AnalyticsLogger;
using namespace ServicesTests;

namespace {
// The match has to cover the whole string, so 31 or 33 characters fail, and so do capital letters.
bool IsHexId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }
} // namespace

TEST(AnalyticsUserId, AStoredIdIsKeptUnlessEmptyControlOrTooLong) {
    struct Case {
        const char* what;
        // Nothing here means that no preferences file is written at all, which is a different
        // start from a file holding an empty id.
        std::optional<std::string> stored;
        bool kept;
    };
    // The 64 and 65 character cases hold the length limit from both sides. The GUID with capitals
    // and dashes shows that a stored id need not look like a new one.
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"empty", std::string(), false},
        {"a GUID of another format", std::string("3F2504E0-4F89-11D3-9A0C-0305E82C3301"), true},
        {"64 characters", std::string(64, 'x'), true},
        {"65 characters", std::string(65, 'x'), false},
        {"a newline", std::string("abc\ndef"), false},
        {"a delete character", std::string("abc\x7f"), false},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so an id made in one cannot be found by the next.
        TestSupport::TempFolder dir;
        const auto file = dir / "preferences.json";
        if (c.stored) {
            Engine::Preferences seed(file);
            seed.SetString(AnalyticsLogger::UserIdKey, *c.stored);
            // Written out before ResolveUserId opens the same file.
            seed.Save();
        }
        const std::string id = AnalyticsLogger::ResolveUserId(file);
        if (c.kept) {
            EXPECT_EQ(id, *c.stored) << c.what;
        } else {
            EXPECT_TRUE(IsHexId(id)) << c.what << ": " << id;
            // Stored at once, and the next launch reads the same.
            EXPECT_EQ(Engine::Preferences(file).GetString(AnalyticsLogger::UserIdKey), id) << c.what;
            EXPECT_EQ(AnalyticsLogger::ResolveUserId(file), id) << c.what;
        }
    }
}

TEST(AnalyticsUserId, NewIdsDoNotFollowTheSeededGameGenerator) {
    Brimhold::RandomUtil::SetSeed(42);
    const std::string first = AnalyticsLogger::NewUserId();
    // The same seed again: ids drawn from this generator would come out equal, so two different
    // ids show that they have another source.
    Brimhold::RandomUtil::SetSeed(42);
    const std::string second = AnalyticsLogger::NewUserId();
    EXPECT_TRUE(IsHexId(first));
    EXPECT_NE(first, second);
}

TEST(AnalyticsWavePower, TheCombatPowerLosesItsFractionAndStaysInRange) {
    EXPECT_EQ(AnalyticsLogger::TruncatePower(1520.9f), 1520);
    // Truncation goes towards zero, so -0.5 gives 0 where rounding down would give -1.
    EXPECT_EQ(AnalyticsLogger::TruncatePower(-0.5f), 0);
    // Far above the int32 maximum of 2147483647. A plain cast of such a float is undefined in C++,
    // as is one of NaN, so both need an answer of their own: the maximum and 0.
    EXPECT_EQ(AnalyticsLogger::TruncatePower(3e12f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(AnalyticsLogger::TruncatePower(std::numeric_limits<float>::quiet_NaN()), 0);
}

// The whole catalogue from one headless run of the real start-up and the real systems.
TEST(AnalyticsCatalogue, GameEventsBecomeTheirAnalyticsEvents) {
    TestSupport::TempFolder dir;
    TestSupport::LogCapture log;
    ServicesWorld world(dir.Path(), UtcTicks(2026, 3, 1, 9));
    // The start-up itself sends app_open, the first entry of the expected list.
    world.Start();
    auto& analytics = ServicesWorld::Get<AnalyticsLogger>();
    auto& dungeons = ServicesWorld::Get<Brimhold::DungeonSystem>();
    using Brimhold::Enums::EDungeonType;

    // An exit before any entry: the name is empty.
    dungeons.Exit(true); // ignored without a run: no event
    // Raised by hand with no run behind it. The dungeon part of the name stays empty, which gives
    // "dungeon__clear" with two underscores.
    ServicesWorld::Get<Brimhold::DungeonSystem>().OnDungeonExited.Invoke(0, true);

    auto& forge = ServicesWorld::Get<Brimhold::ForgeSystem>();
    // One forged item is what lets the guide mission below be completed, and that completion sends
    // guide_0.
    forge.Forge(1);
    Brimhold::Reward reward;
    ASSERT_TRUE(ServicesWorld::Get<Brimhold::MissionSystem>().TryCompleteGuideMission(reward));
    while (forge.CanAccumulate()) forge.Upgrade();
    // Skips the waiting time of the upgrade, so the level-up can be completed at once. Of these
    // forge steps only that completion sends an event.
    forge.CompleteUpgradeNow();
    ASSERT_TRUE(forge.TryCompleteLevelUp());

    analytics.LogWaveClear(3, 2, 1520);
    // The three numbers go into the name in order, giving wave_fail_3_2_2. No power is passed, so
    // the logger takes it from the loadout, unlike the 1520 given for the clear above.
    analytics.HandleWaveEnded(3, 2, 2, false);
    analytics.HandleWaveEnded(1, 1, 0, false);

    for (const auto type : {EDungeonType::SkillDungeon, EDungeonType::UnitDungeon}) {
        ASSERT_TRUE(dungeons.TryEnter(type));
        // Leaving with true sends the clear event and with false the fail event, so each dungeon
        // gives four entries in the list.
        dungeons.Exit(true);
        ASSERT_TRUE(dungeons.TryEnter(type));
        dungeons.Exit(false);
    }
    dungeons.OnDungeonEntered.Invoke(-1); // an id of neither dungeon
    // Five slots in one call still make one event, not five.
    std::vector<int> ids(5);
    ServicesWorld::Get<Brimhold::GachaSystem>().GachaSkill(ids);
    ServicesWorld::Get<Brimhold::GachaSystem>().GachaUnit(ids);

    auto& offline = ServicesWorld::Get<Brimhold::OfflineSystem>();
    // Ten minutes forward, enough for the claim to pay and send offline_claim.
    world.ShiftClock(600);
    ASSERT_GT(offline.Claim(), 0);
    // One hour back puts the clock 50 minutes before its start and behind the last claim. The
    // claim then pays nothing and tamper_detected is sent in place of offline_claim.
    world.ShiftClock(-3600);
    EXPECT_EQ(offline.Claim(), 0);

    // Read after the run but expected in the wave_fail events sent earlier, so no step between
    // those calls and this line may change the combat power.
    const std::int32_t power =
        AnalyticsLogger::TruncatePower(ServicesWorld::Get<Brimhold::LoadoutSystem>().CombatPower());
    const auto lines = world.AnalyticsLines();
    std::vector<std::string> events;
    for (const auto& line : lines) {
        // Lines of other types, such as the user id, are left out. Parameters are added as JSON
        // text only where present, so the remaining events compare by name alone.
        if (line["type"] != "event") continue;
        std::string text = line["name"].get<std::string>();
        if (line.contains("params")) text += " " + line["params"].dump();
        events.push_back(text);
    }
    const std::string p = "{\"power\":" + std::to_string(power) + "}";
    EXPECT_EQ(events, (std::vector<std::string>{"app_open",
                                                "dungeon__clear",
                                                "guide_0",
                                                "forge_levelup",
                                                "wave_clear_3_2 {\"power\":1520}",
                                                "wave_fail_3_2_2 " + p,
                                                "wave_fail_1_1_0 " + p,
                                                "dungeon_skill_enter",
                                                "dungeon_skill_clear",
                                                "dungeon_skill_enter",
                                                "dungeon_skill_fail",
                                                "dungeon_unit_enter",
                                                "dungeon_unit_clear",
                                                "dungeon_unit_enter",
                                                "dungeon_unit_fail",
                                                "dungeon_unknown_enter",
                                                "gacha_skill",
                                                "gacha_unit",
                                                "offline_claim",
                                                "tamper_detected"}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[Analytics] wave_clear_3_2 {power=1520}"));
}
