/*
 * Checks hit texts, character bars and fades on their own, then whole fights and the stage
 * pictures. For the fights, InChild forks a process in which PlayStage runs a seeded battle, and
 * reads the totals back as JSON from a temporary file. A run with views and one without must give
 * equal totals, so a view that altered the fight would show up as a difference. The stage test
 * drives StageSystem directly, without a battle.
 */
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EMissionType.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "InGame/Battle/HeroEntity.hpp"
#include "InGame/Stage/BackdropRenderer.hpp"
#include "InGame/Stage/StageEnvProvider.hpp"
#include "UIs/VFXs/VFX_Damage.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "game/battle/BattleFixture.hpp"
#include "scene/Node.hpp"
#include "support/TempFolder.hpp"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

using namespace Brimhold;
using namespace BattleTests;
using VFX::VFX_Damage;

// 12.5 is the telling case: rounding halves to even would give 12, while 13.5 gives 14 either way.
// A small negative such as -0.4 must lose its minus sign, and large numbers get no separators.
TEST(HitText, F0RoundsHalvesAwayFromZero) {
    const std::pair<float, const char*> cases[] = {
        {12.5f, "13"}, {13.5f, "14"}, {-2.5f, "-3"},           {0.4f, "0"},
        {-0.4f, "0"},  {0.0f, "0"},   {1234567.0f, "1234567"}, {99.49f, "99"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(VFX_Damage::FormatF0(value), text) << value;
}

// The order of precedence is dodge, block, instant kill, critical damage over time, damage over
// time, critical, normal. A row sets flags that rank lower as well, so moving a check in LookOf
// makes a row fail.
TEST(HitText, FirstMatchDecidesTextSizeAndColour) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    struct Case {
        HitContext hit;
        std::string text;
        float size;
        Engine::Color color;
    };
    // An empty text marks a row whose word is localized; for those only size, colour and a
    // non-empty text are checked.
    const Case cases[] = {
        {{.Damage = 5, .IsCritical = true, .IsInstantKill = true, .IsBlocked = true, .IsDodged = true},
         "",
         VFX_Damage::DodgeSize,
         VFX_Damage::DodgeColor},
        {{.Damage = 5, .IsInstantKill = true, .IsBlocked = true},
         "",
         VFX_Damage::BlockSize,
         VFX_Damage::BlockColor},
        {{.Damage = 5, .IsCritical = true, .IsInstantKill = true},
         "",
         VFX_Damage::InstantKillSize,
         VFX_Damage::InstantKillColor},
        {{.Damage = 12.5f, .IsCritical = true, .IsDot = true},
         "13",
         VFX_Damage::DotCriticalSize,
         VFX_Damage::DotCriticalColor},
        {{.Damage = 13.5f, .IsDot = true}, "14", VFX_Damage::DotSize, VFX_Damage::DotColor},
        {{.Damage = 7, .IsCritical = true}, "7", VFX_Damage::CriticalSize, VFX_Damage::CriticalColor},
        {{.Damage = 7}, "7", VFX_Damage::NormalSize, VFX_Damage::NormalColor},
    };
    for (const auto& c : cases) {
        const auto look = VFX_Damage::LookOf(c.hit);
        EXPECT_FALSE(look.text.empty());
        if (!c.text.empty()) {
            EXPECT_EQ(look.text, c.text); // words are localized; numbers are not
        }
        EXPECT_EQ(look.size, c.size) << look.text;
        EXPECT_EQ(look.color, c.color) << look.text;
    }
    // Different words for dodge, block and instant kill.
    const auto dodge = VFX_Damage::LookOf({.Damage = 1, .IsDodged = true}).text;
    const auto block = VFX_Damage::LookOf({.Damage = 1, .IsBlocked = true}).text;
    const auto kill = VFX_Damage::LookOf({.Damage = 1, .IsInstantKill = true}).text;
    EXPECT_NE(dodge, block);
    EXPECT_NE(block, kill);
}

// The expected values fit y times 100, rounded, then times -2: 0.125 gives 12.5, then 12, then
// -24, and 0.375 gives 37.5, then 38, then -76. Rounding after a single multiplication by -200
// would give -25 for the first. A higher y gets a lower order.
TEST(CharacterViewTest, SortingOrderRoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.125f, -24}, {0.375f, -76}, {-0.125f, 24}, {1.0f, -200}};
    for (const auto& [y, order] : cases) EXPECT_EQ(CharacterView::SortingOrder(y), order) << y;
}

