#pragma once
#include "UIs/UIBase.hpp"
#include "task/Task.hpp"
#include "tween/Sequence.hpp"
#include <memory>

namespace Engine {
class Node;
}

namespace Brimhold::UI {

// Gives its body a short bounce every Interval seconds of game time, from its first enable until
// it is destroyed (disabling does not start a second loop).
class UIBBoingModule : public UIBase {
public:
    void SetBody(Engine::Node* body) { _RECT_Body = body; }
    void SetInterval(float seconds) { _interval = seconds; }
    bool IsRunning() const { return _running; }

protected:
    void OnEnable() override;

private:
    Engine::Task<void> LoopAsync(Engine::CancellationToken token);
    void Bounce();

    Engine::Node* _RECT_Body = nullptr;
    float _interval = 3.0f;
    bool _running = false;
    std::shared_ptr<Engine::Sequence> _sequence;
};

} // namespace Brimhold::UI
