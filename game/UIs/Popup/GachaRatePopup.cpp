/*
 * Builds and runs a popup that lists the chance of each rarity at one level and steps to the
 * levels next to it. Build creates the widgets and stores their pointers in the component; OnAwake
 * uses the buttons unchecked, so it must run after that. Init chooses the skill or unit texts and
 * the first level, then the arrows take over. Both go through SetLevel, which reads the weight
 * row, fills the labels and decides which arrows still work.
 */
#include "UIs/Popup/GachaRatePopup.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Utils/LkeyUtil.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/LocalizationSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/Table/Data/GachaWeight_SkillUnitData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/GachaWeight_SkillUnitTable.hpp"
#include "Models/RuntimeData/RuntimeDungeonData.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/UiBuilder.hpp"
#include "ui/UiTweens.hpp"
#include <charconv>
#include <numeric>

namespace Brimhold::UI {

using Engine::Anchor;
using Engine::UiRect;

namespace {

// Counts the values from 0 through Transcend, so a rarity placed after Transcend would get no row.
constexpr int RarityCount = static_cast<int>(Enums::ERarityType::Transcend) + 1;
constexpr float RowHeight = 104.0f;
constexpr float RowGap = 12.0f;

// Null means there is no table or no row for the level; SetLevel and HasRow treat the two alike.
const GachaWeight_SkillUnitData* Row(int level) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<GachaWeight_SkillUnitTable>();
    return table ? table->GetData(level) : nullptr;
}

Engine::Label& RateRow(Engine::UiBuilder& ui, int index) {
    // Rows are 104 + 12 = 116 apart: index 0 sits at -260, index 1 at -376, index 2 at -492.
    const float y = -260.0f - static_cast<float>(index) * (RowHeight + RowGap);
    Engine::Node& strip =
        ui.Image("RECT_Rate_" + std::to_string(index),
                 UiRect::At(Anchor::TopCenter, {0, y}, {760, RowHeight}), UIKit::Common("PanelDark"));
    Engine::UiBuilder inStrip = ui.Under(strip);
    const auto rarity = static_cast<Enums::ERarityType>(index);
    Localizer& name = UIKit::Text(inStrip, "LBL_Rarity", UiRect::Inset(40, 10, 380, 10),
                                  LkeyUtil::GetRarity(rarity).value_or(""), 46, LkeyUtil::GetColor(rarity));
    name.GetNode().GetComponent<Engine::Label>()->SetBold(true);
    return *inStrip.Label("LBL_Rate", UiRect::Inset(380, 10, 40, 10), "-", 46, UIKit::Cream)
                .GetComponent<Engine::Label>();
}

UIButton& ArrowButton(Engine::UiBuilder& ui, const std::string& name, float x, const char* glyph) {
    UIButton& button =
        UIKit::ImageButton(ui, name, UiRect::At(Anchor::TopCenter, {x, 30}, {120, 120}), "Button_Round");
    auto& mark = *ui.Under(button.GetNode())
                      .Label("LBL_Arrow", UiRect::Inset(0, 0, 0, 10), glyph, 72, Engine::Color::White())
                      .GetComponent<Engine::Label>();
    mark.SetBold(true);
    mark.SetOutline(4.0f, UIKit::Ink);
    return button;
}

} // namespace

Engine::Node& GachaRatePopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {900, 1280});
    Engine::UiBuilder ui(*frame.panel);
    Engine::Node& ribbon =
        ui.Image("IMG_Ribbon", UiRect::At(Anchor::TopCenter, {0, 46}, {660, 150}), UIKit::Common("Ribbon"));
    auto& title = *ui.Under(ribbon)
                       .Label("LBL_Title", UiRect::Inset(60, 18, 60, 44), "", 54, Engine::Color::White())
                       .GetComponent<Engine::Label>();
    title.SetBold(true);
    UIButton& prev = ArrowButton(ui, "BTN_Prev", -400, "<");
    UIButton& next = ArrowButton(ui, "BTN_Next", 400, ">");
    Localizer& dropRate = UIKit::Text(ui, "LBL_DropRate", UiRect::At(Anchor::TopCenter, {0, -150}, {760, 90}),
                                      Lkey_DropRateSkill, 50, UIKit::Ink);
    dropRate.GetNode().GetComponent<Engine::Label>()->SetOutline(0.0f);
    auto& popup = frame.root->AddComponent<GachaRatePopup>();
    // The position in _LBL_Rates is the rarity's value and also the index into the weight row, so
    // the labels must be added in this order.
    for (int i = 0; i < RarityCount; ++i) popup._LBL_Rates.push_back(&RateRow(ui, i));
    UIButton& close = UIKit::Button(ui, "BTN_Close", UiRect::At(Anchor::BottomCenter, {0, 60}, {400, 140}),
                                    "Button_Gray", "lkey_close");
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    popup._LBL_Title = &title;
    popup._LBL_DropRate = &dropRate;
    popup._BTN_Prev = &prev;
    popup._BTN_Next = &next;
    popup._BTN_Close = &close;
    return *frame.root;
}

