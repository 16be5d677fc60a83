/*
 * Shows the forge's level-up in one of three exclusive states and turns presses into payments and
 * calls on ForgeSystem, which holds the level, the progress and the end time. The popup itself
 * keeps only its widgets, the free-skip flag and the running row animation. Refresh is the central
 * path: it reads the forge, picks the state and redraws the bar, the rate rows and the price, and
 * every action that goes through ends in it. Update moves the countdown between refreshes and
 * switches to the Complete button once the time is up. Build has to fill the widget pointers
 * before any of this runs, as most are used unchecked.
 */
#include "UIs/Popup/ForgeUpgradePopup.hpp"
#include "Common/Utils/LkeyUtil.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/TimeSystem.hpp"
#include "Core/Table/Data/ForgeLevelData.hpp"
#include "Core/Table/Data/ForgeWeight_RarityData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ForgeLevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_RarityTable.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Module/FormattedTimer.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "app/Clocks.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "tween/Ease.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiTweens.hpp"
#include <cstdio>
#include <stdexcept>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

constexpr float RowHeight = 74.0f;
// Distance from the panel's top to the rate rows. BuildBar derives its own position from it, so
// moving the rows moves the timer and the bar along.
constexpr float RowsTop = 470.0f;

// Relies on the Localizer sitting on the same node as its Label; the result is used without a null
// check.
Engine::Label* LabelOf(Localizer& text) { return text.GetNode().GetComponent<Engine::Label>(); }

// The two labels come back through references to pointers, so the caller's fields are set
// directly. The "Lv." prefixes are fixed text, which lets Refresh write bare numbers.
void BuildLevels(Engine::UiBuilder& ui, Engine::Label*& current, Engine::Label*& next) {
    Engine::Node& box = ui.Image("IMG_Levels", UiRect::At(Anchor::TopCenter, {0, -200}, {820, 150}),
                                 UIKit::Common("PanelDark"));
    Engine::UiBuilder in = ui.Under(box);
    UIKit::Value(in, "LBL_CurrentPrefix", UiRect::At(Anchor::MiddleLeft, {70, 0}, {120, 90}), 50,
                 UIKit::Cream)
        .SetText("Lv.");
    current = &UIKit::Value(in, "LBL_CurrentLevel", UiRect::At(Anchor::MiddleLeft, {200, 0}, {160, 110}), 84,
                            UIKit::Gold, Engine::TextAlign::Left);
    in.Image("IMG_Arrow", UiRect::At(Anchor::Center, {0, 0}, {96, 96}), UIKit::Common("Arrow"));
    UIKit::Value(in, "LBL_NextPrefix", UiRect::At(Anchor::MiddleLeft, {480, 0}, {120, 90}), 50, UIKit::Cream)
        .SetText("Lv.");
    next = &UIKit::Value(in, "LBL_NextLevel", UiRect::At(Anchor::MiddleLeft, {610, 0}, {160, 110}), 84,
                         Engine::Color::Rgb255(140, 255, 150), Engine::TextAlign::Left);
}

// A kit button with its caption in the upper half; the price goes below.
UIButton& PriceButton(Engine::UiBuilder& ui, const std::string& name, const UiRect& rect,
                      const std::string& sprite, const std::string& lkey) {
    UIButton& button = UIKit::ImageButton(ui, name, rect, sprite);
    Engine::UiBuilder inside = ui.Under(button.GetNode());
    LabelOf(
        UIKit::Text(inside, "LBL_Caption", UiRect::Inset(16, 12, 16, 96), lkey, 52, Engine::Color::White()))
        ->SetBold(true);
    return button;
}

} // namespace

