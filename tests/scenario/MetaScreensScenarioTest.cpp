/*
 * Plays the game through scripted input and checks the idle reward, daily mission, shop, profile
 * and menu screens from the outside. A test brings a session into the game, opens a screen through
 * UISystem, then taps nodes by their path in the scene tree. The outcome is read back from the
 * live wallet, label texts, the tree dump, and the save and analytics files in the session's data
 * folder. Balances are read before a tap and compared afterwards, because the fight goes on behind
 * the screens. The last menu test spans two launches over one folder.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MenuSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "UIs/Element/MissionSlot.hpp"
#include "UIs/Element/StatSlot.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/ToggleSlider.hpp"
#include "UIs/Popup/ConfirmPopup.hpp"
#include "UIs/Popup/DailyMissionPopup.hpp"
#include "UIs/Popup/MenuPopup.hpp"
#include "UIs/Popup/OfflineRewardPopup.hpp"
#include "UIs/Popup/ProfilePopup.hpp"
#include "UIs/Popup/ShopPopup.hpp"
#include "app/WallClock.hpp"
#include "platform/UrlOpener.hpp"
#include "scene/Node.hpp"
#include "support/GameSession.hpp"
#include "support/JsonLines.hpp"
#include "support/Relaunch.hpp"
#include "support/ScenarioSteps.hpp"
#include "support/Screenshots.hpp"
#include "support/TempFolder.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Brimhold;
using Enums::ECurrencyType;
using TestSupport::EnterInGame;
using TestSupport::GameSession;
using TestSupport::LabelText;
using TestSupport::ShotDir;

namespace {

// The assertion returns from Play alone, so after a failed script line the calling test runs on;
// the message carries the script's line and its error.
void Play(GameSession& game, const std::string& script) {
    auto result = game.Run(script);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
}

// The analytics event names in the order they were logged.
std::vector<std::string> Events(const std::filesystem::path& dataDir) {
    // An event without a name stays in the list as an empty string, so the positions still match
    // the log.
    std::vector<std::string> names;
    for (const auto& event : TestSupport::AnalyticsEvents(dataDir)) names.push_back(event.value("name", ""));
    return names;
}

// The comparison is on the exact name, so "ad_offline" does not count "ad_offline_reward_success".
long Count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

// Reads the file anew on each call, so the result is what is on disk at that moment, not what the
// running game holds. A file that cannot be opened gives a null value; malformed JSON throws.
nlohmann::json Record(const std::filesystem::path& dataDir, const std::string& key) {
    std::ifstream in(dataDir / "SaveData" / (key + ".json"));
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// Stops the wall clock and restamps the idle timer, so what accrues is only what the script adds.
void StartIdleTimerNow() {
    // The clock is frozen first, so the stamp lands on the very instant it now stands at. "clock
    // 5400" then yields exactly 5400 s of idle time, however long the test takes in real time.
    auto& clock = Engine::WallClock::Current();
    clock.Freeze(clock.UtcNowTicks());
    SystemRegistry::Get<OfflineSystem>().MarkTimeStamp();
}

// Reads the balance the running game holds, which the save file may not have yet.
std::int32_t Wallet(ECurrencyType type) { return SystemRegistry::Get<CurrencySystem>().Get(type); }

} // namespace

// ---- idle reward ----

struct IdleCase {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char* name;
    bool watchAd;
    // The least gold the claim must add; the check allows up to 499 more.
    std::int32_t gold;
    // Compared exactly, unlike the gold.
    std::int32_t stones;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class IdleRewardScenario : public TestSupport::InGameScenarioWith<IdleCase> {};

// Both ways share the steps up to the button: 90 minutes are added to the frozen clock, the popup
// must offer the plain amounts, and the payout is then measured as a difference. The ad doubles
// what is paid, not what the popup shows beforehand.
TEST_P(IdleRewardScenario, NinetyMinutesAwayPayOnceOrTwiceWithTheAd) {
    const IdleCase c = GetParam();
    GameSession& game = Enter();
    StartIdleTimerNow();
    Play(game, "clock 5400\n");
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::OfflineRewardPopup>();
    ASSERT_NE(popup, nullptr);
    Play(game, "wait-real 0.4\n");
    // 5400 s at 2 gold a second make 10,800, and at 0.1 forge stones a second 540.
    EXPECT_EQ(popup->Gold(), 10'800);
    EXPECT_EQ(popup->ForgeStone(), 540);
    EXPECT_EQ(LabelText(game, "OfflineRewardPopup/RECT_Panel/OBJ_Gold/LBL_Amount"), "10800");
    // 5400 s split into 1 hour and 30 minutes; the labels hold the bare numbers.
    EXPECT_EQ(LabelText(game, "OfflineRewardPopup/RECT_Panel/OBJ_Timer/LBL_Hour"), "1");
    EXPECT_EQ(LabelText(game, "OfflineRewardPopup/RECT_Panel/OBJ_Timer/LBL_Minute"), "30");
    // Up to here both cases show the same popup, so one picture is enough.
    if (!c.watchAd) {
        const auto shot = ShotDir(data) / "offline_reward_popup.png";
        Play(game, "screenshot " + shot.string() + "\n");
    }

    // Taken after the popup has been up for a while, so gold dropped during that wait does not
    // count as part of the payout.
    const std::int32_t gold = Wallet(ECurrencyType::Gold);
    const std::int32_t stones = Wallet(ECurrencyType::ForgeStone);
    // The ad's outcome has to be set before the tap that asks for the ad.
    Play(game, c.watchAd ? "ad show reward\ntap OfflineRewardPopup/RECT_Panel/BTN_Ads\nwait-real 0.5\n"
                         : "tap OfflineRewardPopup/RECT_Panel/BTN_Claim\nwait-real 0.5\n");
    // The fight may drop gold meanwhile, never forge stones.
    EXPECT_GE(Wallet(ECurrencyType::Gold) - gold, c.gold);
    // With the plain claim this accepts 10,800 to 11,299, well below the 21,600 of a double
    // payment.
    EXPECT_LT(Wallet(ECurrencyType::Gold) - gold, c.gold + 500);
    EXPECT_EQ(Wallet(ECurrencyType::ForgeStone) - stones, c.stones);
    EXPECT_FALSE(SystemRegistry::Get<OfflineSystem>().IsClaimable()); // restamped
    Play(game, "dump-tree\n");
    EXPECT_NE(game.Output().find("open popups: 0"), std::string::npos);

    const auto events = Events(data.Path());
    EXPECT_EQ(Count(events, "offline_claim"), 1);
    if (c.watchAd) {
        // Gives the first position of a name, or the end when it is absent. Positions in one
        // vector compare by order, so a missing "ad_offline_reward_success" fails the first
        // comparison below.
        const auto at = [&](const std::string& name) {
            return std::find(events.begin(), events.end(), name);
        };
        ASSERT_EQ(Count(events, "ad_offline"), 1);
        EXPECT_LT(at("ad_offline_reward_success"), at("ad_offline"));
        EXPECT_LT(at("ad_offline"), at("offline_claim"));
    } else {
        EXPECT_EQ(Count(events, "ad_offline"), 0);
    }
}

// The ad amounts are twice the plain ones: 2 x 10,800 and 2 x 540. The last argument names the
// tests after the case instead of a number.
INSTANTIATE_TEST_SUITE_P(Ways, IdleRewardScenario,
                         ::testing::Values(IdleCase{"Claim", false, 10'800, 540},
                                           IdleCase{"Ad", true, 21'600, 1'080}),
                         [](const auto& info) { return std::string(info.param.name); });

using IdleRewardScenarioFaults = TestSupport::InGameScenario;
using DailyMissionScenario = TestSupport::InGameScenario;
using ShopScenario = TestSupport::InGameScenario;
using ProfileScenario = TestSupport::InGameScenario;

// An ad that ends after its screen was destroyed (a scene change) still pays, once; a failed ad pays
// nothing and leaves the screen open; a claim during the ad is the only payment.
TEST_F(IdleRewardScenarioFaults, AnAdOutlivingItsScreenPaysOnceAndAFailedOneNothing) {
    GameSession& game = Enter();
    StartIdleTimerNow();
    Play(game, "clock 600\n");
    auto& ui = SystemRegistry::Get<UISystem>();

    auto* failing = ui.OpenPopup<UI::OfflineRewardPopup>();
    ASSERT_NE(failing, nullptr);
    // Read once, before either ad: the failed one must leave this balance untouched, and the one
    // that pays is measured against the same number.
    const std::int32_t stones = Wallet(ECurrencyType::ForgeStone);
    Play(game, "wait-real 0.4\nad show fail 1\ntap OfflineRewardPopup/RECT_Panel/BTN_Ads\nwait-real "
               "0.5\ndump-tree\n");
    EXPECT_EQ(Wallet(ECurrencyType::ForgeStone), stones);
    EXPECT_NE(game.Output().find("popup OfflineRewardPopup"), std::string::npos);
    EXPECT_NE(game.Output().find("toast ToastBase"), std::string::npos);
    // A failed ad must not restamp the timer, or the second try would find nothing to pay.
    EXPECT_TRUE(SystemRegistry::Get<OfflineSystem>().IsClaimable());

    // The same screen asks again; it is destroyed before the ad ends.
    Play(game, "wait-real 2.5\nad show reward\ntap OfflineRewardPopup/RECT_Panel/BTN_Ads\n");
    // Destroying the node after the tap and before the wait puts the ad's end after the screen's.
    // The popup pointer must not be used from here on.
    failing->GetNode().Destroy();
    Play(game, "wait-real 1\n");
    EXPECT_EQ(Wallet(ECurrencyType::ForgeStone) - stones, 2 * 60); // 0.1 a second for 600 s, twice
    // The log covers the whole session, so one entry of each also shows that the failed try logged
    // neither.
    const auto events = Events(data.Path());
    EXPECT_EQ(Count(events, "ad_offline"), 1);
    EXPECT_EQ(Count(events, "offline_claim"), 1);
    EXPECT_FALSE(SystemRegistry::Get<OfflineSystem>().IsClaimable());

    // A claim made while the ad still plays is the one payment: the ad's reward adds nothing.
    Play(game, "clock 600\n");
    auto* again = ui.OpenPopup<UI::OfflineRewardPopup>();
    ASSERT_NE(again, nullptr);
    Play(game, "wait-real 3\n");
    const std::int32_t before = Wallet(ECurrencyType::ForgeStone);
    // Called directly, with no frame between them, so the claim arrives while the ad is still
    // pending. The 600 s are worth 60 stones: a doubled payment would give 120, and both together
    // 180.
    again->OnAds();
    again->OnClaim();
    Play(game, "wait-real 1\n");
    EXPECT_EQ(Wallet(ECurrencyType::ForgeStone) - before, 60);
    // The counts run on from the first part: the ad's entry stays at one, while this claim becomes
    // the second.
    EXPECT_EQ(Count(Events(data.Path()), "ad_offline"), 1);
    EXPECT_EQ(Count(Events(data.Path()), "offline_claim"), 2);
}

// ---- daily missions ----

namespace {

// The rows' names in their on-screen order.
std::vector<std::string> MissionOrder(const UI::DailyMissionPopup& popup) {
    // Follows the children of the rows' container instead of Slots(), since it is the sibling
    // order that the list shows. The container is reached through the first row's parent, so a
    // list without rows gives an empty result.
    std::vector<std::string> names;
    Engine::Node* content = popup.Slots().empty() ? nullptr : popup.Slots().front()->GetNode().Parent();
    if (content)
        for (const auto& child : content->Children()) names.push_back(child->Name());
    return names;
}

} // namespace

// Follows one list through three orders: as opened, after a claim, and after a mission is
// completed behind the open screen. The popup is not reopened in between, so each new order has to
// come from the popup updating itself.
TEST_F(DailyMissionScenario, ClaimableFirstThenInProgressThenClaimedAndAClaimIsWrittenAtOnce) {
    GameSession& game = Enter();
    auto& missions = SystemRegistry::Get<MissionSystem>();
    // Mission 1 must be ready without help from the test, or the expected order below would not
    // hold.
    ASSERT_GE(missions.GetDailyCount(Enums::EMissionType::LoginDaily), 1); // the day's login counts
    missions.AddCount(Enums::EMissionType::KillBoss, 5);                   // mission 5: 5 bosses

    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::DailyMissionPopup>();
    ASSERT_NE(popup, nullptr);
    Play(game, "wait-real 0.5\n");
    using Names = std::vector<std::string>;
    // Missions 1 and 5 have reached their targets and lead; the others follow, in id order within
    // each group.
    EXPECT_EQ(MissionOrder(*popup),
              (Names{"Mission_1", "Mission_5", "Mission_2", "Mission_3", "Mission_4", "Mission_6"}));
    // The countdown shows the time to the next UTC midnight in hours and minutes.
    const std::int64_t left = (SystemRegistry::Get<TimeSystem>().NextDailyResetTicks() -
                               Engine::WallClock::Current().UtcNowTicks()) /
                              Engine::WallClock::TicksPerSecond;
    // The value is in whole seconds: with 18,090 left the labels read 5 and 1, as 18,090 / 3600 is
    // 5 and the remaining 90 s hold one full minute.
    EXPECT_EQ(LabelText(game, "DailyMissionPopup/RECT_Panel/OBJ_Timer/LBL_Hour"),
              std::to_string(left / 3600));
    const std::string minutes = LabelText(game, "DailyMissionPopup/RECT_Panel/OBJ_Timer/LBL_Minute");
    // The label may have been drawn just before the remaining time was computed. Drawn with 10 min
    // 0 s to go it shows 10, while a second later the first form gives 9; adding 60 s gives 10
    // again.
    EXPECT_TRUE(minutes == std::to_string(left % 3600 / 60) ||
                minutes == std::to_string((left + 60) % 3600 / 60))
        << minutes;
    const auto shot = ShotDir(data) / "daily_mission_popup.png";
    Play(game, "screenshot " + shot.string() + "\n");

    const std::int32_t diamonds = Wallet(ECurrencyType::Diamond);
    Play(game, "tap DailyMissionPopup/RECT_Panel/OBJ_Scroll/Content/Mission_1/IMG_Background/BTN_Body\n");
    EXPECT_EQ(Wallet(ECurrencyType::Diamond) - diamonds, 30);
    EXPECT_TRUE(missions.IsDailyClaimed(1));
    // Mission 1 goes from the front to the very end, leaving 5 as the sole claimable row.
    EXPECT_EQ(MissionOrder(*popup),
              (Names{"Mission_5", "Mission_2", "Mission_3", "Mission_4", "Mission_6", "Mission_1"}));
    // Written at once, not at the next flush.
    const auto claimed = Record(data.Path(), "MissionDTO")["ClaimedDailyIds"];
    EXPECT_NE(std::find(claimed.begin(), claimed.end(), 1), claimed.end()) << claimed.dump();
    // The claimed id and the reward are in separate files, and both must be on disk: the id alone
    // would lose the reward if the game stopped here, the wallet alone would allow a second claim.
    const auto wallet = Record(data.Path(), "CurrencyDTO");
    // Stays false when the file has no diamond entry, so a missing entry fails like a wrong
    // amount. Entries carry the currency as its enum number.
    bool savedDiamonds = false;
    for (const auto& entry : wallet["Entries"])
        if (entry["Type"] == static_cast<int>(ECurrencyType::Diamond))
            savedDiamonds = entry["Amount"].get<int>() >= diamonds + 30; // the fight may add more later
    EXPECT_TRUE(savedDiamonds) << wallet.dump();

    // A mission reaching its target while the list is open moves up to the claimable ones.
    missions.AddCount(Enums::EMissionType::WatchAd, 1);
    // One watched ad completes mission 6. It joins 5 ahead of the unfinished ones, and the claimed
    // 1 stays last.
    EXPECT_EQ(MissionOrder(*popup),
              (Names{"Mission_5", "Mission_6", "Mission_2", "Mission_3", "Mission_4", "Mission_1"}));
    // The claim showed its reward over the list.
    Play(game, "wait-real 0.3\ntap RewardClaimPopup/RECT_Panel/BTN_Close\nwait-real 0.4\n"
               "tap DailyMissionPopup/RECT_Panel/BTN_Close\nwait-real 0.4\ndump-tree\n");
    EXPECT_NE(game.Output().find("open popups: 0"), std::string::npos);
}

// ---- shop ----

TEST_F(ShopScenario, APurchaseAsksFirstThenExchangesTheCurrenciesAndIsLogged) {
    // The same product is tapped twice: first with enough diamonds, through the confirmation, then
    // with none.
    GameSession& game = Enter();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // Covers the price of 100 whatever the new game starts with.
    wallet.Add(ECurrencyType::Diamond, 100);
    auto* shop = SystemRegistry::Get<UISystem>().OpenPopup<UI::ShopPopup>();
    ASSERT_NE(shop, nullptr);
    Play(game, "wait-real 0.4\n");
    // Product 4: 50 skill stones for 100 diamonds.
    EXPECT_EQ(LabelText(game, "ShopPopup/RECT_Panel/OBJ_Products/Product_3/LBL_Product"), "50");
    EXPECT_EQ(LabelText(game, "ShopPopup/RECT_Panel/OBJ_Products/Product_3/IMG_PriceBack/LBL_Price"), "100");
    const auto shot = ShotDir(data) / "shop_popup.png";
    Play(game, "screenshot " + shot.string() + "\n");

    const std::int32_t diamonds = Wallet(ECurrencyType::Diamond);
    const std::int32_t stones = Wallet(ECurrencyType::SkillStone);
    // The node is Product_3 while the product's id is 4, as the logged "shop_buy_4" shows.
    Play(game, "tap ShopPopup/RECT_Panel/OBJ_Products/Product_3\nwait-real 0.3\n");
    auto* confirm = SystemRegistry::Get<UISystem>().GetTopPopup<UI::ConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    const auto key = [&](const std::string& name) {
        auto* node = game.Find("ConfirmPopup/RECT_Panel/" + name);
        auto* localizer = node ? node->GetComponent<UI::Localizer>() : nullptr;
        return localizer ? localizer->LKey() : std::string("<none>");
    };
    EXPECT_EQ(key("IMG_Ribbon/LBL_Title"), "lkey_buy");
    EXPECT_EQ(key("LBL_Comment"), "lkey_buy_confirmation_text");
    EXPECT_EQ(key("BTN_Confirm/LBL_BTN_Confirm"), "lkey_buy");
    EXPECT_EQ(key("BTN_Cancel/LBL_BTN_Cancel"), "lkey_cancel");
    EXPECT_EQ(Wallet(ECurrencyType::Diamond), diamonds); // nothing before the confirmation

    Play(game, "tap ConfirmPopup/RECT_Panel/BTN_Confirm\nwait-real 0.4\n");
    EXPECT_EQ(Wallet(ECurrencyType::Diamond), diamonds - 100);
    EXPECT_EQ(Wallet(ECurrencyType::SkillStone), stones + 50);
    const auto events = Events(data.Path());
    EXPECT_EQ(Count(events, "shop_buy_4"), 1);

    // Too poor now: the toast, no confirmation, nothing spent.
    Play(game, "tap RewardClaimPopup/RECT_Panel/BTN_Close\nwait-real 0.4\n");
    // Adding the negated balance leaves exactly 0, below the price of 100.
    wallet.Add(ECurrencyType::Diamond, -Wallet(ECurrencyType::Diamond));
    Play(game, "tap ShopPopup/RECT_Panel/OBJ_Products/Product_3\nwait-real 0.3\ndump-tree\n");
    EXPECT_EQ(Wallet(ECurrencyType::SkillStone), stones + 50);
    const std::string out = game.Output();
    // The search starts at the last "open popups:", so popups and toasts in an earlier dump cannot
    // decide the result. With no dump at all the start is npos and the toast check below fails.
    EXPECT_EQ(out.find("popup ConfirmPopup", out.rfind("open popups:")), std::string::npos);
    EXPECT_NE(out.find("toast ToastBase", out.rfind("open popups:")), std::string::npos);
    // Still one: the refused try must not be logged as a purchase.
    EXPECT_EQ(Count(Events(data.Path()), "shop_buy_4"), 1);
}

// ---- profile ----

TEST_F(ProfileScenario, OneRowPerStatOfTheTableWithTheHerosValue) {
    GameSession& game = Enter();
    auto* profile = SystemRegistry::Get<UISystem>().OpenPopup<UI::ProfilePopup>();
    ASSERT_NE(profile, nullptr);
    Play(game, "wait-real 0.4\n");
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<EquipmentStatTable>();
    // The row count comes from the stat table, so a stat added there needs no change here. The
    // contents are then checked for the first row alone.
    ASSERT_EQ(profile->Slots().size(), table->DataList().size());
    const auto& first = *table->DataList().front();
    // Rows are named after the stat's id, not their position in the list.
    const std::string row = "ProfilePopup/RECT_Panel/OBJ_Scroll/Content/Stat_" + std::to_string(first.Id());
    EXPECT_EQ(game.Find(row + "/LBL_Label")->GetComponent<UI::Localizer>()->LKey(), first.Name());
    // The value comes from the hero's own modifier and goes through the same StatSlot formatter
    // the expectation names, so no formatted text is spelled out here.
    const float value = SystemRegistry::Get<LoadoutSystem>().Hero().Modifier()->GetStat(first.StatType());
    EXPECT_EQ(LabelText(game, row + "/LBL_Info"), UI::StatSlot::ValueText(value, first.IsPercent()));
    const auto shot = ShotDir(data) / "profile_popup.png";
    // The screenshot comes before the tap, so the picture is free of the toast.
    Play(game, "screenshot " + shot.string() + "\ntap " + row + "\nwait-real 0.3\ndump-tree\n");
    EXPECT_NE(game.Output().find("toast ToastBase"), std::string::npos); // the stat's description
}

// ---- menu ----

namespace {

// Node names of the on/off rows, shared by the taps and by both checks of the handles.
constexpr const char* MenuRows[] = {"ROW_BGM", "ROW_SFX", "ROW_Haptic", "ROW_Notification"};

std::string Handle(const std::string& row) { return "MenuPopup/RECT_Panel/" + row + "/IMG_Track/BTN_Handle"; }

// Reads the state from where the handle sits: right of its anchor is on, at it or to the left is
// off. So this checks the drawn switch, not MenuSystem.
bool HandleOn(GameSession& game, const std::string& row) {
    return game.Find(Handle(row))->GetComponent<Engine::RectTransform>()->AnchoredPosition().x > 0.0f;
}

} // namespace

// Flips each switch once, presses five other entries and reopens the menu. The result is checked
// in three places: the drawn handles, the saved file and MenuSystem.
TEST(MenuScenario, EachSwitchIsWrittenAtOnceTheLinksAreCheckedAndTheFixedEntriesDoNothing) {
    // Declared before the session, so the folder object outlives the game that writes into it.
    TestSupport::TempFolder data;
    GameSession game(data.Path());
    EnterInGame(game);
    std::vector<std::string> opened;
    // Takes the place of the real launcher, so targets are recorded and no browser opens. The
    // lambda refers to the local list, so it must not stay installed past this test.
    const auto previous = Engine::UrlOpener::SetLauncher([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::MenuPopup>(), nullptr);
    Play(game, "wait-real 0.4\n");
    // A first start has all four switches on, which the single taps below rely on to turn them
    // off.
    for (const char* row : MenuRows) EXPECT_TRUE(HandleOn(game, row)) << row;
    const auto shot = ShotDir(data) / "menu_popup.png";
    Play(game, "screenshot " + shot.string() + "\n");

    for (const char* row : MenuRows) Play(game, "tap " + Handle(row) + "\n");
    // Each change is on disk without waiting for a flush.
    const auto menu = Record(data.Path(), "MenuDTO");
    // The default is true, so a setting absent from the file fails like one that was not switched
    // off.
    for (const char* setting : {"BGM", "SFX", "Haptic", "Notification"})
        EXPECT_EQ(menu.value(setting, true), false) << setting << " in " << menu.dump();

    // The taps run in this order, so support ends up at opened[0] and privacy at opened[1]. The
    // FPS and language entries must open neither a page nor a popup.
    Play(game,
         "tap MenuPopup/RECT_Panel/ROW_FPS/BTN_FPS\ntap MenuPopup/RECT_Panel/ROW_Language/BTN_Language\n"
         "tap MenuPopup/RECT_Panel/BTN_Review\ntap MenuPopup/RECT_Panel/BTN_Support\n"
         "tap MenuPopup/RECT_Panel/BTN_PrivacyPolicy\nwait-real 0.3\ndump-tree\n");
    // Put back ahead of the assertion on the size, which would leave the test early on failure.
    Engine::UrlOpener::SetLauncher(previous);
    // The review address is empty: nothing opened for it; the two pages shipped with the game.
    const auto pages = std::filesystem::path(BRIMHOLD_ASSETS_DIR) / "Pages";
    ASSERT_EQ(opened.size(), 2u);
    // canonical throws when the page does not exist and resolves links and dots, so the game has
    // to pass the fully resolved path of a real file.
    EXPECT_EQ(std::filesystem::path(opened[0]), std::filesystem::canonical(pages / "support.html"));
    EXPECT_EQ(std::filesystem::path(opened[1]), std::filesystem::canonical(pages / "privacy.html"));
    EXPECT_NE(game.Output().find("open popups: 1"), std::string::npos); // still only the menu

    // Reopened, it shows what is stored.
    Play(game, "tap MenuPopup/RECT_Panel/BTN_Close\nwait-real 0.4\n");
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::MenuPopup>(), nullptr);
    Play(game, "wait-real 0.4\n");
    for (const char* row : MenuRows) EXPECT_FALSE(HandleOn(game, row)) << row;
    EXPECT_FALSE(SystemRegistry::Get<MenuSystem>().BGM());
}

namespace {

// Later entries replace earlier ones, so the result is the id logged last; entries whose id is not
// a string, such as null, are skipped. Empty when none is found.
std::string UserId(const std::filesystem::path& dataDir) {
    std::string id;
    for (const auto& line : TestSupport::ReadJsonLines(dataDir / "analytics.jsonl"))
        if (line.value("type", "") == "user_id" && line["user_id"].is_string()) id = line["user_id"];
    return id;
}

} // namespace

// The launch that resets: cancel first, then confirm.
void ResetTheData(const std::filesystem::path& dataDir) {
    // The session lives inside this function, so it has ended before the caller looks at the
    // folder.
    GameSession game(dataDir);
    EnterInGame(game);
    // Serves as a marker: the next launch must hold less than this. Flushing it puts a save on
    // disk for the reset to delete.
    SystemRegistry::Get<CurrencySystem>().Add(ECurrencyType::Gold, 123'456);
    SystemRegistry::Get<SaveLoadSystem>().FlushAll();
    ASSERT_NE(SystemRegistry::Get<UISystem>().OpenPopup<UI::MenuPopup>(), nullptr);
    Play(game, "wait-real 0.4\ntap MenuPopup/RECT_Panel/BTN_Init\nwait-real 0.4\n"
               "tap ConfirmPopup/RECT_Panel/BTN_Cancel\nwait-real 0.4\n");
    EXPECT_TRUE(std::filesystem::exists(dataDir / "SaveData" / "CurrencyDTO.json"));
    Play(game, "tap MenuPopup/RECT_Panel/BTN_Init\nwait-real 0.4\n");
    auto* confirm = SystemRegistry::Get<UISystem>().GetTopPopup<UI::ConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(game.Find("ConfirmPopup/RECT_Panel/LBL_Comment")->GetComponent<UI::Localizer>()->LKey(),
              "lkey_init_confirmation_text");
    Play(game, "tap ConfirmPopup/RECT_Panel/BTN_Confirm\n");
    // Steps a frame at a time and stops as soon as the folder is gone, at most three frames on.
    // That pins the deletion to its frame: the game must not be quitting yet there, and must be
    // one frame later.
    for (int i = 0; i < 3 && std::filesystem::exists(dataDir / "SaveData"); ++i) Play(game, "frames 1\n");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "SaveData"));
    EXPECT_FALSE(game.App().IsQuitting());
    Play(game, "frames 1\n");
    EXPECT_TRUE(game.App().IsQuitting());
    EXPECT_TRUE(confirm->IsClosing());
}

// Cancelling keeps everything; confirming forgets every save, quits one frame later, and the next
// launch is a first start that keeps the analytics id.
TEST(MenuScenario, TheDataResetDeletesTheSavesQuitsAFrameLaterAndTheNextStartIsAFirstStart) {
    TestSupport::TempFolder data;
    // The first launch reports through its exit code: a failed check inside it turns into 1, and
    // the second launch is not tried.
    const int firstCode = TestSupport::RunLaunch([&] {
        ResetTheData(data.Path());
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    ASSERT_EQ(firstCode, 0);
    // Read between the launches. UserId returns the last id in the log, so a new id logged by the
    // second launch would show up as a difference at the end.
    const std::string id = UserId(data.Path());
    ASSERT_FALSE(id.empty());

    GameSession again(data.Path());
    EnterInGame(again);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "SaveData"));
    // Compared with less-than, not with 0, since the fight may already have paid some gold.
    EXPECT_LT(Wallet(ECurrencyType::Gold), 123'456); // the old wallet is gone
    EXPECT_TRUE(SystemRegistry::Get<MenuSystem>().BGM());
    EXPECT_EQ(UserId(data.Path()), id);
    // One per launch. The log lies beside SaveData, not inside it, so the first launch's entries
    // survive the reset.
    EXPECT_EQ(Count(Events(data.Path()), "app_open"), 2);
}
