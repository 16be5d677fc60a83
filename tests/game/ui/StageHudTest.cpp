/*
 * Checks the stage HUD as a whole: where its parts lie, that its icons have sprites, which screens
 * its buttons and tabs open, and how it reacts to idle rewards, mission hints and red dots. Each
 * test builds the HUD on a fresh canvas and then finds nodes by their scene path, so renaming a
 * node breaks the tests that use it. State the HUD reacts to, such as a claimable reward, is set
 * before building, while hints and badge values are sent afterwards to the systems it listens to.
 */
#include "UIs/Scene/StageHUD.hpp"
#include "Common/Enums/EMissionType.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/OfflineSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "UIs/Module/Tab.hpp"
#include "UIs/Module/Tabs.hpp"
#include "UIs/Popup/DailyMissionPopup.hpp"
#include "UIs/Popup/DungeonListPopup.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/MenuPopup.hpp"
#include "UIs/Popup/OfflineRewardPopup.hpp"
#include "UIs/Popup/ProfilePopup.hpp"
#include "UIs/Popup/ShopPopup.hpp"
#include "UIs/Scene/InGameHUD.hpp"
#include "app/WallClock.hpp"
#include "game/ui/UiWorld.hpp"
#include "scene/Template.hpp"
#include "ui/Image.hpp"
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Brimhold;
using namespace Brimhold::UI;

namespace {

struct StageHudTest : UiTest::UiWorld {
    Engine::Node* canvas = nullptr;

