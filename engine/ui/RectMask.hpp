#pragma once
#include "scene/Component.hpp"

namespace Engine {

// Clips everything below its node to the node's rect, for drawing and for pointers alike.
class RectMask : public Component {};

} // namespace Engine
