#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include "tween/Sequence.hpp"
#include "ui/IPointerHandler.hpp"
#include <memory>

namespace Engine {
class AudioClip;
class Image;
} // namespace Engine

namespace Brimhold::UI {

// The press-and-release button. A press shrinks the body; a release springs it back, plays the
// click sound and, when the release lies inside the body and the pointer did not drag, is the
// click (OnButtonReleased). A button that is not interactable still animates and sounds but
// raises nothing; neither does one inside a popup that is closing.
class UIButton : public UIBase, public Engine::IPointerHandler {
public:
    static constexpr const char* DefaultSound = "Sounds/UIs/Button";
    static constexpr float PressScale = 0.95f;
    static constexpr float PressTime = 0.085f;
    static constexpr float ReleasePeak = 1.15f;
    static constexpr float ReleasePeakTime = 0.1f;
    static constexpr float ReleaseSettleTime = 0.085f;
    static constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

    Engine::Event<> OnButtonPressed;
    Engine::Event<> OnButtonReleased;
    void ClearReleasedEvent() { OnButtonReleased.Clear(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return _isPressed; }

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

    // Template fields.
    void SetBody(Engine::Image* body) { _IMG_Body = body; }
    Engine::Image* Body() const { return _IMG_Body; }
    void SetPlayAnimation(bool play) { _isPlayAnimation = play; }
    void SetPlaySound(bool play) { _isPlaySound = play; }
    void SetInitializeColor(bool tint) { _initializeColor = tint; }
    void SetSound(std::shared_ptr<Engine::AudioClip> clip) { _sound = std::move(clip); }

protected:
    void Awake() override { ApplyInteractableColor(); }

    /// The clip a release plays.
    virtual std::shared_ptr<Engine::AudioClip> sound() const;
    /// Runs as the press animation starts: raises OnButtonPressed when it counts.
    virtual void OnPressed();
    /// Runs as the release animation starts: the sound, then the click when it counts.
    virtual void OnReleased();
    void PlaySound();
    // Interactable, pressed and not inside a closing popup.
    bool Counts() const;

private:
    void PlayAnimation(bool isPressed);
    void ApplyInteractableColor();
    Engine::Node& BodyNode() const;
    bool ReleasedInside(const Engine::PointerEventData& data) const;

    Engine::Image* _IMG_Body = nullptr;
    bool _isPlayAnimation = true;
    bool _isPlaySound = true;
    bool _interactable = true;
    bool _initializeColor = true;
    std::shared_ptr<Engine::AudioClip> _sound;
    bool _isPressed = false;
    std::shared_ptr<Engine::Sequence> _animationSequence;
};

} // namespace Brimhold::UI
