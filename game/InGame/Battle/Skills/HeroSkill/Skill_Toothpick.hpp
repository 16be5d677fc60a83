#pragma once
#include "InGame/Battle/Skills/PierceShotSkill.hpp"

namespace Brimhold {

// Unlimited-piercing toothpicks.
class Skill_Toothpick : public PierceShotSkill {
public:
    using PierceShotSkill::PierceShotSkill;
};

} // namespace Brimhold
