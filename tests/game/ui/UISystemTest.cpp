#include "Core/@System/TabSystem.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "app/Time.hpp"
#include "game/ui/UiWorld.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include <string>
#include <vector>

using namespace Brimhold;
using namespace Brimhold::UI;
using UiTest::OrderOf;

namespace {

struct PopupA : UIPopup {
    static constexpr const char* TypeName = "TestPopupA";
};
struct PopupB : UIPopup {
    static constexpr const char* TypeName = "TestPopupB";
};
struct Unregistered : UIPopup {
    static constexpr const char* TypeName = "TestNoTemplate";
};

// Counts the taps that reach it; lies under every popup.
struct Backdrop : Engine::Component {};

struct UISystemTest : UiTest::UiWorld {
    UISystemTest() {
        RegisterPopup<PopupA>();
        RegisterPopup<PopupB>();
    }
};

} // namespace

TEST_F(UISystemTest, PopupsStackFromTenAndToastsLieAboveThem) {
    PopupA* a = Ui().OpenPopup<PopupA>();
    PopupB* b = Ui().OpenPopup<PopupB>();
    ASSERT_TRUE(a && b);
    ToastBase* first = Ui().ShowToast<ToastBase>();
    ToastBase* second = Ui().ShowToast<ToastBase>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(OrderOf(*a), 10);
    EXPECT_EQ(OrderOf(*b), 11);
    EXPECT_EQ(OrderOf(*first), 12);
    EXPECT_EQ(OrderOf(*second), 13);
    EXPECT_EQ(Ui().GetTopPopup<PopupB>(), b);
    EXPECT_EQ(Ui().GetTopPopup<PopupA>(), nullptr); // the top is not an A
    EXPECT_EQ(Ui().GetPopup<PopupA>(), a);

    // Closing the lower one takes it out of the middle; the rest are sorted again at once.
    a->ClosePopupUI();
    EXPECT_EQ(OrderOf(*b), 10);
    EXPECT_EQ(OrderOf(*first), 11);
    EXPECT_EQ(OrderOf(*second), 12);
    EXPECT_EQ(Ui().GetPopup<PopupA>(), nullptr);
}

TEST_F(UISystemTest, ACustomOrderPushesTheToastsAboveIt) {
    PopupA* a = Ui().OpenPopup<PopupA>();
    a->SetCustomSortingOrder(true, 50);
    ToastBase* toast = Ui().ShowToast<ToastBase>();
    EXPECT_EQ(OrderOf(*a), 50);
    EXPECT_EQ(OrderOf(*toast), 51);
}

TEST_F(UISystemTest, ClosingTwiceClosesOnceAndTheHideRunsOnUnscaledTime) {
    PopupA* a = Ui().OpenPopup<PopupA>();
    int before = 0, after = 0, opened = 0;
    a->OnBeforeCloseAction.Subscribe([&] { ++before; });
    a->OnAfterCloseAction.Subscribe([&] { ++after; });
    a->OnAfterOpenAction.Subscribe([&] { ++opened; });
    Engine::Ref<PopupA> ref(a);
    Engine::Time::SetTimeScale(2.0f); // game speed must not shorten UI animations
    Run(0.1);
    EXPECT_NEAR(a->Panel()->LocalScale().x, UIPopup::ShowPeak, 0.02f);
    Run(0.1);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(a->Panel()->LocalScale().x, 1.0f);

    a->ClosePopupUI();
    a->ClosePopupUI();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(Ui().GetTopPopup<PopupA>(), nullptr); // off the stack before its animation
    Run(0.085);
    EXPECT_NEAR(a->Panel()->LocalScale().x, UIPopup::HidePeak, 0.02f);
    EXPECT_TRUE(ref);
    Run(0.12);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(ref);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(UISystemTest, AClosedPopupThatStillShowsTakesNoInput) {
    PopupA* a = Ui().OpenPopup<PopupA>();
    Run(0.2);
    int clicks = 0;
    auto* panelButton = &a->Panel()->AddComponent<Engine::Button>();
    panelButton->AddClickListener([&] { ++clicks; });
    Tap(*a->Panel());
    EXPECT_EQ(clicks, 1);
    a->ClosePopupUI();
    Tap(*a->Panel()); // still on screen, shrinking
    EXPECT_EQ(clicks, 1);
}

TEST_F(UISystemTest, WithoutAnimationAPopupOpensDuringItsCloningAndGoesAtOnce) {
    templates->Register(std::string(UISystem::PopupPath) + PopupA::TypeName,
                        [](Engine::Node& parent) -> Engine::Node& {
                            Engine::Node& root = BuildPopup<PopupA>(parent, false);
                            return root;
                        });
    std::vector<std::string> journal;
    Ui().OnPopupOpened.Subscribe([&](UIPopup*) { journal.push_back("reported"); });
    // The popup raises its open event while it is cloned: nobody outside can have subscribed.
    PopupA* a = Ui().OpenPopup<PopupA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"reported"});
    Engine::Ref<PopupA> ref(a);
    a->ClosePopupUI();
    EXPECT_FALSE(ref);
}

