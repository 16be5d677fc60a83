#pragma once
#include "UIs/Toast/UIToast.hpp"
#include "tween/Tween.hpp"
#include <memory>
#include <string>

namespace Engine {
class Image;
class Label;
class Node;
class Sprite;
} // namespace Engine

namespace Brimhold::UI {

// The combat-power change: the old number counts to the new one beside the signed change.
class CombatPowerToast : public UIToast {
public:
    static constexpr const char* TypeName = "CombatPowerToast";

    void Show(float prev, float current) { Show(prev, current, _delay); }
    void Show(float prev, float current, float delay);

    // "+21" for a gain of at least 1, else the plain number ("0", "-20").
    static std::string ChangeText(long long delta);

    static Engine::Node& Build(Engine::Node& parent);

private:
    Engine::Label* _LBL_Prev = nullptr;
    Engine::Label* _LBL_Changed = nullptr;
    Engine::Image* _IMG_Arrow = nullptr;
    float _countDuration = 0.5f;
    float _delay = 0.5f;
    std::shared_ptr<Engine::Sprite> _up;
    std::shared_ptr<Engine::Sprite> _down;
    std::shared_ptr<Engine::Tween> _count;
};

} // namespace Brimhold::UI
