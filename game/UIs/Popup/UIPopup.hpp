#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include "tween/Sequence.hpp"
#include <memory>

namespace Engine {
class Image;
class Node;
} // namespace Engine

namespace Brimhold::UI {

// Base of every screen that lies over the HUD. It pops in when cloned, closes through
// ClosePopupUI only (with a pop-out, then it is destroyed) and can be closed by a tap on its
// cover. While it closes it takes no input, so a confirmation can never act twice.
class UIPopup : public UIBase {
public:
    static constexpr float ShowPeak = 1.25f;
    static constexpr float ShowPeakTime = 0.1f;
    static constexpr float ShowSettleTime = 0.085f;
    static constexpr float HidePeak = 1.075f;
    static constexpr float HidePeakTime = 0.085f;
    static constexpr float HideShrinkTime = 0.1f;

    /// Closes the popup: the one way to close it. A second call is ignored.
    virtual void ClosePopupUI();
    /// Pops the panel in (true) or out (false), on unscaled time.
    virtual void PlayAnimation(bool show);

    bool UseCustomSortingOrder() const { return _useCustomSortingOrder; }
    int CustomSortingOrder() const { return _customSortingOrder; }
    bool IsClosing() const { return _isClosing; }
    // Its opening has finished (OnAfterOpenAction was raised).
    bool HasOpened() const { return _hasOpened; }

    Engine::Event<> OnBeforeCloseAction;
    Engine::Event<> OnAfterCloseAction;
    Engine::Event<> OnAfterOpenAction;

    // Template fields.
    void SetPanel(Engine::Node* panel) { _rectPanel = panel; }
    Engine::Node* Panel() const { return _rectPanel; }
    void SetCover(Engine::Image* cover) { _IMG_Cover = cover; }
    void SetCloseBackground(bool close) { _isCloseBackground = close; }
    void SetPlaySound(bool play) { _isPlaySound = play; }
    void SetPlayAnimation(bool play) { _isPlayAnimation = play; }
    void SetCustomSortingOrder(bool use, int order) {
        _useCustomSortingOrder = use;
        _customSortingOrder = order;
    }

protected:
    /// The creation callback: runs while the template is cloned, before OpenPopup returns.
    /// Overrides call the base first.
    void Awake() override;
    /// Set-up hook of the creation callback (empty here).
    virtual void OnAwake() {}
    /// Closing makes no sound unless a popup type gives one.
    virtual void PlaySound() {}
    virtual void SetupBackgroundClick();
    virtual void OnBackgroundClick() { ClosePopupUI(); }

    void OnAfterOpen();
    void OnAfterClose();

private:
    void BlockInput();

    Engine::Node* _rectPanel = nullptr;
    Engine::Image* _IMG_Cover = nullptr;
    bool _isCloseBackground = true;
    bool _isPlaySound = true;
    bool _isPlayAnimation = true;
    bool _useCustomSortingOrder = false;
    int _customSortingOrder = 0;
    std::shared_ptr<Engine::Sequence> _animationSequence;
    bool _isClosing = false;
    bool _hasOpened = false;
    std::uint64_t _backgroundListener = 0;
};

} // namespace Brimhold::UI
