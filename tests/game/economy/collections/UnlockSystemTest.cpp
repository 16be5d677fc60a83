/*
 * Checks how progress on conditions such as stage, forging or combat power turns into opened
 * features, and how both are saved. A test installs a table of rules (unlock, condition, needed
 * progress) and sometimes writes a save record, then fetches the UnlockSystem so that it starts
 * from them. Progress reaches the system through its Handle calls or through events of the forge
 * and the loadout. The results are read back from IsUnlocked, GetProgress, the recorded events and
 * the flushed UnlockDTO record.
 */
#include "Core/@System/UnlockSystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "game/economy/collections/CollectionsWorld.hpp"
#include <limits>
#include <utility>
#include <vector>

using namespace Brimhold;
using CollectionTests::Json;
using Enums::EContentsCondition;
using Enums::EDungeonType;
using Enums::EModifierType;
using Enums::EStatType;
using Enums::EUnlockType;

namespace {

// Fixture that adds an event log to the shared world. Tests that care about events call Watch()
// after the rules are set and before the action they measure, because unlocks opened earlier are
// not in the log.
class Unlocks : public CollectionTests::World {
protected:
    UnlockSystem& System() { return SystemRegistry::Get<UnlockSystem>(); }

    // Records every unlock event of these types, in the order raised.
    void Watch(std::initializer_list<EUnlockType> types) {
        // The event passes only the new state, so each handler captures its own copy of the type.
        // Capturing the loop variable by reference would leave the handlers with a dangling
        // reference once the loop ends.
        for (EUnlockType type : types)
            System().OnUnlockChanged.Subscribe(
                type, [this, type](bool unlocked) { events.emplace_back(type, unlocked); });
    }

    // One list for all watched types, so comparing it also checks the order between different
    // unlocks. True means opened, false means locked again.
    std::vector<std::pair<EUnlockType, bool>> events;
};

// The record stores unlocks as plain integers in the order they were opened, so the expected lists
// keep the order given here and are not sorted.
std::vector<int> Numbers(std::initializer_list<EUnlockType> types) {
    std::vector<int> numbers;
    for (EUnlockType type : types) numbers.push_back(static_cast<int>(type));
    return numbers;
}

} // namespace

TEST_F(Unlocks, FirstStartOpensEveryRuleItsSavedProgressAlreadyMeets) {
    // Every condition used here starts at progress 0. Needed values of 0 or below, such as -5, are
    // therefore met at once, while the three rules that need 1 stay shut.
    SetUnlockRules({{EUnlockType::Lock, EContentsCondition::WaitUpdate, 1},
                    {EUnlockType::GuidMissionOpen, EContentsCondition::Guide, 0},
                    {EUnlockType::ReviewShow, EContentsCondition::Guide, 1},
                    {EUnlockType::SkillSlot1Open, EContentsCondition::Stage, 0},
                    {EUnlockType::ForgeUpgradeOpen, EContentsCondition::Stage, -5},
                    {EUnlockType::NavigationShopShow, EContentsCondition::Upgrade, 0},
                    {EUnlockType::UnitSlot1Open, EContentsCondition::WaitUpdate, 0},
                    {EUnlockType::AutoForgeShow, EContentsCondition::Forge, 1}});
    UnlockSystem& unlocks = System();
    for (EUnlockType open :
         {EUnlockType::GuidMissionOpen, EUnlockType::SkillSlot1Open, EUnlockType::ForgeUpgradeOpen,
          EUnlockType::NavigationShopShow, EUnlockType::UnitSlot1Open})
        EXPECT_TRUE(unlocks.IsUnlocked(open)) << Enums::ToString(open);
    for (EUnlockType shut : {EUnlockType::Lock, EUnlockType::ReviewShow, EUnlockType::AutoForgeShow})
        EXPECT_FALSE(unlocks.IsUnlocked(shut)) << Enums::ToString(shut);

    // Conditions are evaluated in their order (WaitUpdate, Stage, ..., Guide), rules in row order.
    const Json saved = Flushed("UnlockDTO");
    // The row order differs from the expected order on purpose: UnitSlot1Open is the seventh row
    // but comes first because WaitUpdate is evaluated first, and GuidMissionOpen is the second row
    // but comes last with Guide. The two Stage rules keep their row order.
    EXPECT_EQ(saved["Unlocks"].get<std::vector<int>>(),
              Numbers({EUnlockType::UnitSlot1Open, EUnlockType::SkillSlot1Open, EUnlockType::ForgeUpgradeOpen,
                       EUnlockType::NavigationShopShow, EUnlockType::GuidMissionOpen}));
    // Combat power is the one condition that is not zero on a first start, since it is taken from
    // the loadout. It is cut to a whole number, so the expected value needs the same cast. Its
    // place in the saved list is index 5.
    const int power = static_cast<int>(SystemRegistry::Get<LoadoutSystem>().CombatPower());
    EXPECT_EQ(saved["ConditionProgress"].get<std::vector<int>>(),
              (std::vector<int>{0, 0, 0, 0, 0, power, 0}));
}

