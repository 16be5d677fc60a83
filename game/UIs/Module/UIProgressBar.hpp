#pragma once
#include "UIs/UIBase.hpp"
#include "core/Event.hpp"
#include "core/Vec2.hpp"
#include "task/CancellationSource.hpp"
#include "task/Task.hpp"

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Brimhold::UI {

// A bar whose fill width shows value / maximum, with an optional "{value}/{max}" text, an
// optional linear fill animation on game time and OnComplete on every value at the maximum.
class UIProgressBar : public UIBase {
public:
    void Init(float max, float value);
    void Init(float value);
    void SetValue(float value);
    void SetValue(float value, float duration);
    void ToggleText(bool show);

    float Max() const { return _max; }
    float Value() const { return _value; }
    float FullWidth() const { return _width; }

    Engine::Event<> OnComplete;

    // Template fields.
    void SetParts(Engine::Image* background, Engine::Image* fill, Engine::Label* progress) {
        _IMG_Background = background;
        _IMG_Fill = fill;
        _LBL_Progress = progress;
        TakeWidth();
    }
    void SetAnimDuration(float seconds) { _animDuration = seconds; }
    float AnimDuration() const { return _animDuration; }

protected:
    void Awake() override;
    void OnDisable() override;

    void Apply(float value);

private:
    // The background's width, read when the bar is made (later size changes are not followed).
    void TakeWidth();
    Engine::Task<void> AnimateAsync(float target, float duration, Engine::CancellationToken token);

    Engine::Image* _IMG_Background = nullptr;
    Engine::Image* _IMG_Fill = nullptr;
    Engine::Label* _LBL_Progress = nullptr;
    float _animDuration = 0.3f;
    Engine::Vec2 _size{};
    float _width = 0.0f;
    float _max = 0.0f;
    float _value = 0.0f;
    Engine::CancellationSource _cts;
};

} // namespace Brimhold::UI
