/*
 * Plays short scripts of taps and waits against a running game session and checks what the forge
 * bench leaves behind: its nodes, the currency counts, forged items, toasts and popups. The shared
 * fixture starts a session on a temporary folder, gets past the splash, and then counts items
 * forged and forge stones spent through two event subscriptions. The tests prepare state straight
 * through the systems and mostly act on the bench by taps, letting scripted time pass before they
 * look. Both counters start at zero for each test but keep running inside it, so tests that loop
 * over cases measure from a value noted at the start of the case.
 */
#include "Common/Utils/ForgeUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/EquipmentSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/StageSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "UIs/Element/CurrencyLog.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/AutoForgePopup.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/EquipmentComparePopup.hpp"
#include "UIs/Popup/ForgeUpgradePopup.hpp"
#include "UIs/Scene/ForgeHUD.hpp"
#include "UIs/Toast/CombatPowerToast.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "UIs/UITemplates.hpp"
#include "UIs/VFXs/CoinDrop.hpp"
#include "anim/Animator.hpp"
#include "scene/Node.hpp"
#include "scene/TemplateRegistry.hpp"
#include "support/GameSession.hpp"
#include "support/Screenshots.hpp"
#include "support/TempFolder.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace Brimhold;
using Enums::ECurrencyType;
using TestSupport::GameSession;
using TestSupport::ShotDir;

namespace {

constexpr const char* ForgePath = "Canvas/ForgeHUD/BTN_Forge";

// The stage scene of a fresh save, with the forge bench on it.
class ForgeHudScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // The fatal assertions below stop SetUp before it subscribes, and gtest then skips the
        // test body, so no test runs on a half-started game.
        auto result = game.Run("wait 3.5\ntap SplashScene/BTN_Cover\nframes 2\nexpect-scene InGame\n");
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
        ASSERT_NE(Hud(), nullptr);
        // The number the event carries is added, not one per call, so a batch reported in a single
        // event still counts in full.
        forgedEvents =
            SystemRegistry::Get<ForgeSystem>().OnForged.SubscribeScoped([this](int n) { forged += n; });
        // The fight's kill rewards would change the stone counts under the test: they are taken
        // back at once, and what the bench spends is counted.
        stoneEvents = Wallet().OnCurrencyChangedWithAmount.SubscribeScoped(
            ECurrencyType::ForgeStone, [this](int delta) {
                // Changes the test makes itself are ignored. This also covers the take-back below,
                // which raises the same event again: for a reward of 3 the Add of -3 would
                // otherwise come in here and be counted as 3 stones spent.
                if (testAdding) return;
                if (delta < 0) {
                    spent -= delta;
                    return;
                }
                testAdding = true;
                Wallet().Add(ECurrencyType::ForgeStone, -delta);
                testAdding = false;
            });
    }

    // A failed script reports its line and error, but ASSERT_TRUE leaves only this helper: the
    // calling test goes on with its next statement.
    void Run(const std::string& script) {
        auto result = game.Run(script);
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    }
    // Looked up afresh on each call, so a scene load or a destroyed bench leaves no old pointer
    // behind; null when the node is not in the scene.
    UI::ForgeHUD* Hud() const {
        Engine::Node* node = game.Find("Canvas/ForgeHUD");
        return node ? node->GetComponent<UI::ForgeHUD>() : nullptr;
    }
    static CurrencySystem& Wallet() { return SystemRegistry::Get<CurrencySystem>(); }
    static ForgeSystem& Forge() { return SystemRegistry::Get<ForgeSystem>(); }
    static int Stones() { return Wallet().Get(ECurrencyType::ForgeStone); }
    // Adds the difference, which may be negative: going from 8 to 5 adds -3. The flag keeps that
    // drop out of the spent count and stops the subscription from taking a rise back.
    void SetStones(int amount) {
        testAdding = true;
        Wallet().Add(ECurrencyType::ForgeStone, amount - Stones());
        testAdding = false;
    }
    // The text keys of the plain toasts now showing.
    static std::vector<std::string> ToastKeys() {
        std::vector<std::string> keys;
        // Toasts of another type fail the cast and are left out, so an unrelated one does not
        // upset an exact comparison of keys.
        for (UI::UIToast* toast : SystemRegistry::Get<UISystem>().Toasts())
            if (auto* plain = dynamic_cast<UI::ToastBase*>(toast)) keys.push_back(plain->Label()->LKey());
        return keys;
    }
    static int CombatPowerToasts() {
        int n = 0;
        for (UI::UIToast* toast : SystemRegistry::Get<UISystem>().Toasts())
            n += dynamic_cast<UI::CombatPowerToast*>(toast) != nullptr;
        return n;
    }
    template <class Popup>
    static bool TopIs() {
        return SystemRegistry::Get<UISystem>().GetTopPopup<Popup>() != nullptr;
    }
    // Walks the whole popup stack, not just its top, so a second compare screen hidden under the
    // first would show as 2.
    static int OpenCompares() {
        int n = 0;
        for (UI::UIPopup* popup : SystemRegistry::Get<UISystem>().TopDown())
            n += dynamic_cast<UI::EquipmentComparePopup*>(popup) != nullptr;
        return n;
    }

    // The order of these members matters. The session needs the folder's path when it is built,
    // and destruction runs backwards: the subscriptions, whose callbacks use the counters, end
    // first, then the session, and the folder goes last.
    TestSupport::TempFolder data;
    GameSession game{data.Path()};
    int forged = 0;
    int spent = 0;
    bool testAdding = false;
    Engine::ScopedSubscription forgedEvents;
    Engine::ScopedSubscription stoneEvents;
};

