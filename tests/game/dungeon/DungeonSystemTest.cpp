/*
 * Plays dungeon runs through TryEnter and Exit over a temporary data folder and checks what a
 * settlement leaves behind. A clear credits the row's reward, raises the exit event, then raises
 * the level and writes the record; a failure writes the record with the level unchanged. Results
 * wait in memory until a TryConsume call takes them. Tests that need an earlier save write it
 * before they call Start, and the later ones check how odd or incomplete saves are brought into
 * order.
 */
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "game/dungeon/DungeonWorld.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Brimhold;
using DungeonTests::DungeonSave;
using DungeonTests::Json;
using DungeonTests::World;
using Enums::ECurrencyType;
using Enums::EDungeonType;
using Enums::EUnlockType;

namespace {

// The save file stores a dungeon type as its number, so these are the values DungeonSave takes.
constexpr int Skill = static_cast<int>(EDungeonType::SkillDungeon);
constexpr int Unit = static_cast<int>(EDungeonType::UnitDungeon);

// Each test gets a fresh folder and a fresh game, so levels, wallet and unlocks do not carry over
// from one test to the next.
class Dungeons : public ::testing::Test {
protected:
    // A test that plants a save must do so before this call, because the levels are expected to be
    // the saved ones from the first Get onwards.
    DungeonSystem& Start() { return SystemRegistry::Get<DungeonSystem>(); }
    static std::int32_t Held(ECurrencyType type) { return SystemRegistry::Get<CurrencySystem>().Get(type); }
    // The reward of a level row, read from the table the game ships.
    static Reward RowReward(EDungeonType type, int id) {
        // An id without a row gives a default Reward instead of failing the test, which is why the
        // cleared-run test asserts a positive amount before it relies on one.
        if (type == EDungeonType::SkillDungeon) {
            const auto* row = World::Table<Dungeon_SkillTable>().GetData(id);
            return row ? Reward{row->RewardId(), row->RewardAmount()} : Reward{};
        }
        const auto* row = World::Table<Dungeon_UnitTable>().GetData(id);
        return row ? Reward{row->RewardId(), row->RewardAmount()} : Reward{};
    }

    // Declared before world, which takes its path: members are built in this order and destroyed
    // in reverse, so the folder outlasts the game that writes to it.
    TestSupport::TempFolder data;
    World world{data.Path()};
};

// A snapshot taken inside the exit listener, to compare the moment of the event with the state
// after Exit returns. The listener fills it by position, so the order of the fields must match
// that initializer; Id and Level are both int, and swapping them would still compile.
struct ExitSeen {
    int Id = 0;
    bool Cleared = false;
    int Level = 0;
    EDungeonType Type{};
    bool InDungeon = true;
    std::int32_t RewardHeld = 0;
    bool FileExisted = false;
};

} // namespace

TEST_F(Dungeons, FreshSaveStartsBothDungeonsAtLevelOneSkillFirst) {
    DungeonSystem& dungeons = Start();
    for (EDungeonType type : {EDungeonType::SkillDungeon, EDungeonType::UnitDungeon}) {
        const auto data = dungeons.Get(type);
        EXPECT_EQ(data->Level(), 1);
        EXPECT_EQ(data->Type(), type);
        // The id of a level row is the config id plus the level, so level 1 sits at config id + 1.
        EXPECT_EQ(data->Id(), data->Config()->Id() + 1);
    }
    EXPECT_FALSE(dungeons.IsInDungeon());
    // Before any run CurrentType already names the skill dungeon, so it cannot tell whether a run
    // is on; IsInDungeon answers that.
    EXPECT_EQ(dungeons.CurrentType(), EDungeonType::SkillDungeon);
    EXPECT_FALSE(world.Exists("DungeonDTO")) << "an untouched default record is not written";

    // A failed run is enough to get the record written. Both entries appear, the skill dungeon
    // first, although neither level has moved.
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    dungeons.Exit(false);
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Skill, 1}, {Unit, 1}}));
}

