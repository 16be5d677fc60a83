/*
 * Exercises the card screens in a live session: drawing skills and units, reading the drop rates,
 * and equipping and levelling entries from their info screens. Expected results are worked out
 * apart from the screens, from the tables and from state noted beforehand, then compared with the
 * systems and the visible labels. For draws, a ledger notes ownership and shard balances first and
 * predicts the new balances from the drawn ids. The reveal runs on real time, so the length and
 * order of the waits decide which phase is examined. Sounds are counted over the whole session and
 * therefore add up from draw to draw.
 */
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Data/EntitySkillData.hpp"
#include "Core/Table/Data/GachaWeight_SkillUnitData.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Data/SkillUpgradeData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "Core/Table/Data/UnitUpgradeData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/GachaWeight_SkillUnitTable.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/SkillUpgradeTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "UIs/Element/GachaBurst.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Popup/GachaPopup.hpp"
#include "UIs/Popup/GachaRatePopup.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "UIs/Popup/UnitInfoPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "audio/NullAudio.hpp"
#include "support/GameSession.hpp"
#include "support/ScenarioSteps.hpp"
#include "support/Screenshots.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace Brimhold;
using Enums::ECurrencyType;
using Enums::EUnlockType;
using TestSupport::GameSession;
using TestSupport::LabelText;
using TestSupport::ShotDir;

namespace {

// The count is never reset, so three fully revealed draws read 5, 10 and 15. If the audio backend
// is not the null one, the result is -1, which no expected count can equal.
int GachaSounds(GameSession& game) {
    auto* audio = dynamic_cast<Engine::NullAudio*>(&game.App().GetAudio());
    if (!audio) return -1;
    int count = 0;
    for (const auto& call : audio->CallsOf("PlayOneShot"))
        if (call.Clip == "Gacha") ++count;
    return count;
}

// A missing node or component gives a text with the path in it, so the comparison fails with a
// readable message instead of a crash.
std::string LKey(GameSession& game, const std::string& path) {
    Engine::Node* node = game.Find(path);
    auto* text = node ? node->GetComponent<UI::Localizer>() : nullptr;
    return text ? text->LKey() : "<missing " + path + ">";
}

// A missing node or button counts as not interactable.
bool Interactable(GameSession& game, const std::string& path) {
    Engine::Node* node = game.Find(path);
    auto* button = node ? node->GetComponent<UI::UIButton>() : nullptr;
    return button && button->Interactable();
}

// What one draw must change, worked out from the ids it drew and the state before it.
template <class TSystem, class TTable>
struct DrawLedger {
    // The state before the draw: which ids of the table were owned, and the balance of each shard
    // currency its rows name.
    std::set<int> ownedBefore;
    std::map<ECurrencyType, int> shardsBefore;