TEST_F(ForgeHudScenario, TwoPressesWithinTheWaitPayOneStoneForOneItem) {
    SetStones(5);
    Run(std::string("tap ") + ForgePath + "\nframes 2\n");
    // The smith plays its forge state stretched to the forge delay.
    Engine::Animator* smith = Hud()->ForgeAnimator();
    ASSERT_NE(smith, nullptr);
    EXPECT_EQ(smith->CurrentStateName(), "Forge");
    // A clip of L seconds played at speed L / D lasts D seconds, so the animation ends together
    // with the delay whatever the two lengths are.
    EXPECT_FLOAT_EQ(smith->GetFloat("ForgeSpeed"), UI::ForgeHUD::SmithForgeLength / ForgeSystem::ForgeDelay);
    // The second tap lands about 0.53 s after the first (2 frames and half a second) and the
    // checks below run at about 1.03 s, still inside the first wait.
    Run(std::string("wait 0.5\ntap ") + ForgePath + "\nwait 0.5\n");
    // Paid only at the end of the wait.
    EXPECT_EQ(Stones(), 5);
    EXPECT_EQ(forged, 0);
    EXPECT_TRUE(Hud()->IsForging());
    // About 2.03 s after the first press its wait is over. Two taps must have led to one payment:
    // 5 stones become 4.
    Run("wait 1.0\n");
    EXPECT_EQ(Stones(), 4);
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(forged, 1);
    EXPECT_EQ(Forge().ForgeSlots().size(), 1u);
    EXPECT_FALSE(Hud()->IsForging());
    // The pending item takes the forge button's place.
    EXPECT_FALSE(game.Find(ForgePath)->ActiveInHierarchy());
    EXPECT_TRUE(game.Find("Canvas/ForgeHUD/RECT_ForgeSlots/Slot_0")->ActiveInHierarchy());
    EXPECT_FALSE(game.Find("Canvas/ForgeHUD/RECT_ForgeSlots/Slot_1")->ActiveInHierarchy());
}

TEST_F(ForgeHudScenario, WithoutStonesAPressShowsTheToastAndSpendsNothing) {
    SetStones(0);
    Run(std::string("tap ") + ForgePath + "\nwait 2\n");
    // The comparison is exact, so a second toast for the same press would fail it as well. The
    // wait before it outlasts a forge wait, so a forge started without stones would show in the
    // checks below.
    EXPECT_EQ(ToastKeys(), std::vector<std::string>{"lkey_not_enough_currency"});
    EXPECT_EQ(Stones(), 0);
    EXPECT_EQ(spent, 0);
    EXPECT_EQ(forged, 0);
    EXPECT_NE(Hud()->ForgeAnimator()->CurrentStateName(), "Forge");
    EXPECT_TRUE(game.Find(ForgePath)->ActiveInHierarchy());
}

