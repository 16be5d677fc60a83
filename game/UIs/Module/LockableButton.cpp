/*
 * Switches a button between its normal behaviour and a locked one that explains the unlock rule.
 * Awake subscribes to the unlock state of its condition and takes the present state, and SetState
 * keeps the flag and the cover in step. The press, release and sound overrides check that flag:
 * unlocked they pass to UIButton, locked they show a toast built from the condition's table row by
 * TextFor.
 */
#include "UIs/Module/LockableButton.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Core/@System/UISystem.hpp"
#include "Core/@System/UnlockSystem.hpp"
#include "Core/Table/Scripts/TableSystem.hpp"
#include "Core/Table/Tables/ContentsUnlockTable.hpp"
#include "UIs/Toast/ToastBase.hpp"
#include "audio/AudioClip.hpp"
#include "scene/Node.hpp"
#include "scene/Template.hpp"

namespace Brimhold::UI {

using Enums::EContentsCondition;

LockableButton::ConditionText LockableButton::TextFor(EContentsCondition condition, int count) {
    ConditionText text;
    text.hasText = true;
    text.key = "lkey_unlock_condition_" + std::string(Enums::ToString(condition));
    switch (condition) {
    case EContentsCondition::WaitUpdate:
    case EContentsCondition::Upgrade: break; // the dungeon sweeps: "clear it once", no number
    case EContentsCondition::Stage:
        // The count packs two numbers as first * 100 + second: 1203 gives "12" and "3".
        text.params = {std::to_string(count / 100), std::to_string(count % 100)};
        break;
    default: text.params = {std::to_string(count)}; break;
    }
    return text;
}

void LockableButton::Awake() {
    auto& unlocks = SystemRegistry::Get<UnlockSystem>();
    // The condition has to be set before Awake, because the subscription and the first state both
    // use the value held now.
    _subscription =
        unlocks.OnUnlockChanged.Subscribe(_condition, [this](bool unlocked) { SetState(unlocked, true); });
    // The starting state is applied without the effect, so a button that was unlocked earlier does
    // not play it on creation.
    SetState(unlocks.IsUnlocked(_condition), false);
}

void LockableButton::OnDestroy() {
    SystemRegistry::Get<UnlockSystem>().OnUnlockChanged.Unsubscribe(_subscription);
    _subscription = {};
}

void LockableButton::SetState(bool unlocked, bool withEffect) {
    _isUnLocked = unlocked;
    if (_cover) _cover->SetActive(!unlocked);
    if (withEffect) SpawnUnlockEffect();
}

void LockableButton::SpawnUnlockEffect() {
    auto effect = SystemRegistry::Get<ResourceSystem>().Load<Engine::Template>(UnlockEffect);
    if (!effect) return;
    // The effect goes where the cover is, or to the button itself when it has none. Only the
    // position is read, so a cover just hidden by SetState still serves.
    const Engine::Vec2 at = _cover ? _cover->Position() : GetNode().Position();
    Engine::Node& clone = effect->Instantiate(GetNode());
    clone.SetPosition(at);
    clone.SetLocalRotation(0.0f);
}

std::shared_ptr<Engine::AudioClip> LockableButton::sound() const {
    if (_isUnLocked) return UIButton::sound();
    return SystemRegistry::Get<ResourceSystem>().Load<Engine::AudioClip>(LockSound);
}

void LockableButton::OnPointerDown(const Engine::PointerEventData& data) {
    // Cleared for each new press, so that the release can tell whether this press has shown its
    // toast.
    _lockToastShown = false;
    UIButton::OnPointerDown(data);
}

void LockableButton::OnPressed() {
    // While locked the base press handling is skipped, here and in OnReleased, and the toast takes
    // its place.
    if (_isUnLocked) return UIButton::OnPressed();
    ShowLockToast();
}

void LockableButton::OnReleased() {
    if (_isUnLocked) return UIButton::OnReleased();
    if (!_lockToastShown) ShowLockToast();
    PlaySound();
}

void LockableButton::ShowLockToast() {
    // Set before the early returns below, so a press that got no toast or no text does not try
    // again on its release.
    _lockToastShown = true;
    auto* toast = SystemRegistry::Get<UISystem>().ShowToast<ToastBase>();
    if (!toast) return;
    const auto* table = SystemRegistry::Get<TableSystem>().GetTable<ContentsUnlockTable>();
    const auto* row = table ? table->GetData(static_cast<int>(_condition)) : nullptr;
    if (!row) return;
    const ConditionText text = TextFor(row->Condition(), row->Count());
    if (text.hasText) toast->SetText(text.key, text.params);
}

} // namespace Brimhold::UI
