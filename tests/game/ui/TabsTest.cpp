/*
 * Checks the tab bar against the popup system: a click opens or closes a tab's screen, and the
 * selected tab follows the popup that is actually open. The bar is put together by hand from image
 * nodes instead of loading the HUD, which lets a test choose how many tabs it has. Other tests
 * cover the width of the selected tab and the pulse that a mission hint gives a tab.
 */
#include "UIs/Module/Tabs.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "UIs/Module/Tab.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Popup/DungeonListPopup.hpp"
#include "UIs/Popup/LoadoutPopup.hpp"
#include "UIs/Popup/ShopPopup.hpp"
#include "game/ui/UiWorld.hpp"
#include "ui/HorizontalLayout.hpp"
#include "ui/Image.hpp"
#include "ui/LayoutElement.hpp"

using namespace Brimhold;
using namespace Brimhold::UI;

namespace {

// A shop of another kind: not the tab's screen, whatever it derives from.
struct SaleShopPopup : ShopPopup {
    // Hides the name inherited from ShopPopup, so this kind is registered and opened under its own
    // template path.
    static constexpr const char* TypeName = "TestSaleShopPopup";
};

struct TabsTest : UiTest::UiWorld {
    Tabs* bar = nullptr;
    std::vector<Tab*> tabs;

    TabsTest() {
        RegisterPopup<ShopPopup>();
        RegisterPopup<LoadoutPopup>();
        RegisterPopup<SaleShopPopup>();
    }

    // Builds a bar with the given number of equally wide tabs and keeps pointers to them in index
    // order. The pointers belong to the scene's nodes and are valid only as long as those nodes.
    void BuildBar(int count) {
        Engine::Node& canvas = Engine::UiBuilder::Canvas(Scenes().SceneRoot(), "HUD", 0);
        Engine::Node& node = Engine::UiBuilder(canvas).Empty(
            "Tabs", Engine::UiRect::At(Engine::Anchor::BottomStretch, {0, 0}, {0, 200}));
        // The bar stays inactive while it is assembled, so its components first become active with
        // their parts and tab list already set.
        node.SetActive(false);
        node.AddComponent<Engine::HorizontalLayout>().SetControlChildHeight(true);
        for (int i = 0; i < count; ++i) {
            Engine::Node& t = Engine::UiBuilder(node).Image(
                "Tab_" + std::to_string(i), Engine::UiRect::At(Engine::Anchor::Center, {}, {10, 200}),
                Engine::Color::White());
            auto& body = t.AddComponent<UIButton>();
            body.SetBody(t.GetComponent<Engine::Image>());
            auto& element = t.AddComponent<Engine::LayoutElement>();
            element.SetFlexibleWidth(1.0f);
            auto& tab = t.AddComponent<Tab>();
            tab.SetParts({&body, t.GetComponent<Engine::Image>(), nullptr, &element, nullptr, nullptr});
            tabs.push_back(&tab);
        }
        bar = &node.AddComponent<Tabs>();
        bar->SetTabs(tabs);
        node.SetActive(true);
    }
};

} // namespace

TEST_F(TabsTest, TheBarKeepsAtMostOneTabScreenOpen) {
    BuildBar(3);
    bar->ClickTab(0);
    auto* shop = Ui().GetTopPopup<ShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(bar->SelectedTab(), tabs[0]);

    bar->ClickTab(1); // the loadout replaces the shop
    auto* loadout = Ui().GetTopPopup<LoadoutPopup>();
    ASSERT_NE(loadout, nullptr);
    EXPECT_TRUE(shop->IsClosing());
    EXPECT_EQ(bar->SelectedTab(), tabs[1]);

    // Clicking the selected tab works as a toggle. Its popup is off the stack at once, even though
    // the object still exists and reports that it is closing.
    bar->ClickTab(1); // a second tap closes it
    EXPECT_TRUE(loadout->IsClosing());
    EXPECT_EQ(bar->SelectedTab(), nullptr);
    EXPECT_TRUE(Ui().TopDown().empty());

    bar->ClickTab(2); // the dungeon list opens its screen
    EXPECT_NE(Ui().GetTopPopup<DungeonListPopup>(), nullptr);
    EXPECT_EQ(bar->SelectedTab(), tabs[2]);
}

TEST_F(TabsTest, SelectionFollowsThePopupsExactTypeAndItsClosing) {
    BuildBar(3);
    // SaleShopPopup derives from ShopPopup, so a test by dynamic_cast would wrongly select the
    // shop tab.
    Ui().OpenPopup<SaleShopPopup>();
    EXPECT_EQ(bar->SelectedTab(), nullptr);
    // The bar is not clicked here, so the selection can only come from the popup system's own
    // reports of opening and closing.
    auto* loadout = Ui().OpenPopup<LoadoutPopup>(); // opened by another screen, not the bar
    EXPECT_EQ(bar->SelectedTab(), tabs[1]);
    loadout->ClosePopupUI();
    EXPECT_EQ(bar->SelectedTab(), nullptr);
}

TEST_F(TabsTest, TheSelectedTabWidensOnGameTime) {
    BuildBar(3);
    bar->ClickTab(0);
    Run(0.2);
    auto* element = tabs[0]->GetNode().GetComponent<Engine::LayoutElement>();
    EXPECT_FLOAT_EQ(element->FlexibleWidth(), Tab::PressedWidth);
    // The layout is applied by hand so that the sizes read below reflect the new flexible width.
    Engine::LayoutGroup::ApplyAll(Scenes());
    const float wide = tabs[0]->GetNode().GetComponent<Engine::RectTransform>()->LocalSize().x;
    const float narrow = tabs[1]->GetNode().GetComponent<Engine::RectTransform>()->LocalSize().x;
    // The weights 1.5, 1 and 1 share 1080 units in 3.5 parts: about 462.86 for the selected tab
    // and 308.57 for each of the others.
    EXPECT_NEAR(wide / narrow, 1.5f, 1e-3f);
    EXPECT_NEAR(wide + 2 * narrow, 1080.0f, 0.01f);
}

TEST_F(TabsTest, GuideHintsPulseTheirTabWhenTheBarHasIt) {
    BuildBar(2);
    auto& missions = SystemRegistry::Get<MissionSystem>();
    // The hint's tab index lies beyond this two-tab bar, so it must be ignored without touching
    // the neighbouring tab.
    missions.OnGuideMissionHint.Invoke(Enums::EMissionType::ClearDungeon1); // no tab 2 on this bar
    Frames(3);
    EXPECT_FLOAT_EQ(tabs[1]->GetNode().LocalScale().x, 1.0f);
    missions.OnGuideMissionHint.Invoke(Enums::EMissionType::DrawUnit);
    // A pulse shrinks first, so a few frames in the scale is below 1.
    Frames(3);
    EXPECT_LT(tabs[1]->GetNode().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(tabs[0]->GetNode().LocalScale().x, 1.0f);
}
