#pragma once
#include "Core/Table/Data/EffectData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The EffectData rows. Keyed by the EEffect number; no system reads it.
class EffectTable : public Table<EffectData, int> {
public:
    std::string_view TypeName() const override { return "EffectTable"; }
};

} // namespace Brimhold
