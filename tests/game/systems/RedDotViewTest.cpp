/*
 * Tests the component that lights a badge on a scene button while its path in the red dot tree has
 * a count. The tests set leaf values through the system, then look at the badge nodes and at the
 * value the view last displayed. A view follows its path only while enabled: disabling or
 * destroying it ends the subscription, and enabling it subscribes again and reads the current
 * value. The system and the path therefore have to exist by the time the view is enabled.
 */
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/RedDot/ReddotSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "scene/Node.hpp"
#include "support/LogCapture.hpp"
#include "support/SystemsHarness.hpp"
#include <gtest/gtest.h>

using Brimhold::ReddotSystem;
using Brimhold::SystemRegistry;
using RedDotSystem::RedDotType;
using RedDotSystem::RedDotView;
using TestSupport::SystemsHarness;
using TestSupport::UtcTicks;

namespace {

// Two leaves under one parent, so a badge on Root/Forge counts both while a badge on either leaf
// must ignore the other.
constexpr const char* Upgrade = "Root/Forge/Upgrade/Upgrade";
constexpr const char* Skip = "Root/Forge/Upgrade/Skip";

class RedDotBadge : public ::testing::Test {
protected:
    Engine::Node& Button(const char* name) { return Engine::SceneManager::Current().CreateNode(name); }
    // Only for buttons that went through RedDotView::Create, which supplies the RedDot child; the
    // result of the lookup is used without a null check.
    static bool Shown(const Engine::Node& button) { return button.FindChild("RedDot")->ActiveSelf(); }

    SystemsHarness app{UtcTicks(2025, 3, 10, 12)};
};

} // namespace

TEST_F(RedDotBadge, ABadgeLightsWhileAnythingBelowItsPathCounts) {
    ReddotSystem& dots = SystemRegistry::Get<ReddotSystem>();
    dots.RegisterNode(Upgrade);
    dots.RegisterNode(Skip);
    Engine::Node& leafButton = Button("BTN_Upgrade");
    Engine::Node& menuButton = Button("BTN_Forge");
    RedDotView& leafView = RedDotView::Create(leafButton, Upgrade);
    RedDotView::Create(menuButton, "Root/Forge");
    EXPECT_FALSE(Shown(leafButton));
    EXPECT_FALSE(Shown(menuButton));
    EXPECT_EQ(leafView.LastDisplayedValue(), 0);

    // Skip lies below Root/Forge but not below Upgrade, so the menu badge lights and the leaf
    // badge stays dark.
    dots.SetLeafValue(Skip, 2);
    EXPECT_FALSE(Shown(leafButton));
    EXPECT_TRUE(Shown(menuButton));
    dots.SetLeafValue(Upgrade, 1);
    EXPECT_TRUE(Shown(leafButton));
    dots.SetLeafValue(Skip, 0);
    dots.SetLeafValue(Upgrade, 0);
    EXPECT_FALSE(Shown(leafButton));
    EXPECT_FALSE(Shown(menuButton));
}

TEST_F(RedDotBadge, ADisabledBadgeStopsFollowingAndCatchesUpWhenEnabled) {
    ReddotSystem& dots = SystemRegistry::Get<ReddotSystem>();
    dots.RegisterNode(Upgrade);
    Engine::Node& button = Button("BTN_Upgrade");
    RedDotView& view = RedDotView::Create(button, Upgrade);
    view.SetEnabled(false);
    // Changed while the view is not listening, so the badge stays off until enabling makes the
    // view read the 1.
    dots.SetLeafValue(Upgrade, 1);
    EXPECT_FALSE(Shown(button));
    EXPECT_EQ(dots.Tree().Find(Upgrade)->HasCallbacks(), false) << "unsubscribed while disabled";
    view.SetEnabled(true);
    EXPECT_TRUE(Shown(button));
    button.Destroy(); // unsubscribes on the way out
    EXPECT_FALSE(dots.Tree().Find(Upgrade)->HasCallbacks());
    // The button and its view are gone by now, so this change must not reach a callback that still
    // points at them.
    dots.SetLeafValue(Upgrade, 0);
}

