/*
 * Assembles the in-game screen on one canvas: the top bar, the stage HUD, the mission, equipment,
 * skill and unit dispatchers, the forge bench and the bottom tabs. Build creates the top bar first
 * because the stage HUD takes its menu and profile buttons. The bar and the tabs are each built
 * inactive and switched on when their parts are in place, so their components wake fully set up.
 * The stage HUD and the tabs are handed back to the caller.
 */
#include "UIs/Scene/InGameHUD.hpp"
#include "Common/Enums/ECurrencyType.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "UIs/Binder/EquipmentDispatcher.hpp"
#include "UIs/Binder/GuideMissionDispatcher.hpp"
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Binder/UnitDispatcher.hpp"
#include "UIs/Element/CombatPower.hpp"
#include "UIs/Element/CurrencyBox.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/LabelValueChanger.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/Tab.hpp"
#include "UIs/Module/Tabs.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Scene/ForgeHUD.hpp"
#include "UIs/Scene/HudButton.hpp"
#include "UIs/Scene/StageHUD.hpp"
#include "scene/Node.hpp"
#include "ui/HorizontalLayout.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/LayoutElement.hpp"
#include "ui/UiBuilder.hpp"

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;
using Enums::ECurrencyType;

namespace {

constexpr float ScreenWidth = 1080.0f;

// A band's rect from its edges measured from the screen's top-left.
UiRect BandRect(float left, float top, float right, float bottom) {
    // The vertical position is negated because offsets from a top anchor grow upward. Edges 100,
    // 50, 300, 120 give the position 100, -50 and the size 200 by 70.
    return UiRect::At(Anchor::TopLeft, {left, -top}, {right - left, bottom - top});
}

// Makes an outlined number label that starts at 0 and is driven by a LabelValueChanger. The node
// and label are handed over at once, so the result is ready for CurrencyBox or CombatPower.
LabelValueChanger& Counter(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect, float size) {
    Engine::Node& node = ui.Label(name, rect, "0", size, UIKit::Cream, Engine::TextAlign::Right);
    auto* label = node.GetComponent<Engine::Label>();
    label->SetBold(true);
    label->SetOutline(3.0f, Engine::Color{UIKit::Ink.r, UIKit::Ink.g, UIKit::Ink.b, 0.9f});
    auto& counter = node.AddComponent<LabelValueChanger>();
    counter.SetParts(&node, label);
    return counter;
}

// The icon is taller than its box and hangs 8 over the left edge. The amount starts at 64, near
// the icon's right end at 68.
void BuildCurrency(Engine::UiBuilder& ui, ECurrencyType type, float left) {
    Engine::Node& box =
        ui.Image("CurrencyBox_" + std::string(Enums::ToString(type)),
                 UiRect::At(Anchor::TopLeft, {left, -30}, {186, 70}), UIKit::Common("PanelDark"));
    Engine::UiBuilder inside = ui.Under(box);
    Engine::Node& icon =
        inside.Image("IMG_Icon", UiRect::At(Anchor::MiddleLeft, {-8, 0}, {76, 76}), CurrencyIcon::Of(type));
    icon.GetComponent<Engine::Image>()->SetPreserveAspect(true);
    auto& amount = Counter(inside, "LBL_Amount", UiRect::Inset(64, 6, 14, 8), 36);
    // The type tells the box which currency it stands for, and must match the icon chosen above.
    box.AddComponent<CurrencyBox>().SetParts(icon.GetComponent<Engine::Image>(), &amount, type);
}

// Carries the two buttons that StageHUD needs out of BuildTopBar.
struct TopBar {
    UIButton* profile = nullptr;
    UIButton* menu = nullptr;
};

TopBar BuildTopBar(Engine::Node& canvas) {
    Engine::Node& bar =
        Engine::UiBuilder(canvas).Image("TopBar", BandRect(0, 0, ScreenWidth, InGameHUD::TopBarHeight),
                                        Engine::Color{0.05f, 0.03f, 0.08f, 0.55f});
    // The bar's tint spans the whole width and must not take touches from what lies behind it.
    bar.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    bar.SetActive(false);
    Engine::UiBuilder ui(bar);
    TopBar made;
    made.profile = HudButton::Build(ui, "BTN_Profile", UiRect::At(Anchor::TopLeft, {14, -10}, {110, 110}),
                                    "Sprites/UIs/Hud/Profile")
                       .button;

    Engine::Node& power = ui.Image("CombatPower", UiRect::At(Anchor::TopLeft, {134, -22}, {240, 86}),
                                   UIKit::Common("PanelDark"));
    Engine::UiBuilder onPower = ui.Under(power);
    UIKit::Text(onPower, "LBL_Title", UiRect::At(Anchor::TopCenter, {0, 4}, {220, 34}), "lkey_combat_power",
                26, UIKit::Gold);
    auto& value = Counter(onPower, "LBL_Power", UiRect::Inset(14, 30, 14, 4), 40);
    // Counter aligns to the right, which suits the currency boxes; the power value is centred
    // under its title instead.
    value.GetNode().GetComponent<Engine::Label>()->SetAlignment(Engine::TextAlign::Center);
    power.AddComponent<CombatPower>().SetParts(&value);

    // The boxes start at 384, 576 and 768, just after the power panel, which ends at 374. Each is
    // 186 wide, so the last ends at 954, short of the menu button at 960 on a 1080 wide canvas. A
    // fourth would not fit.
    float left = 384.0f;
    for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::Diamond, ECurrencyType::ForgeStone}) {
        BuildCurrency(ui, type, left);
        left += 192.0f;
    }
    made.menu = HudButton::Build(ui, "BTN_Menu", UiRect::At(Anchor::TopRight, {-10, -10}, {110, 110}),
                                 "Sprites/UIs/Hud/Menu")
                    .button;
    bar.SetActive(true);
    return made;
}

