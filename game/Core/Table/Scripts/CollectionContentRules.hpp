#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"

namespace Brimhold {

// Skills and units: the fixed ids, their shards, upgrade rows for every reachable level, and the draws.
class CollectionContentRules {
public:
    static void Check(const ContentSet& set, ContentReport& report);

private:
    static void CheckSkills(const ContentSet& set, ContentReport& report);
    static void CheckUnits(const ContentSet& set, ContentReport& report);
    static void CheckDraws(const ContentSet& set, ContentReport& report);
};

} // namespace Brimhold
