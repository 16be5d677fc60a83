#pragma once
#include "UIs/UIBase.hpp"
#include "core/Vec2.hpp"
#include "tween/Ease.hpp"
#include "tween/Tween.hpp"
#include <memory>

namespace Engine {
class RectTransform;
}

namespace Brimhold::UI {

// Floats its body up by Amplitude and back for ever while enabled (game time); disabling puts
// it back where it started.
class UIFloatingModule : public UIBase {
public:
    // Takes the current anchored position as the origin and starts the float.
    void Init();

    void SetBody(Engine::RectTransform* body) { _RECT_Body = body; }
    void SetMotion(float amplitude, float duration, Engine::Ease ease) {
        _amplitude = amplitude;
        _duration = duration;
        _ease = ease;
    }
    Engine::Vec2 Origin() const { return _origin; }

protected:
    void OnEnable() override { Init(); }
    void OnDisable() override;

private:
    Engine::RectTransform* Body();

    Engine::RectTransform* _RECT_Body = nullptr;
    float _amplitude = 10.0f;
    float _duration = 1.0f;
    Engine::Ease _ease = Engine::Ease::InOutSine;
    std::shared_ptr<Engine::Tween> _tween;
    Engine::Vec2 _origin{};
};

} // namespace Brimhold::UI
