#pragma once
#include "Common/Enums/ETutorialAnchor.hpp"
#include "Common/Enums/ETutorialSignal.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/TutorialDTO.hpp"
#include "core/Ref.hpp"
#include <map>
#include <memory>

namespace Brimhold {

class TutorialSequence;
struct TutorialStep;

namespace UI {
class TutorialAnchor;
class TutorialOverlay;
} // namespace UI

// Runs the first-start tutorial: each step points the overlay at one registered button and waits
// for a tap over it or for a game signal. The record says completed as soon as the tutorial
// begins, so a run cut short (a quit, a scene change) is never resumed.
class TutorialSystem : public PersistentSystem<TutorialDTO> {
public:
    static constexpr const char* OverlayPath = "UIs/Popup/Tutorial/Tutorial";

    void Init() override;

    // Called by the starter in the first frame of the stage scene.
    void Begin();
    // Moves on when the current step waits for exactly this signal; otherwise it is dropped.
    void Raise(Enums::ETutorialSignal signal);
    void RegisterAnchor(Enums::ETutorialAnchor key, UI::TutorialAnchor& anchor);
    void UnregisterAnchor(Enums::ETutorialAnchor key, UI::TutorialAnchor& anchor);

    bool IsCompleted() const { return _data->Completed; }
    // The overlay is up (it dies with its scene).
    bool IsRunning() const { return static_cast<bool>(_overlay); }
    int CurStepIndex() const { return _curStepIndex; }
    UI::TutorialOverlay* Overlay() const { return _overlay.Get(); }
    UI::TutorialAnchor* Elevated() const { return _elevated.Get(); }
    // Loads the sequence on first use; tests hand one in.
    void SetSequence(std::shared_ptr<TutorialSequence> sequence) { _sequence = std::move(sequence); }

private:
    bool LoadSequence();
    bool CreateOverlay();
    const TutorialStep* CurrentStep() const;
    UI::TutorialAnchor* AnchorFor(Enums::ETutorialAnchor key) const;
    void ShowCurrentStep();
    void OnTapped();
    void Advance();
    void Finish();
    void Unlift();

    // The raw pointer tells an anchor that unregisters while it is being destroyed (its handle
    // may already read as gone) from a newer one under the same key.
    struct Registered {
        UI::TutorialAnchor* anchor = nullptr;
        Engine::Ref<UI::TutorialAnchor> handle;
    };
    std::map<Enums::ETutorialAnchor, Registered> _anchors;
    std::shared_ptr<TutorialSequence> _sequence;
    Engine::Ref<UI::TutorialOverlay> _overlay;
    Engine::Ref<UI::TutorialAnchor> _elevated;
    int _curStepIndex = 0;
};

} // namespace Brimhold
