#pragma once
#include "ui/Graphic.hpp"

namespace Engine {

// A bright band that sweeps across the node's rect from left to right as TransitionRate goes
// from 0 to 1; at either end it lies outside the rect and shows nothing. Drawn over what lies
// beneath (a bar's fill) and never a raycast target.
class ShineEffect : public Graphic {
public:
    ShineEffect() : Graphic(false) { SetColor({1.0f, 1.0f, 1.0f, 0.75f}); }

    float TransitionRate() const { return _rate; }
    // Clamped to 0..1.
    void SetTransitionRate(float rate);
    // The band's width as a fraction of the rect's width.
    float Width() const { return _width; }
    void SetWidth(float width) {
        if (width > 0.0f) _width = width;
    }

    // Where the band's centre lies across the rect (0 its left edge, 1 its right edge).
    float BandCentre() const;

    void Draw(DrawContext& context, const DrawArgs& args) override;

private:
    float _rate = 0.0f;
    float _width = 0.25f;
};

} // namespace Engine