TEST_F(Dungeons, ClearedRunPaysTheRowRewardListsOnlyItAndWritesTheNewLevelAtOnce) {
    DungeonSystem& dungeons = Start();
    const int runId = dungeons.Get(EDungeonType::SkillDungeon)->Id();
    const Reward reward = RowReward(EDungeonType::SkillDungeon, runId);
    ASSERT_GT(reward.Amount, 0);
    const auto ticket = dungeons.Get(EDungeonType::SkillDungeon)->Config()->RequiredCurrencyType();
    // With exactly one ticket held, both a spend on entry and a credit on exit would show as a
    // number other than 1. It is added before heldBefore is read, so the baseline already includes
    // it.
    SystemRegistry::Get<CurrencySystem>().Add(ticket, 1);
    const std::int32_t heldBefore = Held(reward.Currency);

    std::vector<int> entered;
    dungeons.OnDungeonEntered.Subscribe([&](int id) { entered.push_back(id); });
    std::optional<ExitSeen> seen;
    dungeons.OnDungeonExited.Subscribe([&](int id, bool cleared) {
        // These reads happen while Exit is still running. Made after it returns, the same calls
        // would give level 2 and an existing file, so the order inside the settlement could not be
        // seen.
        seen = ExitSeen{id,
                        cleared,
                        dungeons.Get(EDungeonType::SkillDungeon)->Level(),
                        dungeons.CurrentType(),
                        dungeons.IsInDungeon(),
                        Held(reward.Currency),
                        world.Exists("DungeonDTO")};
    });

    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    EXPECT_EQ(entered, std::vector<int>{runId});
    EXPECT_TRUE(dungeons.IsInDungeon());
    EXPECT_FALSE(dungeons.TryEnter(EDungeonType::UnitDungeon)) << "one run at a time";
    EXPECT_EQ(dungeons.CurrentType(), EDungeonType::SkillDungeon);
    EXPECT_EQ(Held(ticket), 1) << "entering spends nothing";

    dungeons.Exit(true);

    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->Id, runId);
    EXPECT_TRUE(seen->Cleared);
    EXPECT_EQ(seen->Level, 1) << "listeners see the level of the run, before the level-up";
    EXPECT_EQ(seen->Type, EDungeonType::SkillDungeon);
    EXPECT_FALSE(seen->InDungeon);
    EXPECT_EQ(seen->RewardHeld, heldBefore + reward.Amount) << "the reward is credited before the event";
    EXPECT_FALSE(seen->FileExisted) << "the record is written after the listeners ran";

    EXPECT_EQ(dungeons.Get(EDungeonType::SkillDungeon)->Level(), 2);
    EXPECT_EQ(dungeons.Get(EDungeonType::SkillDungeon)->Id(), runId + 1);
    EXPECT_EQ(dungeons.Get(EDungeonType::UnitDungeon)->Level(), 1);
    EXPECT_EQ(dungeons.CurrentType(), EDungeonType::SkillDungeon) << "still names the last run";
    // Written by the settlement itself: no flush, no frame has run.
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Skill, 2}, {Unit, 1}}));
    ASSERT_TRUE(world.Exists("CurrencyDTO")) << "every dirty record goes with it";
    const Json wallet = world.ReadJson("CurrencyDTO");
    bool walletWritten = false;
    // The entries are searched rather than indexed, so neither their order nor other currencies in
    // the file matter.
    for (const Json& entry : wallet["Entries"])
        walletWritten = walletWritten || (entry["Type"] == static_cast<int>(reward.Currency) &&
                                          entry["Amount"] == heldBefore + reward.Amount);
    EXPECT_TRUE(walletWritten) << wallet.dump();

    EXPECT_EQ(Held(ticket), 1) << "a run neither spends nor credits its ticket";
    std::vector<Reward> pending;
    ASSERT_TRUE(dungeons.TryConsumePendingRewards(pending));
    EXPECT_EQ(pending, std::vector<Reward>{reward}) << "the ticket is not listed among the rewards";
    // The list goes in with a marker entry, so a refused call that cleared or overwrote it would
    // be noticed; an empty list would hide that.
    std::vector<Reward> again{Reward{ECurrencyType::Gold, 7}};
    EXPECT_FALSE(dungeons.TryConsumePendingRewards(again)) << "the result is handed out once";
    EXPECT_EQ(again, (std::vector<Reward>{Reward{ECurrencyType::Gold, 7}}));
    EXPECT_FALSE(dungeons.TryConsumePendingFail());
}

