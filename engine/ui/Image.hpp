#pragma once
#include "ui/Graphic.hpp"
#include <memory>

namespace Engine {

class Sprite;

// A sprite (or, without one, a plain colour) stretched over the rect. A sprite with borders is
// 9-sliced unless SetSliced(false). A fill method shows only FillAmount of it: horizontal from the
// left, vertical from the bottom, radial clockwise from the top (reversed: from the right, from
// the top, counter-clockwise). Borders are sprite pixels at 100 pixels per unit, so a sprite at
// pixelsPerUnit 100 keeps its corners at their pixel size.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial };

    Image() : Graphic(true) {}

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    // Poses set the same sprite every frame: leave it (and its count) alone then.
    void SetSprite(const std::shared_ptr<Sprite>& sprite) {
        if (_sprite != sprite) _sprite = sprite;
    }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillReversed() const { return _fillReversed; }
    void SetFillReversed(bool reversed) { _fillReversed = reversed; }

    bool Sliced() const { return _sliced; }
    void SetSliced(bool sliced) { _sliced = sliced; }
    // Keeps the sprite's aspect, centred in the rect.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    void Draw(DrawContext& context, const DrawArgs& args) override;

private:
    void DrawSliced(DrawContext& context, const Rect& rect, Color color, float unitScale);
    void DrawLinearFill(DrawContext& context, Rect rect, Color color);
    void DrawRadialFill(DrawContext& context, const Rect& rect, Color color);
    Rect AspectFitted(const Rect& rect) const;

    std::shared_ptr<Sprite> _sprite;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    bool _fillReversed = false;
    bool _sliced = true;
    bool _preserveAspect = false;
};

} // namespace Engine