// The player pressed, so the forge is paid and made even when the bench is gone before the end
// of its wait; nothing of the destroyed bench is touched (the sanitizer run would see it).
TEST_F(ForgeHudScenario, AForgeWhoseBenchIsDestroyedDuringTheWaitStillPaysAndForges) {
    struct Case {
        const char* name;
        bool autoStep;
    };
    const Case cases[] = {{"press", false}, {"auto step", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.autoStep) {
            // A new bench for the second case, and no pending item to hold auto back.
            while (!Forge().ForgeSlots().empty()) ForgeUtil::Sell(Forge().ForgeSlots().back());
            // The first case destroyed its bench, so the scene is loaded again; the few frames
            // after it let the new bench come up before it is looked for.
            game.App().GetScenes().LoadScene("InGame");
            Run("frames 3\n");
            ASSERT_NE(Hud(), nullptr);
        }
        SetStones(2);
        // The count runs on from the first case, so only the difference belongs to this one.
        const int before = forged;
        if (c.autoStep) {
            Forge().IsInAutoMode = true;
            Forge().AutoBatchAmount = 2;
            Run("frames 3\n");
        } else {
            Run(std::string("tap ") + ForgePath + "\nframes 3\n");
        }
        // The bench must still be in its wait here, or destroying it would prove nothing about a
        // forge in progress.
        ASSERT_TRUE(Hud()->IsForging());
        game.Find("Canvas/ForgeHUD")->Destroy();
        Run("wait 2\n");
        EXPECT_EQ(Hud(), nullptr);
        // A press makes one item and leaves 1 of the 2 stones; the auto step makes its batch of 2
        // in one wait and leaves none.
        const int made = c.autoStep ? 2 : 1;
        EXPECT_EQ(forged - before, made);
        EXPECT_EQ(Stones(), 2 - made);
        Forge().IsInAutoMode = false;
    }
}

TEST_F(ForgeHudScenario, StonesSpentElsewhereDuringTheWaitShowTheToastAndForgeNothing) {
    SetStones(1);
    Run(std::string("tap ") + ForgePath + "\nwait 0.5\n");
    // The press was made with one stone in hand, and that stone goes half a second into the wait.
    // Payment therefore has to fail at the end, about 1.7 s after the press. The fixture counts
    // this spend too, which is why the test checks the stones left and not the spent count.
    ASSERT_TRUE(Wallet().TrySpend(ECurrencyType::ForgeStone, 1));
    Run("wait 1.2\n");
    EXPECT_EQ(forged, 0);
    EXPECT_EQ(Stones(), 0);
    EXPECT_EQ(ToastKeys(), std::vector<std::string>{"lkey_not_enough_currency"});
    EXPECT_FALSE(Hud()->IsForging());
    EXPECT_TRUE(game.Find(ForgePath)->ActiveInHierarchy());
}