std::string ForgeUpgradePopup::ToPercent(const std::vector<int>* list, std::size_t i) {
    if (!list || i >= list->size()) return "-";
    long long sum = 0;
    // Summed as long long, so large int weights cannot overflow the total.
    for (int weight : *list) sum += weight;
    if (sum <= 0) return "0.00%";
    // Weights {1, 2} with i = 0 give 1 * 100 / 3, shown as "33.33%". Each row is rounded on its
    // own, so a column need not add up to exactly 100: {1, 1, 1} shows 33.33% three times.
    const float share = static_cast<float>((*list)[i]) * 100.0f / static_cast<float>(sum);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(share));
    return text;
}

Engine::Node& ForgeUpgradePopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {980, 1640});
    Engine::UiBuilder ui(*frame.panel);
    // The component is added before the content because the four build steps store their widgets
    // in its fields.
    auto& popup = frame.root->AddComponent<ForgeUpgradePopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);

    popup.BuildHeader(ui);
    popup.BuildRows(ui);
    popup.BuildBar(ui);
    popup.BuildButtons(ui);
    return *frame.root;
}

void ForgeUpgradePopup::BuildHeader(Engine::UiBuilder& ui) {
    UIKit::Title(ui, "lkey_forge_upgrade", 40, {800, 150});
    _BTN_Close =
        &UIKit::ImageButton(ui, "BTN_Close", UiRect::At(Anchor::TopRight, {-24, -24}, {110, 110}), "Close");

    BuildLevels(ui, _LBL_CurrentLevel, _LBL_NextLevel);
    UIKit::Text(ui, "LBL_Rates", UiRect::At(Anchor::TopCenter, {0, -380}, {820, 70}), "lkey_forge_rates", 46,
                UIKit::Ink)
        .GetNode()
        .GetComponent<Engine::Label>()
        ->SetOutline(0.0f);
}

void ForgeUpgradePopup::BuildRows(Engine::UiBuilder& ui) {
    // The box is 74 * 7 + 30 = 548 high. Rows start 15 below its top, so the last one ends at 15 +
    // 518 = 533 and leaves the same 15 at the bottom. The 7 here and in BuildBar has to follow
    // RarityCount.
    Engine::Node& rows =
        ui.Image("Rows", UiRect::At(Anchor::TopCenter, {0, -RowsTop}, {840, RowHeight * 7 + 30}),
                 UIKit::Common("PanelDark"));
    Engine::UiBuilder inRows = ui.Under(rows);
    for (int i = 0; i < RarityCount; ++i) {
        // One index serves as rarity value, as place in _rows and later as position in the weight
        // list, so row i always shows weight i. Reordering the rarities without the table's
        // weights would put rates beside the wrong names.
        const auto rarity = static_cast<Enums::ERarityType>(i);
        Engine::Node& row =
            inRows.Empty("Row_" + std::to_string(i),
                         UiRect::At(Anchor::TopCenter, {0, -(15 + RowHeight * i)}, {800, RowHeight}));
        Engine::UiBuilder inRow = inRows.Under(row);
        Localizer& name =
            UIKit::Text(inRow, "LBL_Label", UiRect::At(Anchor::MiddleLeft, {20, 0}, {240, 70}),
                        LkeyUtil::GetRarity(rarity).value_or(""), 44, LkeyUtil::GetColor(rarity));
        LabelOf(name)->SetAlignment(Engine::TextAlign::Left);
        RateRow& rate = _rows[static_cast<std::size_t>(i)];
        rate.Root = &row;
        rate.LBL_Current = &UIKit::Value(
            inRow, "LBL_Current", UiRect::At(Anchor::MiddleLeft, {270, 0}, {220, 70}), 44, UIKit::Cream);
        inRow.Image("IMG_Arrow", UiRect::At(Anchor::MiddleLeft, {505, 0}, {56, 56}), UIKit::Common("Arrow"));
        rate.LBL_Next = &UIKit::Value(inRow, "LBL_Next", UiRect::At(Anchor::MiddleLeft, {570, 0}, {220, 70}),
                                      44, Engine::Color::Rgb255(140, 255, 150));
    }
}