TEST_F(Dungeons, FailedRunPaysNothingKeepsTheLevelAndReportsTheFailureOnce) {
    DungeonSystem& dungeons = Start();
    // Read before the run, from the row of the level about to be played, to know which currency
    // must stay unchanged.
    const Reward reward = RowReward(EDungeonType::UnitDungeon, dungeons.Get(EDungeonType::UnitDungeon)->Id());
    const std::int32_t heldBefore = Held(reward.Currency);
    std::vector<std::pair<int, bool>> exits;
    dungeons.OnDungeonExited.Subscribe([&](int id, bool cleared) { exits.emplace_back(id, cleared); });

    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    dungeons.Exit(false);
    dungeons.Exit(false); // the run has ended already: ignored
    // A late success must not turn the failed run into a clear: no reward, no level and no unlock
    // may follow from it.
    dungeons.Exit(true);

    // Three Exit calls leave one event. The run's id can still be read from Get here because a
    // failure does not move the level.
    EXPECT_EQ(exits,
              (std::vector<std::pair<int, bool>>{{dungeons.Get(EDungeonType::UnitDungeon)->Id(), false}}));
    EXPECT_EQ(Held(reward.Currency), heldBefore);
    EXPECT_EQ(dungeons.Get(EDungeonType::UnitDungeon)->Level(), 1);
    EXPECT_FALSE(SystemRegistry::Get<UnlockSystem>().IsUnlocked(EUnlockType::UnitSweepOpen));
    std::vector<Reward> pending;
    EXPECT_FALSE(dungeons.TryConsumePendingRewards(pending));
    EXPECT_TRUE(dungeons.TryConsumePendingFail());
    EXPECT_FALSE(dungeons.TryConsumePendingFail());
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Skill, 1}, {Unit, 1}}))
        << "a settled run is written";
}

TEST_F(Dungeons, ExitWithoutARunRaisesAndWritesNothing) {
    DungeonSystem& dungeons = Start();
    int exits = 0;
    dungeons.OnDungeonExited.Subscribe([&](int, bool) { ++exits; });
    // Reporting a clear is the stronger case, since with a run going on it would pay, raise the
    // level and write the file.
    dungeons.Exit(true);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(dungeons.Get(EDungeonType::SkillDungeon)->Level(), 1);
    EXPECT_FALSE(world.Exists("DungeonDTO"));
    std::vector<Reward> pending;
    EXPECT_FALSE(dungeons.TryConsumePendingRewards(pending));
    EXPECT_FALSE(dungeons.TryConsumePendingFail());
}

TEST_F(Dungeons, AFailureAfterAnUnclaimedClearKeepsTheClearsResult) {
    DungeonSystem& dungeons = Start();
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    dungeons.Exit(true);
    // The clear's reward has not been consumed yet, so both entering again and failing have to
    // leave it pending.
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    dungeons.Exit(false);
    std::vector<Reward> pending;
    EXPECT_TRUE(dungeons.TryConsumePendingRewards(pending)) << "the clear's reward is still to be shown";
    // The failed run adds no entry of its own, so the list holds just the one reward of the clear.
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_TRUE(dungeons.TryConsumePendingFail()) << "and so is the failure after it";

    // A clear after a failure replaces both.
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    // Both earlier results were consumed above, so this failure is the only one waiting when the
    // clear comes.
    dungeons.Exit(false);
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    dungeons.Exit(true);
    EXPECT_FALSE(dungeons.TryConsumePendingFail());
    // The list still holds the reward from the first consume, so only the return value is checked
    // here.
    EXPECT_TRUE(dungeons.TryConsumePendingRewards(pending));
}

TEST_F(Dungeons, EachDungeonsFirstClearOpensItsOwnSweep) {
    DungeonSystem& dungeons = Start();
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    ASSERT_FALSE(unlocks.IsUnlocked(EUnlockType::SkillSweepOpen));
    ASSERT_FALSE(unlocks.IsUnlocked(EUnlockType::UnitSweepOpen));
    std::vector<EUnlockType> opened;
    // The callback copies type because the loop variable changes with each pass and is gone when
    // the events arrive, while opened is shared by reference to keep the order of both.
    for (EUnlockType type : {EUnlockType::SkillSweepOpen, EUnlockType::UnitSweepOpen})
        unlocks.OnUnlockChanged.Subscribe(type, [&opened, type](bool on) {
            if (on) opened.push_back(type);
        });

    // The unit dungeon goes first, so the recorded order follows the clears and not the order of
    // subscription.
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    dungeons.Exit(true);
    EXPECT_EQ(opened, std::vector<EUnlockType>{EUnlockType::UnitSweepOpen});
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    dungeons.Exit(true);
    // A second skill clear finds the sweep open already, so the list must stay at two entries.
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    dungeons.Exit(true);
    EXPECT_EQ(opened, (std::vector<EUnlockType>{EUnlockType::UnitSweepOpen, EUnlockType::SkillSweepOpen}));
}

