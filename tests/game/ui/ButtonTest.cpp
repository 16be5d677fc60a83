/*
 * Drives buttons, lockable buttons, toggles and sliders with simulated pointer input, and checks
 * what they raise, play and show. The fixture builds controls on a canvas, and listeners write
 * "pressed" and "click" into a shared journal, so one comparison covers both which events came and
 * their order. Input is only queued by Down, Move and Up; the control reacts when a frame runs,
 * which is why the number of frames between them decides the outcome. Controls are assembled while
 * inactive and switched on once their parts are set.
 */
#include "ui/Button.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/LockableButton.hpp"
#include "UIs/Module/ToggleSlider.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIToggle.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "game/ui/UiWorld.hpp"
#include "ui/Image.hpp"
#include "ui/ScrollView.hpp"
#include <string>
#include <vector>

using namespace Brimhold;
using namespace Brimhold::UI;
using Engine::Vec2;
using Journal = std::vector<std::string>;

namespace {

struct ButtonTest : UiTest::UiCanvasWorld {
    Journal journal;

    // Builds a 300 by 120 button centred on the given point, hence the shift by 150 and 60 from
    // the bottom-left corner. It is returned inactive: the caller sets any further fields and then
    // activates it, or it will not respond.
    template <class T = UIButton>
    T& Make(const std::string& name, Vec2 at = {540, 1140}) {
        Engine::Node& node =
            ui.Image(name, Engine::UiRect::At(Engine::Anchor::BottomLeft, at - Vec2{150, 60}, {300, 120}),
                     Engine::Color::White());
        node.SetActive(false); // as a template: fields first, then the creation callback
        T& button = node.AddComponent<T>();
        button.SetBody(node.GetComponent<Engine::Image>());
        return button;
    }
    void Listen(UIButton& button) {
        button.OnButtonPressed.Subscribe([this] { journal.push_back("pressed"); });
        button.OnButtonReleased.Subscribe([this] { journal.push_back("click"); });
    }
    // Lists every one-shot clip played since the test began, oldest first. It is never reset, so a
    // test that loops has to compare counts before and after.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& call : Audio().CallsOf("PlayOneShot")) names.push_back(call.Clip);
        return names;
    }
};

// The same point as the default position in Make, so a press here lands in the middle of a default
// button.
const Vec2 kCentre{540, 1140};

} // namespace

TEST_F(ButtonTest, APressShrinksAndARealeaseInsideIsTheClick) {
    UIButton& button = Make("BTN");
    button.GetNode().SetActive(true);
    Listen(button);
    Down(kCentre);
    Frames(1);
    EXPECT_EQ(journal, Journal{"pressed"});
    // The shrink is animated, so the scale is read only after it has had time to finish.
    Run(0.1);
    EXPECT_NEAR(button.GetNode().LocalScale().x, UIButton::PressScale, 1e-4f);
    Up(kCentre);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"pressed", "click"}));
    EXPECT_EQ(Sounds(), Journal{"Button"});
    Frames(5); // with the release frame, 0.1 s: the peak
    EXPECT_NEAR(button.GetNode().LocalScale().x, UIButton::ReleasePeak, 0.01f);
    // The release first overshoots to its peak and then settles, so the scale returns to exactly 1
    // only after this second stretch.
    Run(0.1);
    EXPECT_FLOAT_EQ(button.GetNode().LocalScale().x, 1.0f);
}

TEST_F(ButtonTest, AReleaseOutsideOrAfterADragIsNoClickButStillSounds) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
    };
    // The first release is 400 to the right, far beyond the half width of 150. The second moves up
    // only 40, less than the half height of 60, and comes back: there the drag itself cancels the
    // click, not leaving the button.
    const std::vector<Case> cases{
        {"outside", {kCentre + Vec2{400, 0}}, kCentre + Vec2{400, 0}},
        {"dragged back", {kCentre + Vec2{0, 40}, kCentre}, kCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIButton& button = Make(c.name);
        button.GetNode().SetActive(true);
        journal.clear();
        Listen(button);
        // Counted anew for each case, as the list of sounds still holds those of the case before.
        const std::size_t soundsBefore = Sounds().size();
        Down(kCentre);
        Frames(1);
        for (Vec2 m : c.moves) {
            Move(m);
            Frames(1);
        }
        Up(c.release);
        Frames(1);
        EXPECT_EQ(journal, Journal{"pressed"});
        EXPECT_EQ(Sounds().size(), soundsBefore + 1);
        // Each case puts its button in the same place, so the old one is removed, with a frame to
        // finish, before the next is built.
        button.GetNode().Destroy();
        Frames(1);
    }
}