void ForgeUpgradePopup::BuildBar(Engine::UiBuilder& ui) {
    // The bar, with the timer above it while the level-up runs.
    const float barTop = RowsTop + RowHeight * 7 + 70;
    // With barTop = 470 + 518 + 70 = 1058 the timer starts 1052 below the panel's top and ends at
    // 1122, just above the bar at 1128. The rows box ends at 1018.
    Engine::Node& timer = ui.Label("OBJ_Timer", UiRect::At(Anchor::TopCenter, {0, -(barTop - 6)}, {820, 70}),
                                   "", 46, UIKit::Ink);
    timer.GetComponent<Engine::Label>()->SetOutline(0.0f);
    _OBJ_Timer = &timer.AddComponent<FormattedTimer>();
    _OBJ_Timer->SetLabel(timer.GetComponent<Engine::Label>());
    Engine::Node& bar = ui.Empty("Bar", UiRect::At(Anchor::TopCenter, {0, -(barTop + 70)}, {820, 70}));
    // The bar stays inactive until its component has its parts and its duration, so it is first
    // switched on fully set up.
    bar.SetActive(false);
    Engine::UiBuilder inBar = ui.Under(bar);
    Engine::Node& back = inBar.Image("IMG_Background", UiRect::At(Anchor::MiddleLeft, {}, {820, 70}),
                                     UIKit::Common("Bar_Back"));
    // Both fills are kept because ShowState swaps them on the same image: one for progress, the
    // green one for a finished level-up.
    _progressFillSprite = UIKit::Common("Bar_Fill");
    _completeFillSprite = UIKit::Common("Bar_Fill_Green");
    Engine::Node& fill =
        inBar.Image("IMG_Fill", UiRect::At(Anchor::MiddleLeft, {}, {820, 70}), _progressFillSprite);
    _IMG_ProgressFill = fill.GetComponent<Engine::Image>();
    Engine::Label& progress = UIKit::Value(inBar, "LBL_Progress", UiRect::Fill(), 42, Engine::Color::White());
    _progressBar = &bar.AddComponent<UIProgressBar>();
    _progressBar->SetParts(back.GetComponent<Engine::Image>(), _IMG_ProgressFill, &progress);
    _progressBar->SetAnimDuration(0.0f);
    bar.SetActive(true);
}

void ForgeUpgradePopup::BuildButtons(Engine::UiBuilder& ui) {
    // The three state buttons share one place.
    const UiRect buttonRect = UiRect::At(Anchor::BottomCenter, {0, 70}, {520, 190});
    _BTN_Upgrade = &PriceButton(ui, "BTN_Upgrade", buttonRect, "Button_Orange", "lkey_upgrade");
    Engine::UiBuilder onUpgrade = ui.Under(_BTN_Upgrade->GetNode());
    onUpgrade.Image("IMG_Gold", UiRect::At(Anchor::Center, {-90, -40}, {64, 64}),
                    CurrencyIcon::Of(Enums::ECurrencyType::Gold));
    _LBL_Cost = &UIKit::Value(onUpgrade, "LBL_Cost", UiRect::At(Anchor::Center, {50, -40}, {200, 64}), 46,
                              UIKit::Gold, Engine::TextAlign::Left);

    _BTN_Skip = &PriceButton(ui, "BTN_Skip", buttonRect, "Button_Blue", "lkey_skip");
    Engine::UiBuilder onSkip = ui.Under(_BTN_Skip->GetNode());
    _IMG_Ad = onSkip.Image("IMG_Ad", UiRect::At(Anchor::Center, {-90, -40}, {64, 64}), UIKit::Common("Ad"))
                  .GetComponent<Engine::Image>();
    // A Localizer rather than the plain value label used for the gold cost, since this text
    // switches between a translated word and a number.
    _LBL_SkipCost = &UIKit::Text(onSkip, "LBL_SkipCost", UiRect::At(Anchor::Center, {20, -40}, {220, 64}), "",
                                 46, Engine::Color::White());

    _BTN_Complete = &UIKit::Button(ui, "BTN_Complete", buttonRect, "Button_Green", "lkey_complete");
}

