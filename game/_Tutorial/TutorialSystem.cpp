/*
 * Walks through the tutorial's steps. Begin loads the sequence, marks the record and creates the
 * overlay; from then on taps, game signals and registering anchors lead to ShowCurrentStep, which
 * works out the display from the step index and the anchor map. The overlay handle doubles as the
 * running flag: without it CurrentStep gives null, so signals and taps have no effect.
 */
#include "_Tutorial/TutorialSystem.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/ForgeSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Core/@System/MissionSystem.hpp"
#include "Core/@System/ResourceSystem.hpp"
#include "Core/@System/SystemRegistry.hpp"
#include "Models/StaticData/TutorialSequence.hpp"
#include "_Tutorial/TutorialAnchor.hpp"
#include "_Tutorial/TutorialOverlay.hpp"
#include "platform/Log.hpp"
#include "scene/Node.hpp"
#include "scene/SceneManager.hpp"
#include "scene/Template.hpp"
#include <exception>
#include <string>

namespace Brimhold {

using Enums::ETutorialGate;
using Enums::ETutorialSignal;

void TutorialSystem::Init() {
    SystemRegistry::Get<ForgeSystem>().OnForged.Subscribe([this](int) { Raise(ETutorialSignal::Forged); });
    SystemRegistry::Get<LoadoutSystem>().OnAnySlotChanged.Subscribe(
        [this] { Raise(ETutorialSignal::Equip); });
    SystemRegistry::Get<MissionSystem>().OnGuideMissionCompleted.Subscribe(
        [this](int) { Raise(ETutorialSignal::GuideClaimed); });
}

void TutorialSystem::Begin() {
    if (_data->Completed) return;
    // Nothing is saved without steps: the next start of the stage scene tries again.
    if (!LoadSequence() || _sequence->Steps().empty()) return;
    _data->Completed = true;
    try {
        MarkDirty(SavePriority::Immediate);
    } catch (const std::exception&) {
        // The save system logged the failed write and keeps the record dirty for the next flush.
    }
    _curStepIndex = 0;
    if (!_overlay && !CreateOverlay()) return;
    ShowCurrentStep();
}

bool TutorialSystem::LoadSequence() {
    if (_sequence) return true;
    try {
        _sequence = SystemRegistry::Get<ConfigSystem>().Get<TutorialSequence>();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Tutorial] ") + e.what());
        return false;
    }
    return static_cast<bool>(_sequence);
}

bool TutorialSystem::CreateOverlay() {
    auto source = SystemRegistry::Get<ResourceSystem>().Load<Engine::Template>(OverlayPath);
    if (!source) return false;
    Engine::Node& root = source->Instantiate(Engine::SceneManager::Current().SceneRoot());
    auto* overlay = root.GetComponent<UI::TutorialOverlay>();
    if (!overlay) {
        root.Destroy();
        Engine::Log::Error(std::string("[Tutorial] template \"") + OverlayPath + "\" holds no overlay");
        return false;
    }
    overlay->Bind([this] { OnTapped(); });
    _overlay = overlay;
    return true;
}

const TutorialStep* TutorialSystem::CurrentStep() const {
    if (!_overlay || !_sequence) return nullptr;
    const auto& steps = _sequence->Steps();
    // An index past the end is how the run ends: with 3 steps, index 3 gives null and
    // ShowCurrentStep calls Finish.
    if (_curStepIndex < 0 || _curStepIndex >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<std::size_t>(_curStepIndex)];
}

UI::TutorialAnchor* TutorialSystem::AnchorFor(Enums::ETutorialAnchor key) const {
    const auto it = _anchors.find(key);
    // The handle, not the raw pointer, is read here, so a destroyed anchor counts as unregistered.
    return it == _anchors.end() ? nullptr : it->second.handle.Get();
}

void TutorialSystem::ShowCurrentStep() {
    const TutorialStep* step = CurrentStep();
    if (!step) {
        Finish();
        return;
    }
    // Only a claim ends a claim step, and the dimming leaves nothing else to do: with the mission
    // not done (its reward was taken before the step came) the player would be held there for good.
    if (step->Gate == ETutorialGate::Signal && step->Signal == ETutorialSignal::GuideClaimed &&
        !SystemRegistry::Get<MissionSystem>().IsCurGuideMissionDone()) {
        // Advance comes back into this method, so several claim steps in a row are passed over in
        // one call.
        Advance();
        return;
    }
    UI::TutorialAnchor* anchor = AnchorFor(step->Anchor);
    if (!anchor) {
        // The button of the step before may still be lifted, and would stay above other screens
        // while the overlay waits.
        Unlift();
        _overlay->WaitForAnchor();
        return;
    }
    const bool signalGate = step->Gate == ETutorialGate::Signal;
    // Registering any anchor leads here, also while this step is on show; going on would lower and
    // lift the button again and restart the pointer's float.
    if (signalGate && _elevated.Get() == anchor) return;
    Unlift();
    // A tap step gets the transparent button over the target; a signal step gets the real button
    // lifted instead, since the signal has to come from the game itself.
    _overlay->Show(anchor->Target(), !signalGate, step->Dim);
    if (signalGate) {
        anchor->SetElevated(true, _overlay->TargetSortingOrder());
        _elevated = anchor;
    }
}

void TutorialSystem::Raise(ETutorialSignal signal) {
    const TutorialStep* step = CurrentStep();
    if (step && step->Gate == ETutorialGate::Signal && step->Signal == signal) Advance();
}

void TutorialSystem::OnTapped() {
    const TutorialStep* step = CurrentStep();
    if (step && step->Gate == ETutorialGate::TapTarget) Advance();
}

void TutorialSystem::Advance() {
    ++_curStepIndex;
    ShowCurrentStep();
}

void TutorialSystem::Finish() {
    Unlift();
    if (UI::TutorialOverlay* overlay = _overlay.Get()) overlay->GetNode().Destroy();
    // The handle is cleared at once, so IsRunning is false and later signals are dropped without
    // waiting for the node's destruction.
    _overlay.Reset();
}

void TutorialSystem::Unlift() {
    if (UI::TutorialAnchor* anchor = _elevated.Get()) anchor->SetElevated(false, 0);
    _elevated.Reset();
}

void TutorialSystem::RegisterAnchor(Enums::ETutorialAnchor key, UI::TutorialAnchor& anchor) {
    _anchors[key] = {&anchor, &anchor};
    // Anchors also register with no tutorial running; the map then keeps them for a later Begin.
    if (_overlay) ShowCurrentStep();
}

void TutorialSystem::UnregisterAnchor(Enums::ETutorialAnchor key, UI::TutorialAnchor& anchor) {
    const auto it = _anchors.find(key);
    // When B has registered after A under one key, A's late unregistering must leave B's entry
    // alone.
    if (it == _anchors.end() || it->second.anchor != &anchor) return;
    _anchors.erase(it);
    // OnDisable has lowered the anchor by now, so dropping the handle is enough.
    _elevated.Reset(_elevated.Get() == &anchor ? nullptr : _elevated.Get());
    // The overlay must not keep pointing at (or waiting for a tap over) a button that is gone.
    const TutorialStep* step = CurrentStep();
    if (step && step->Anchor == key) _overlay->WaitForAnchor();
}

} // namespace Brimhold
