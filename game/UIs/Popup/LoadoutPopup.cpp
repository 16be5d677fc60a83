/*
 * Runs the screen where skills and units are viewed, upgraded and drawn. A panel change first
 * applies titles, currency and red dots, then reloads the contents and slides the tab handle. The
 * events subscribed here, for inventories, equipped slots and shards, end in LoadCurrentPanel,
 * which cancels the render under way and starts a new one for _curPanelType. Skills and units
 * share the grid cells, so a render refills them before it shows them one by one. Drawing and
 * upgrading change the wallet and the systems directly.
 */
#include "UIs/Popup/LoadoutPopup.hpp"
#include "Common/Utils/CancellationUtil.hpp"
#include "Common/Utils/IconUtil.hpp"
#include "Common/Utils/TweenUtil.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/DungeonSystem.hpp"
#include "Core/@System/GachaSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/SkillSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/@System/UnitSystem.hpp"
#include "Core/Table/Data/SkillUpgradeData.hpp"
#include "Core/Table/Data/UnitUpgradeData.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/SkillTable.hpp"
#include "Core/Table/Tables/UnitTable.hpp"
#include "Models/RuntimeData/RuntimeSkillData.hpp"
#include "Models/RuntimeData/RuntimeUnitData.hpp"
#include "UIs/Binder/SkillDispatcher.hpp"
#include "UIs/Binder/UnitDispatcher.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Element/InventorySlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIKit.hpp"
#include "UIs/Popup/GachaPopup.hpp"
#include "UIs/Popup/GachaRatePopup.hpp"
#include "UIs/Popup/LoadoutLayout.hpp"
#include "UIs/Popup/SkillInfoPopup.hpp"
#include "UIs/Popup/UnitInfoPopup.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "platform/Log.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "task/Await.hpp"
#include "tween/Tween.hpp"
#include "ui/Image.hpp"
#include "ui/Label.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UiTweens.hpp"
#include <string>
#include <type_traits>

