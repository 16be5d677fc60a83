#pragma once
#include "InGame/Battle/Skills/ThrowSeriesSkill.hpp"

namespace Brimhold {

// A series of poisoned throws (the row names the poison).
class Skill_ThrowPotato : public ThrowSeriesSkill {
public:
    using ThrowSeriesSkill::ThrowSeriesSkill;
};

} // namespace Brimhold