TEST_F(Dungeons, ClearingTheTopLevelPaysItAgainAndStaysThere) {
    // The number of rows is taken as the top level. That holds while the row ids run without a gap
    // from config id + 1, and the two asserts on topId check the end of that range.
    const int top = static_cast<int>(World::Table<Dungeon_SkillTable>().GetKeys().size());
    world.WriteSave("DungeonDTO", DungeonSave({{Skill, top}, {Unit, 4}}));
    DungeonSystem& dungeons = Start();
    const int topId = dungeons.Get(EDungeonType::SkillDungeon)->Id();
    ASSERT_NE(World::Table<Dungeon_SkillTable>().GetData(topId), nullptr);
    ASSERT_EQ(World::Table<Dungeon_SkillTable>().GetData(topId + 1), nullptr);
    const Reward reward = RowReward(EDungeonType::SkillDungeon, topId);
    const std::int32_t heldBefore = Held(reward.Currency);

    // The first clear shows that the level does not pass the top, the second that the same row
    // pays again, which makes 2 * reward.Amount in all.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
        dungeons.Exit(true);
    }
    EXPECT_EQ(Held(reward.Currency), heldBefore + 2 * reward.Amount);
    EXPECT_EQ(dungeons.Get(EDungeonType::SkillDungeon)->Level(), top);
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Skill, top}, {Unit, 4}}));
}

// The missing entry starts at level 1, and the clear raises it to 2. It is written after the skill
// entry, whose level 7 comes through the load and the save unchanged.
TEST_F(Dungeons, ASaveWithoutTheUnitDungeonGetsItAppendedAndKeepsTheSkillLevel) {
    world.WriteSave("DungeonDTO", DungeonSave({{Skill, 7}}));
    DungeonSystem& dungeons = Start();
    EXPECT_EQ(dungeons.Get(EDungeonType::SkillDungeon)->Level(), 7);
    EXPECT_EQ(dungeons.Get(EDungeonType::UnitDungeon)->Level(), 1);
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    dungeons.Exit(true);
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Skill, 7}, {Unit, 2}}));
}

// Reading and raising must pick the same entry. The later one goes from 5 to 6, while the earlier
// 3 and the order of the three entries are written back as they were.
TEST_F(Dungeons, ADungeonListedTwiceIsReadAndRaisedInItsLaterEntry) {
    world.WriteSave("DungeonDTO", DungeonSave({{Unit, 3}, {Skill, 2}, {Unit, 5}}));
    DungeonSystem& dungeons = Start();
    EXPECT_EQ(dungeons.Get(EDungeonType::UnitDungeon)->Level(), 5);
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    dungeons.Exit(true);
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Unit, 3}, {Skill, 2}, {Unit, 6}}));
}

TEST_F(Dungeons, DungeonBadgeNeedsTheUnlockAndTheTicket) {
    DungeonSystem& dungeons = Start();
    auto& tree = SystemRegistry::Get<ReddotSystem>().Tree();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    const std::string skillPath = DungeonSystem::RedDotPath(EDungeonType::SkillDungeon);
    const std::string unitPath = DungeonSystem::RedDotPath(EDungeonType::UnitDungeon);
    EXPECT_EQ(skillPath, "Root/Dungeon/SkillDungeon");
    EXPECT_EQ(unitPath, "Root/Dungeon/UnitDungeon");
    ASSERT_TRUE(tree.IsRegistered(skillPath));
    ASSERT_TRUE(tree.IsRegistered(unitPath));
    ASSERT_FALSE(unlocks.IsUnlocked(EUnlockType::DungeonSkillOpen));
    const auto ticket = dungeons.Get(EDungeonType::SkillDungeon)->Config()->RequiredCurrencyType();
    const int price = dungeons.Get(EDungeonType::SkillDungeon)->Config()->RequiredCurrencyAmount();
    // At a price of 0 the badge would need no ticket, and the checks on holding or losing one
    // would prove nothing.
    ASSERT_GT(price, 0);

    EXPECT_EQ(tree.GetValue(skillPath), 0);
    // The ticket comes before the unlock, so the wallet is already full when the unlock is made,
    // and the badge has to light up from the unlock alone.
    wallet.Add(ticket, price);
    EXPECT_EQ(tree.GetValue(skillPath), 0) << "locked";
    unlocks.Unlock(EUnlockType::DungeonSkillOpen);
    EXPECT_EQ(tree.GetValue(skillPath), 1);
    // The parent node follows its children: it is 1 while the skill badge is lit and returns to 0
    // with it.
    EXPECT_EQ(tree.GetValue("Root/Dungeon"), 1);
    EXPECT_EQ(tree.GetValue(unitPath), 0) << "the other dungeon has its own ticket and unlock";
    // Exactly the price is held, so spending one leaves price - 1, which is too little whatever
    // the price is.
    ASSERT_TRUE(wallet.TrySpend(ticket, 1)); // a sweep
    EXPECT_EQ(tree.GetValue(skillPath), 0) << "the ticket is gone";
    EXPECT_EQ(tree.GetValue("Root/Dungeon"), 0);
}