TEST_F(ForgeHudScenario, AutoForgeMakesWhatTheStonesAllowAndResolvesAfterASecond) {
    using R = Enums::ERarityType;
    const std::set<R> every{R::Common, R::Uncommon, R::Rare, R::Epic, R::Legendary, R::Mythic, R::Transcend};
    struct Case {
        const char* name;
        std::set<R> unkeep;
        std::size_t pendingAfter;
        int compares;
    };
    // With all rarities in the sell set nothing stays pending and no compare screen opens. With an
    // empty set all three items stay, and they share one screen instead of opening one each.
    const Case cases[] = {{"every rarity sold", every, 0u, 0}, {"every rarity kept", {}, 3u, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable refers into the array, so comparing addresses tells the first case,
        // which uses the scene from SetUp, from the later one, which needs a fresh bench.
        if (&c != &cases[0]) {
            game.App().GetScenes().LoadScene("InGame");
            Run("frames 3\n");
        }
        SetStones(3);
        const int before = forged;
        const int gold = Wallet().Get(ECurrencyType::Gold);
        const std::size_t inventory = SystemRegistry::Get<EquipmentSystem>().Count();
        // The batch is larger than the stones allow: 5 wanted and 3 affordable make 3 items.
        Forge().AutoBatchAmount = 5;
        Forge().AutoUnkeepRarities = c.unkeep;
        Forge().IsInAutoMode = true;
        Run("wait 1.6\n");
        EXPECT_EQ(forged - before, 3);
        EXPECT_EQ(Stones(), 0);
        EXPECT_EQ(Forge().ForgeSlots().size(), 3u); // the sale waits a second
        Run("wait 1.1\n");
        EXPECT_EQ(Forge().ForgeSlots().size(), c.pendingAfter);
        // Pending items are already held by the equipment system, so three kept ones raise its
        // count by 3, while sold ones bring it back to where it was.
        EXPECT_EQ(SystemRegistry::Get<EquipmentSystem>().Count(), inventory + c.pendingAfter);
        if (c.pendingAfter == 0) {
            // Only a rise is checked, since the fight can add gold of its own during the waits.
            EXPECT_GT(Wallet().Get(ECurrencyType::Gold), gold);
            // The sales threw their coins; the burst is over well within its second.
            EXPECT_TRUE(game.Find("Canvas/ForgeHUD/VFX_CoinDrop/IMG_Coin_0")->ActiveInHierarchy());
            // The next tick finds no stones: auto ends with the toast, once.
            Run("wait 0.8\n");
            EXPECT_FALSE(Hud()->CoinBurst()->IsPlaying());
            EXPECT_FALSE(game.Find("Canvas/ForgeHUD/VFX_CoinDrop/IMG_Coin_0")->ActiveInHierarchy());
            EXPECT_FALSE(Forge().IsInAutoMode);
            EXPECT_EQ(ToastKeys(), std::vector<std::string>{"lkey_not_enough_currency"});
        } else {
            // Kept items stop auto until the player decides.
            Run("wait 0.5\n");
            EXPECT_FALSE(
                game.Find("Canvas/ForgeHUD/VFX_CoinDrop/IMG_Coin_0")->ActiveInHierarchy()); // nothing sold
            EXPECT_TRUE(Forge().IsInAutoMode);
            EXPECT_EQ(forged - before, 3);
        }
        EXPECT_EQ(OpenCompares(), c.compares);
        // Auto mode is switched off before the popups close, so closing them cannot let auto go on
        // in this case or carry it into the next.
        Forge().IsInAutoMode = false;
        SystemRegistry::Get<UISystem>().CloseAllPopups();
        Run("wait-real 0.5\n");
    }
}

TEST_F(ForgeHudScenario, ANewItemOpensTheCompareScreenUnlessAnotherScreenIsUp) {
    SetStones(2);
    Run(std::string("tap ") + ForgePath + "\nwait 1.6\n");
    EXPECT_EQ(OpenCompares(), 1);
    SystemRegistry::Get<UISystem>().CloseAllPopups();
    Run("wait-real 0.5\n");
    // The first screen has to be gone, or the count of 1 after the slot tap could still be that
    // screen.
    EXPECT_EQ(OpenCompares(), 0);
    // The pending item stays; a tap on its slot view brings the screen back.
    Run("tap Canvas/ForgeHUD/RECT_ForgeSlots/Slot_0/RECT_Body\nframes 2\n");
    EXPECT_EQ(OpenCompares(), 1);
    SystemRegistry::Get<UISystem>().CloseAllPopups();
    Run("wait-real 0.5\n");

    // With another screen up a new item opens nothing; it waits beside the first, the forge
    // button stays hidden, and a slot tap reaches the newest.
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::ConfirmPopup>(), nullptr);
    // A pending item hides the forge button, so the second item cannot come from a tap; the system
    // forges it directly.
    Forge().Forge(1);
    Run("frames 2\n");
    EXPECT_EQ(OpenCompares(), 0);
    EXPECT_EQ(Forge().ForgeSlots().size(), 2u);
    EXPECT_TRUE(game.Find("Canvas/ForgeHUD/RECT_ForgeSlots/Slot_1")->ActiveInHierarchy());
    EXPECT_FALSE(game.Find(ForgePath)->ActiveInHierarchy());
    SystemRegistry::Get<UISystem>().CloseAllPopups();
    Run("wait-real 0.5\ntap Canvas/ForgeHUD/RECT_ForgeSlots/Slot_1/RECT_Body\nframes 2\n");
    EXPECT_EQ(OpenCompares(), 1);
}

