#pragma once

namespace Brimhold {

// Tuning shared by the skill behaviours.
class SkillConstants {
public:
    SkillConstants() = delete;
    static constexpr float SplashRadius = 0.8f;
};

} // namespace Brimhold
