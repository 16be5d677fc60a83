#pragma once
#include "Core/Table/Data/WaveData.hpp"
#include "Core/Table/Scripts/Table.hpp"

namespace Brimhold {

// The WaveData rows. Keyed by stage x 10000 + wave x 100.
class WaveTable : public Table<WaveData, int> {
public:
    std::string_view TypeName() const override { return "WaveTable"; }
};

} // namespace Brimhold