TEST_F(ForgeHudScenario, CombatPowerChangesOfAtLeastOneShowTheirToast) {
    struct Case {
        float delta;
        int toasts;
    };
    // The limit is tested from both sides and in both directions: a change from 100 to 99 is
    // exactly one point and shows a toast, while 0.9 up or down does not.
    const Case cases[] = {{0.9f, 0}, {-0.9f, 0}, {-1.0f, 1}, {25.0f, 1}};
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    const float power = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        Run("wait-real 3\n"); // earlier toasts are gone
        ASSERT_EQ(CombatPowerToasts(), 0);
        // The event is raised by hand with an old and a new value, so the hero's real combat power
        // and equipment play no part.
        loadout.OnCombatPowerChanged.Invoke(power, power + c.delta);
        EXPECT_EQ(CombatPowerToasts(), c.toasts);
    }
}

TEST_F(ForgeHudScenario, AGuideHintPulsesItsButtonTwiceOnUnscaledTime) {
    auto& missions = SystemRegistry::Get<MissionSystem>();
    struct Case {
        Enums::EMissionType type;
        const char* pulsed;
        const char* still;
    };
    const Case cases[] = {
        {Enums::EMissionType::ForgeEquipment, ForgePath, "Canvas/ForgeHUD/BTN_Upgrade"},
        {Enums::EMissionType::UpgradeForge, "Canvas/ForgeHUD/BTN_Upgrade", ForgePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pulsed);
        missions.OnGuideMissionHint.Invoke(c.type);
        Run("frames 6\n"); // 0.1 s: the first squeeze
        EXPECT_NEAR(game.Find(c.pulsed)->LocalScale().x, 0.85f, 0.03f);
        // The other button must stay at exactly full size, which shows that the hint's type picks
        // the button.
        EXPECT_FLOAT_EQ(game.Find(c.still)->LocalScale().x, 1.0f);
        Run("frames 18\n"); // 0.4 s: the second round's squeeze
        EXPECT_LT(game.Find(c.pulsed)->LocalScale().x, 1.0f);
        // Over a second later both rounds are done, and the scale must be back at exactly 1, not
        // just close to it.
        Run("wait-real 1\n");
        EXPECT_FLOAT_EQ(game.Find(c.pulsed)->LocalScale().x, 1.0f);
    }
    // Any other hint, or a hidden button, pulses nothing.
    missions.OnGuideMissionHint.Invoke(Enums::EMissionType::KillEnemy);
    Run("frames 6\n");
    // A pulse would be near its smallest size, about 0.85, after these 6 frames, so full size here
    // means none began.
    EXPECT_FLOAT_EQ(game.Find(ForgePath)->LocalScale().x, 1.0f);
}

TEST_F(ForgeHudScenario, TheCurrencyLogSumsAFramesGainsAndKeepsAtMostThreeLines) {
    auto& wallet = Wallet();
    UI::ForgeHUD& hud = *Hud();
    // Gains the fight never makes, so its own gold cannot mix in.
    wallet.Add(ECurrencyType::Diamond, 5);
    wallet.Add(ECurrencyType::SkillStone, 2);
    wallet.Add(ECurrencyType::Diamond, 7);
    wallet.Add(ECurrencyType::SkillStone, -1);   // spending shows nothing
    wallet.Add(ECurrencyType::ResearchStone, 9); // not logged
    Run("frames 2\n");
    // Forge stone lines are passed over because kill rewards can add their own to the log at any
    // moment.
    auto lines = [&hud] {
        std::vector<std::string> out;
        for (UI::CurrencyLog* line : hud.Logs())
            if (line->Currency() != ECurrencyType::ForgeStone) {
                EXPECT_NE(line->Icon()->GetSprite(), nullptr);
                out.push_back(line->SignText() + line->AmountText());
            }
        return out;
    };
    // The 5 and 7 diamonds of one frame merge into +12. The skill stones stay at +2, since the
    // spent one is not subtracted from the line.
    EXPECT_EQ(lines(), (std::vector<std::string>{"+12", "+2"}));
    // The newest line is on top.
    EXPECT_EQ(hud.LogParent()->Children().front()->GetComponent<UI::CurrencyLog>(), hud.Logs().back());

    // Four more currencies in one frame: six lines, the three oldest fade at once.
    for (ECurrencyType type : {ECurrencyType::UnitStone, ECurrencyType::DungeonKey_Skill,
                               ECurrencyType::DungeonKey_Unit, ECurrencyType::Diamond})
        wallet.Add(type, 1);
    Run("frames 2\nwait 0.4\n");
    ASSERT_EQ(hud.Logs().size(), 3u);
    // Two lines were up and four join them. The three left are the last added, two dungeon keys
    // and the diamond. The diamond reads +1 because a gain in a later frame gets its own line and
    // does not join the old +12.
    EXPECT_EQ(lines(), (std::vector<std::string>{"+1", "+1", "+1"}));
    EXPECT_EQ(hud.Logs().back()->Currency(), ECurrencyType::Diamond);
    for (UI::CurrencyLog* line : hud.Logs()) EXPECT_FLOAT_EQ(line->Alpha(), 1.0f);
    // Released lines are reused, not rebuilt.
    const std::size_t built = hud.LogParent()->Children().size();
    // Six lines stood in the log at once, so at least six nodes exist; the next gain must take one
    // of them and leave this number unchanged.
    EXPECT_GE(built, 6u);
    wallet.Add(ECurrencyType::Diamond, 4);
    Run("frames 2\n");
    EXPECT_EQ(hud.LogParent()->Children().size(), built);
    // Each line leaves after its hold of 4.5 s of game time and its fade.
    Run("wait 4.9\n");
    EXPECT_TRUE(lines().empty());
}

} // namespace

