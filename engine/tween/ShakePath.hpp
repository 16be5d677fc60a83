#pragma once
#include "core/Vec2.hpp"
#include <random>
#include <vector>

namespace Engine {

// The offsets of one shake: `vibrato` turns per second, each a step to a point in a direction
// roughly opposite the last (within ±randomness/2 of it), the first fully random, with a length
// fading linearly from `strength` to 0 at the end. Between points the offset moves in a straight
// line, so it never goes beyond `strength`.
class ShakePath {
public:
    ShakePath() = default; // no shake: zero everywhere
    ShakePath(float duration, float strength, float vibrato, float randomnessDeg, std::mt19937& rng);
    // Makes a new path in place, keeping the points' storage: a shake restarted on every hit
    // allocates nothing once its longest path was made. Same draws from `rng` as the constructor.
    void Restart(float duration, float strength, float vibrato, float randomnessDeg, std::mt19937& rng);

    // The offset at `time` seconds into the shake; zero at and after the end.
    Vec2 At(float time) const;
    const std::vector<Vec2>& Points() const { return _points; }
    float Duration() const { return _duration; }

private:
    std::vector<Vec2> _points; // _points[0] is the rest (0, 0); the last one is back at rest
    float _duration = 0.0f;
};

} // namespace Engine