// All four buttons are used without a null check, so Build must have stored them first.
void ForgeUpgradePopup::OnAwake() {
    _BTN_Upgrade->OnButtonReleased.Subscribe([this] { TryUpgrade(); });
    _BTN_Skip->OnButtonReleased.Subscribe([this] { OnSkip(); });
    _BTN_Complete->OnButtonReleased.Subscribe([this] { OnComplete(); });
    _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
}

// The forge can move on while the popup is off, so each enabling redraws everything from its
// current state, without the row animation.
void ForgeUpgradePopup::OnEnable() { Refresh(false); }

void ForgeUpgradePopup::OnDisable() {
    // Cancelled before the tweens are killed: a fill still under way could otherwise start another
    // pop on a hidden popup.
    _rowCts.Cancel();
    KillRowTweens();
}

std::int64_t ForgeUpgradePopup::NowTicks() { return SystemRegistry::Get<TimeSystem>().NowTicks(); }

// A missing table or row yields an empty optional, which ToPercent later shows as "-" in every
// row. The result owns its list, so it can be handed on to the coroutine.
ForgeUpgradePopup::RateList ForgeUpgradePopup::RatesOf(int weightRarity) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ForgeWeight_RarityTable>();
    const auto* row = table ? table->GetData(weightRarity) : nullptr;
    if (!row) return std::nullopt;
    return row->RateList();
}

void ForgeUpgradePopup::Refresh(bool animateRows) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    const int level = forge.Level();
    const bool collecting = forge.CanAccumulate();
    // Each flag excludes the ones before it, so exactly one of the three is true. Collecting wins
    // whatever the forge says about completion, and waiting is what remains.
    const bool complete = !collecting && forge.IsUpgradeComplete();
    const bool waiting = !collecting && !complete;
    ShowState(collecting, waiting, complete);
    RefreshBar(collecting, complete);

    const auto* levels = SystemRegistry::Get<TableSystem>().GetTable<ForgeLevelTable>();
    const auto* currentRow = levels ? levels->GetData(level) : nullptr;
    // The current level must have a row, so its absence is an error. A missing next row is normal
    // and means the last level: the next rates show "-" and RefreshPrice locks the upgrade.
    if (!currentRow) throw std::runtime_error(MissingTableMessage);
    const auto* nextRow = levels->GetData(level + 1);
    _LBL_CurrentLevel->SetText(std::to_string(level));
    _LBL_NextLevel->SetText(std::to_string(level + 1));
    const RateList current = RatesOf(currentRow->Weight_rarity());
    const RateList next = nextRow ? RatesOf(nextRow->Weight_rarity()) : std::nullopt;
    RefreshRows(current, next, animateRows);
    RefreshPrice(nextRow != nullptr);
}

void ForgeUpgradePopup::ShowState(bool collecting, bool waiting, bool complete) {
    _BTN_Upgrade->GetNode().SetActive(collecting);
    _BTN_Skip->GetNode().SetActive(waiting);
    _OBJ_Timer->GetNode().SetActive(waiting);
    _BTN_Complete->GetNode().SetActive(complete);
    // The text on the bar counts presses, so it shows only while collecting; during the wait the
    // timer above the bar tells the time instead.
    _progressBar->ToggleText(collecting);
    const auto& sprite = complete ? _completeFillSprite : _progressFillSprite;
    if (_IMG_ProgressFill && sprite) _IMG_ProgressFill->SetSprite(sprite);
}