namespace {

TEST_F(ForgeHudScenario, PendingItemsShowInTheirSlotViewsBesideTheLog) {
    SetStones(3);
    Forge().AutoBatchAmount = 3;
    Forge().IsInAutoMode = true; // keeps every rarity: the items stay pending
    Run("wait 1.6\n");
    Forge().IsInAutoMode = false;
    Wallet().Add(ECurrencyType::Diamond, 50);
    Wallet().Add(ECurrencyType::SkillStone, 3);
    Run("wait 1.2\n");
    auto& equipment = SystemRegistry::Get<EquipmentSystem>();
    // This is a reference to the live list, and the position in it picks the view: the item at
    // index 0 must show in Slot_0.
    const auto& slots = Forge().ForgeSlots();
    ASSERT_EQ(slots.size(), 3u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string view = "Canvas/ForgeHUD/RECT_ForgeSlots/Slot_" + std::to_string(i);
        ASSERT_TRUE(game.Find(view)->ActiveInHierarchy());
        // Level and sprite are read from the item itself, so the check holds whichever items the
        // forge happened to make.
        auto item = equipment.Get(slots[i]);
        EXPECT_EQ(game.Find(view + "/RECT_Body/LBL_Info")->GetComponent<Engine::Label>()->Text(),
                  "Lv. " + std::to_string(item->Level()));
        EXPECT_EQ(game.Find(view + "/RECT_Body/IMG_Icon")->GetComponent<Engine::Image>()->GetSprite(),
                  item->Sprite());
    }
    EXPECT_FALSE(game.Find(ForgePath)->ActiveInHierarchy());
    Run("wait 0.4\nscreenshot " + (ShotDir(data) / "forge_hud.png").string() + "\n");
    EXPECT_LE(Hud()->Logs().size(), 3u);
}

} // namespace