void GachaRatePopup::OnAwake() {
    _BTN_Prev->OnButtonReleased.Subscribe([this] { SetLevel(_level - 1); });
    _BTN_Next->OnButtonReleased.Subscribe([this] { SetLevel(_level + 1); });
    _BTN_Close->OnButtonReleased.Subscribe([this] { ClosePopupUI(); });
    // The title is a translated text joined to a number on a plain label, so it has to be put
    // together again when the language changes.
    _languageToken = SystemRegistry::Get<LocalizationSystem>().OnLanguageChanged.Subscribe(
        [this](ELanguageType) { ShowTitle(); });
}

void GachaRatePopup::OnDestroy() {
    // Token 0 stands for not subscribed. The lambda holds this, so the subscription must not
    // outlive the popup.
    if (_languageToken)
        SystemRegistry::Get<LocalizationSystem>().OnLanguageChanged.Unsubscribe(_languageToken);
    _languageToken = 0;
}

void GachaRatePopup::ShowTitle() {
    _LBL_Title->SetText(SystemRegistry::Get<LocalizationSystem>().GetText(_titleKey) + " Lv." +
                        std::to_string(_level));
}

void GachaRatePopup::Init(Enums::EDungeonType dungeonType) {
    const bool unit = dungeonType == Enums::EDungeonType::UnitDungeon;
    _titleKey = unit ? Lkey_TitleUnit : Lkey_TitleSkill;
    _LBL_DropRate->SetLKey(unit ? Lkey_DropRateUnit : Lkey_DropRateSkill);
    const auto dungeon = SystemRegistry::Get<DungeonSystem>().Get(dungeonType);
    // Without dungeon data no level is chosen and the rate labels keep their text.
    if (dungeon) SetLevel(dungeon->Level());
}

void GachaRatePopup::SetLevel(int level) {
    Pulse();
    const GachaWeight_SkillUnitData* row = Row(level);
    // A refused level leaves the texts and the level the arrows count from as they were; the panel
    // has pulsed all the same.
    if (!row) return;
    _level = level;
    ShowTitle();
    // Goes by the labels, not the weights, so a rarity beyond the end of a short row shows "-".
    for (std::size_t i = 0; i < _LBL_Rates.size(); ++i)
        _LBL_Rates[i]->SetText(FormatRate(row->RateList(), i));
    // Just the direct neighbour is looked up, so a gap in the table ends the browsing at its edge.
    _BTN_Prev->SetInteractable(HasRow(level - 1));
    _BTN_Next->SetInteractable(HasRow(level + 1));
}

// The weights need not add up to 100: {2, 1} has the sum 3, so index 1 gives 1 x 100 / 3, shown as
// 33.33%.
std::string GachaRatePopup::FormatRate(const std::vector<int>& weights, std::size_t index) {
    if (index >= weights.size()) return "-";
    // 0LL makes the running sum 64 bits wide, so large int weights do not overflow while being
    // added.
    const float sum = static_cast<float>(std::accumulate(weights.begin(), weights.end(), 0LL));
    if (sum <= 0.0f) return "0.00%";
    const float rate = static_cast<float>(weights[index]) * 100.0f / sum;
    char text[32];
    // to_chars writes a decimal point whatever the locale and adds no terminating zero, so the
    // string is cut at result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed, 2);
    return std::string(text, result.ptr) + "%";
}

bool GachaRatePopup::HasRow(int level) { return Row(level) != nullptr; }

void GachaRatePopup::Pulse() {
    Engine::Node* panel = Panel();
    if (!panel) return;
    // A pulse cut off by a quick second press may leave the panel enlarged, so the next one starts
    // from normal size.
    panel->SetLocalScale({1.0f, 1.0f});
    auto sequence = TweenUtil::Restart(_animationSequence, *this);
    sequence->SetUnscaled(true);
    sequence->Append(Engine::UiTweens::ScaleTo(*panel, PulseScale, PulseTime));
    sequence->Append(Engine::UiTweens::ScaleTo(*panel, 1.0f, PulseTime));
}

} // namespace Brimhold::UI
