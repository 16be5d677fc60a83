#include "Common/Utils/RandomUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "UIs/Element/CurrencyLog.hpp"
#include "UIs/Scene/ForgeHUD.hpp"
#include "app/Application.hpp"
#include "game/battle/BattleFixture.hpp"
#include "scene/Node.hpp"
#include "support/AllocationCounter.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EStatType;

namespace {

constexpr float Dt = 1.0f / 64.0f;
const Engine::Vec2 RingCentre{60, 0}; // out of the hero's reach: only the blasts below hit

// The real battle model and views over a fake stage loop: harmless enemies whose health is
// `health` times the table's.
struct ViewedBattle {
    TestSupport::TempFolder data;
    World world{data.Path(), Start};
    FakeLoop loop;
    Engine::Node root{"Battle"};
    BattleViewPresenter& views = root.AddComponent<BattleViewPresenter>();
    BattleController& battle = root.AddComponent<BattleController>(&views);

    ViewedBattle(float health, std::uint64_t seed) {
        loop.Factors = StatModifier{[health](EStatType s) {
            if (s == EStatType::Health) return health;
            if (s == EStatType::AttackDamage || s == EStatType::KnockbackRegistance) return 0.0f;
            return 1.0f;
        }};
        RandomUtil::SetSeed(seed);
        battle.Bind(loop, false);
    }
    ~ViewedBattle() { root.Destroy(); }
};

// Views over enemies that cannot die and stand still, struck by a blast every fourth step: each
// hit flashes, shakes the bar, drains its trail and floats a text.
struct StruckRing : ViewedBattle {
    int step = 0;

    // Far more health than the blasts take, small enough to see each hit.
    StruckRing() : ViewedBattle(1e4f, 7) {
        for (int i = 0; i < 16; ++i) {
            const float a = 6.2831855f * static_cast<float>(i) / 16.0f;
            battle.SpawnEnemy(Normal, RingCentre + Engine::Vec2{std::cos(a), std::sin(a)} * 2.0f);
            battle.Enemies().back()->Modifier().Add(EStatType::MoveSpeed, Enums::EModifierType::Multiple,
                                                    -1.0f);
        }
    }
    void Step() {
        if (step++ % 4 == 0)
            battle.ApplyRadialDamage(*battle.Hero(), RingCentre, 4.0f, 5.0f, 0.0f, true, nullptr, false);
        battle.Frame(Dt, Dt);
    }
    bool AnyBarShaking() const {
        for (const EnemyEntity* e : battle.Enemies())
            if (const CharacterView* v = views.ViewOf(const_cast<EnemyEntity&>(*e));
                v && v->BarShake() != Engine::Vec2{})
                return true;
        return false;
    }
};

// Frail, harmless enemies of two kinds walk in from a ring and die to the hero; the field is
// topped up every step, so views fall, go back to the pool and serve new spawns.
struct RespawningField : ViewedBattle {
    struct Kind {
        int id, count;
    };
    static constexpr std::array<Kind, 2> Kinds{{{Normal, 4}, {Normal + 1, 4}}};
    int spawns = 0;

    RespawningField() : ViewedBattle(0.05f, 5) {}
    void Step() {
        // A fixed count of each kind: a fallen enemy comes back as its own kind (the model's pool
        // keeps its records for that), while its view may go to any.
        for (const Kind& kind : Kinds) {
            const auto alive =
                std::count_if(battle.Enemies().begin(), battle.Enemies().end(),
                              [&kind](const EnemyEntity* e) { return e->Data().Id() == kind.id; });
            for (auto i = alive; i < kind.count; ++i) {
                const float a = 0.7853982f * static_cast<float>(spawns % 8);
                battle.SpawnEnemy(kind.id, Engine::Vec2{std::cos(a), std::sin(a)} * 6.0f);
                ++spawns;
            }
        }
        battle.Frame(Dt, Dt);
    }
};

} // namespace