namespace {

TEST_F(ForgeHudScenario, TheAutoButtonOpensItsScreenAndStopsAutoAndTheUpgradeButtonOpensItsOwn) {
    // Reads the sprite anew on each call, because the button swaps it as auto mode goes on and
    // off.
    auto autoSprite = [this] {
        return game.Find("Canvas/ForgeHUD/BTN_Auto/IMG_Auto")->GetComponent<Engine::Image>()->GetSprite();
    };
    const auto off = UI::UIKit::Sprite("Sprites/UIs/Forge/Auto_Off");
    const auto on = UI::UIKit::Sprite("Sprites/UIs/Forge/Auto_On");
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(autoSprite(), off);

    Run("tap Canvas/ForgeHUD/BTN_Auto\nwait-real 0.3\n");
    ASSERT_TRUE(TopIs<UI::AutoForgePopup>());
    EXPECT_FALSE(Forge().IsInAutoMode); // only the screen's start button starts it
    Forge().IsInAutoMode = true;        // as that button does
    SystemRegistry::Get<UISystem>().CloseTopPopup();
    // No frame runs between closing the popup and this check, so the button must already show its
    // new state when the close returns.
    EXPECT_EQ(autoSprite(), on);
    Run("wait-real 0.5\n");

    // The same button behaves differently while auto is on: the tap stops auto at once and opens
    // no popup.
    Run("tap Canvas/ForgeHUD/BTN_Auto\nframes 2\n");
    EXPECT_FALSE(Forge().IsInAutoMode);
    EXPECT_EQ(autoSprite(), off);
    EXPECT_FALSE(TopIs<UI::AutoForgePopup>());

    Run("tap Canvas/ForgeHUD/BTN_Upgrade\nframes 2\n");
    EXPECT_TRUE(TopIs<UI::ForgeUpgradePopup>());
}

TEST_F(ForgeHudScenario, DoubleGameSpeedHalvesTheForgeWaitInRealTime) {
    SetStones(1);
    SystemRegistry::Get<StageSystem>().SetSpeed(2.0f);
    // At double speed 0.7 s of real time is 1.4 s of game time, just short of the forge delay; the
    // further 0.1 s brings it to 1.6 s, just past it.
    Run(std::string("tap ") + ForgePath + "\nwait-real 0.7\n");
    EXPECT_EQ(forged, 0);
    Run("wait-real 0.1\n");
    EXPECT_EQ(forged, 1);
    EXPECT_EQ(spent, 1);
}

} // namespace

namespace {

TEST_F(ForgeHudScenario, ALogLineShowsItsSignAndAmountAndADisabledLineNeverReleases) {
    Engine::Node& canvas = *game.Find("Canvas");
    // The line is built directly under the canvas, outside the bench's log, so the test alone
    // decides when it starts, fades and is released.
    UI::CurrencyLog& line = UI::CurrencyLog::Build(canvas, "TestLine");
    line.GetNode().SetActive(true);
    int released = 0;
    auto release = [&released](UI::CurrencyLog&) { ++released; };
    struct Case {
        int amount;
        const char* sign;
        const char* text;
    };
    // The last case depends on the one before it: an amount of zero leaves the earlier +12 on the
    // line.
    const Case cases[] = {{-7, "-", "7"}, {12, "+", "12"}, {0, "+", "12"}}; // 0 changes nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // A hold of 1 s and a fade of 0.25 s. No time passes between these calls, so the line is
        // still fully visible after each one.
        line.Init(ECurrencyType::Gold, c.amount, 1.0f, 0.25f, release);
        EXPECT_EQ(line.SignText(), c.sign);
        EXPECT_EQ(line.AmountText(), c.text);
        EXPECT_FLOAT_EQ(line.Alpha(), 1.0f);
    }
    EXPECT_NE(line.Icon()->GetSprite(), nullptr);
    // Disabled during its hold: neither the hold nor the fade goes on.
    Run("wait 0.5\n");
    line.GetNode().SetActive(false);
    line.GetNode().SetActive(true);
    // Half a second of hold and the fade were left when the line was disabled. Two seconds would
    // cover both, so a release count of zero shows that enabling it again does not resume them.
    Run("wait 2\n");
    EXPECT_EQ(released, 0);
    EXPECT_FLOAT_EQ(line.Alpha(), 1.0f);
    // A fresh Init runs a whole hold and fade again; FadeNow cuts the hold short.
    line.Init(ECurrencyType::Diamond, 3, 1.0f, 0.25f, release);
    Run("wait 0.5\n");
    line.FadeNow();
    // Half of the 0.25 s fade, so the line must be partly transparent; without FadeNow it would
    // still be in its hold and fully visible.
    Run("wait 0.125\n");
    EXPECT_GT(line.Alpha(), 0.0f);
    EXPECT_LT(line.Alpha(), 1.0f);
    Run("wait 0.25\n");
    // The fade has now had 0.375 s and is over. A count of exactly 1 also shows that the run
    // disabled earlier did not release late.
    EXPECT_EQ(released, 1);
    EXPECT_FLOAT_EQ(line.Alpha(), 0.0f);
}

} // namespace