    void BuildHud() {
        canvas = &Engine::UiBuilder::Canvas(Scenes().SceneRoot(), "Canvas", 10);
        InGameHUD::Build(*canvas);
        Frames(1);
    }
    // Throwing on a missing node puts the wrong path in the failure message and lets callers use
    // the reference without a null check.
    Engine::Node& At(const std::string& path) {
        Engine::Node* node = Scenes().FindByPath(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    // The pointer is dereferenced inside typeid to get the popup's dynamic type; typeid of the
    // pointer itself would name UIPopup* for every screen.
    const char* TopPopupType() {
        UIPopup* top = Ui().GetTopPopup<UIPopup>();
        return top ? typeid(*top).name() : "none";
    }
    // The loop ends because a popup leaves the stack as soon as it is told to close, before any
    // hide animation. The run afterwards gives such animations time to finish, so the next tap
    // does not meet a leftover screen.
    void CloseAll() {
        while (UIPopup* top = Ui().GetTopPopup<UIPopup>()) top->ClosePopupUI();
        Run(0.4);
    }
    // Makes the idle reward claimable: a day passes on the wall clock.
    void LetADayPass() {
        // The result is not needed; the call comes first so that the system is in place before the
        // day passes.
        SystemRegistry::Get<OfflineSystem>();
        app->GetWallClock().Shift(24.0 * 3600.0);
    }
};

TEST_F(StageHudTest, TheBandsLieWhereTheLayoutPutsThemForTheOtherParts) {
    BuildHud();
    for (const InGameHUD::Band& band : InGameHUD::PartBands) {
        SCOPED_TRACE(band.name);
        Engine::Node& node = At(std::string("Canvas/") + band.name);
        const Engine::Rect rect = Engine::RectTransform::FrameOf(node).rect;
        // The frame is y up from the bottom; the bands are given from the top.
        EXPECT_FLOAT_EQ(rect.x, band.left);
        EXPECT_FLOAT_EQ(rect.x + rect.width, band.right);
        // With a canvas 2280 high, a band starting 130 from the top has its upper edge at y =
        // 2150.
        EXPECT_FLOAT_EQ(rect.y + rect.height, 2280.0f - band.top);
        EXPECT_FLOAT_EQ(rect.y, 2280.0f - band.bottom);
    }
    // These fixed numbers hold even if the band table is edited: the stage part begins at 2150,
    // exactly where the top bar ends, and the tab bar takes the lowest 190 units.
    const Engine::Rect top = Engine::RectTransform::FrameOf(At("Canvas/TopBar")).rect;
    const Engine::Rect stage = Engine::RectTransform::FrameOf(At("Canvas/StageHUD")).rect;
    const Engine::Rect tabs = Engine::RectTransform::FrameOf(At("Canvas/Tabs")).rect;
    EXPECT_FLOAT_EQ(top.y, 2280.0f - 130.0f);
    EXPECT_FLOAT_EQ(stage.y + stage.height, 2280.0f - 130.0f);
    EXPECT_FLOAT_EQ(stage.y, 2280.0f - 380.0f);
    EXPECT_FLOAT_EQ(tabs.y + tabs.height, 2280.0f - 2090.0f);
}

// Every picture the HUD names is one the painters made: a wrong path would leave a blank icon.
TEST_F(StageHudTest, EveryIconAndBannerFindsItsPicture) {
    BuildHud();
    int pictures = 0;
    std::vector<std::string> blank;
    // The walk is a std::function captured by reference because the lambda has to call itself for
    // the children.
    std::function<void(const Engine::Node&, const std::string&)> walk = [&](const Engine::Node& node,
                                                                            const std::string& path) {
        const std::string& name = node.Name();
        // Only nodes whose name prefix marks them as pictures are checked; other images may be
        // plain colour fills without a sprite.
        const bool picture = name.rfind("IMG_", 0) == 0 || name.rfind("BTN_", 0) == 0 ||
                             name.rfind("Tab_", 0) == 0 || name.rfind("CurrencyBox_", 0) == 0;
        if (auto* image = node.GetComponent<Engine::Image>(); image && picture) {
            ++pictures;
            if (!image->GetSprite()) blank.push_back(path);
        }
        for (const auto& child : node.Children()) walk(*child, path + "/" + child->Name());
    };
    for (const char* part : {"Canvas/TopBar", "Canvas/StageHUD", "Canvas/Tabs"}) walk(At(part), part);
    // Guards against an empty success: if the prefixes or parts stopped matching, no blank picture
    // would be found either.
    EXPECT_GT(pictures, 20);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(blank.empty()) << blank.front();
}

// The same taps are made twice, first without templates and then with them. The order cannot be
// swapped, since the first pass relies on a lookup that finds no template for the screen.
TEST_F(StageHudTest, ButtonsAndTabsOpenTheirScreensByTypeOnceTheyAreRegistered) {
    LetADayPass(); // so the idle-reward button shows
    BuildHud();
    CloseAll(); // the idle-reward screen opened by itself at the first HUD
    struct Case {
        const char* path;
        const char* type;
        const char* typeName;
    };
    // Each row carries two names: the typeid name is compared with the popup that opens, and
    // TypeName forms the path of its template.
    const std::vector<Case> cases = {
        {"Canvas/TopBar/BTN_Menu", typeid(MenuPopup).name(), MenuPopup::TypeName},
        {"Canvas/TopBar/BTN_Profile", typeid(ProfilePopup).name(), ProfilePopup::TypeName},
        {"Canvas/StageHUD/BTN_Mission", typeid(DailyMissionPopup).name(), DailyMissionPopup::TypeName},
        {"Canvas/StageHUD/BTN_Reward", typeid(OfflineRewardPopup).name(), OfflineRewardPopup::TypeName},
        {"Canvas/Tabs/Tab_Shop", typeid(ShopPopup).name(), ShopPopup::TypeName},
        {"Canvas/Tabs/Tab_Loadout", typeid(LoadoutPopup).name(), LoadoutPopup::TypeName},
        {"Canvas/Tabs/Tab_Dungeon", typeid(DungeonListPopup).name(), DungeonListPopup::TypeName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(At(c.path).ActiveInHierarchy());
        const std::string path = UISystem::PopupPath + std::string(c.typeName);
        // If a template already loads from this path, the tap would open its screen and the check
        // for nothing would fail, so the case is left to the second pass.
        if (SystemRegistry::Get<ResourceSystem>().Load<Engine::Template>(path)) continue; // the game's own
        Tap(At(c.path));
        EXPECT_STREQ(TopPopupType(), "none"); // nothing registered yet: nothing opens
    }
    RegisterPopup<MenuPopup>(false);
    RegisterPopup<ProfilePopup>(false);
    RegisterPopup<DailyMissionPopup>(false);
    RegisterPopup<OfflineRewardPopup>(false);
    RegisterPopup<ShopPopup>(false);
    RegisterPopup<LoadoutPopup>(false);
    RegisterPopup<DungeonListPopup>(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Tap(At(c.path));
        // The names are compared by content, as equal type names need not share one address.
        EXPECT_STREQ(TopPopupType(), c.type);
        CloseAll();
    }
}

TEST_F(StageHudTest, TheIdleRewardOpensByItselfOnlyAtTheProcessesFirstHud) {
    RegisterPopup<OfflineRewardPopup>(false);
    LetADayPass();
    ASSERT_TRUE(SystemRegistry::Get<OfflineSystem>().IsClaimable());
    // The flag must be true when this test starts, although other tests here build HUDs too.
    // Building one turns it false.
    ASSERT_TRUE(StageHUD::FirstEntry());
    BuildHud();
    EXPECT_STREQ(TopPopupType(), typeid(OfflineRewardPopup).name());
    EXPECT_FALSE(StageHUD::FirstEntry());
    EXPECT_TRUE(At("Canvas/StageHUD/BTN_Reward").ActiveSelf());
    CloseAll();

    // Reloading the scene leaves the first-entry flag false, so the reward is offered only through
    // its button this time.
    ReloadScene(); // back from a dungeon, say: a new HUD, still claimable
    BuildHud();
    EXPECT_STREQ(TopPopupType(), "none");
    EXPECT_TRUE(At("Canvas/StageHUD/BTN_Reward").ActiveSelf());
    // No frame runs between the claim and the check, so the button has to hide in response to the
    // claim itself.
    SystemRegistry::Get<OfflineSystem>().Claim();
    EXPECT_FALSE(At("Canvas/StageHUD/BTN_Reward").ActiveSelf());
}

TEST_F(StageHudTest, OnlyCombatPowerHintsPulseTheProfileButtonTwice) {
    BuildHud();
    Engine::Node& profile = At("Canvas/TopBar/BTN_Profile");
    auto& missions = SystemRegistry::Get<MissionSystem>();
    missions.OnGuideMissionHint.Invoke(Enums::EMissionType::KillEnemy);
    // Long enough to expose a wrong pulse: 0.05 s would be halfway to the first low of 0.85.
    Run(0.05);
    EXPECT_FLOAT_EQ(profile.LocalScale().x, 1.0f);

    missions.OnGuideMissionHint.Invoke(Enums::EMissionType::CombatPower);
    // One pulse: 0.85 at 0.1 s, 1.15 at 0.22 s, 1 at 0.32 s; then the same again.
    struct Sample {
        int frame;
        float scale;
    };
    // The frames are the key times at 60 frames a second, rounded: 0.22 s is 13.2 frames, hence
    // 13. The second pulse adds 0.32 s, so its low at 0.42 s falls on frame 25.
    const std::vector<Sample> samples = {{6, 0.85f},  {13, 1.15f}, {19, 1.0f},
                                         {25, 0.85f}, {32, 1.15f}, {38, 1.0f}};
    int frame = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the hint, so only the difference is run: 6 frames, then 7, then
        // 6.
        Frames(s.frame - frame);
        frame = s.frame;
        // The tolerance covers the part of a frame by which a sample misses its key time.
        EXPECT_NEAR(profile.LocalScale().x, s.scale, 0.05f) << "frame " << s.frame;
    }
    // After both pulses the scale must rest at exactly 1, which also rules out a third one.
    Run(0.5);
    EXPECT_FLOAT_EQ(profile.LocalScale().x, 1.0f);

    profile.SetActive(false); // a hidden button is left alone
    missions.OnGuideMissionHint.Invoke(Enums::EMissionType::CombatPower);
    Run(0.05);
    EXPECT_FLOAT_EQ(profile.LocalScale().x, 1.0f);
}

TEST_F(StageHudTest, BadgesFollowTheirRedDotPaths) {
    BuildHud();
    struct Case {
        const char* host;
        const char* path;
    };
    const std::vector<Case> cases = {{"Canvas/Tabs/Tab_Loadout", "Root/Loadout"},
                                     {"Canvas/Tabs/Tab_Dungeon", "Root/Dungeon"},
                                     {"Canvas/StageHUD/BTN_Mission", "Root/Mission"}};
    auto& redDots = SystemRegistry::Get<ReddotSystem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // The value is set on a leaf below the path the badge watches, so the badge lights only if
        // the value travels up to its parent.
        const std::string probe = std::string(c.path) + "/Probe";
        redDots.RegisterNode(probe);
        Engine::Node& badge = At(std::string(c.host) + "/RedDot");
        EXPECT_FALSE(badge.ActiveSelf()); // nothing to do on a fresh save
        redDots.SetLeafValue(probe, 1);
        Frames(1);
        EXPECT_TRUE(badge.ActiveSelf());
        // Clearing the leaf must put the badge out again, so a badge that merely latches on would
        // fail here.
        redDots.SetLeafValue(probe, 0);
        Frames(1);
        EXPECT_FALSE(badge.ActiveSelf());
    }
}

} // namespace