TEST(CharacterViewTest, WhiteTrailHoldsThenDrainsToTheHp) {
    Engine::Node root("Root");
    auto& view = root.AddChild("View").AddComponent<CharacterView>();
    view.Bind(nullptr, nullptr, 100.0f, true);
    EXPECT_FALSE(view.BarVisible()); // full hp hides the bar
    view.SetHp(40.0f);
    EXPECT_TRUE(view.BarVisible());
    EXPECT_FLOAT_EQ(view.BarFill(), 0.4f);
    // The fill drops at once but the white part waits. The drain starts at 0.4 s, so 0.375 s is
    // just inside the hold, 0.5 s falls within the drain, and the last tick reaches 1.0 s, past
    // its end at 0.7 s.
    view.Tick(0.375f);
    EXPECT_FLOAT_EQ(view.BarWhite(), 1.0f); // still held
    view.Tick(0.125f);                      // 0.1 s into the 0.3 s drain
    EXPECT_GT(view.BarWhite(), 0.4f);
    EXPECT_LT(view.BarWhite(), 1.0f);
    view.Tick(0.5f);
    EXPECT_FLOAT_EQ(view.BarWhite(), 0.4f);
    root.Destroy();
}

TEST(CharacterViewTest, FlashPeaksThenFadesAndAReboundViewDropsItsDeathFade) {
    Engine::Node root("Root");
    auto& view = root.AddChild("View").AddComponent<CharacterView>();
    view.Bind(nullptr, nullptr, 10.0f, true);
    view.Flash();
    view.Tick(0.0625f);
    EXPECT_EQ(view.FlashAmount(), 1.0f);
    view.Tick(0.5f);
    EXPECT_EQ(view.FlashAmount(), 0.0f);
    view.BeginDeath();
    view.Tick(0.375f);
    EXPECT_LT(view.Opacity(), 1.0f);
    EXPECT_FALSE(view.DeathFinished());
    // Taken from the pool mid-fade: the pending fade is gone.
    view.Bind(nullptr, nullptr, 10.0f, true);
    // A full second is long enough for a fade left over from the earlier death to show as a lower
    // opacity or as IsDying.
    view.Tick(1.0f);
    EXPECT_FALSE(view.IsDying());
    EXPECT_EQ(view.Opacity(), 1.0f);
    EXPECT_EQ(view.Skin().FlashColor().a, 1.0f);
    root.Destroy();
}

namespace {
// Five zone, drop and beam skills and three beam and zone units, so zones, beams and drains run.
void ArmWithSkills() {
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& skills = SystemRegistry::Get<SkillSystem>();
    const int skillIds[] = {2400, 2300, 2301, 2002, 2100};
    for (int i = 0; i < 5; ++i) {
        skills.Add(skillIds[i]);
        loadout.EquipSkill(i, skillIds[i]);
    }
    auto& units = SystemRegistry::Get<UnitSystem>();
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    const int unitIds[] = {3002, 3400, 3100};
    const Enums::EUnlockType slots[] = {Enums::EUnlockType::UnitSlot1Open, Enums::EUnlockType::UnitSlot2Open,
                                        Enums::EUnlockType::UnitSlot3Open};
    // The unit is added and its slot unlocked before EquipUnit. The two arrays pair by index, so
    // unitIds[i] goes into the slot that slots[i] opens.
    for (int i = 0; i < 3; ++i) {
        units.Add(unitIds[i]);
        unlocks.Unlock(slots[i]);
        loadout.EquipUnit(i, unitIds[i]);
    }
}

// Plays 2560 frames, 40 s of battle, and returns the totals that the two kinds of run are compared
// on. The peak view counts stay out of the result, because only a run with a presenter has them
// and the comparison would then differ.
nlohmann::json PlayStage(bool withViews, bool withSkills) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    // The seed is set before the skills and the controller, so that runs with and without views
    // start from the same random sequence.
    RandomUtil::SetSeed(7);
    if (withSkills) ArmWithSkills();
    Engine::Node root("Battle");
    BattleViewPresenter* presenter = withViews ? &root.AddComponent<BattleViewPresenter>() : nullptr;
    auto& controller = root.AddComponent<BattleController>(presenter);
    std::size_t mostViews = 0, mostTexts = 0, mostSkillViews = 0;
    for (int i = 0; i < 64 * 40; ++i) {
        controller.Frame(1.0f / 64.0f, 1.0f / 64.0f);
        if (presenter) {
            mostViews = std::max(mostViews, presenter->LiveCharacters());
            mostTexts = std::max(mostTexts, presenter->LiveTexts());
            mostSkillViews = std::max(mostSkillViews, presenter->LiveSkillViews());
        }
    }
    auto& stage = SystemRegistry::Get<StageSystem>();
    auto& missions = SystemRegistry::Get<MissionSystem>();
    // Read before root is destroyed, since the controller lives on it. A missing hero is written
    // as -1, which cannot be mistaken for one at zero health.
    nlohmann::json result = {
        {"stone", SystemRegistry::Get<CurrencySystem>().Get(Enums::ECurrencyType::ForgeStone)},
        {"gold", SystemRegistry::Get<CurrencySystem>().Get(Enums::ECurrencyType::Gold)},
        {"level", stage.Level()},
        {"wave", stage.WaveIndex()},
        {"kills", missions.GetTotalCount(Enums::EMissionType::KillEnemy)},
        {"enemies", controller.Enemies().size()},
        {"heroHp", controller.Hero() ? controller.Hero()->Hp() : -1.0f}};
    if (presenter) {
        // Guards against a comparison that proves nothing: the presenter must really have shown
        // characters and texts. Peaks are used because the last frame alone may have few or none.
        EXPECT_GT(mostViews, 2u);
        EXPECT_GT(mostTexts, 0u);
        if (withSkills) {
            EXPECT_GT(mostSkillViews, 0u);
        }
    }
    root.Destroy();
    return result;
}
// Each run in a fresh process: the systems are process-wide and keep state between worlds.
nlohmann::json InChild(bool withViews, bool withSkills = false) {
    TestSupport::TempFolder out;
    const auto file = out.Path() / "result.json";
    const pid_t pid = fork();
    // The child must never return into the test runner, so it leaves through _Exit. That also
    // skips destructors, which keeps its copy of `out` from removing the folder the parent still
    // has to read.
    if (pid == 0) {
        const auto result = PlayStage(withViews, withSkills);
        // The temporary stream closes at the end of this statement; _Exit would not flush one that
        // was still open.
        std::ofstream(file) << result.dump();
        // Failures recorded in the child do not reach the parent's test result, so they travel as
        // exit status 1.
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash or a failed expectation in the child becomes a JSON null, which the callers assert
    // against before comparing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
    std::ifstream in(file);
    // With exceptions turned off, unreadable text gives a discarded value instead of a throw.
    return nlohmann::json::parse(in, nullptr, false);
}
} // namespace

