#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "game/dungeon/DungeonWorld.hpp"
#include "platform/Log.hpp"
#include "support/Relaunch.hpp"
#include "support/TempFolder.hpp"
#include <gtest/gtest.h>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

// The first launch runs in a child process with a registry of its own, as a real earlier run of
// the game would; the test process is the relaunch over the same data folder.

using namespace Brimhold;
using DungeonTests::DungeonSave;
using DungeonTests::World;
using Enums::ECurrencyType;
using Enums::EDungeonType;
using Enums::EUnlockType;

namespace {

constexpr int Skill = static_cast<int>(EDungeonType::SkillDungeon);
constexpr int Unit = static_cast<int>(EDungeonType::UnitDungeon);

// Two skill clears, one unit clear, a failed skill run, then a run the app is closed in.
// Exit codes: 0 done, 2 an exception, 3 a refused entry.
int FirstLaunch(const std::filesystem::path& dataDir) {
    try {
        World world(dataDir);
        auto& dungeons = SystemRegistry::Get<DungeonSystem>();
        const std::pair<EDungeonType, bool> runs[] = {{EDungeonType::SkillDungeon, true},
                                                      {EDungeonType::UnitDungeon, true},
                                                      {EDungeonType::SkillDungeon, true},
                                                      {EDungeonType::SkillDungeon, false}};
        for (const auto& [type, cleared] : runs) {
            if (!dungeons.TryEnter(type)) return 3;
            dungeons.Exit(cleared);
        }
        if (!dungeons.TryEnter(EDungeonType::UnitDungeon)) return 3;
        return 0; // closed mid-run: no settlement, nothing more written
    } catch (...) {
        return 2;
    }
}

} // namespace

TEST(DungeonRelaunch, LevelsRewardsAndSweepsReadBackTheSameAndRunResultsDoNot) {
    TestSupport::TempFolder data;
    ASSERT_EQ(TestSupport::RunLaunch([&] { return FirstLaunch(data.Path()); }), 0);

    World world(data.Path());
    EXPECT_EQ(world.ReadJson("DungeonDTO"), DungeonSave({{Skill, 3}, {Unit, 2}}));

    auto& dungeons = SystemRegistry::Get<DungeonSystem>();
    const auto skill = dungeons.Get(EDungeonType::SkillDungeon);
    const auto unit = dungeons.Get(EDungeonType::UnitDungeon);
    EXPECT_EQ(skill->Level(), 3);
    EXPECT_EQ(skill->Id(), skill->Config()->Id() + 3);
    EXPECT_EQ(unit->Level(), 2);
    EXPECT_EQ(unit->Id(), unit->Config()->Id() + 2);
    EXPECT_FALSE(dungeons.IsInDungeon()) << "a run does not survive the app";
    std::vector<Reward> pending;
    EXPECT_FALSE(dungeons.TryConsumePendingRewards(pending));
    EXPECT_FALSE(dungeons.TryConsumePendingFail()) << "the last result lives in memory only";

    // The settlements wrote the wallet and the unlocks along with the levels.
    std::map<ECurrencyType, std::int32_t> paid;
    for (int id : {skill->Config()->Id() + 1, skill->Config()->Id() + 2}) {
        const auto* row = World::Table<Dungeon_SkillTable>().GetData(id);
        ASSERT_NE(row, nullptr);
        paid[row->RewardId()] += row->RewardAmount();
    }
    const auto* unitRow = World::Table<Dungeon_UnitTable>().GetData(unit->Config()->Id() + 1);
    ASSERT_NE(unitRow, nullptr);
    paid[unitRow->RewardId()] += unitRow->RewardAmount();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    for (const auto& [currency, amount] : paid)
        EXPECT_EQ(wallet.Get(currency), amount) << Enums::ToString(currency);
    EXPECT_TRUE(SystemRegistry::Get<UnlockSystem>().IsUnlocked(EUnlockType::SkillSweepOpen));
    EXPECT_TRUE(SystemRegistry::Get<UnlockSystem>().IsUnlocked(EUnlockType::UnitSweepOpen));

    ASSERT_TRUE(dungeons.TryEnter(EDungeonType::SkillDungeon));
    EXPECT_EQ(dungeons.CurrentDungeonId(), skill->Id()) << "the next run is of the saved level";
}
