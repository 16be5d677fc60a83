#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "UIs/Element/CurrencyBox.hpp"
#include "UIs/Module/LabelValueChanger.hpp"
#include "game/ui/UiWorld.hpp"
#include "support/AllocationCounter.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include <gtest/gtest.h>

using namespace Brimhold;
using Engine::UiRect;
using Enums::ECurrencyType;
using Enums::EEnemyType;

namespace {

// Daily missions of the shipped table: five boss kills, two hundred kills.
constexpr int BossMission = 5;
constexpr int KillMission = 3;

// The HUD's gold box over the real wallet, with the mission badges watched as a badge view does.
struct WarmHud : UiTest::UiCanvasWorld {
    CurrencySystem& wallet = SystemRegistry::Get<CurrencySystem>();
    MissionSystem& missions = SystemRegistry::Get<MissionSystem>();
    RedDotSystem::RedDotTree& tree = SystemRegistry::Get<ReddotSystem>().Tree();
    Engine::Label* amount = nullptr;
    // What the badges heard: the last value and how often each lit.
    int missionBadge = -1;
    int killBadgeLit = 0;
    int bossBadgeLit = 0;
    std::vector<std::pair<std::string, RedDotSystem::IRedDotService::Token>> tokens;

    WarmHud() {
        Engine::Node& box = ui.Empty("CurrencyBox", UiRect::At(Engine::Anchor::Center, {}, {300, 80}));
        box.SetActive(false);
        Engine::Node& icon = Engine::UiBuilder(box).Image("IMG_Icon", UiRect::Fill(), Engine::Color::White());
        Engine::Node& label = Engine::UiBuilder(box).Label("LBL_Amount", UiRect::Fill(), "", 30);
        auto& counter = label.AddComponent<UI::LabelValueChanger>();
        counter.SetParts(&label, label.GetComponent<Engine::Label>());
        amount = label.GetComponent<Engine::Label>();
        box.AddComponent<UI::CurrencyBox>().SetParts(icon.GetComponent<Engine::Image>(), &counter,
                                                     ECurrencyType::Gold);
        box.SetActive(true);
        Watch("Root/Mission", [this](int v) { missionBadge = v; });
        Watch(MissionSystem::DailyRedDotPath(KillMission), [this](int v) { killBadgeLit += v; });
        Watch(MissionSystem::DailyRedDotPath(BossMission), [this](int v) { bossBadgeLit += v; });
    }
    ~WarmHud() override {
        for (const auto& [path, token] : tokens) tree.Unsubscribe(path, token);
    }
    void Watch(const std::string& path, RedDotSystem::IRedDotService::Callback callback) {
        tokens.emplace_back(path, tree.Subscribe(path, std::move(callback)));
    }
    // One kill of the fight: the mission counts, the gold drop, a frame.
    void Kill(EEnemyType type) {
        missions.HandleEnemyKilled(type);
        wallet.Add(ECurrencyType::Gold, 3);
        Frames(1);
    }
    void Claim(int id) {
        Reward reward;
        ASSERT_TRUE(missions.TryCompleteDailyMission(id, reward));
        wallet.Add(reward.Currency, reward.Amount);
        Frames(1);
    }
};

} // namespace

TEST_F(WarmHud, KillsRewardsAndTheirBadgesAllocateNothingOnceWarm) {
    // Warm: the boss mission's badge lights and clears once, the gold box punches many times.
    for (int i = 0; i < 5; ++i) Kill(EEnemyType::boss);
    ASSERT_EQ(bossBadgeLit, 1);
    Claim(BossMission);
    ASSERT_EQ(tree.GetValue(MissionSystem::DailyRedDotPath(BossMission)), 0);
    wallet.Add(ECurrencyType::DungeonKey_Unit,
               0); // the kill mission's reward: a wallet that has held it before
    Run(2.0);      // timers and saves of the fight's first seconds
    const int killsLeft = 200 - missions.GetDailyCount(Enums::EMissionType::KillEnemy);
    ASSERT_GT(killsLeft, 1);

    TestSupport::AllocationCounter counter;
    for (int i = 0; i < killsLeft; ++i) Kill(EEnemyType::normal);
    const int litAfterKills = killBadgeLit;
    const int badgeAfterKills = missionBadge;
    Claim(KillMission);
    Run(0.5); // the last punch and count play out
    const std::size_t allocations = counter.Count();
    const std::string killPath = MissionSystem::DailyRedDotPath(KillMission);

    EXPECT_EQ(allocations, 0u);
    // The measured kills really lit the kill badge, and the claim cleared it.
    EXPECT_EQ(litAfterKills, 1);
    EXPECT_GE(badgeAfterKills, 1);
    EXPECT_EQ(tree.GetValue(killPath), 0);
    EXPECT_EQ(amount->Text(), std::to_string(wallet.Get(ECurrencyType::Gold)));
}