TEST(WarmViews, SpawnsAndDeathsOnAWarmFieldAllocateNothing) {
    RespawningField field;
    for (int i = 0; i < 8192; ++i) field.Step(); // the view, text and death-skeleton pools fill
    const int spawnsBefore = field.spawns;
    const std::size_t killsBefore = field.loop.Killed.size();
    ASSERT_GT(killsBefore, 16u);
    field.loop.Killed.reserve(killsBefore + 4096); // the fake loop's own record of kills
    std::size_t mostDying = 0;
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 1536; ++i) {
        field.Step();
        mostDying = std::max(mostDying, field.views.Dying().size());
    }
    EXPECT_EQ(counter.Count(), 0u);
    // The measured steps really spawned and killed, and the views fell.
    EXPECT_GE(field.spawns - spawnsBefore, 16);
    EXPECT_GE(field.loop.Killed.size() - killsBefore, 16u);
    EXPECT_GT(mostDying, 0u);
}

TEST(WarmViews, HitsOnAWarmFieldAllocateNothing) {
    StruckRing ring;
    for (int i = 0; i < 1024; ++i) ring.Step(); // pools of texts, shakes and sprites fill
    std::size_t mostTexts = 0;
    bool shook = false;
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 512; ++i) {
        ring.Step();
        mostTexts = std::max(mostTexts, ring.views.LiveTexts());
        shook = shook || ring.AnyBarShaking();
    }
    EXPECT_EQ(counter.Count(), 0u);
    // The measured steps really struck: texts floated and bars shook.
    EXPECT_GE(mostTexts, 16u);
    EXPECT_TRUE(shook);
}

namespace {

// Starts the real game, enters "InGame" and switches the fight's node off, as a popup that stops
// the battle does; false, with the reason reported, if any of it fails.
bool EnterInGameAndStopTheFight(TestSupport::GameSession& game) {
    const auto result =
        game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\nwait 2\n");
    if (!result.ok) {
        ADD_FAILURE() << result.line << ": " << result.error;
        return false;
    }
    Engine::Node* battle = game.Find("Battle");
    if (!battle) {
        ADD_FAILURE() << "no Battle node in InGame";
        return false;
    }
    battle->SetActive(false);
    return true;
}

} // namespace

// The real game in "InGame" with the whole HUD and the fight's node switched off, as a popup that
// stops the battle does: the loop's own frame, once warm, allocates nothing.
TEST(WarmFrame, AnInGameFrameWithTheFightStoppedAllocatesNothing) {
    TestSupport::TempFolder data;
    TestSupport::GameSession game(data.Path());
    ASSERT_TRUE(EnterInGameAndStopTheFight(game));
    auto& app = game.App();
    for (int i = 0; i < 240; ++i) app.RunFrame();
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 240; ++i) app.RunFrame();
    EXPECT_EQ(counter.Count(), 0u);
    ASSERT_NE(game.Find("Canvas"), nullptr); // the HUD was still there, updating
}

// The same stopped fight while the wallet gains (the HUD's gain log sums a frame's gains and shows
// them the next frame): once its lines are built, logging allocates nothing.
TEST(WarmFrame, GainsLoggedByTheHudAllocateNothingOnceWarm) {
    TestSupport::TempFolder data;
    TestSupport::GameSession game(data.Path());
    ASSERT_TRUE(EnterInGameAndStopTheFight(game)); // its kills would bring gains of their own
    Engine::Node* hudNode = game.Find("Canvas/ForgeHUD");
    ASSERT_NE(hudNode, nullptr);
    auto& hud = *hudNode->GetComponent<UI::ForgeHUD>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto& app = game.App();
    int shown = 0;
    const auto gainFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            if (i % 20 == 0) {
                wallet.Add(Enums::ECurrencyType::Diamond, 2);
                wallet.Add(Enums::ECurrencyType::Diamond, 3); // summed into one line
            }
            app.RunFrame();
            if (i % 20 == 1 && !hud.Logs().empty() && hud.Logs().back()->AmountText() == "5") ++shown;
        }
    };
    gainFrames(600); // the lines, the pulse and the counts are made
    shown = 0;
    TestSupport::AllocationCounter counter;
    gainFrames(600);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(shown, 30); // every gain showed on the frame after it
}