namespace Brimhold::UI {

using Enums::ECurrencyType;
using Panel = LoadoutPopup::ELoadoutPanelType;

namespace {

void ShowToast(const std::string& lkey) {
    if (auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>()) toast->SetText(lkey);
}

// Accepts null, so optional parts and a panel not yet chosen need no check at the call.
Engine::Node* Show(Engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
    return node;
}

} // namespace

Engine::Node& LoadoutPopup::Build(Engine::Node& parent) {
    auto frame = UIKit::Popup(parent, TypeName, {1040, 1780});
    Parts parts = LoadoutLayout::Build(*frame.panel);
    auto& popup = frame.root->AddComponent<LoadoutPopup>();
    popup.SetPanel(frame.panel);
    popup.SetCover(frame.cover);
    // Awake subscribes to the buttons it finds in the parts and skips null ones, so the parts have
    // to be set before it runs or the buttons would stay dead.
    popup.SetParts(std::move(parts));
    return *frame.root;
}

void LoadoutPopup::Open(ELoadoutPanelType type) {
    if (SystemRegistry::Get<DungeonSystem>().IsInDungeon()) return;
    auto& ui = SystemRegistry::Get<UISystem>();
    // An open screen is switched to the wanted panel, so a second one is not stacked on top of it.
    if (auto* open = ui.GetPopup<LoadoutPopup>()) {
        open->SetPanel(type);
        return;
    }
    if (auto* popup = ui.OpenPopup<LoadoutPopup>()) popup->Init(type);
}

// Sets just the cheap parts. The grid follows once the popup has opened, when OnAfterOpenAction
// calls SetPanel with the type stored here.
void LoadoutPopup::Init(ELoadoutPanelType type) {
    _curPanelType = type;
    ApplyPanelStatic(type);
}

void LoadoutPopup::Awake() {
    UIPopup::Awake();
    // With no current panel, the ApplyPanelStatic call below is sure to switch its node on.
    _curPanel = nullptr;
    if (_parts.skillTab) _parts.skillTab->OnButtonReleased.Subscribe([this] { SetPanel(Panel::Skill); });
    if (_parts.unitTab) _parts.unitTab->OnButtonReleased.Subscribe([this] { SetPanel(Panel::Unit); });
    // This tab shows a message and leaves the current panel and the handle where they are.
    if (_parts.researchTab)
        _parts.researchTab->OnButtonReleased.Subscribe([] { ShowToast("lkey_unlock_condition_WaitUpdate"); });
    if (_parts.draw) _parts.draw->OnButtonReleased.Subscribe([this] { Gacha(); });
    if (_parts.upgrade) _parts.upgrade->OnButtonReleased.Subscribe([this] { UpgradeAll(); });
    if (_parts.info) _parts.info->OnButtonReleased.Subscribe([this] { OpenSUInfo(); });
    OnAfterOpenAction.Subscribe([this] { SetPanel(_curPanelType); });
    auto reload = [this] { LoadCurrentPanel(); };
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    // The four events share one type, so each is kept as a pointer next to its token and OnDestroy
    // can drop them in a single loop.
    for (Engine::Event<>* event : {&SystemRegistry::Get<SkillSystem>().OnInventoryChanged,
                                   &SystemRegistry::Get<UnitSystem>().OnInventoryChanged,
                                   &loadout.OnAnySkillSlotChanged, &loadout.OnAnyUnitSlotChanged})
        _systemTokens.emplace_back(event, event->Subscribe(reload));
    ApplyPanelStatic(_curPanelType);
}

// The systems go on living after this screen, and their callbacks hold this. Whatever was
// subscribed, animated or awaited has to end here, or a later event would call into a destroyed
// popup.
void LoadoutPopup::OnDestroy() {
    for (auto& [event, token] : _systemTokens) event->Unsubscribe(token);
    _systemTokens.clear();
    UnsubscribeShards();
    for (UIButton* button :
         {_parts.skillTab, _parts.unitTab, _parts.researchTab, _parts.draw, _parts.upgrade, _parts.info})
        if (button) button->ClearReleasedEvent();
    OnAfterOpenAction.Clear();
    // The tween writes to the handle's rect, which goes away with the screen.
    if (_handleSequence) _handleSequence->Kill(false);
    // Ends a render that is still showing its cells.
    CancellationUtil::Clear(_cts);
}

void LoadoutPopup::SetPanel(ELoadoutPanelType type) {
    // Must come first: it stores _curPanelType, which LoadCurrentPanel reads to choose what to
    // render.
    ApplyPanelStatic(type);
    LoadCurrentPanel();
    MoveHandle(type);
}

void LoadoutPopup::ApplyPanelStatic(ELoadoutPanelType type) {
    Engine::Node* panel = type == Panel::Research ? _parts.research : _parts.su;
    // Stored before the null check, so later reloads use the new type even if the panel has no
    // node.
    _curPanelType = type;
    if (!panel) return;
    // Going from skills to units keeps the same node, so nothing is switched here and just the
    // texts, currency and paths below change.
    if (panel != _curPanel) {
        Show(_curPanel, false);
        Show(panel, true);
        _curPanel = panel;
    }
    const char* title = type == Panel::Research ? Lkey_Research
                        : type == Panel::Unit   ? Lkey_Unit
                                                : Lkey_Skill;
    if (_parts.title) _parts.title->SetLKey(title);
    if (_parts.handleLabel) _parts.handleLabel->SetLKey(title);
    Show(_parts.skillStone, type == Panel::Skill);
    Show(_parts.unitStone, type == Panel::Unit);
    if (type != Panel::Research)
        InitGachaButton(type == Panel::Unit ? ECurrencyType::UnitStone : ECurrencyType::SkillStone);
    const bool unit = type == Panel::Unit;
    const std::string drawPath = type == Panel::Research ? ""
                                 : unit                  ? "Root/Loadout/Unit/Draw"
                                                         : "Root/Loadout/Skill/Draw";
    const std::string upgradePath = type == Panel::Research ? ""
                                    : unit                  ? UnitSystem::UpgradeRedDotPath()
                                                            : SkillSystem::UpgradeRedDotPath();
    if (_parts.drawRedDot) _parts.drawRedDot->SetNodePath(drawPath);
    if (_parts.upgradeRedDot) _parts.upgradeRedDot->SetNodePath(upgradePath);
    // Comes last and replaces the previous panel's shard subscriptions with those of the new type.
    SubscribeShards(type);
}

void LoadoutPopup::UnsubscribeShards() {
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    for (auto& [currency, token] : _subscribedShards) wallet.OnCurrencyChanged.Unsubscribe(token);
    _subscribedShards.clear();
}

// Listens to the shards that the panel's entries use, so the counts and the upgrade button follow
// the wallet. Research leaves the list empty.
void LoadoutPopup::SubscribeShards(ELoadoutPanelType type) {
    UnsubscribeShards();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    auto listen = [&](ECurrencyType shard) {
        // Entries may share a shard type. A second subscription would overwrite the stored token,
        // and the first could then not be removed.
        if (_subscribedShards.count(shard)) return;
        _subscribedShards[shard] =
            wallet.OnCurrencyChanged.Subscribe(shard, [this](int) { LoadCurrentPanel(); });
    };
    auto& tables = SystemRegistry::Get<TableSystem>();
    if (type == Panel::Skill) {
        if (const auto* table = tables.GetTable<SkillTable>())
            for (int id : table->GetKeys()) {
                std::shared_ptr<const RuntimeSkillData> data;
                // The result, which tells whether the entry is owned, is ignored on purpose: data
                // may be filled for entries not owned yet, and their shards are listened to as
                // well.
                SystemRegistry::Get<SkillSystem>().TryGet(id, data);
                if (data) listen(data->Data().Shard());
            }
    } else if (type == Panel::Unit) {
        if (const auto* table = tables.GetTable<UnitTable>())
            for (int id : table->GetKeys()) {
                std::shared_ptr<const RuntimeUnitData> data;
                SystemRegistry::Get<UnitSystem>().TryGet(id, data);
                if (data) listen(data->Data().Shard());
            }
    }
}

void LoadoutPopup::InitGachaButton(ECurrencyType currency) {
    // Gacha computes its charge with the same formula; change both together or the button will
    // show another price than the one taken.
    const int price = _gachaAmount * DrawPrice;
    if (_parts.draw)
        _parts.draw->SetInteractable(SystemRegistry::Get<CurrencySystem>().CanSpend(currency, price));
    if (_parts.drawCost) _parts.drawCost->SetText(std::to_string(price));
    if (_parts.drawCostType) _parts.drawCostType->SetSprite(CurrencyIcon::Of(currency));
    if (_parts.drawLabel)
        _parts.drawLabel->SetLKey(currency == ECurrencyType::UnitStone ? "lkey_draw_unit"
                                                                       : "lkey_draw_skill");
}

void LoadoutPopup::LoadCurrentPanel() {
    // Taking a fresh token cancels the previous render, so two renders do not show cells in turns.
    // Nobody awaits the task.
    RefreshPanel(_curPanelType, CancellationUtil::GetFreshToken(_cts)).Forget();
}

Engine::Task<void> LoadoutPopup::RefreshPanel(ELoadoutPanelType type, Engine::CancellationToken token) {
    // This panel has no slots, draw button or grid to refresh.
    if (type == Panel::Research) co_return;
    const bool unit = type == Panel::Unit;
    RenderLoadoutSlots();
    InitGachaButton(unit ? ECurrencyType::UnitStone : ECurrencyType::SkillStone);
    if (_parts.upgrade)
        _parts.upgrade->SetInteractable(unit ? SystemRegistry::Get<UnitSystem>().HasAnyUpgradable()
                                             : SystemRegistry::Get<SkillSystem>().HasAnyUpgradable());
    if (unit)
        co_await RenderInventory<UnitSystem, UnitTable>(token);
    else
        co_await RenderInventory<SkillSystem, SkillTable>(token);
}

// Cells are kept and reused, and the list just grows. With 12 cells and a count of 20, the 12 are
// hidden and 8 more are made; with a count of 5 none are made and the surplus stays hidden.
void LoadoutPopup::EnsureSlots(std::size_t count) {
    for (InventorySlotView* slot : _inventorySlots) Show(slot->GetNode().Parent(), false);
    while (_inventorySlots.size() < count && _parts.inventory)
        _inventorySlots.push_back(
            &LoadoutLayout::InventorySlot(*_parts.inventory, static_cast<int>(_inventorySlots.size())));
}

// Puts owned entries before the others, keeping table order within both groups. Every cell is
// filled before the first one is shown, so a cancelled render can leave cells hidden but not half
// filled.
template <class TSystem, class TTable>
Engine::Task<void> LoadoutPopup::RenderInventory(Engine::CancellationToken token) {
    const auto* table = SystemRegistry::Get<TableSystem>().template GetTable<TTable>();
    if (!table) co_return;
    const std::vector<int> ids = table->GetKeys();
    EnsureSlots(ids.size());
    auto& system = SystemRegistry::Get<TSystem>();
    auto& loadout = SystemRegistry::Get<LoadoutSystem>();
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    const bool unit = std::is_same_v<TSystem, UnitSystem>;
    std::size_t owned = 0;
    // The owned entries are counted first, because that number is the index where the others
    // begin.
    for (int id : ids) {
        std::shared_ptr<const typename TSystem::Runtime> data;
        if (system.TryGet(id, data)) ++owned;
    }
    std::size_t nextOwned = 0;
    std::size_t nextUnowned = owned;
    const ELoadoutPanelType panel = _curPanelType;
    for (int id : ids) {
        std::shared_ptr<const typename TSystem::Runtime> data;
        const bool isOwned = system.TryGet(id, data);
        // With ids 1, 2, 3, 4 of which 2 and 4 are owned, the second counter starts at 2: id 1
        // goes to cell 2, id 2 to cell 0, id 3 to cell 3 and id 4 to cell 1.
        InventorySlotView& slot = *_inventorySlots[isOwned ? nextOwned++ : nextUnowned++];
        if (!data) continue; // rows missing: the slot stays as it was
        slot.SetIcon(data->Sprite());
        slot.SetFrame(IconUtil::GetFrame(data->Data().Rarity()));
        slot.ToggleEffect(!isOwned);
        slot.SetInfo(std::to_string(data->Level()));
        const int cost = data->UpgradeData().UpgradeCost();
        // An entry not owned shows 0 shards, whatever the wallet holds.
        slot.SetCount(isOwned ? wallet.Get(data->Data().Shard()) : 0, cost);
        slot.SetEquipped(isOwned && (unit ? loadout.IsUnitEquipped(id) : loadout.IsSkillEquipped(id)));
        // The cell may have shown another entry before; without this a tap would also open that
        // one.
        slot.ClearClickEvent();
        // Captures the panel of this render by value, so the tap opens the right kind of info even
        // if _curPanelType has changed since.
        slot.AddClickEvent([this, panel, id] { OpenInfo(panel, id); });
        slot.SetRedDotPath(TSystem::InventoryRedDotPath(id));
    }
    try {
        // One cell appears per frame, so 30 entries take about 30 frames. NextFrame throws once
        // the token is cancelled, which ends the loop.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Show(_inventorySlots[i]->GetNode().Parent(), true);
            co_await Engine::NextFrame(token);
        }
    } catch (const Engine::OperationCanceledException&) {
        // A newer render took over, or the screen went away.
    }
}