TEST_F(RedDotBadge, AnotherPathTurnsTheBadgeOffThenShowsTheNewValue) {
    ReddotSystem& dots = SystemRegistry::Get<ReddotSystem>();
    dots.RegisterNode(Upgrade);
    dots.RegisterNode(Skip);
    dots.SetLeafValue(Upgrade, 1);
    Engine::Node& button = Button("BTN_Upgrade");
    RedDotView& view = RedDotView::Create(button, Upgrade);
    EXPECT_TRUE(Shown(button));

    // Skip is still 0, so the badge goes dark even though the old path keeps its 1.
    view.SetNodePath(Skip);
    EXPECT_FALSE(Shown(button));
    dots.SetLeafValue(Upgrade, 5);
    EXPECT_FALSE(Shown(button)) << "the old path is no longer followed";
    dots.SetLeafValue(Skip, 1);
    EXPECT_TRUE(Shown(button));

    // While disabled the new path is only remembered.
    view.SetEnabled(false);
    view.SetNodePath(Upgrade);
    // The view had shown 1 for Skip and is back at 0; the 5 waiting on the new path is not read
    // until it is enabled.
    EXPECT_EQ(view.LastDisplayedValue(), 0);
    view.SetEnabled(true);
    EXPECT_EQ(view.LastDisplayedValue(), 5);
}

TEST_F(RedDotBadge, OnlyTheBadgeOfTheDisplayTypeIsTouched) {
    ReddotSystem& dots = SystemRegistry::Get<ReddotSystem>();
    dots.RegisterNode(Upgrade);
    Engine::Node& button = Button("BTN_Upgrade");
    Engine::Node& dot = button.AddChild("Dot");
    Engine::Node& number = button.AddChild("Number");
    Engine::Node& label = button.AddChild("New");
    // The dot starts on and the other two off, so a view that touched the wrong badge would be
    // noticed in either direction.
    dot.SetActive(true);
    number.SetActive(false);
    label.SetActive(false);
    RedDotView& view = button.AddComponent<RedDotView>();
    view.SetDisplayType(RedDotType::Number);
    view.SetBadges(&dot, &number, &label);
    view.SetNodePath(Upgrade);

    dots.SetLeafValue(Upgrade, 120);
    EXPECT_TRUE(number.ActiveSelf());
    EXPECT_TRUE(dot.ActiveSelf()) << "the other badges are left as they are";
    EXPECT_FALSE(label.ActiveSelf());
    // Cached texts are indexed by their value, so entry 99 reads "99". These two checks cover the
    // shared texts, not what the number badge displays for 120.
    EXPECT_EQ(RedDotView::CachedNumbers[99], "99");
    EXPECT_EQ(RedDotView::OverflowText, "99+");
}

TEST_F(RedDotBadge, AnUnregisteredPathWarnsAndShowsNothing) {
    // Started first so that the view has a system to subscribe to; without one it would wait
    // silently and the warning about the path would not come.
    SystemRegistry::Get<ReddotSystem>();
    TestSupport::LogCapture log;
    Engine::Node& button = Button("BTN_Guide");
    RedDotView::Create(button, "Root/Guide");
    EXPECT_FALSE(Shown(button));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "[RedDot] 존재하지 않는 노드에 구독 시도: Root/Guide"));
}

// A view created before the system has nothing to subscribe to and does not attach itself later,
// so registering the path and setting it to 1 leaves the badge dark.
TEST_F(RedDotBadge, ABadgeMadeBeforeTheSystemWaitsUntilItIsEnabledAgain) {
    Engine::Node& button = Button("BTN_Upgrade");
    RedDotView& view = RedDotView::Create(button, Upgrade);
    ReddotSystem& dots = SystemRegistry::Get<ReddotSystem>();
    dots.RegisterNode(Upgrade);
    dots.SetLeafValue(Upgrade, 1);
    EXPECT_FALSE(Shown(button));
    // Switching the whole button off and on disables and enables its view as well, which then
    // subscribes and picks up the 1.
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_TRUE(Shown(button));
    EXPECT_EQ(view.LastDisplayedValue(), 1);
}
