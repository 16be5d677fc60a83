#pragma once
#include "InGame/Battle/Skills/ThrowSeriesSkill.hpp"

namespace Brimhold {

// A series of throws.
class Skill_ThrowChestnuts : public ThrowSeriesSkill {
public:
    using ThrowSeriesSkill::ThrowSeriesSkill;
};

} // namespace Brimhold