// Both rows lie on the same bar, so the one of the other kind has to be hidden.
void LoadoutPopup::RenderLoadoutSlots() {
    for (SkillDispatcher* skill : _parts.skills)
        Show(skill->GetNode().Parent(), _curPanelType == Panel::Skill);
    for (UnitDispatcher* unit : _parts.units) Show(unit->GetNode().Parent(), _curPanelType == Panel::Unit);
}

void LoadoutPopup::MoveHandle(ELoadoutPanelType type) {
    if (!_parts.handle) return;
    UIButton* tab = type == Panel::Research ? _parts.researchTab
                    : type == Panel::Unit   ? _parts.unitTab
                                            : _parts.skillTab;
    auto* handleRect = _parts.handle->GetNode().GetComponent<Engine::RectTransform>();
    auto* tabRect = tab ? tab->GetNode().GetComponent<Engine::RectTransform>() : nullptr;
    if (!handleRect || !tabRect) return;
    Engine::Node& marker = _parts.handle->GetNode();
    // Read from the handle's present place, so a move begun while another is running goes on from
    // there. From the skill tab to the unit tab at rest, x runs from -320 to 0.
    const float from = handleRect->AnchoredPosition().x;
    const float to = tabRect->AnchoredPosition().x;
    auto sequence = TweenUtil::Restart(_handleSequence, *this);
    sequence->Append(Engine::UiTweens::ScaleTo(marker, 0.6f, 0.03f));
    sequence->Append(Engine::Tween::Value(from, to, 0.1f, [handleRect](float x) {
        // Takes y from the rect itself, so just the horizontal place changes.
        handleRect->SetAnchoredPosition({x, handleRect->AnchoredPosition().y});
    }));
    sequence->Append(Engine::UiTweens::ScaleTo(marker, 1.0f, 0.03f));
}

