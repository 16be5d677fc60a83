/*
 * Checks the texts the UI builds: placeholder formatting, localized labels with a font size per
 * language, timers, and the icon paths and rarity texts. Formatting and the lookup utilities are
 * called directly, while localizers and timers are attached to real labels whose text is read
 * back. The countdown test moves a frozen wall clock by hand, so the time left depends only on its
 * shifts and not on how long the frames take.
 */
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/LkeyUtil.hpp"
#include "UIs/Module/FormattedTimer.hpp"
#include "UIs/Module/LocalizedTimer.hpp"
#include "UIs/Module/Localizer.hpp"
#include "app/WallClock.hpp"
#include "game/ui/UiWorld.hpp"
#include "ui/Label.hpp"

using namespace Brimhold;
using namespace Brimhold::UI;
using Engine::UiRect;

// Format replaces {0} in the whole string, then {1}, and so on. In the fourth case the first step
// turns "{0}-{1}" into "{1}-{1}" and the second turns that into "y-y"; in the last, {0} appears
// only after its step has passed and stays. Placeholders without a parameter are left as they are.
TEST(LocalizerFormat, ParametersReplaceTheirPlaceholdersOneAfterAnother) {
    EXPECT_EQ(Localizer::Format("{0}/{1}", {"5", "10"}), "5/10");
    EXPECT_EQ(Localizer::Format("{0}/{1}", {}), "{0}/{1}");
    EXPECT_EQ(Localizer::Format("{0} and {0}", {"x"}), "x and x");
    // The growing result is searched again: a parameter holding "{1}" is replaced by the next step.
    EXPECT_EQ(Localizer::Format("{0}-{1}", {"{1}", "y"}), "y-y");
    // ...but not by an earlier one.
    EXPECT_EQ(Localizer::Format("{1}", {"a", "{0}"}), "{0}");
}

namespace {

struct TextTest : UiTest::UiCanvasWorld {
    Engine::Label& NewLabel(const std::string& name) {
        return *ui.Label(name, UiRect::Fill(), "", 30).GetComponent<Engine::Label>();
    }
};

} // namespace

TEST_F(TextTest, ALocalizerShowsItsKeysTextAndTheLastSizeForItsLanguage) {
    Engine::Label& label = NewLabel("LBL");
    // The node is inactive while the sizes are added, so the localizer becomes active with its
    // full list.
    label.GetNode().SetActive(false);
    auto& text = label.GetNode().AddComponent<Localizer>();
    text.AddSize({ELanguageType::ko, 30});
    text.AddSize({ELanguageType::en, 10});
    // Korean now has two entries, 30 and 52; the later one must win, not the first match.
    text.AddSize({ELanguageType::ko, 52});
    label.GetNode().SetActive(true);
    text.SetLKey("lkey_time_left_min_sec", {"3", "7"});
    EXPECT_EQ(label.Text(), "3분 7초");
    EXPECT_FLOAT_EQ(label.FontSize(), 52.0f);
    // An unknown key is shown as it is, which makes a missing text visible on screen.
    text.SetLKey("lkey_no_such_key_here");
    EXPECT_EQ(label.Text(), "lkey_no_such_key_here");
}

TEST_F(TextTest, TheTimerTextSwitchesAtAnHourAndClampsThePast) {
    Engine::Label& label = NewLabel("LBL_Timer");
    auto& timer = label.GetNode().AddComponent<FormattedTimer>();
    timer.SetLabel(&label);
    struct Case {
        std::int64_t seconds;
        std::string text;
    };
    // From one hour up the seconds are dropped: 5430 s is 1 hour and 1830 s, shown as 30 minutes.
    // Hours do not roll over into days, so 90061 s reads as 25 hours and 1 minute.
    const std::vector<Case> cases{
        {3599, "59분 59초"}, {3600, "1시간 0분"}, {5430, "1시간 30분"},
        {59, "0분 59초"},    {-5, "0분 0초"},     {90061, "25시간 1분"},
    };
    for (const Case& c : cases) {
        timer.SetTimer(c.seconds);
        EXPECT_EQ(label.Text(), c.text) << c.seconds;
    }
}

