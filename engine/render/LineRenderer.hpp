#pragma once
#include "core/Vec2.hpp"
#include "render/Renderer2D.hpp"
#include <vector>

namespace Engine {

// A polyline drawn as one triangle strip with mitred joins. Width and colour blend from the
// start values to the end values along the line's length.
class LineRenderer : public Renderer2D {
public:
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points) { _points = std::move(points); }
    // Points are world positions, or local to the node when false.
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    float Width() const { return _width; }
    // Sets both the start and end width (world units).
    void SetWidth(float width) { _width = _endWidth = width; }
    void SetWidths(float start, float end) {
        _width = start;
        _endWidth = end;
    }
    float EndWidth() const { return _endWidth; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = _endColor = color; }
    void SetColors(Color start, Color end) {
        _color = start;
        _endColor = end;
    }
    Color EndColor() const { return _endColor; }

    void Draw(DrawContext& context, const Camera2D& camera) override;

private:
    std::vector<Vec2> _points;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _width = 0.1f;
    float _endWidth = 0.1f;
    Color _color{};
    Color _endColor{};
};

} // namespace Engine