// Keeps a strict order: check that a draw is possible, take the stones, open the draw screen, then
// draw. GachaPopup credits the results itself and expects the price to be paid by then.
void LoadoutPopup::Gacha() {
    if (_curPanelType == Panel::Research) return;
    const bool unit = _curPanelType == Panel::Unit;
    auto& gacha = SystemRegistry::Get<GachaSystem>();
    // A draw that cannot be made (its table has no pool to draw from) must not take the stones.
    if (!(unit ? gacha.CanGachaUnit() : gacha.CanGachaSkill())) return;
    const ECurrencyType currency = unit ? ECurrencyType::UnitStone : ECurrencyType::SkillStone;
    const int price = _gachaAmount * DrawPrice;
    auto& wallet = SystemRegistry::Get<CurrencySystem>();
    // This decides whether the player can pay; the button's state dates from the last refresh and
    // may be out of date.
    if (!wallet.TrySpend(currency, price)) {
        ShowToast("lkey_not_enough_currency");
        return;
    }
    auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<GachaPopup>();
    if (!popup) {
        // Without a draw screen nothing is drawn, so the stones go back.
        Engine::Log::Warning("[LoadoutPopup] the draw screen could not open; the stones are returned");
        wallet.Add(currency, price);
        return;
    }
    if (unit)
        popup->GachaUnit(_gachaAmount);
    else
        popup->GachaSkill(_gachaAmount);
}

