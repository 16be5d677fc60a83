/*
 * Draws a set of skills or units, credits them and presents them as face-down cards that gather on
 * a ring, spin, fly to their places and turn over. Build makes the cards, and Awake records their
 * resting places before any animation moves them. GachaSkill and GachaUnit feed one template that
 * settles ownership and shards first and only then starts the animation, so the outcome never
 * waits for it. The whole show is one sequence, which the close button can jump to its end.
 */
#include "UIs/Popup/GachaPopup.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SoundSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/Table/Data/SkillData.hpp"
#include "Core/Table/Data/UnitData.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "UIs/Element/GachaBurst.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "audio/AudioClip.hpp"
#include "platform/Log.hpp"
#include "scene/Node.hpp"
#include "tween/Tween.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiTweens.hpp"
#include <cmath>
#include <exception>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

// Shared by all instances and passed to each draw by reference. Its length also sets how many
// cards Build makes, up to the number of places, so it must be right before Build runs.
std::vector<int> GachaPopup::_ids(5, -1);

namespace {

constexpr float CardSize = 220.0f;
constexpr float DegreesPerRadian = 57.29578f;
// Three cards above, two below, around the centre of the card area.
constexpr Engine::Vec2 CardPlaces[] = {{-280, 160}, {0, 160}, {280, 160}, {-140, -150}, {140, -150}};

// Zero degrees points right and angles grow towards positive y: 90 degrees at radius 100 is about
// (0, 100).
Engine::Vec2 Polar(float degrees, float radius) {
    const float radians = degrees / DegreesPerRadian;
    return {std::cos(radians) * radius, std::sin(radians) * radius};
}

GachaSlot BuildCard(Engine::Node& parent, int index, Engine::Vec2 place) {
    GachaSlot card;
    card.Slot = &SlotView::Build(parent, "Slot_" + std::to_string(index), CardSize);
    // The draw drives the cards' scale itself, on unscaled time.
    card.Slot->SetPlayAnimation(false);
    Engine::Node& root = card.Slot->GetNode();
    root.GetComponent<Engine::RectTransform>()->SetAnchoredPosition(place);
    Engine::UiBuilder ui(root);
    // Each card carries both bursts from the start; Reveal plays one of them.
    card.Normal = &GachaBurst::Build(root, "VFX_Normal", CardSize * 1.5f,
                                     {Engine::Color{1.0f, 0.95f, 0.8f, 0.8f}, 8, 150.0f, 1.5f});
    card.Higher = &GachaBurst::Build(root, "VFX_Higher", CardSize * 2.0f,
                                     {Engine::Color{1.0f, 0.78f, 0.25f, 1.0f}, 16, 230.0f, 2.0f});
    Engine::Node& cover =
        ui.Image("OBJ_Cover", UiRect::Fill(), IconUtil::GetFrame(), Engine::Color::Rgb255(92, 70, 140));
    Engine::UiBuilder onCover = ui.Under(cover);
    auto& mark = *onCover.Label("LBL_Mark", UiRect::Fill(), "?", CardSize * 0.45f, UIKit::Gold)
                      .GetComponent<Engine::Label>();
    mark.SetBold(true);
    mark.SetOutline(4.0f, UIKit::Ink);
    cover.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    card.Cover = &cover;
    return card;
}

} // namespace

Engine::Node& GachaPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {980, 1180});
    Engine::UiBuilder ui(*frame.panel);
    UIKit::Title(ui, "lkey_draw_result");
    ui.Image("IMG_Shine", UiRect::At(Anchor::Center, {0, 40}, {820, 820}), UIKit::Common("Shine"),
             Engine::Color{1.0f, 0.9f, 0.6f, 0.25f})
        .GetComponent<Engine::Image>()
        ->SetRaycastTarget(false);
    Engine::Node& cards = ui.Empty("RECT_Cards", UiRect::At(Anchor::Center, {0, 40}, {900, 700}));
    UIButton& close = UIKit::Button(ui, "BTN_Close", UiRect::At(Anchor::BottomCenter, {0, 70}, {400, 140}),
                                    "Button_Green", "lkey_confirm");
    auto& popup = frame.root->AddComponent<GachaPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._BTN_Close = &close;
    for (std::size_t i = 0; i < _ids.size() && i < std::size(CardPlaces); ++i)
        popup._slots.push_back(BuildCard(cards, static_cast<int>(i), CardPlaces[i]));
    return *frame.root;
}