TEST_F(Unlocks, AForgedBatchOpensEveryRuleItReachesOnceInTableOrder) {
    // The rule needing 5 stands before the one needing 3, so table order and order of needed
    // values give different event lists.
    SetUnlockRules({{EUnlockType::SkillSlot3Open, EContentsCondition::Forge, 5},
                    {EUnlockType::SkillSlot2Open, EContentsCondition::Forge, 3},
                    {EUnlockType::AutoForgeShow, EContentsCondition::Forge, 6}});
    Watch({EUnlockType::SkillSlot2Open, EUnlockType::SkillSlot3Open, EUnlockType::AutoForgeShow});
    ForgeSystem& forge = SystemRegistry::Get<ForgeSystem>();

    // One batch moves the count from 0 to 5 and passes both 3 and 5. SkillSlot3Open is still
    // raised first because its row comes first, and the rule needing 6 stays shut.
    forge.Forge(5);
    EXPECT_EQ(SystemRegistry::Get<EquipmentSystem>().Count(), 6u) << "the starting item and five forged";
    EXPECT_EQ(System().GetProgress(EContentsCondition::Forge), 5);
    EXPECT_EQ(events, (std::vector<std::pair<EUnlockType, bool>>{{EUnlockType::SkillSlot3Open, true},
                                                                 {EUnlockType::SkillSlot2Open, true}}));
    // An empty batch adds nothing to the count: the next single item brings it to 6, which is 5 +
    // 0 + 1.
    forge.Forge(0);
    EXPECT_EQ(events.size(), 2u) << "rules already met raise nothing again";
    forge.Forge(1);
    EXPECT_EQ(System().GetProgress(EContentsCondition::Forge), 6);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2], std::make_pair(EUnlockType::AutoForgeShow, true));
}

