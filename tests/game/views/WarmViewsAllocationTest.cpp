#include "Common/Utils/RandomUtil.hpp"
#include "InGame/Battle/BattleController.hpp"
#include "InGame/Battle/BattleViewPresenter.hpp"
#include "InGame/Battle/CharacterView.hpp"
#include "InGame/Battle/EnemyEntity.hpp"
#include "app/Application.hpp"
#include "game/battle/BattleFixture.hpp"
#include "scene/Node.hpp"
#include "support/AllocationCounter.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"
#include <cmath>
#include <gtest/gtest.h>

using namespace Brimhold;
using namespace BattleTests;
using Enums::EStatType;

namespace {

constexpr float Dt = 1.0f / 64.0f;
const Engine::Vec2 RingCentre{60, 0}; // out of the hero's reach: only the blasts below hit

// Views over enemies that cannot die and stand still, struck by a blast every fourth step: each
// hit flashes, shakes the bar, drains its trail and floats a text.
struct StruckRing {
    TestSupport::TempFolder data;
    World world{data.Path(), Start};
    FakeLoop loop;
    Engine::Node root{"Battle"};
    BattleViewPresenter& views = root.AddComponent<BattleViewPresenter>();
    BattleController& battle = root.AddComponent<BattleController>(&views);
    int step = 0;

    StruckRing() {
        loop.Factors = StatModifier{[](EStatType s) {
            if (s == EStatType::Health)
                return 1e4f; // far more than the blasts take, small enough to see each hit
            if (s == EStatType::AttackDamage || s == EStatType::KnockbackRegistance) return 0.0f;
            return 1.0f;
        }};
        RandomUtil::SetSeed(7);
        battle.Bind(loop, false);
        for (int i = 0; i < 16; ++i) {
            const float a = 6.2831855f * static_cast<float>(i) / 16.0f;
            battle.SpawnEnemy(Normal, RingCentre + Engine::Vec2{std::cos(a), std::sin(a)} * 2.0f);
            battle.Enemies().back()->Modifier().Add(EStatType::MoveSpeed, Enums::EModifierType::Multiple,
                                                    -1.0f);
        }
    }
    ~StruckRing() { root.Destroy(); }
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

} // namespace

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

// The real game in "InGame" with the whole HUD and the fight's node switched off, as a popup that
// stops the battle does: the loop's own frame, once warm, allocates nothing.
TEST(WarmFrame, AnInGameFrameWithTheFightStoppedAllocatesNothing) {
    TestSupport::TempFolder data;
    TestSupport::GameSession game(data.Path());
    auto result = game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\nwait 2\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    Engine::Node* battle = game.Find("Battle");
    ASSERT_NE(battle, nullptr);
    battle->SetActive(false);
    auto& app = game.App();
    for (int i = 0; i < 240; ++i) app.RunFrame();
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 240; ++i) app.RunFrame();
    EXPECT_EQ(counter.Count(), 0u);
    ASSERT_NE(game.Find("Canvas"), nullptr); // the HUD was still there, updating
}