void GachaPopup::Awake() {
    UIPopup::Awake();
    if (_BTN_Close) _closeToken = _BTN_Close->OnButtonReleased.Subscribe([this] { OnCloseInput(); });
    // Cleared first so that the three lists stay in step with _slots, index for index.
    _slotRects.clear();
    _slotOrigins.clear();
    _slotAngles.clear();
    for (const GachaSlot& card : _slots) {
        auto* rect = card.Slot->GetNode().GetComponent<Engine::RectTransform>();
        const Engine::Vec2 origin = rect->AnchoredPosition();
        _slotRects.push_back(rect);
        _slotOrigins.push_back(origin);
        // The angle from the centre to the card's place: a card at (280, 160) gets about 29.7
        // degrees, one at (0, 160) gets 90.
        _slotAngles.push_back(std::atan2(origin.y, origin.x) * DegreesPerRadian);
    }
}

void GachaPopup::OnDestroy() {
    if (_BTN_Close && _closeToken) _BTN_Close->OnButtonReleased.Unsubscribe(_closeToken);
    _closeToken = 0;
    // The sequence's callbacks hold this popup's pointer, so it must not run on after the popup is
    // destroyed.
    if (_gachaSeq) _gachaSeq->Kill(false);
}

void GachaPopup::GachaSkill(int amount) {
    Gacha<SkillSystem, SkillData>(
        amount, [](std::vector<int>& ids) { SystemRegistry::Get<GachaSystem>().GachaSkill(ids); });
}

void GachaPopup::GachaUnit(int amount) {
    Gacha<UnitSystem, UnitData>(
        amount, [](std::vector<int>& ids) { SystemRegistry::Get<GachaSystem>().GachaUnit(ids); });
}

// Draws, credits, dresses the cards and animates, in that order. TSystem supplies the collection
// and TRow the table row, so skills and units share the whole path.
template <class TSystem, class TRow>
void GachaPopup::Gacha(int amount, const std::function<void(std::vector<int>&)>& draw) {
    try {
        draw(_ids);
    } catch (const std::exception& error) {
        // The table cannot serve this draw: nothing was drawn, so nothing is shown or credited.
        Engine::Log::Error(error.what());
        ClosePopupUI();
        return;
    }
    auto& collection = SystemRegistry::Get<TSystem>();
    auto& currency = SystemRegistry::Get<CurrencySystem>();
    // Read before the loop adds anything, so the cards are judged against the collection as it
    // stood before this draw.
    const Enums::ERarityType higher = collection.Higher();
    std::vector<std::shared_ptr<const typename TSystem::Runtime>> entries;
    for (int id : _ids) {
        std::shared_ptr<const typename TSystem::Runtime> data;
        collection.TryGet(id, data);
        // Pushed even when the lookup found nothing, which keeps entries lined up with the ids and
        // the cards.
        entries.push_back(data);
        // Each id the collection does not take in is paid out as shards instead, amount for every
        // such card: with an amount of 10, three of them bring 30 in total.
        if (!collection.Add(id) && data) currency.Add(data->Data().Shard(), amount);
    }
    std::vector<Enums::ERarityType> rarities(_slots.size(), Enums::ERarityType::Common);
    for (std::size_t i = 0; i < _slots.size() && i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const TRow& row = entries[i]->Data();
        _slots[i].Slot->SetIcon(entries[i]->Sprite());
        _slots[i].Slot->SetFrame(IconUtil::GetFrame(row.Rarity()));
        _slots[i].Slot->ToggleEffect(IconUtil::HasEffect(row.Rarity()));
        rarities[i] = row.Rarity();
    }
    PlayGachaAnimation(rarities, higher);
}

// At 0 degrees the card sits on the ring in the direction of its own place, so its launch runs
// along a straight line through the centre.
Engine::Vec2 GachaPopup::SpinPoint(std::size_t index, float degrees) const {
    return Polar(_slotAngles[index] + degrees, SpinRadius);
}