// One row of the table in BuildTabs; the position of a row is its tab index.
struct TabSpec {
    const char* name;
    const char* icon;
    const char* caption;
    const char* redDot; // empty: no badge
};

Tabs& BuildTabs(Engine::Node& canvas) {
    Engine::Node& node = Engine::UiBuilder(canvas).Image(
        "Tabs", UiRect::At(Anchor::BottomStretch, {0, 0}, {0, InGameHUD::TabsHeight}),
        UIKit::Common("PanelDark"));
    node.SetActive(false);
    auto& layout = node.AddComponent<Engine::HorizontalLayout>();
    layout.SetControlChildHeight(true);
    layout.SetPadding({16, 16, 16, 14});
    layout.SetSpacing(12);
    // By tab index, as the bar's table opens them: the shop, the loadout and the dungeon list.
    static const TabSpec specs[] = {
        {"Tab_Shop", "Sprites/UIs/Icon/Currency/Diamond", "lkey_shop", ""},
        {"Tab_Loadout", "Sprites/UIs/Icon/Skill", "lkey_loadout", "Root/Loadout"},
        {"Tab_Dungeon", "Sprites/UIs/Icon/Currency/DungeonKey_Skill", "lkey_dungeon", "Root/Dungeon"},
    };
    std::vector<Tab*> tabs;
    Engine::UiBuilder ui(node);
    // The tabs are created in table order, and the layout places them in that same order.
    for (const TabSpec& spec : specs) {
        Engine::Node& t =
            ui.Image(spec.name, UiRect::At(Anchor::Center, {}, {10, 160}), UIKit::Common("Tab_Off"));
        auto& body = t.AddComponent<UIButton>();
        body.SetBody(t.GetComponent<Engine::Image>());
        auto& element = t.AddComponent<Engine::LayoutElement>();
        // The width of 10 above is a placeholder. The layout shares out the bar by flexible width,
        // and the tab receives this element along with its other parts.
        element.SetFlexibleWidth(Tab::IdleWidth);
        Engine::UiBuilder inside = ui.Under(t);
        auto original = UIKit::Sprite(spec.icon);
        Engine::Node& icon =
            inside.Image("IMG_Icon", UiRect::At(Anchor::Center, {0, 18}, {96, 96}), original);
        icon.GetComponent<Engine::Image>()->SetPreserveAspect(true);
        // The button on the tab's body must get the press, so the icon lets it through.
        icon.GetComponent<Engine::Image>()->SetRaycastTarget(false);
        UIKit::Text(inside, "LBL_Caption", UiRect::At(Anchor::BottomCenter, {0, 10}, {300, 44}), spec.caption,
                    34)
            .GetNode()
            .GetComponent<Engine::Label>()
            ->SetBold(true);
        // Tests the first character, so an empty path creates no badge. The pointer itself must
        // not be null.
        if (*spec.redDot) RedDotSystem::RedDotView::Create(t, spec.redDot);
        auto& tab = t.AddComponent<Tab>();
        // The tab gets both its own icon and the Close sprite, so it can show either one in the
        // same image.
        tab.SetParts({&body, t.GetComponent<Engine::Image>(), icon.GetComponent<Engine::Image>(), &element,
                      original, UIKit::Common("Close")});
        tabs.push_back(&tab);
    }
    auto& bar = node.AddComponent<Tabs>();
    // The index of a tab in this list is the one the bar works with, so reordering the table
    // changes what each index opens.
    bar.SetTabs(std::move(tabs));
    node.SetActive(true);
    return bar;
}

} // namespace

InGameHUD::Built InGameHUD::Build(Engine::Node& canvas) {
    Built built;
    // Keeps the profile and menu buttons for the stage HUD on the next line.
    const TopBar top = BuildTopBar(canvas);
    built.stage = &StageHUD::Build(canvas, top.menu, top.profile);
    GuideMissionDispatcher::Build(canvas);
    EquipmentDispatcher::BuildColumns(canvas);
    SkillDispatcher::BuildRow(canvas);
    UnitDispatcher::BuildRow(canvas);
    ForgeHUD::Build(canvas);
    // Built last, so the tabs are drawn over the bands before them.
    built.tabs = &BuildTabs(canvas);
    return built;
}

} // namespace Brimhold::UI
