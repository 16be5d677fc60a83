#pragma once
#include "UIs/UIBase.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"
#include "tween/Sequence.hpp"
#include <memory>

namespace Engine {
class Label;
class Node;
} // namespace Engine

namespace Brimhold::UI {

// An integer label that counts to each new value on game time, with a scale punch.
class LabelValueChanger : public UIBase {
public:
    void SetAmount(int value) { SetAmount(value, _animDuration); }
    void SetAmount(float value) { SetAmount(value, _animDuration); }
    void SetAmount(float value, float duration);
    void SetAmount(int value, float duration);

    int CurrentValue() const { return _currentValue; }

    void SetParts(Engine::Node* body, Engine::Label* value) {
        _RECT_Body = body;
        _LBL_Value = value;
    }
    void SetAnimDuration(float seconds) { _animDuration = seconds; }

protected:
    void OnDisable() override;

private:
    Engine::Task<void> CountAsync(int from, int to, float duration, Engine::CancellationToken token);
    void Show(long long value);
    void Punch(float duration);

    Engine::Node* _RECT_Body = nullptr;
    Engine::Label* _LBL_Value = nullptr;
    float _animDuration = 0.3f;
    int _currentValue = 0;
    Engine::CancellationSource _cts;
    std::shared_ptr<Engine::Sequence> _scaleSequence;
};

} // namespace Brimhold::UI
