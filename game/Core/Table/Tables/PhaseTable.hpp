#pragma once
#include "Core/Table/Data/PhaseData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The PhaseData rows. Found by scanning DataList for a stage and wave, never by key.
class PhaseTable : public Table<PhaseData, int> {
public:
    std::string_view TypeName() const override { return "PhaseTable"; }
};

} // namespace Brimhold
