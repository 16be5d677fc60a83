/*
 * Adds up local rotations from a node to its root, without wrapping at 360 degrees.
 */
#include "render/Renderer2D.hpp"
#include "scene/Node.hpp"

namespace Engine {

float Renderer2D::WorldRotation(const Node& node) {
    float degrees = 0.0f;
    for (const Node* n = &node; n; n = n->Parent()) degrees += n->LocalRotation();
    return degrees;
}

} // namespace Engine