    static const TTable& Table() { return *SystemRegistry::Get<TableSystem>().GetTable<TTable>(); }
    // Owning an entry means that the system can find it; the data fetched along the way is
    // dropped.
    static bool Owns(int id) {
        std::shared_ptr<const typename TSystem::Runtime> data;
        return SystemRegistry::Get<TSystem>().TryGet(id, data);
    }
    // Clearing first lets one ledger serve several draws in a row. Rows that share a shard
    // currency write the same balance again, so the map holds one amount for each currency.
    void Take() {
        ownedBefore.clear();
        shardsBefore.clear();
        for (const auto& row : Table().DataList()) {
            if (Owns(row->Id())) ownedBefore.insert(row->Id());
            shardsBefore[row->Shard()] = SystemRegistry::Get<CurrencySystem>().Get(row->Shard());
        }
    }
    // Returns the number of duplicates in the draw.
    int Check(const std::vector<int>& ids) const {
        // With nothing owned before, the ids 2000, 2000, 2101 make one duplicate: the first 2000
        // enters `seen`, the second cannot be inserted and adds one shard of that row's currency,
        // and 2101 is new. A repeat inside one draw thus counts just like a card owned earlier.
        std::map<ECurrencyType, int> expected = shardsBefore;
        std::set<int> seen = ownedBefore;
        int duplicates = 0;
        for (int id : ids) {
            EXPECT_TRUE(Owns(id)) << id << " is in the collection";
            if (!seen.insert(id).second) {
                ++expected[Table().GetData(id)->Shard()];
                ++duplicates;
            }
        }
        // The currencies of undrawn cards are compared too, so a shard paid into the wrong one
        // shows up. Nothing in the ledger changes here, so the same check can be run again after
        // closing to prove that no second credit came.
        for (const auto& [shard, amount] : expected)
            EXPECT_EQ(SystemRegistry::Get<CurrencySystem>().Get(shard), amount) << Enums::ToString(shard);
        return duplicates;
    }
};
using SkillLedger = DrawLedger<SkillSystem, SkillTable>;
using UnitLedger = DrawLedger<UnitSystem, UnitTable>;

// Where the card is now, in the same anchored coordinates as the popup's origins.
Engine::Vec2 Place(const UI::GachaSlot& card) {
    return card.Slot->GetNode().GetComponent<Engine::RectTransform>()->AnchoredPosition();
}
float Length(Engine::Vec2 v) { return std::hypot(v.x, v.y); }
// The result is in degrees between -180 and 180, so a difference of two angles can be off by a
// full turn and has to be wrapped.
float Angle(Engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

// The ledger is filled before the draw because GachaSkill credits the cards at once; taken later,
// it would already include them.
UI::GachaPopup* OpenSkillDraw(SkillLedger& ledger) {
    ledger.Take();
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::GachaPopup>();
    if (popup) popup->GachaSkill(1);
    return popup;
}

} // namespace

using CardsScenario = TestSupport::InGameScenario;

// Draws as the loadout screen makes them (it has paid already): credits at once, then the reveal
// of five cards with a sound each and the higher burst for a rarity above the best owned before.
TEST_F(CardsScenario, FiveCardDrawsCreditOnceHoweverTheirScreensClose) {
    GameSession& game = Enter();
    const auto dir = ShotDir(data);
    int duplicates = 0;

    // 1. Watched to the end: every card is revealed with one sound; the next tap closes.
    SkillLedger ledger;
    // Read before the draw, since the drawn cards join the collection straight away and could
    // raise this value.
    const Enums::ERarityType best = SystemRegistry::Get<SkillSystem>().Higher();
    auto* popup = OpenSkillDraw(ledger);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(UI::GachaPopup::Ids().size(), 5u);
    duplicates += ledger.Check(UI::GachaPopup::Ids());
    EXPECT_TRUE(popup->IsAnimating());
    // The credit has just been checked and no sound has played yet, so crediting does not wait for
    // the reveal.
    EXPECT_EQ(GachaSounds(game), 0);
    // The cards gather at the opposite point of a circle of radius 90, spin on it and fly home.
    const std::vector<Engine::Vec2> origins = popup->Origins();
    ASSERT_EQ(origins.size(), 5u);
    ASSERT_TRUE(game.Run("wait-real 0.25\n").ok);
    for (std::size_t i = 0; i < origins.size(); ++i) {
        // Scaling by -90 over the distance from the centre flips the direction and sets the length
        // to 90. A card at home at (300, 400) is 500 away, so the factor is -0.18 and the card
        // gathers at (-54, -72).
        const Engine::Vec2 expected = origins[i] * (-UI::GachaPopup::SpinRadius / Length(origins[i]));
        EXPECT_NEAR(Place(popup->Slots()[i]).x, expected.x, 0.01f) << i;
        EXPECT_NEAR(Place(popup->Slots()[i]).y, expected.y, 0.01f) << i;
        EXPECT_TRUE(popup->Slots()[i].Cover->ActiveSelf()) << i;
    }
    EXPECT_NEAR(popup->Slots()[0].Slot->GetNode().LocalScale().x, UI::GachaPopup::GatherScale, 0.001f);
    ASSERT_TRUE(game.Run("wait-real 0.3\n").ok); // mid-spin
    // How far the first card has swung from the direction of its home place. The other cards must
    // show the same angle, because the ring turns as one.
    const float turned = Angle(Place(popup->Slots()[0])) - Angle(origins[0]);
    for (std::size_t i = 0; i < origins.size(); ++i) {
        EXPECT_NEAR(Length(Place(popup->Slots()[i])), UI::GachaPopup::SpinRadius, 0.01f) << i;
        // The wrap to within half a turn is needed where an angle passes 180. If the first card
        // goes from 90 to -170, `turned` is -260; a card going from 0 to 100 then gives 100 + 260
        // = 360, which wraps to 0.
        EXPECT_NEAR(std::remainder(Angle(Place(popup->Slots()[i])) - Angle(origins[i]) - turned, 360.0f),
                    0.0f, 0.01f)
            << i;
    }
    EXPECT_GT(std::abs(std::remainder(turned, 360.0f)), 1.0f); // still turning, not home yet
    EXPECT_EQ(GachaSounds(game), 0);
    // The picture is taken about 1.65 s after the draw, while the animation may still be running.
    // The next wait brings it to about 2.15 s, by which time it must be over.
    ASSERT_TRUE(game.Run("wait-real 1.1\nscreenshot " + (dir / "gacha_popup.png").string() + "\n").ok);
    ASSERT_TRUE(game.Run("wait-real 0.5\n").ok);
    EXPECT_FALSE(popup->IsAnimating());
    for (std::size_t i = 0; i < origins.size(); ++i) {
        EXPECT_NEAR(Place(popup->Slots()[i]).x, origins[i].x, 0.01f) << i;
        EXPECT_NEAR(Place(popup->Slots()[i]).y, origins[i].y, 0.01f) << i;
        EXPECT_NEAR(popup->Slots()[i].Slot->GetNode().LocalScale().x, 1.0f, 0.001f) << i;
    }
    EXPECT_EQ(GachaSounds(game), 5);
    for (std::size_t i = 0; i < popup->Slots().size(); ++i) {
        const auto& card = popup->Slots()[i];
        const int id = UI::GachaPopup::Ids()[i];
        const auto rarity = SystemRegistry::Get<TableSystem>().GetTable<SkillTable>()->GetData(id)->Rarity();
        // All five cards are compared with the best rarity owned before the draw, not with one
        // another, so two cards above it both play the higher burst. An equal rarity plays the
        // normal one.
        const bool higher = static_cast<int>(rarity) > static_cast<int>(best);
        EXPECT_FALSE(card.Cover->ActiveSelf()) << i;
        EXPECT_EQ(card.Higher->PlayCount(), higher ? 1 : 0) << i;
        EXPECT_EQ(card.Normal->PlayCount(), higher ? 0 : 1) << i;
    }
    ASSERT_TRUE(game.Run("tap GachaPopup/RECT_Panel/BTN_Close\nwait-real 0.4\n").ok);
    EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), 0u);
    // The drawn ids are static, so they can still be read after the popup has closed.
    ledger.Check(UI::GachaPopup::Ids()); // closing credited nothing more

    // 2. Tapped during the animation: the first tap reveals the rest at once, the second closes.
    popup = OpenSkillDraw(ledger);
    ASSERT_NE(popup, nullptr);
    duplicates += ledger.Check(UI::GachaPopup::Ids());
    // The 0.3 s wait ends before any card is revealed, so this tap must uncover all five. Their
    // five sounds bring the count from 5 to 10.
    ASSERT_TRUE(game.Run("wait-real 0.3\ntap-at 540 200\n").ok);
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_EQ(GachaSounds(game), 10);
    for (const auto& card : popup->Slots()) EXPECT_FALSE(card.Cover->ActiveSelf());
    EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), 1u);
    // The long wait leaves time for reveals still scheduled from the skipped animation; if they
    // were not cancelled, the count would pass 10.
    ASSERT_TRUE(game.Run("tap GachaPopup/RECT_Panel/BTN_Close\nwait-real 2\n").ok);
    EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), 0u);
    EXPECT_EQ(GachaSounds(game), 10);
    ledger.Check(UI::GachaPopup::Ids());

    // 3. Closed from outside before any reveal: the credit stands, and nothing plays afterwards.
    popup = OpenSkillDraw(ledger);
    ASSERT_NE(popup, nullptr);
    duplicates += ledger.Check(UI::GachaPopup::Ids());
    // No time passes between the draw and this close. The 2.5 s that follow are longer than a
    // whole reveal, so any part of it still running would be heard.
    SystemRegistry::Get<UISystem>().CloseAllPopups();
    ASSERT_TRUE(game.Run("wait-real 2.5\n").ok);
    EXPECT_EQ(GachaSounds(game), 10);
    ledger.Check(UI::GachaPopup::Ids());

    // Fifteen cards over a handful of commons: the seeded draws repeat some.
    EXPECT_GT(duplicates, 0);

    // 4. Units draw the same way, into the unit collection and unit shards.
    UnitLedger units;
    units.Take();
    popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::GachaPopup>();
    ASSERT_NE(popup, nullptr);
    popup->GachaUnit(1);
    units.Check(UI::GachaPopup::Ids());
    for (int id : UI::GachaPopup::Ids()) EXPECT_GE(id, 3000) << "a unit id";
    ASSERT_TRUE(game.Run("wait-real 2.5\ntap GachaPopup/RECT_Panel/BTN_Close\nwait-real 0.4\n").ok);
    // The third skill draw played nothing, so the five cards of this one bring the count from 10
    // to 15.
    EXPECT_EQ(GachaSounds(game), 15);
    EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), 0u);
}

