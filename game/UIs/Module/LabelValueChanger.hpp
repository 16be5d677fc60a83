#pragma once
#include "UIs/UIBase.hpp"
#include "core/Ref.hpp"
#include "core/Vec2.hpp"
#include "tween/Tween.hpp"
#include <memory>

namespace Engine {
class Label;
class Node;
} // namespace Engine

namespace Brimhold::UI {

// An integer label that counts to each new value on game time, with a scale punch. The count and
// the punch are two kept tweens restarted on each change (the wallet boxes change on every gold
// gain); both are linked to this component and end with it.
class LabelValueChanger : public UIBase {
public:
    LabelValueChanger() = default;
    ~LabelValueChanger() override;
    LabelValueChanger(const LabelValueChanger&) = delete;
    LabelValueChanger& operator=(const LabelValueChanger&) = delete;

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
    using Apply = void (LabelValueChanger::*)(float);

    // The tween kept in `tween`, made on first use with a linear 0..1 progress fed to `apply`.
    Engine::Tween& Kept(std::shared_ptr<Engine::Tween>& tween, Apply apply);
    void Count(int from, int to, float duration);
    void Punch(float duration);
    void ApplyCount(float t);
    void ApplyPunch(float t);
    void Show(long long value);

    Engine::Node* _RECT_Body = nullptr;
    Engine::Label* _LBL_Value = nullptr;
    float _animDuration = 0.3f;
    int _currentValue = 0;
    int _countFrom = 0;
    int _countTo = 0;
    Engine::Ref<Engine::Node> _punchBody;
    Engine::Vec2 _punchFrom{1.0f, 1.0f};
    std::shared_ptr<Engine::Tween> _count;
    std::shared_ptr<Engine::Tween> _punch;
};

} // namespace Brimhold::UI
