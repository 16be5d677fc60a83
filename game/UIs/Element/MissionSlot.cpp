#include "UIs/Element/MissionSlot.hpp"
#include "Core/@System/CurrencySystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/RedDot/RedDotView.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "UIs/Element/CurrencyIcon.hpp"
#include "UIs/Element/SlotView.hpp"
#include "UIs/Module/Localizer.hpp"
#include "UIs/Module/UIButton.hpp"
#include "UIs/Module/UIProgressBar.hpp"
#include "UIs/Popup/RewardClaimPopup.hpp"
#include "render/Sprite.hpp"
#include "scene/Node.hpp"
#include "ui/Image.hpp"

namespace Brimhold::UI {

namespace {
const DailyMissionData* Row(int id) {
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<DailyMissionTable>();
    return table ? table->GetData(id) : nullptr;
}
void Show(Engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
} // namespace

void MissionSlot::Init(int missionId) {
    _missionId = missionId;
    if (const auto* row = Row(missionId)) _missionType = row->MissionType();
    _initialized = true;
    if (_parts.redDot) _parts.redDot->SetNodePath(MissionSystem::DailyRedDotPath(missionId));
    Subscribe();
    Refresh(false);
}

void MissionSlot::Subscribe() {
    if (_subscribed || !_initialized) return;
    _subscribed = true;
    _countToken = SystemRegistry::Get<MissionSystem>().OnDailyCountChanged.Subscribe(
        _missionType, [this](int) { Refresh(true); });
}

void MissionSlot::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    SystemRegistry::Get<MissionSystem>().OnDailyCountChanged.Unsubscribe(_countToken);
}

void MissionSlot::OnEnable() {
    Subscribe();
    if (_parts.body) _claimToken = _parts.body->OnButtonReleased.Subscribe([this] { Claim(); });
    if (_initialized) Refresh(false);
}

void MissionSlot::OnDisable() {
    Unsubscribe();
    if (_parts.body && _claimToken) _parts.body->OnButtonReleased.Unsubscribe(_claimToken);
    _claimToken = 0;
}

void MissionSlot::Refresh(bool animate) {
    const auto* row = Row(_missionId);
    if (!row) {
        if (_parts.background) _parts.background->GetNode().SetActive(false);
        return;
    }
    auto& missions = SystemRegistry::Get<MissionSystem>();
    const int count = missions.GetDailyCount(row->MissionType());
    const bool claimed = missions.IsDailyClaimed(_missionId);
    const int target = row->TargetCount();
    const bool done = count >= target;
    if (_parts.background) {
        _parts.background->SetSprite(done ? _parts.completeSprite : _parts.normal);
        _parts.background->SetColor(Engine::Color::White());
    }
    if (_parts.body) _parts.body->SetInteractable(done && !claimed);
    Show(_parts.dim, claimed);
    Show(_parts.complete, done);
    Show(_parts.line, !done);
    if (_parts.progress) _parts.progress->ToggleText(!done);
    if (_parts.label) _parts.label->SetLKey(row->Name(), {std::to_string(target)});
    if (_parts.progress) {
        if (animate) {
            _parts.progress->SetValue(static_cast<float>(count));
        } else {
            _parts.progress->Init(static_cast<float>(target), static_cast<float>(count));
        }
    }
    if (_parts.slot) {
        _parts.slot->SetIcon(CurrencyIcon::Of(row->RewardCurrency()));
        _parts.slot->SetInfo(std::to_string(row->RewardAmount()));
    }
}

void MissionSlot::Claim() {
    Reward reward;
    if (!SystemRegistry::Get<MissionSystem>().TryCompleteDailyMission(_missionId, reward)) return;
    SystemRegistry::Get<CurrencySystem>().Add(reward.Currency, reward.Amount);
    SystemRegistry::Get<SaveLoadSystem>().FlushAll();
    Refresh(true);
    if (auto* popup = SystemRegistry::Get<UISystem>().OpenPopup<RewardClaimPopup>())
        popup->Init(reward, std::string());
}

} // namespace Brimhold::UI