TEST(BattleViews, AttachingViewsLeavesTheFightUnchanged) {
    const auto without = InChild(false);
    const auto with = InChild(true);
    ASSERT_FALSE(without.is_null());
    ASSERT_FALSE(with.is_null());
    // Stones must have been earned, so that two fights in which nothing happened cannot pass as
    // equal.
    EXPECT_GT(without["stone"].get<int>(), 0);
    EXPECT_EQ(with, without);
}

// The same comparison with skills and units equipped; PlayStage then also requires that skill
// views appeared.
TEST(BattleViews, AttachingViewsLeavesAFightWithZonesBeamsAndDrainsUnchanged) {
    const auto without = InChild(false, true);
    const auto with = InChild(true, true);
    ASSERT_FALSE(without.is_null());
    ASSERT_FALSE(with.is_null());
    EXPECT_GT(without["stone"].get<int>(), 0);
    EXPECT_EQ(with, without);
}

TEST(StageEnv, PicturesFollowTheStageAtEachWaveStart) {
    TestSupport::TempFolder data;
    World world(data.Path(), Start);
    Engine::Node root("Scene");
    auto& env = root.AddChild("StageEnv").AddComponent<StageEnvProvider>();
    auto& stage = SystemRegistry::Get<StageSystem>();
    // The pictures must be there as soon as the component is added, before any wave event.
    const auto firstBehind = env.Behind().GetSprite();
    const auto firstFront = env.Front().GetSprite();
    ASSERT_TRUE(firstBehind);
    ASSERT_TRUE(firstFront);
    stage.OnWaveStarted.Invoke(); // a restarted wave keeps its pictures
    EXPECT_EQ(env.Behind().GetSprite(), firstBehind);
    // The handler captures nothing, so it can stay subscribed after this test ends.
    stage.OnEnemySpawnRequested.Subscribe([](int, Engine::Vec2) {}); // nobody alive: waves clear
    // No battle is attached, so the test itself moves on from each cleared wave. The limit of 100
    // ticks ends the loop if level 2 is never reached, and the assert below then reports it.
    for (int i = 0; i < 100 && stage.Level() == 1; ++i) {
        stage.Tick(10.0f);
        if (stage.IsAwaitingClear()) stage.ProceedAfterClear();
    }
    ASSERT_EQ(stage.Level(), 2);
    ASSERT_TRUE(env.Behind().GetSprite());
    EXPECT_NE(env.Behind().GetSprite(), firstBehind);
    EXPECT_NE(env.Front().GetSprite(), firstFront);
    root.Destroy();
    // A handler still subscribed here would run on a destroyed component.
    stage.OnWaveStarted.Invoke(); // unsubscribed with its component
}
