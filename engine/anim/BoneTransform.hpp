#pragma once
#include "core/Vec2.hpp"
#include <cmath>

namespace Engine {

// A 2D affine transform: p' = (A*x + B*y + X, C*x + D*y + Y).
struct BoneTransform {
    float A = 1, B = 0, C = 0, D = 1;
    float X = 0, Y = 0;

    static BoneTransform Local(Vec2 position, float rotationDegrees, Vec2 scale) {
        const float r = rotationDegrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
    }
    BoneTransform operator*(const BoneTransform& o) const {
        return {A * o.A + B * o.C, A * o.B + B * o.D,     C * o.A + D * o.C,
                C * o.B + D * o.D, A * o.X + B * o.Y + X, C * o.X + D * o.Y + Y};
    }
    Vec2 Apply(Vec2 p) const { return {A * p.x + B * p.y + X, C * p.x + D * p.y + Y}; }
    Vec2 Position() const { return {X, Y}; }
    // Direction of the local x axis, in degrees.
    float Rotation() const { return std::atan2(C, A) * 180.0f / 3.14159265358979f; }
};

} // namespace Engine