// The rate screen shows a level's weights as chances and steps only between levels that have rows.
TEST_F(CardsScenario, TheRateScreenStepsBetweenLevelsWithRows) {
    GameSession& game = Enter();
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<UI::GachaRatePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init(Enums::EDungeonType::SkillDungeon);
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<GachaWeight_SkillUnitTable>();
    // The first and last keys serve as the lowest and highest level, so the table's key order
    // matters for the button checks below.
    const int first = table->GetKeys().front();
    const int last = table->GetKeys().back();
    const std::string root = "GachaRatePopup/RECT_Panel/";
    auto expectLevel = [&](int level) {
        EXPECT_EQ(popup->Level(), level);
        EXPECT_EQ(LabelText(game, root + "IMG_Ribbon/LBL_Title"), "기술석 던전 Lv." + std::to_string(level));
        const auto& weights = table->GetData(level)->RateList();
        // The chances are worked out here from the raw weights: 1, 2 and 5 add up to 8 and must
        // read 12.50%, 25.00% and 62.50%. The sum is kept in a wider type than the weights.
        long long sum = 0;
        for (int w : weights) sum += w;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "%.2f%%", weights[i] * 100.0 / static_cast<double>(sum));
            EXPECT_EQ(popup->Rates()[i]->Text(), expected) << "level " << level << " rarity " << i;
        }
        // At either end the button that would leave the table is off, and between the ends both
        // are on.
        EXPECT_EQ(Interactable(game, root + "BTN_Prev"), level > first);
        EXPECT_EQ(Interactable(game, root + "BTN_Next"), level < last);
    };
    ASSERT_EQ(popup->Level(), first); // a fresh player's dungeon level
    expectLevel(first);
    EXPECT_EQ(LKey(game, root + "LBL_DropRate"), "lkey_drop_rate_skill");
    ASSERT_TRUE(game.Run("wait-real 0.4\nscreenshot " + (ShotDir(data) / "gacha_rate_popup.png").string() +
                         "\ntap " + root + "BTN_Next\n")
                    .ok);
    // This step relies on the second level being one above the first.
    expectLevel(first + 1);
    ASSERT_TRUE(game.Run("tap " + root + "BTN_Prev\n").ok);
    expectLevel(first);
    popup->SetLevel(last);
    expectLevel(last);
    popup->SetLevel(last + 1); // no row: the shown level stays
    expectLevel(last);

    // The screen is still open at the last level, so Init has to replace both the dungeon kind and
    // the level: the title must show `first` again.
    popup->Init(Enums::EDungeonType::UnitDungeon);
    EXPECT_EQ(LKey(game, root + "LBL_DropRate"), "lkey_drop_rate_unit");
    EXPECT_EQ(LabelText(game, root + "IMG_Ribbon/LBL_Title"), "소환석 던전 Lv." + std::to_string(first));
    // The title follows a change of language while the screen is open.
    SystemRegistry::Get<LocalizationSystem>().SetLanguage(ELanguageType::en);
    EXPECT_EQ(LabelText(game, root + "IMG_Ribbon/LBL_Title"),
              "Unit Stone Dungeon Lv." + std::to_string(first));
}

