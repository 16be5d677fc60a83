/*
 * Declares a rule group without state: one public entry runs the private checks, each of which
 * reads the set and appends what it finds to the report.
 */
#pragma once
#include "Core/Table/Scripts/ContentReport.hpp"
#include "Core/Table/Scripts/ContentSet.hpp"

namespace Brimhold {

// Currencies, equipment ids and slots, stat rows, rarities, forge levels and the shop.
class EconomyContentRules {
public:
    static void Check(const ContentSet& set, ContentReport& report);

private:
    static void CheckCurrencies(const ContentSet& set, ContentReport& report);
    static void CheckEquipmentIds(const ContentSet& set, ContentReport& report);
    static void CheckSlotsAndStats(const ContentSet& set, ContentReport& report);
    static void CheckRarities(const ContentSet& set, ContentReport& report);
    static void CheckForgeLevels(const ContentSet& set, ContentReport& report);
    // Finds equipment by id range alone, so it relies on CheckEquipmentIds to prove that an id
    // matches its row's slot and rarity.
    static void CheckForgePools(const ContentSet& set, ContentReport& report);
    static void CheckShop(const ContentSet& set, ContentReport& report);
};

} // namespace Brimhold