// Being non-interactable blocks the two events only. The shrink and the sound still happen, and
// the grey body is the visible sign, undone when interaction is allowed again.
TEST_F(ButtonTest, ANonInteractableButtonAnimatesAndSoundsButRaisesNothing) {
    UIButton& button = Make("BTN");
    button.GetNode().SetActive(true);
    button.SetInteractable(false);
    EXPECT_EQ(button.Body()->GetColor(), UIButton::Grey);
    Listen(button);
    Down(kCentre);
    Run(0.1);
    EXPECT_LT(button.GetNode().LocalScale().x, 1.0f);
    Up(kCentre);
    Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Sounds(), Journal{"Button"});
    button.SetInteractable(true);
    EXPECT_EQ(button.Body()->GetColor(), Engine::Color::White());
}

TEST_F(ButtonTest, AReleaseInThePressesFrameRaisesOnlyTheClick) {
    UIButton& button = Make("BTN");
    button.GetNode().SetActive(true);
    Listen(button);
    // No frame runs between the two, so the press is already over when the button first looks at
    // it. Code that pairs pressed with released must cope with a click that had no press before
    // it.
    Down(kCentre);
    Up(kCentre);
    Frames(1);
    EXPECT_EQ(journal, Journal{"click"});
}

// The key is a fixed prefix plus the condition's name, and the count becomes the parameters. A
// stage count packs two numbers, stage * 100 + wave: 305 gives "3" and "5", 1210 gives "12" and
// "10". WaitUpdate and Upgrade pass no parameters, whatever their count.
TEST(LockableButtonText, TheConditionPicksTheKeyAndItsParameters) {
    using Enums::EContentsCondition;
    struct Case {
        EContentsCondition condition;
        int count;
        bool hasText;
        std::string key;
        std::vector<std::string> params;
    };
    const std::vector<Case> cases{
        {EContentsCondition::WaitUpdate, 7, true, "lkey_unlock_condition_WaitUpdate", {}},
        {EContentsCondition::Stage, 305, true, "lkey_unlock_condition_Stage", {"3", "5"}},
        {EContentsCondition::Stage, 1210, true, "lkey_unlock_condition_Stage", {"12", "10"}},
        {EContentsCondition::Forge, 10, true, "lkey_unlock_condition_Forge", {"10"}},
        {EContentsCondition::ForgeLevel, 4, true, "lkey_unlock_condition_ForgeLevel", {"4"}},
        {EContentsCondition::Upgrade, 3, true, "lkey_unlock_condition_Upgrade", {}},
        {EContentsCondition::CombatPower, 25000, true, "lkey_unlock_condition_CombatPower", {"25000"}},
        {EContentsCondition::Guide, 6, true, "lkey_unlock_condition_Guide", {"6"}},
    };
    for (const Case& c : cases) {
        const auto text = LockableButton::TextFor(c.condition, c.count);
        EXPECT_EQ(text.hasText, c.hasText) << c.key;
        EXPECT_EQ(text.key, c.key);
        EXPECT_EQ(text.params, c.params) << c.key;
    }
}