// A drawn skill is equipped from its info screen into the first unlocked empty slot; with every
// unlocked slot full the screen stays and says so; a slotted skill is taken out again.
TEST_F(CardsScenario, EquippingFromTheInfoScreenFillsTheFirstFreeUnlockedSlot) {
    GameSession& game = Enter();
    auto& skills = SystemRegistry::Get<SkillSystem>();
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    const std::string root = "SkillInfoPopup/RECT_Panel/";

    // Unowned: level 0 data, nothing to equip.
    auto* info = SystemRegistry::Get<UISystem>().OpenPopup<UI::SkillInfoPopup>();
    ASSERT_NE(info, nullptr);
    // The draw comes later in this test, so skill 2400 is not owned yet. The screen has to show it
    // all the same, with a count of 0 against the price of its first upgrade.
    info->Init(2400);
    EXPECT_EQ(LKey(game, root + "BTN_Equip/LBL_BTN_Equip"), "lkey_equip");
    EXPECT_FALSE(Interactable(game, root + "BTN_Equip"));
    EXPECT_EQ(LabelText(game, root + "LBL_Level"), "Lv. 0");
    const std::string effect = root + "RECT_Slot/OBJ_Slot/RECT_Body/IMG_Effect";
    ASSERT_NE(game.Find(effect), nullptr);
    EXPECT_TRUE(game.Find(effect)->ActiveSelf()); // not owned yet
    const int price =
        SystemRegistry::Get<TableSystem>().GetTable<SkillUpgradeTable>()->GetData(240000)->UpgradeCost();
    EXPECT_EQ(LabelText(game, root + "SLD_Count/LBL_Count"), "0 / " + std::to_string(price));
    info->ClosePopupUI();
    ASSERT_TRUE(game.Run("wait-real 0.3\n").ok);

    // Slots 1, 3 and 4 unlocked, slot 1 taken: the draw's first card goes to slot 3.
    SkillLedger ledger;
    auto* draw = OpenSkillDraw(ledger);
    ASSERT_NE(draw, nullptr);
    const int drawn = UI::GachaPopup::Ids()[0];
    // The first tap ends the reveal and the second closes the draw. Were it still open, the later
    // checks for no popup at all would fail.
    ASSERT_TRUE(game.Run("tap-at 540 200\ntap-at 540 200\nwait-real 0.3\n").ok);
    int other = -1;
    for (const auto& row : SystemRegistry::Get<TableSystem>().GetTable<SkillTable>()->DataList())
        if (row->Id() != drawn) {
            // The rest of the skills are added so that the ones picked below are owned. `other`
            // becomes the first row that is not the drawn skill.
            skills.Add(row->Id());
            if (other < 0) other = row->Id();
        }
    for (int i = 0; i < LoadoutSystem::SkillSlotCount; ++i) {
        // The unlock values of the slots follow one another in the enum, so adding i to the first
        // gives the one for slot i + 1.
        const auto slot = static_cast<EUnlockType>(static_cast<int>(EUnlockType::SkillSlot1Open) + i);
        if (i == 0 || i == 2 || i == 3)
            unlocks.Unlock(slot);
        else
            unlocks.Lock(slot);
        // Clearing each slot makes the result independent of anything equipped earlier.
        loadout.UnequipSkill(i);
    }
    loadout.EquipSkill(0, other);
    info = SystemRegistry::Get<UISystem>().OpenPopup<UI::SkillInfoPopup>();
    info->Init(drawn);
    EXPECT_FALSE(game.Find(effect)->ActiveSelf());
    EXPECT_TRUE(Interactable(game, root + "BTN_Equip"));
    ASSERT_TRUE(game.Run("wait-real 0.4\nscreenshot " + (ShotDir(data) / "skill_info_popup.png").string() +
                         "\ntap " + root + "BTN_Equip\nwait-real 0.3\n")
                    .ok);
    // Index 1 is empty too, since -1 marks an empty slot, but it is locked and must be passed
    // over. Index 2 is the first slot both empty and unlocked.
    EXPECT_EQ(loadout.Skills(), (std::array<std::int32_t, 5>{other, -1, drawn, -1, -1}));
    // Equipping successfully closes the info screen.
    EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), 0u);

    // Slot 4 filled too: no free unlocked slot is left for another skill.
    int third = -1;
    for (const auto& row : SystemRegistry::Get<TableSystem>().GetTable<SkillTable>()->DataList())
        if (row->Id() != drawn && row->Id() != other) third = row->Id();
    // The loadout is now {other, -1, drawn, third, -1}. Its two empty slots are locked, so the
    // next skill has nowhere to go.
    loadout.EquipSkill(3, third);
    int spare = -1;
    for (const auto& row : SystemRegistry::Get<TableSystem>().GetTable<SkillTable>()->DataList())
        if (!loadout.IsSkillEquipped(row->Id())) spare = row->Id();
    const auto full = loadout.Skills();
    info = SystemRegistry::Get<UISystem>().OpenPopup<UI::SkillInfoPopup>();
    info->Init(spare);
    auto result = game.Run("wait-real 0.3\ntap " + root + "BTN_Equip\nwait-real 0.3\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(loadout.Skills(), full);
    // The forge bench's combat-power toasts for the slotting above may still show; one text toast says why.
    std::vector<std::string> texts;
    for (UI::UIToast* shown : SystemRegistry::Get<UISystem>().Toasts())
        if (auto* toast = dynamic_cast<UI::ToastBase*>(shown)) texts.push_back(toast->Label()->LKey());
    // Comparing the whole list also rules out a second text toast.
    EXPECT_EQ(texts, std::vector<std::string>{"lkey_equip_failed"});
    // The pointer is compared, so it must be the very screen that was tapped, not one opened anew.
    EXPECT_EQ(SystemRegistry::Get<UISystem>().GetTopPopup<UI::SkillInfoPopup>(), info);
    info->ClosePopupUI();
    ASSERT_TRUE(game.Run("wait-real 0.3\n").ok);

    // The slotted drawn skill offers to come out, and does.
    info = SystemRegistry::Get<UISystem>().OpenPopup<UI::SkillInfoPopup>();
    info->Init(drawn);
    // For a slotted skill, the same button takes it out instead, and its label says so before it
    // is pressed.
    EXPECT_EQ(LKey(game, root + "BTN_Equip/LBL_BTN_Equip"), "lkey_unequip");
    result = game.Run("wait-real 0.3\ntap " + root + "BTN_Equip\nwait-real 0.3\n");
    ASSERT_TRUE(result.ok) << result.error;
    // Its slot returns to -1, and the screen closes as it did after equipping.
    EXPECT_EQ(loadout.Skills()[2], -1);
    EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), 0u);

    // The unit screen does the same over the unit slots: only the second is unlocked here.
    auto& units = SystemRegistry::Get<UnitSystem>();
    units.Add(3000);
    units.Add(3001);
    for (int i = 0; i < LoadoutSystem::UnitSlotCount; ++i) {
        const auto slot = static_cast<EUnlockType>(static_cast<int>(EUnlockType::UnitSlot1Open) + i);
        if (i == 1)
            unlocks.Unlock(slot);
        else
            unlocks.Lock(slot);
        loadout.UnequipUnit(i);
    }
    // The steps build on each other: the first fills the one unlocked slot, and the second finds
    // it taken and must leave the same array behind. `closes` tells a success, which ends the
    // screen, from a refusal, which keeps it open with a toast.
    struct Step {
        int id;
        std::array<std::int32_t, 4> slots;
        bool closes;
    };
    for (const Step step : {Step{3000, {-1, 3000, -1, -1}, true}, Step{3001, {-1, 3000, -1, -1}, false}}) {
        SCOPED_TRACE(step.id);
        auto* unitInfo = SystemRegistry::Get<UISystem>().OpenPopup<UI::UnitInfoPopup>();
        ASSERT_NE(unitInfo, nullptr);
        unitInfo->Init(step.id);
        result = game.Run("wait-real 0.3\ntap UnitInfoPopup/RECT_Panel/BTN_Equip\nwait-real 0.3\n");
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(loadout.Units(), step.slots);
        EXPECT_EQ(SystemRegistry::Get<UISystem>().TopDown().size(), step.closes ? 0u : 1u);
        if (step.closes) continue;
        auto* failed = dynamic_cast<UI::ToastBase*>(SystemRegistry::Get<UISystem>().Toasts().back());
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->Label()->LKey(), "lkey_equip_failed");
        unitInfo->ClosePopupUI();
        ASSERT_TRUE(game.Run("wait-real 0.3\n").ok);
    }
}