// Levels up the entries in table order, each as far as it will go before the next gets its turn.
// Entries that share a shard type therefore compete, and the earlier one in the table is served
// first.
void LoadoutPopup::UpgradeAll() {
    auto upgrade = [](auto& system, const auto* table) {
        if (!table) return;
        auto& wallet = SystemRegistry::Get<CurrencySystem>();
        for (int id : table->GetKeys()) {
            // CanLevelUp also asks for the next level's row, so no shards go on a level that cannot be had.
            while (system.CanLevelUp(id)) {
                // Fetched again for every level, because the cost belongs to the level. With 35
                // shards and costs of 10 and then 20, the first pass leaves 25 and the second 5.
                std::shared_ptr<const typename std::remove_reference_t<decltype(system)>::Runtime> data;
                if (!system.TryGet(id, data) || !data) break;
                // Leaves this entry when the shards run out and goes on with the next id, which
                // may use other shards.
                if (!wallet.TrySpend(data->Data().Shard(), data->UpgradeData().UpgradeCost())) break;
                if (!system.LevelUp(id)) break;
            }
        }
    };
    auto& tables = SystemRegistry::Get<TableSystem>();
    // On the research panel neither branch applies and nothing is spent.
    if (_curPanelType == Panel::Skill)
        upgrade(SystemRegistry::Get<SkillSystem>(), tables.GetTable<SkillTable>());
    else if (_curPanelType == Panel::Unit)
        upgrade(SystemRegistry::Get<UnitSystem>(), tables.GetTable<UnitTable>());
}

void LoadoutPopup::OpenSUInfo() {
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<GachaRatePopup>())
        popup->Init(_curPanelType == Panel::Unit ? Enums::EDungeonType::UnitDungeon
                                                 : Enums::EDungeonType::SkillDungeon);
}

// Uses the type handed over by the tapped cell rather than _curPanelType.
void LoadoutPopup::OpenInfo(ELoadoutPanelType type, int id) {
    auto& ui = SystemRegistry::Get<UISystem>();
    if (type == Panel::Unit) {
        // Marked as seen before the popup is opened, so it counts as seen even when no popup comes
        // up.
        SystemRegistry::Get<UnitSystem>().MarkSeen(id);
        if (auto* popup = ui.OpenPopup<UnitInfoPopup>()) popup->Init(id);
    } else if (type == Panel::Skill) {
        SystemRegistry::Get<SkillSystem>().MarkSeen(id);
        if (auto* popup = ui.OpenPopup<SkillInfoPopup>()) popup->Init(id);
    }
}

} // namespace Brimhold::UI