TEST_F(Dungeons, GetOfATypeWithoutDataThrowsTheSystemsMessage) {
    DungeonSystem& dungeons = Start();
    try {
        // No record exists for this value, so Get has nothing to return and must throw rather than
        // hand back null.
        dungeons.Get(static_cast<EDungeonType>(5));
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[DungeonSystem] {dungeonType} 던전의 기본값이 추가되지 않음");
    }
    // For the same unknown type TryEnter answers false and lets no exception out, and no run may
    // be left half started.
    EXPECT_FALSE(dungeons.TryEnter(static_cast<EDungeonType>(5)));
    EXPECT_FALSE(dungeons.IsInDungeon());
}

// A saved level without a level row is moved onto the nearest level that has one.
struct SavedLevel {
    int Saved;
    int Expected; // 0: the top level
    // Whether loading is expected to log a warning that names the saved level.
    bool Warned;
};

// GoogleTest finds this function through the parameter's namespace and prints its text in place of
// the raw bytes of the struct.
void PrintTo(const SavedLevel& c, std::ostream* os) { *os << "saved level " << c.Saved; }

// The Test base comes in through Dungeons, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DungeonSavedLevels : public Dungeons, public ::testing::WithParamInterface<SavedLevel> {};

TEST_P(DungeonSavedLevels, SettleOntoAnExistingRow) {
    const SavedLevel c = GetParam();
    world.WriteSave("DungeonDTO", DungeonSave({{Skill, c.Saved}, {Unit, 1}}));
    // The capture has to be in place before Start, because the warning is expected from loading
    // the save.
    TestSupport::LogCapture log;
    DungeonSystem& dungeons = Start();
    const int top = static_cast<int>(World::Table<Dungeon_SkillTable>().GetKeys().size());
    // The top is read from the table, so the cases stay valid when levels are added: a saved 1000
    // must give the row count, while a saved -3 names its result 1 directly.
    const int expected = c.Expected == 0 ? top : c.Expected;
    const auto data = dungeons.Get(EDungeonType::SkillDungeon);
    EXPECT_EQ(data->Level(), expected);
    EXPECT_NE(World::Table<Dungeon_SkillTable>().GetData(data->Id()), nullptr);
    // Compared in both directions: a level that has a row, such as 7, must not produce the
    // warning.
    EXPECT_EQ(
        log.Has(Engine::LogLevel::Warning, "[DungeonSystem] SkillDungeon level " + std::to_string(c.Saved)),
        c.Warned);
    // The settled level is what the next settlement writes.
    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::UnitDungeon));
    // A failed unit run writes the whole record without raising anything, so the file shows the
    // skill level just as loading left it.
    dungeons.Exit(false);
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Skill, expected}, {Unit, 1}}));
}

// The cases take a level that exists, two below the first and two above the last. The largest int
// is there because adding it to a positive config id before clamping would overflow.
INSTANTIATE_TEST_SUITE_P(Levels, DungeonSavedLevels,
                         ::testing::Values(SavedLevel{7, 7, false}, SavedLevel{0, 1, true},
                                           SavedLevel{-3, 1, true}, SavedLevel{1000, 0, true},
                                           SavedLevel{std::numeric_limits<int>::max(), 0, true}),
                         [](const ::testing::TestParamInfo<SavedLevel>& info) {
                             const int saved = info.param.Saved;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the sign is spelled out: -3 becomes Minus3.
                             return (saved < 0 ? "Minus" + std::to_string(-saved) : std::to_string(saved));
                         });