TEST_F(ButtonTest, ALockedButtonExplainsItselfAndNeverClicks) {
    // Contents 4 opens at stage 3, wave 1 in the shipped data; a new game is at stage 1.
    const auto contents = static_cast<Enums::EUnlockType>(4);
    // The rest of the test means nothing if the contents are already open, so it stops here when
    // the shipped data changes that.
    ASSERT_FALSE(SystemRegistry::Get<UnlockSystem>().IsUnlocked(contents));
    LockableButton& button = Make<LockableButton>("BTN_Locked");
    Engine::Node& cover =
        ui.Under(button.GetNode()).Image("OBJ_Lock", Engine::UiRect::Fill(), Engine::Color::Black());
    // Condition and cover go in before activation, since the button decides on waking whether to
    // show the cover.
    button.SetCondition(contents);
    button.SetCover(&cover);
    button.GetNode().SetActive(true);
    EXPECT_TRUE(cover.ActiveSelf());
    Listen(button);

    Tap(button.GetNode());
    // Locked, it raises not even the press, and the lock sound replaces the usual one instead of
    // adding to it.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Sounds(), Journal{"Button_Lock"});
    // Tap runs a frame between press and release, so the press step has shown the toast already
    // and the release must not add a second one.
    ASSERT_EQ(Ui().Toasts().size(), 1u);
    auto* toast = dynamic_cast<ToastBase*>(Ui().Toasts()[0]);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Label()->LKey(), "lkey_unlock_condition_Stage");
    EXPECT_EQ(toast->Label()->Params(), (std::vector<std::string>{"3", "1"}));

    // A press released within its own frame never runs the press step: the release shows the toast.
    Down(Centre(button.GetNode()));
    Up(Centre(button.GetNode()));
    Frames(1);
    // The first toast is still listed, so two means that exactly one was added.
    EXPECT_EQ(Ui().Toasts().size(), 2u);
    EXPECT_TRUE(journal.empty());

    SystemRegistry::Get<UnlockSystem>().Unlock(contents);
    // Checked with no frame run in between: the button hears of the unlock at once and does not
    // poll for it.
    EXPECT_FALSE(cover.ActiveSelf());
    Tap(button.GetNode());
    EXPECT_EQ(journal, (Journal{"pressed", "click"}));
    EXPECT_EQ(Sounds().back(), "Button");
}

TEST_F(ButtonTest, SettingAToggleOrASliderRaisesNothingAndATapDoes) {
    UIButton& body = Make("BTN_Toggle", {300, 1140});
    body.GetNode().SetActive(true);
    Engine::Node& mark =
        ui.Under(body.GetNode()).Image("IMG_CheckMark", Engine::UiRect::Fill(), Engine::Color::White());
    Engine::Node& toggleNode = ui.Empty("Toggle", Engine::UiRect::Fill());
    // Kept inactive until SetParts has supplied the button it listens to and the mark it shows.
    toggleNode.SetActive(false);
    auto& toggle = toggleNode.AddComponent<UIToggle>();
    toggle.SetParts(&body, &mark, nullptr);
    toggleNode.SetActive(true);
    std::vector<bool> toggled;
    toggle.OnToggled.Subscribe([&](bool on) { toggled.push_back(on); });
    EXPECT_FALSE(mark.ActiveSelf());
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.ActiveSelf());
    Tap(body.GetNode());
    EXPECT_FALSE(toggle.IsOn());
    // One entry, the tap's. Had SetIsOn raised the event too, the list would read true, false.
    // Screens can therefore load a saved setting without triggering its handler.
    EXPECT_EQ(toggled, std::vector<bool>{false});

    Engine::Node& sliderNode =
        ui.Empty("Slider", Engine::UiRect::At(Engine::Anchor::Center, {0, -500}, {300, 100}));
    sliderNode.SetActive(false);
    Engine::Node& handle =
        Engine::UiBuilder(sliderNode)
            .Button("BTN_Handle", Engine::UiRect::At(Engine::Anchor::Center, {}, {100, 100}),
                    Engine::Color::White(), "");
    auto& slider = sliderNode.AddComponent<ToggleSlider>();
    slider.SetHandle(handle.GetComponent<Engine::Button>());
    sliderNode.SetActive(true);
    std::vector<bool> changed;
    slider.OnValueChanged.Subscribe([&](bool v) { changed.push_back(v); });
    slider.SetValue(true);
    // The handle sits at plus or minus HandleOffset, and setting the value by code places it there
    // at once, with no frames needed.
    EXPECT_EQ(handle.GetComponent<Engine::RectTransform>()->AnchoredPosition().x, ToggleSlider::HandleOffset);
    EXPECT_TRUE(changed.empty());
    Tap(handle);
    EXPECT_EQ(changed, std::vector<bool>{false});
    EXPECT_EQ(handle.GetComponent<Engine::RectTransform>()->AnchoredPosition().x,
              -ToggleSlider::HandleOffset);
}
