#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include "task/Task.hpp"
#include "tween/Sequence.hpp"
#include <memory>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

// Base of the short messages: pops in when cloned, stays Duration seconds of real time (game
// speed does not shorten it), pops out and is destroyed.
class UIToast : public UIBase {
public:
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetPanel(Engine::Node* panel) { _rectPanel = panel; }
    Engine::Node* Panel() const { return _rectPanel; }
    void SetPlayAnimation(bool play) { _isPlayAnimation = play; }

    /// Pops the panel in (true) or out (false, then OnAfterClose), on unscaled time.
    virtual void PlayAnimation(bool show);

    // Raised just before the toast is destroyed.
    Engine::Event<> OnAfterCloseAction;

protected:
    /// The creation callback: starts the toast's timed life.
    void Awake() override;
    virtual void OnAwake() {}
    void OnAfterClose();

private:
    Engine::Task<void> Run(Engine::CancellationToken token);

    Engine::Node* _rectPanel = nullptr;
    float _duration = 2.0f;
    bool _isPlayAnimation = true;
    std::shared_ptr<Engine::Sequence> _animationSequence;
};

} // namespace Brimhold::UI