// Repeats the timing of PlayGachaAnimation, including its 0.1 lead, so the two must change
// together. With five cards, four gather intervals precede the spin and the last launch starts
// four launch intervals after the first.
float GachaPopup::AnimationLength() const {
    const float n = static_cast<float>(_slots.size());
    const float spinStart = 0.1f + (n - 1.0f) * GatherInterval;
    return spinStart + SpinDuration + LaunchDelay + (n - 1.0f) * LaunchInterval + LaunchDuration;
}

void GachaPopup::PlayGachaAnimation(const std::vector<Enums::ERarityType>& rarities,
                                    Enums::ERarityType higher) {
    // Two sequences would fight over the same cards, so an earlier one is stopped first.
    if (_gachaSeq) _gachaSeq->Kill(false);
    const float turn = SpinTurns * 360.0f;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Engine::Node& card = _slots[i].Slot->GetNode();
        card.SetLocalScale({0.0f, 0.0f});
        // Cards wait at the angle where the spin begins, so they do not jump when it starts.
        _slotRects[i]->SetAnchoredPosition(SpinPoint(i, turn));
        _slots[i].Cover->SetActive(true);
    }
    _gachaSeq = Engine::Sequence::Create();
    // Unscaled time keeps the cards moving while the game is slowed or paused.
    _gachaSeq->SetUnscaled(true);
    _gachaSeq->SetLink(*this);
    const std::size_t n = _slots.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto gather = Engine::UiTweens::ScaleTo(_slots[i].Slot->GetNode(), GatherScale, GatherDuration);
        gather->SetEase(Engine::Ease::OutBack);
        _gachaSeq->Insert(static_cast<float>(i) * GatherInterval, gather);
    }
    const float spinStart = 0.1f + static_cast<float>(n > 0 ? n - 1 : 0) * GatherInterval;
    // Turns back from the full angle to 0, so each card ends exactly where its launch starts.
    auto spin = Engine::Tween::Value(turn, 0.0f, SpinDuration, [this](float degrees) {
        for (std::size_t i = 0; i < _slotRects.size(); ++i)
            _slotRects[i]->SetAnchoredPosition(SpinPoint(i, degrees));
    });
    spin->SetEase(Engine::Ease::OutCubic);
    _gachaSeq->Insert(spinStart, spin);
    for (std::size_t i = 0; i < n; ++i) {
        const float at = spinStart + SpinDuration + LaunchDelay + static_cast<float>(i) * LaunchInterval;
        const Engine::Vec2 from = SpinPoint(i, 0.0f);
        const Engine::Vec2 to = _slotOrigins[i];
        // OutBack carries t past 1 for a moment, so the card overshoots its place and settles
        // back; clamping t would lose that.
        auto move = Engine::Tween::Value(0.0f, 1.0f, LaunchDuration, [this, i, from, to](float t) {
            _slotRects[i]->SetAnchoredPosition(from + (to - from) * t);
        });
        move->SetEase(Engine::Ease::OutBack);
        auto grow = Engine::UiTweens::ScaleTo(_slots[i].Slot->GetNode(), 1.0f, LaunchDuration);
        grow->SetEase(Engine::Ease::OutBack);
        _gachaSeq->Insert(at, move);
        _gachaSeq->Insert(at, grow);
        // Strictly greater: a card that only equals the earlier mark gets the normal burst. Worked
        // out now and captured by value, because the rarities list is gone when the callback
        // fires.
        const bool isHigher = i < rarities.size() && static_cast<int>(rarities[i]) > static_cast<int>(higher);
        // Fires as the card lands, so the cards turn over one after another in launch order.
        _gachaSeq->InsertCallback(at + LaunchDuration, [this, i, isHigher] { Reveal(i, isHigher); });
    }
}

void GachaPopup::Reveal(std::size_t index, bool higher) {
    const GachaSlot& card = _slots[index];
    card.Cover->SetActive(false);
    (higher ? card.Higher : card.Normal)->Play();
    SystemRegistry::Get<SoundSystem>().PlaySfx(
        SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>(GachaSound));
}

void GachaPopup::OnCloseInput() {
    // The first press during the show only finishes it, so the results stay on screen until a
    // second press closes the popup.
    if (IsAnimating()) {
        // Jumping to the end runs every reveal not yet made, each with its burst and sound.
        _gachaSeq->Goto(_gachaSeq->TotalDuration());
        return;
    }
    ClosePopupUI();
}

} // namespace Brimhold::UI
