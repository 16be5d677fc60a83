/*
 * Makes a shake as a list of points and reads it back by straight-line interpolation. Restart does
 * all the random draws, so At gives the same offset for the same time until the next Restart.
 */
#include "tween/ShakePath.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

ShakePath::ShakePath(float duration, float strength, float vibrato, float randomnessDeg, std::mt19937& rng) {
    Restart(duration, strength, vibrato, randomnessDeg, rng);
}

void ShakePath::Restart(float duration, float strength, float vibrato, float randomnessDeg,
                        std::mt19937& rng) {
    _duration = std::max(0.0f, duration);
    _points.clear();
    // A duration of 0.5 with vibrato 10 gives 5 turns and so six points; the minimum of one turn
    // leaves just the two rest points.
    const int turns = std::max(1, static_cast<int>(std::lround(vibrato * _duration)));
    std::uniform_real_distribution<float> full(0.0f, 360.0f);
    std::uniform_real_distribution<float> turn(-randomnessDeg * 0.5f, randomnessDeg * 0.5f);
    _points.reserve(static_cast<std::size_t>(turns) + 1);
    _points.push_back({});
    float angle = full(rng);
    for (int i = 0; i < turns - 1; ++i) {
        // With 5 turns the four moving points lie at 1, 0.8, 0.6 and 0.4 of strength.
        const float length = strength * (1.0f - static_cast<float>(i) / static_cast<float>(turns));
        const float rad = angle * std::numbers::pi_v<float> / 180.0f;
        _points.push_back({std::cos(rad) * length, std::sin(rad) * length});
        angle += 180.0f + turn(rng);
    }
    _points.push_back({}); // the last turn settles back at rest
}

Vec2 ShakePath::At(float time) const {
    if (_duration <= 0.0f || time >= _duration || time <= 0.0f || _points.size() < 2) return {};
    const float segments = static_cast<float>(_points.size() - 1);
    const float at = time / _duration * segments;
    // Rounding could bring the position up to the last point, and the clamp keeps i + 1 inside the
    // list.
    const auto i = std::min(static_cast<std::size_t>(at), _points.size() - 2);
    const float t = at - static_cast<float>(i);
    return _points[i] + (_points[i + 1] - _points[i]) * t;
}

} // namespace Engine