TEST_F(Unlocks, ProgressOnlyGrows) {
    // Stage rules compare against a single number made from the two arguments of
    // HandleWaveStarted: (3, 2) gives 302 and (3, 3) gives 303. The two rules lie one wave apart,
    // so each wave start opens at most one.
    SetUnlockRules({{EUnlockType::AutoForgeShow, EContentsCondition::Stage, 302},
                    {EUnlockType::FastForwardOpen, EContentsCondition::Stage, 303},
                    {EUnlockType::ReviewShow, EContentsCondition::Guide, 1},
                    {EUnlockType::ForgeUpgradeOpen, EContentsCondition::ForgeLevel, 2}});
    UnlockSystem& unlocks = System();
    Watch({EUnlockType::AutoForgeShow, EUnlockType::FastForwardOpen, EUnlockType::ReviewShow,
           EUnlockType::ForgeUpgradeOpen});

    // One action with the progress expected for its condition and the total number of events so
    // far. The total accumulates over the steps, so inserting or moving a step changes the numbers
    // of those after it.
    struct Step {
        std::function<void()> act;
        EContentsCondition condition;
        int progress;
        std::size_t events;
    };
    // Each group raises a value and then reports a lower one, which must leave both progress and
    // event count alone. Guide mission 0 leaves progress at 0 and opens nothing, as the rule needs
    // 1. Forge level 1 is recorded but falls short of the needed 2, so the fourth event comes only
    // with level 2.
    const Step steps[] = {
        {[&] { unlocks.HandleWaveStarted(3, 2); }, EContentsCondition::Stage, 302, 1},
        {[&] { unlocks.HandleWaveStarted(1, 5); }, EContentsCondition::Stage, 302,
         1}, // a retreat never lowers it
        {[&] { unlocks.HandleWaveStarted(3, 3); }, EContentsCondition::Stage, 303, 2},
        {[&] { unlocks.HandleGuideMissionCompleted(0); }, EContentsCondition::Guide, 0, 2},
        {[&] { unlocks.HandleGuideMissionCompleted(1); }, EContentsCondition::Guide, 1, 3},
        {[&] { unlocks.HandleGuideMissionCompleted(0); }, EContentsCondition::Guide, 1, 3},
        // The forge's level-up event reaches the unlocks.
        {[&] { SystemRegistry::Get<ForgeSystem>().OnLevelUp.Invoke(1); }, EContentsCondition::ForgeLevel, 1,
         3},
        {[&] { SystemRegistry::Get<ForgeSystem>().OnLevelUp.Invoke(2); }, EContentsCondition::ForgeLevel, 2,
         4},
        {[&] { SystemRegistry::Get<ForgeSystem>().OnLevelUp.Invoke(0); }, EContentsCondition::ForgeLevel, 2,
         4},
    };
    // All steps act on the same system without a reset, so a failure in one step can make later
    // ones fail too; look at the lowest step index first.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(unlocks.GetProgress(steps[i].condition), steps[i].progress) << "step " << i;
        EXPECT_EQ(events.size(), steps[i].events) << "step " << i;
    }
    EXPECT_EQ(UnlockSystem::StagePosition(3, 2), 302);
    // A first argument this large cannot be combined with the second inside an int, so the
    // position stops at the maximum. A wrapped result would turn negative and rank below every
    // normal stage.
    EXPECT_EQ(UnlockSystem::StagePosition(std::numeric_limits<int>::max(), 1),
              std::numeric_limits<int>::max());
}

TEST_F(Unlocks, CombatPowerProgressFollowsTheLoadout) {
    SetUnlockRules({{EUnlockType::UnitSlot2Open, EContentsCondition::CombatPower, 200}});
    UnlockSystem& unlocks = System();
    LoadoutSystem& loadout = SystemRegistry::Get<LoadoutSystem>();
    const int before = unlocks.GetProgress(EContentsCondition::CombatPower);
    // The starting loadout has to stay below the needed 200. Otherwise the rule would be open
    // before anything is equipped and the test would prove nothing.
    ASSERT_LT(before, 200);
    EXPECT_FALSE(unlocks.IsUnlocked(EUnlockType::UnitSlot2Open));

    auto& inventory = SystemRegistry::Get<EquipmentSystem>();
    const int strong = inventory.Add(11000, 1, {{EStatType::AttackDamage, 30.0f, EModifierType::Add, false}});
    const int weak = inventory.Add(11001, 1, {{EStatType::AttackDamage, 1.0f, EModifierType::Add, false}});
    loadout.Equip(strong);
    // Nothing is called on the unlock system here: equipping alone has to carry the new power over
    // to it.
    EXPECT_EQ(unlocks.GetProgress(EContentsCondition::CombatPower), static_cast<int>(loadout.CombatPower()));
    EXPECT_TRUE(unlocks.IsUnlocked(EUnlockType::UnitSlot2Open));
    const int best = unlocks.GetProgress(EContentsCondition::CombatPower);
    loadout.Equip(weak);
    // Confirms that the power really dropped. Without a drop, the check below would hold even if
    // progress simply copied the current power.
    EXPECT_LT(loadout.CombatPower(), static_cast<float>(best));
    EXPECT_EQ(unlocks.GetProgress(EContentsCondition::CombatPower), best) << "the highest value is kept";
}

