#pragma once
#include "InGame/Battle/Skills/PierceShotSkill.hpp"

namespace Brimhold {

// Unlimited-piercing pepper shots.
class Skill_ShotPepper : public PierceShotSkill {
public:
    using PierceShotSkill::PierceShotSkill;
};

} // namespace Brimhold
