#pragma once
#include "core/Vec2.hpp"
#include "tween/Tween.hpp"
#include <memory>

namespace Engine {

class Node;
class RectTransform;

// Tweens for UI sequences. Each reads its start value when it first runs, not when it is made,
// so steps appended to one sequence chain from where the previous step ended.
class UiTweens {
public:
    static std::shared_ptr<Tween> ScaleTo(Node& node, float to, float duration);
    // The anchored position's y.
    static std::shared_ptr<Tween> AnchorYTo(RectTransform& rect, float to, float duration);
};

} // namespace Engine