void ForgeUpgradePopup::RefreshBar(bool collecting, bool complete) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    if (collecting) {
        const auto* row = forge.CurrentLevelData();
        // The maximum goes first, then the value: 4 of 10 presses is Init(10, 4).
        _progressBar->Init(static_cast<float>(row ? row->UpgradeCount() : 0),
                           static_cast<float>(forge.UpgradeProgress()));
    } else if (complete) {
        _progressBar->Init(1.0f, 1.0f);
    } else {
        // Forced because the skip button has just come into view: its label may be stale even when
        // the free flag has not changed.
        RefreshWaiting(true);
    }
}

void ForgeUpgradePopup::RefreshWaiting(bool forceSkipCost) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // Times are in ticks; the division drops the started second. The table's duration is in
    // minutes, hence the factor 60. For a 60-minute upgrade with 1500 seconds left, the bar gets
    // Init(3600, 2100) and the timer 1500.
    const std::int64_t remaining = forge.UpgradeEndTime() - NowTicks();
    const std::int64_t seconds = remaining / TimeSystem::TicksPerSecond;
    const auto* row = forge.CurrentLevelData();
    const float total = static_cast<float>(row ? row->UpgradeDuration() : 0) * 60.0f;
    _progressBar->Init(total, total - static_cast<float>(seconds));
    _OBJ_Timer->SetTimer(seconds);
    // Strictly below the threshold: with exactly 1800 seconds left the skip still costs diamonds,
    // one tick later it is free.
    const bool free = remaining < SkipThresholdSeconds * TimeSystem::TicksPerSecond;
    // This runs every frame while waiting, so the label and the button are touched only when the
    // flag flips or the caller forces it.
    if (forceSkipCost || free != _isFreeSkip) {
        _isFreeSkip = free;
        SetSkipCost(free);
    }
}

void ForgeUpgradePopup::RefreshRows(const RateList& current, const RateList& next, bool animate) {
    // Both paths begin with every row at rest and at its normal size.
    KillRowTweens();
    if (animate) {
        // Ends with the screen too, not only with the next refresh.
        _rowCts = Engine::CancellationSource::CreateLinked(DisableToken(), DestroyToken());
        FillRowsAsync(current, next, _rowCts.Token()).Forget();
        return;
    }
    // A fill still running would go on to write its older rates over the ones set here.
    _rowCts.Cancel();
    for (std::size_t i = 0; i < _rows.size(); ++i) SetRow(i, current, next);
}

void ForgeUpgradePopup::SetRow(std::size_t i, const RateList& current, const RateList& next) {
    _rows[i].LBL_Current->SetText(ToPercent(current ? &*current : nullptr, i));
    _rows[i].LBL_Next->SetText(ToPercent(next ? &*next : nullptr, i));
}

// Takes both lists by value: the coroutine runs on after Refresh has returned and its local lists
// are gone.
Engine::Task<void> ForgeUpgradePopup::FillRowsAsync(RateList current, RateList next,
                                                    Engine::CancellationToken token) {
    try {
        // Counts down with an unsigned index: the test reads i before the decrement, so the body
        // sees 6 to 0 and the loop ends without wrapping.
        for (std::size_t i = _rows.size(); i-- > 0;) {
            SetRow(i, current, next);
            PopRow(_rows[i]);
            // No wait follows the last row. Seven rows make six waits of 0.06 seconds, so the last
            // pop starts after about 0.36 seconds. The wait follows the scaled clock and so
            // stretches when game time slows down.
            if (i > 0) co_await Engine::Delay(_rowStagger, Engine::Clock::Scaled, token);
        }
    } catch (const Engine::OperationCanceledException&) {
        // A newer refresh took the rows over, or the screen went away.
    }
}

void ForgeUpgradePopup::PopRow(RateRow& row) {
    row.Root->SetLocalScale({1.0f, 1.0f});
    // The sequence is kept in the row so that KillRowTweens can stop it. It grows to 1.2 and
    // shrinks back in 0.1 seconds each; since rows start 0.06 apart, neighbouring pops overlap.
    auto sequence = TweenUtil::Restart(row.Pop, *this);
    auto grow = Engine::UiTweens::ScaleTo(*row.Root, _rowPopScale, _rowPopDuration);
    grow->SetEase(Engine::Ease::OutQuad);
    auto shrink = Engine::UiTweens::ScaleTo(*row.Root, 1.0f, _rowPopDuration);
    shrink->SetEase(Engine::Ease::OutQuad);
    sequence->Append(grow);
    sequence->Append(shrink);
}