TEST_F(UISystemTest, AMissingTemplateOpensNothingAndRaisesNothing) {
    int reported = 0;
    Ui().OnPopupOpened.Subscribe([&](UIPopup*) { ++reported; });
    EXPECT_EQ(Ui().OpenPopup<Unregistered>(), nullptr);
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(Ui().TopDown().empty());
}

TEST_F(UISystemTest, PopupsDestroyedWithTheirSceneAreNeverHandedOut) {
    PopupA* closing = Ui().OpenPopup<PopupA>();
    int afterClose = 0;
    closing->OnAfterCloseAction.Subscribe([&] { ++afterClose; });
    Run(0.05);
    closing->ClosePopupUI(); // its hide animation is running when the scene goes
    Ui().OpenPopup<PopupA>();
    Ui().ShowToast<ToastBase>();
    ReloadScene();
    Run(2.5); // the animations and the toast's wait end without touching what is gone
    EXPECT_EQ(afterClose, 0);
    EXPECT_EQ(Ui().GetTopPopup<PopupA>(), nullptr);
    EXPECT_EQ(Ui().GetPopup<PopupA>(), nullptr);
    EXPECT_TRUE(Ui().Toasts().empty());
    Ui().CloseAllPopups(); // nothing left to touch
    // The dead entries do not count: the next popup is the lowest again.
    PopupB* b = Ui().OpenPopup<PopupB>();
    EXPECT_EQ(OrderOf(*b), 10);
    EXPECT_EQ(OrderOf(*Ui().ShowToast<ToastBase>()), 11);
}

TEST_F(UISystemTest, TheTopPopupsCoverBlocksWhatLiesBelow) {
    Engine::Node& hud = Engine::UiBuilder::Canvas(Scenes().SceneRoot(), "HUD", 0);
    Engine::Node& below =
        Engine::UiBuilder(hud).Button("BTN_Below", Engine::UiRect::Fill(), Engine::Color::White(), "");
    int belowClicks = 0;
    below.GetComponent<Engine::Button>()->AddClickListener([&] { ++belowClicks; });
    PopupA* a = Ui().OpenPopup<PopupA>();
    Run(0.2);
    Engine::Node* cover = a->GetNode().Find("IMG_Cover");
    EXPECT_EQ(Engine::PointerRouter::Raycast({100, 100}, Scenes()), cover);
    // A tap beside the panel lands on the cover, which closes the popup; the button below never hears it.
    Down({100, 100});
    Frames(1);
    Up({100, 100});
    Frames(1);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(Ui().GetPopup<PopupA>(), nullptr);
    Run(0.3);
    Tap(below);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(UISystemTest, AToastShrinksAfterTwoSecondsOfRealTimeAtAnyGameSpeed) {
    Engine::Time::SetTimeScale(2.0f);
    ToastBase* toast = Ui().ShowToast<ToastBase>();
    Engine::Ref<ToastBase> ref(toast);
    toast->SetText("lkey_not_enough_currency");
    Run(1.95);
    EXPECT_FLOAT_EQ(toast->Panel()->LocalScale().x, 1.0f);
    Run(0.1);
    EXPECT_GT(toast->Panel()->LocalScale().x, 1.0f); // on its way to 1.075
    Run(0.25);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ui().Toasts().empty());
    Engine::Time::SetTimeScale(1.0f);
}

TEST(TabSystemTest, ASecondSelectionDeselects) {
    TabSystem tabs;
    std::vector<int> raised;
    tabs.OnTabChanged.Subscribe([&](int i) { raised.push_back(i); });
    tabs.Select(2);
    EXPECT_EQ(tabs.CurrentIndex(), 2);
    tabs.Select(2);
    EXPECT_EQ(tabs.CurrentIndex(), -1);
    tabs.Select(0);
    EXPECT_EQ(raised, (std::vector<int>{2, -1, 0}));
}
