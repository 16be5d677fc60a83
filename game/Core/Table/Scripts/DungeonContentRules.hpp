#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"
#include <string_view>

namespace Brimhold {

// The two dungeons: table rows, configs, level keys, tickets and the enemies they send.
class DungeonContentRules {
public:
    static void Check(const ContentSet& set, ContentReport& report);

    // The highest level whose row (the config's Id + level) exists with every level below it from 1;
    // 0 without a config or a level-1 row.
    template <class TLevelTable>
    static int TopLevel(const TLevelTable& table, const ContentSet& set, std::string_view configName) {
        const int id = ConfigId(set, configName);
        if (id < 0) return 0;
        int level = 0;
        while (level < 1000 && table.GetData(id + level + 1)) ++level;
        return level;
    }

private:
    static int ConfigId(const ContentSet& set, std::string_view configName);
    static void CheckDungeonRows(const ContentSet& set, ContentReport& report);
    static void CheckSkillLevels(const ContentSet& set, ContentReport& report);
    static void CheckUnitLevels(const ContentSet& set, ContentReport& report);
};

} // namespace Brimhold