// Levelling up from the info screen spends exactly the level's price in the entry's shards; one
// shard short, the button is off and a press changes nothing.
TEST_F(CardsScenario, UpgradeFromTheInfoScreensSpendsShards) {
    GameSession& game = Enter();
    auto& currency = SystemRegistry::Get<CurrencySystem>();
    // The popup's name also starts the paths of its nodes and picks the skill or the unit branch.
    struct Case {
        const char* popup;
        int id;
    };
    for (const Case c : {Case{"SkillInfoPopup", 2101}, Case{"UnitInfoPopup", 3001}}) {
        SCOPED_TRACE(c.popup);
        const bool isSkill = std::string(c.popup) == "SkillInfoPopup";
        ECurrencyType shard{};
        int cost = 0;
        UI::UIPopup* popup = nullptr;
        // Asks the system anew on each call, as it is used both before and after levelling up.
        std::function<int()> level;
        const EntitySkillData* attack = nullptr;
        std::string desc;
        float interval = 0.0f;
        if (isSkill) {
            auto& skills = SystemRegistry::Get<SkillSystem>();
            ASSERT_TRUE(skills.Add(c.id));
            std::shared_ptr<const RuntimeSkillData> entry;
            skills.TryGet(c.id, entry);
            shard = entry->Data().Shard();
            // The price is noted while the entry is still at level 0; afterwards the entry may
            // point to the next level's price.
            cost = entry->UpgradeData().UpgradeCost();
            attack = entry->Skill()->Data();
            desc = entry->Data().Desc();
            interval = entry->Stat().Interval();
            level = [&skills, id = c.id] {
                std::shared_ptr<const RuntimeSkillData> e;
                skills.TryGet(id, e);
                return e->Level();
            };
        } else {
            auto& units = SystemRegistry::Get<UnitSystem>();
            ASSERT_TRUE(units.Add(c.id));
            std::shared_ptr<const RuntimeUnitData> entry;
            units.TryGet(c.id, entry);
            shard = entry->Data().Shard();
            cost = entry->UpgradeData().UpgradeCost();
            attack = entry->Skill()->Data();
            desc = entry->Data().Desc();
            interval = entry->Stat().Interval();
            level = [&units, id = c.id] {
                std::shared_ptr<const RuntimeUnitData> e;
                units.TryGet(id, e);
                return e->Level();
            };
        }
        ASSERT_GT(cost, 0);
        // Sets the balance to one below the price whatever it was: with a price of 5 and 2 shards
        // held, it adds 5 - 1 - 2 = 2, which makes 4. With more than that held, the amount added
        // is negative.
        currency.Add(shard, cost - 1 - currency.Get(shard));
        // Both branches cast to the common base because a lambda with a deduced return type must
        // return the same type everywhere.
        auto open = [&] {
            if (isSkill) {
                auto* info = SystemRegistry::Get<UISystem>().OpenPopup<UI::SkillInfoPopup>();
                info->Init(c.id);
                return static_cast<UI::UIPopup*>(info);
            }
            auto* info = SystemRegistry::Get<UISystem>().OpenPopup<UI::UnitInfoPopup>();
            info->Init(c.id);
            return static_cast<UI::UIPopup*>(info);
        };
        const std::string root = std::string(c.popup) + "/RECT_Panel/";
        popup = open();
        ASSERT_NE(popup, nullptr);
        // The description carries the attack row's arguments; target and interval come from it too.
        ASSERT_NE(attack, nullptr);
        Engine::Node* about = game.Find(root + "RECT_Description/LBL_Description");
        ASSERT_NE(about, nullptr);
        const auto* text = about->GetComponent<UI::Localizer>();
        EXPECT_EQ(text->LKey(), desc);
        ASSERT_EQ(text->Params().size(), 6u);
        // The attack row's arguments follow the parameter at index 0, so Arg1 is at 1 and Arg5 at
        // 5. Checking both ends would reveal a shift.
        EXPECT_EQ(text->Params()[1], std::to_string(attack->Arg1()));
        EXPECT_EQ(text->Params()[5], std::to_string(attack->Arg5()));
        EXPECT_EQ(LKey(game, root + "RECT_Facts/LBL_Target"),
                  "lkey_targeting_" + std::string(Enums::ToString(attack->TargetType())));
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", interval);
        std::string shown = seconds;
        // The interval has one decimal unless that decimal is zero: 5.0 is shown as "5", while 1.5
        // stays as it is.
        if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
        EXPECT_EQ(LabelText(game, root + "RECT_Facts/LBL_IntervalValue"), shown);
        EXPECT_EQ(LabelText(game, root + "SLD_Count/LBL_Count"),
                  std::to_string(cost - 1) + " / " + std::to_string(cost));
        EXPECT_FALSE(Interactable(game, root + "BTN_Upgrade"));
        // Called directly because the button is off: the refusal must come from Upgrade itself,
        // leaving shards and level as they were.
        if (isSkill)
            static_cast<UI::SkillInfoPopup*>(popup)->Upgrade();
        else
            static_cast<UI::UnitInfoPopup*>(popup)->Upgrade();
        EXPECT_EQ(currency.Get(shard), cost - 1);
        EXPECT_EQ(level(), 0);
        popup->ClosePopupUI();
        ASSERT_TRUE(game.Run("wait-real 0.3\n").ok);

        // One more shard makes the balance equal to the price, the lowest amount that must be
        // enough. The screen is opened again to pick up the new balance.
        currency.Add(shard, 1);
        popup = open();
        EXPECT_TRUE(Interactable(game, root + "BTN_Upgrade"));
        ASSERT_TRUE(game.Run("wait-real 0.3\ntap " + root + "BTN_Upgrade\n").ok);
        EXPECT_EQ(currency.Get(shard), 0);
        EXPECT_EQ(level(), 1);
        EXPECT_EQ(LabelText(game, root + "LBL_Level"), "Lv. 1");
        // The check covers the start of the text alone, since the price after the slash now
        // belongs to the next level.
        EXPECT_EQ(LabelText(game, root + "SLD_Count/LBL_Count").rfind("0 / ", 0), 0u);
        // With no shards left, the button has to go off again while the screen stays open.
        EXPECT_FALSE(Interactable(game, root + "BTN_Upgrade"));
        if (!isSkill) {
            ASSERT_TRUE(game.Run("wait-real 1.6\nscreenshot " +
                                 (ShotDir(data) / "unit_info_popup.png").string() + "\n")
                            .ok);
        }
        popup->ClosePopupUI();
        ASSERT_TRUE(game.Run("wait-real 0.3\n").ok);
    }
}