TEST_F(Unlocks, ClearedDungeonRunsOpenTheirSweepWhateverTheTable) {
    // No rules are set here, because the sweeps open directly from the result of a run and not
    // from a progress condition.
    UnlockSystem& unlocks = System();
    Watch({EUnlockType::SkillSweepOpen, EUnlockType::UnitSweepOpen});
    // The flag tells whether the run was cleared. Leaving without clearing opens nothing.
    unlocks.HandleDungeonExited(EDungeonType::SkillDungeon, false);
    unlocks.HandleDungeonExited(EDungeonType::UnitDungeon, false);
    EXPECT_TRUE(events.empty());
    // The second clear finds the sweep already open, so just one event is expected for the two
    // calls.
    unlocks.HandleDungeonExited(EDungeonType::SkillDungeon, true);
    unlocks.HandleDungeonExited(EDungeonType::SkillDungeon, true);
    EXPECT_EQ(events, (std::vector<std::pair<EUnlockType, bool>>{{EUnlockType::SkillSweepOpen, true}}));
    unlocks.HandleDungeonExited(EDungeonType::UnitDungeon, true);
    EXPECT_TRUE(unlocks.IsUnlocked(EUnlockType::UnitSweepOpen));
}

TEST_F(Unlocks, TheForgeCountSaturatesInsteadOfWrapping) {
    // The saved forge count, at index 2 of the progress list, starts two below the maximum. Adding
    // 5 would overshoot by 3, so the sum has to be capped.
    constexpr int max = std::numeric_limits<std::int32_t>::max();
    app.WriteSave("UnlockDTO",
                  {{"Unlocks", Json::array()}, {"ConditionProgress", {0, 0, max - 2, 0, 0, 0, 0}}});
    UnlockSystem& unlocks = System();
    unlocks.HandleForged(5);
    EXPECT_EQ(unlocks.GetProgress(EContentsCondition::Forge), max);
    unlocks.HandleForged(1);
    // A negative count is ignored and does not bring the total down from the maximum.
    unlocks.HandleForged(-3);
    EXPECT_EQ(unlocks.GetProgress(EContentsCondition::Forge), max);
    EXPECT_EQ(Flushed("UnlockDTO")["ConditionProgress"][2], max);
}

TEST_F(Unlocks, AnOldRecordIsPaddedAndKeepsWhatItHeld) {
    // SkillSlot1Open is met at start and is also in the record, which tests for duplicates.
    // ReviewShow has no rule, so it can only be open because the record says so.
    SetUnlockRules({{EUnlockType::SkillSlot1Open, EContentsCondition::WaitUpdate, 0}});
    // Saved before progress was kept, with an unlock whose rule has since gone.
    app.WriteSave("UnlockDTO",
                  {{"Unlocks", Numbers({EUnlockType::SkillSlot1Open, EUnlockType::ReviewShow})}});
    UnlockSystem& unlocks = System();
    EXPECT_TRUE(unlocks.IsUnlocked(EUnlockType::ReviewShow)) << "unlocks are for good";
    const Json saved = Flushed("UnlockDTO");
    EXPECT_EQ(saved["Unlocks"].get<std::vector<int>>(),
              Numbers({EUnlockType::SkillSlot1Open, EUnlockType::ReviewShow}))
        << "a rule met again adds no second entry";
    // The record has no progress list at all, and loading fills it up to one entry per condition
    // so that every condition has a place.
    EXPECT_EQ(saved["ConditionProgress"].size(), UnlockSystem::ConditionCount);

    Watch({EUnlockType::ReviewShow});
    // Lock() raises an event only when it changes something, so the second call stays silent.
    unlocks.Lock(EUnlockType::ReviewShow);
    unlocks.Lock(EUnlockType::ReviewShow);
    EXPECT_EQ(events, (std::vector<std::pair<EUnlockType, bool>>{{EUnlockType::ReviewShow, false}}));
    // Locking also takes the entry out of the record, so the unlock does not come back from the
    // save on its own.
    EXPECT_EQ(Flushed("UnlockDTO")["Unlocks"].get<std::vector<int>>(),
              Numbers({EUnlockType::SkillSlot1Open}));
}
