#pragma once
#include "core/Vec2.hpp"
#include "tween/Tween.hpp"
#include <memory>

namespace Engine {

class Node;

// Ready-made tweens on a node's transform, linked to the node's life.
class NodeTweens {
public:
    static std::shared_ptr<Tween> MoveLocal(Node& node, Vec2 to, float duration);
    static std::shared_ptr<Tween> Scale(Node& node, Vec2 to, float duration);
    // Shakes the local position around where it starts, decaying to rest, and puts it back.
    static std::shared_ptr<Tween> ShakePosition(Node& node, float duration, float strength, int vibrato = 10);
};

} // namespace Engine
