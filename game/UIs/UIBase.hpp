#pragma once
#include "scene/Component.hpp"

namespace Brimhold::UI {

// Base of every screen component of the game: popups, toasts, widgets, HUDs.
class UIBase : public Engine::Component {};

} // namespace Brimhold::UI
