#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"

namespace Brimhold {

// Unlock rules, daily and guide missions, and that every scarce currency can be earned.
class ProgressContentRules {
public:
    static void Check(const ContentSet& set, ContentReport& report);

private:
    static void CheckUnlocks(const ContentSet& set, ContentReport& report);
    static void CheckMissions(const ContentSet& set, ContentReport& report);
    static void CheckEarnable(const ContentSet& set, ContentReport& report);
};

} // namespace Brimhold