TEST_F(TextTest, ACountdownRedrawsOnlyWhenItsWholeMinutesChange) {
    auto& clock = app->GetWallClock();
    const std::int64_t now = clock.UtcNowTicks();
    clock.Freeze(now);
    Engine::Label& hour = NewLabel("LBL_Hour");
    Engine::Label& minute = NewLabel("LBL_Minute");
    auto& timer = hour.GetNode().AddComponent<LocalizedTimer>();
    timer.SetLabels(&hour, &minute);
    // The target is an absolute time in clock ticks; 5430 s ahead is 90 whole minutes, shown as 1
    // and 30.
    timer.StartTimer(now + 5430 * Engine::WallClock::TicksPerSecond);
    EXPECT_EQ(hour.Text() + ":" + minute.Text(), "1:30");
    // A foreign text serves as a marker: it survives only as long as the timer does not write to
    // the label. After 20 s, 5410 s remain, still 90 whole minutes.
    minute.SetText("marked");
    clock.Shift(20.0); // 90 whole minutes remain still
    Run(1.1);
    EXPECT_EQ(minute.Text(), "marked");
    clock.Shift(20.0); // 5390 s: 89 whole minutes
    Run(1.1);
    EXPECT_EQ(hour.Text() + ":" + minute.Text(), "1:29");
    // 5390 s minus 6000 s is negative, and the display must stop at zero.
    clock.Shift(6000.0); // past the target
    Run(1.1);
    EXPECT_EQ(hour.Text() + ":" + minute.Text(), "0:0");
    // The explicit type selects the overload that takes seconds: 7322 s is 2 hours and 122 s, so 2
    // minutes, without zero padding.
    timer.SetTimer(std::int64_t{7322});
    EXPECT_EQ(hour.Text() + ":" + minute.Text(), "2:2");
}

TEST_F(TextTest, IconsAndRarityTextsComeFromTheirPathsAndRows) {
    EXPECT_EQ(IconUtil::EquipmentIconPath(Enums::EEquipmentSlotType::Weapon), "Sprites/UIs/Icon/Weapon");
    EXPECT_EQ(IconUtil::FramePathOf(Enums::ERarityType::Epic), "Sprites/UIs/Frame/Epic");
    EXPECT_EQ(IconUtil::FramePathOf(Enums::ERarityType::None), "Sprites/UIs/Frame/None");
    EXPECT_EQ(IconUtil::GetLevel(7), "Lv. 7");
    EXPECT_FALSE(IconUtil::HasEffect(Enums::ERarityType::Epic));
    EXPECT_TRUE(IconUtil::HasEffect(Enums::ERarityType::Legendary));
    EXPECT_TRUE(IconUtil::HasEffect(Enums::ERarityType::Transcend));
    EXPECT_FALSE(IconUtil::HasEffect(Enums::ERarityType::None));
    // Every sprite the utilities name is shipped.
    for (int r = -1; r <= 6; ++r)
        EXPECT_NE(IconUtil::GetFrame(static_cast<Enums::ERarityType>(r)), nullptr) << r;
    // The raw pointers are only compared with null and never dereferenced, so the handles they
    // came from need not outlive the list.
    for (auto* sprite :
         {IconUtil::GetLockIcon().get(), IconUtil::GetUpIcon().get(), IconUtil::GetDownIcon().get(),
          IconUtil::GetSkillIcon().get(), IconUtil::GetUnitIcon().get(),
          IconUtil::GetEquipmentIcon(Enums::EEquipmentSlotType::Pendant).get()})
        EXPECT_NE(sprite, nullptr);

    EXPECT_EQ(LkeyUtil::GetRarity(Enums::ERarityType::Rare), "lkey_rarity_Rare");
    // 42 is no rarity: the key lookup answers with no value, while the colour lookup below falls
    // back to white so that callers always get a usable colour.
    EXPECT_EQ(LkeyUtil::GetRarity(static_cast<Enums::ERarityType>(42)), std::nullopt);
    EXPECT_EQ(LkeyUtil::GetColor(Enums::ERarityType::Common), Engine::Color::Rgb255(0xB9, 0xB9, 0xB9));
    EXPECT_EQ(LkeyUtil::GetColor(static_cast<Enums::ERarityType>(42)), Engine::Color::White());
    EXPECT_EQ(LkeyUtil::GetTargeting(Enums::ETargetingType::Nearest), "lkey_targeting_Nearest");
}
