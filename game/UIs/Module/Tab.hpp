/*
 * Holds a tab's parts, its widths and its running animations. SetParts has to come before Awake,
 * which subscribes to the body button it finds then. A click only raises OnClicked with the tab
 * itself; the look changes when the owner calls Toggle.
 */
#pragma once
#include "core/Event.hpp"
#include "scene/Component.hpp"
#include "tween/Sequence.hpp"
#include <memory>

namespace Engine {
class Image;
class LayoutElement;
class Sprite;
} // namespace Engine

namespace Brimhold::UI {

class UIButton;

// One tab of the bottom bar: its click, its selected look (wider, darker, the close icon) and a
// hint pulse.
class Tab : public Engine::Component {
public:
    static constexpr float PressedWidth = 1.5f;
    // A press widens the tab to this value first, then settles back to PressedWidth.
    static constexpr float PressedOvershoot = 1.65f;
    static constexpr float IdleWidth = 1.0f;
    static constexpr float IdleUndershoot = 0.95f;
    // Seconds for each of the two width steps, so a full change takes 0.17.
    static constexpr float WidthStepTime = 0.085f;

    void Toggle(bool isPressed);
    void Pulse();

    Engine::Event<Tab*> OnClicked;

    struct Parts {
        UIButton* body = nullptr;
        Engine::Image* bg = nullptr;
        Engine::Image* icon = nullptr;
        Engine::LayoutElement* layoutElement = nullptr;
        // Shown while the tab is idle; close replaces it while the tab is selected.
        std::shared_ptr<Engine::Sprite> original;
        std::shared_ptr<Engine::Sprite> close;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    UIButton* Body() const { return _parts.body; }

protected:
    void Awake() override;

private:
    Engine::Node& PulseNode() const;

    Parts _parts;
    std::shared_ptr<Engine::Sequence> _widthSequence;
    std::shared_ptr<Engine::Sequence> _pulseSequence;
};

} // namespace Brimhold::UI