void ForgeUpgradePopup::KillRowTweens() {
    for (RateRow& row : _rows) {
        if (row.Pop) row.Pop->Kill(false);
        row.Pop.reset();
        // A pop stopped halfway leaves its row enlarged, so the scale is put back by hand.
        if (row.Root) row.Root->SetLocalScale({1.0f, 1.0f});
    }
}

void ForgeUpgradePopup::RefreshPrice(bool hasNext) {
    if (!hasNext) {
        _BTN_Upgrade->SetInteractable(false);
        _LBL_Cost->SetText("-");
        return;
    }
    const auto* row = SystemRegistry::Get<ForgeSystem>().CurrentLevelData();
    const int cost = row ? row->UpgradeCost() : 0;
    _LBL_Cost->SetText(std::to_string(cost));
    // This only decides whether the button can be pressed. TryUpgrade pays through TrySpend, which
    // has the final say if the gold has changed since.
    _BTN_Upgrade->SetInteractable(SystemRegistry::Get<CurrencySystem>().Get(Enums::ECurrencyType::Gold) >=
                                  cost);
}

void ForgeUpgradePopup::SetSkipCost(bool free) {
    // The icon stands beside the price, so it disappears when the skip is free.
    _IMG_Ad->GetNode().SetActive(!free);
    if (free) {
        _LBL_SkipCost->SetLKey("lkey_free");
        _BTN_Skip->SetInteractable(true);
        return;
    }
    _LBL_SkipCost->SetLKey(std::to_string(SkipCost));
    _BTN_Skip->SetInteractable(
        SystemRegistry::Get<CurrencySystem>().CanSpend(Enums::ECurrencyType::Diamond, SkipCost));
}

void ForgeUpgradePopup::Update(float) {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // An end time of 0 means that no level-up is running, so there is nothing to count down.
    if (forge.UpgradeEndTime() == 0) return;
    if (!forge.IsUpgradeComplete())
        RefreshWaiting(false);
    else if (!_BTN_Complete->GetNode().ActiveSelf())
        Refresh(false);
}

void ForgeUpgradePopup::TryUpgrade() {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // At the last level a press would be paid and then ignored.
    if (!forge.CanAccumulate() || !forge.HasNextLevel()) return;
    const auto* row = forge.CurrentLevelData();
    // Checked before paying, because the price comes from this row.
    if (!row) return;
    // Payment comes before the forge is touched, so a refused payment changes nothing.
    if (!SystemRegistry::Get<CurrencySystem>().TrySpend(Enums::ECurrencyType::Gold, row->UpgradeCost()))
        return;
    forge.Upgrade();
    Refresh(false);
}

void ForgeUpgradePopup::OnSkip() {
    auto& forge = SystemRegistry::Get<ForgeSystem>();
    // Uses the flag behind the button's current label, so a press does what the player was shown.
    // With 75 minutes left, one payment leaves 45 and a second leaves 15, after which the skip is
    // free.
    if (_isFreeSkip) {
        forge.CompleteUpgradeNow();
    } else {
        if (!SystemRegistry::Get<CurrencySystem>().TrySpend(Enums::ECurrencyType::Diamond, SkipCost)) return;
        forge.ReduceUpgradeTime(SkipMinutes);
    }
    Refresh(false);
}

void ForgeUpgradePopup::OnComplete() {
    // Has to come before the refresh, which reads the level anew and then plays the new rates into
    // the rows.
    SystemRegistry::Get<ForgeSystem>().TryCompleteLevelUp();
    Refresh(true);
}

} // namespace Brimhold::UI
