#pragma once
#include "ui/UiRect.hpp"

namespace Brimhold::UI {

// A HUD part's place on the 1080 x 2280 reference canvas, given as pixels from its top-left
// corner and anchored to the canvas bottom, so the bottom rows keep their place on taller screens.
class HudBand {
public:
    static constexpr float Height = 2280.0f;

    static constexpr Engine::UiRect Of(float left, float top, float right, float bottom) {
        return Engine::UiRect::At(Engine::Anchor::BottomLeft, {left, Height - bottom},
                                  {right - left, bottom - top});
    }
};

} // namespace Brimhold::UI
