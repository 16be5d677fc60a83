/*
 * Checks the data behind currencies, equipment, forging and the shop. Tables are looked up by enum
 * number or level, so many rules prove that a key exists and that the row stored there agrees with
 * it. The forge is followed as a chain, from level to rarity weights to the rarities that can be
 * drawn, and from there to equipment ids in the matching range. The checks share no state and
 * report rather than stop, so one bad row does not hide another; a table absent from the set still
 * throws.
 */
#include "Core/Table/Scripts/EconomyContentRules.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Core/Table/Tables/CurrencyTable.hpp"
#include "Core/Table/Tables/EquipmentSlotTable.hpp"
#include "Core/Table/Tables/EquipmentStatTable.hpp"
#include "Core/Table/Tables/EquipmentTable.hpp"
#include "Core/Table/Tables/ForgeLevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_LevelTable.hpp"
#include "Core/Table/Tables/ForgeWeight_RarityTable.hpp"
#include "Core/Table/Tables/RarityTable.hpp"
#include "Core/Table/Tables/ShopItemTable.hpp"
#include <regex>
#include <set>
#include <string>

namespace Brimhold {

namespace {

// Slots are looped by number from 0 to 6, so the forged slots must stay the first values of
// EEquipmentSlotType.
constexpr int ForgedSlotCount = 7; // Weapon..Pendant; wings are never forged
constexpr int ShopWidgetCount = 6;

std::string Str(int value) { return std::to_string(value); }

template <class E>
std::string NameOf(E value) {
    // A value without a name is printed as its number, so a message about an odd rarity still says
    // which one.
    auto name = Enums::EnumRange::NameOf(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

} // namespace

void EconomyContentRules::Check(const ContentSet& set, ContentReport& report) {
    CheckCurrencies(set, report);
    CheckEquipmentIds(set, report);
    CheckSlotsAndStats(set, report);
    CheckRarities(set, report);
    CheckForgeLevels(set, report);
    CheckForgePools(set, report);
    CheckShop(set, report);
}

void EconomyContentRules::CheckCurrencies(const ContentSet& set, ContentReport& report) {
    const auto& currencies = set.Get<CurrencyTable>();
    // Walks the enum and not the table, since a currency without a row can't be found by looking
    // at the rows.
    for (const auto& entry : Enums::EnumRange::Entries<Enums::ECurrencyType>()) {
        const int number = static_cast<int>(entry.Value);
        const CurrencyData* row = currencies.GetData(number);
        if (!row) {
            report.Error("CurrencyTable has no row for " + std::string(entry.Name) + " (" + Str(number) +
                         ")");
            continue;
        }
        if (row->Id() != number || row->Currency() != entry.Value)
            report.Error("CurrencyTable row " + Str(number) + ": Id and Currency must both be " +
                         Str(number));
        if (row->IconImage().empty()) report.Error("CurrencyTable row " + Str(number) + " has no IconImage");
    }
}

void EconomyContentRules::CheckEquipmentIds(const ContentSet& set, ContentReport& report) {
    const auto& equipment = set.Get<EquipmentTable>();
    const EquipmentData* base = equipment.GetData(0);
    // Looked up before the loop, because a loop over the existing keys cannot notice that key 0 is
    // missing.
    if (!base)
        report.Error("EquipmentTable has no row 0 (the starting weapon)");
    else if (base->SlotType() != Enums::EEquipmentSlotType::Weapon)
        report.Error("EquipmentTable row 0 (the starting weapon) must be a Weapon");
    for (int key : equipment.GetKeys()) {
        const EquipmentData* row = equipment.GetData(key);
        const std::string where = "EquipmentTable row " + Str(key);
        if (row->Id() != key) report.Error(where + ": Id is " + Str(row->Id()));
        // Row 0 is exempt from the id formula, the rule on a weapon's last digit and the price
        // rule.
        if (key == 0) continue;
        const int slot = static_cast<int>(row->SlotType());
        const int rarity = static_cast<int>(row->Rarity());
        // For slot 2 and rarity 3 the base is 10000 + 2000 + 300 = 12300, so key 12305 gives n = 5
        // and passes. Key 12405 gives n = 105 and fails, because it lies in the hundred that
        // belongs to rarity 4.
        const int n = key - (10000 + 1000 * slot + 100 * rarity);
        if (rarity < 0 || n < 0 || n > 99)
            report.Error(where + ": the id must be 10000 + 1000 x slot (" + Str(slot) + ") + 100 x rarity (" +
                         Str(rarity) + ") + n, n from 0 to 99");
        // The last digit carries the colour, so endings 3 to 9 are refused even where n itself is
        // in range.
        if (row->SlotType() == Enums::EEquipmentSlotType::Weapon && key % 10 > 2)
            report.Error(where + ": a weapon id must end in 0, 1 or 2 (the colour of its throw)");
        if (row->Price() <= 0) report.Error(where + ": Price must be above 0");
    }
}

void EconomyContentRules::CheckSlotsAndStats(const ContentSet& set, ContentReport& report) {
    const auto& slots = set.Get<EquipmentSlotTable>();
    const auto& stats = set.Get<EquipmentStatTable>();
    for (int slot = 0; slot < ForgedSlotCount; ++slot) {
        const EquipmentSlotData* row = slots.GetData(slot);
        const std::string where = "EquipmentSlotTable row " + Str(slot);
        if (!row) {
            report.Error("EquipmentSlotTable has no row for slot " + NameOf(Enums::EEquipmentSlotType(slot)));
            continue;
        }
        if (static_cast<int>(row->Type()) != slot) report.Error(where + ": Type must be " + Str(slot));
        if (row->MainStat().empty()) report.Error(where + ": MainStat is empty");
        // SubStat may be empty, unlike MainStat, but an id in either list must lead to a stat row.
        for (const auto* list : {&row->MainStat(), &row->SubStat()})
            for (int id : *list)
                if (!stats.GetData(id))
                    report.Error(where + " names stat row " + Str(id) + ", which EquipmentStatTable lacks");
    }
    // Goes over the stat rows themselves, so a row that no slot names is checked too.
    for (int key : stats.GetKeys()) {
        const EquipmentStatData* row = stats.GetData(key);
        const std::string where = "EquipmentStatTable row " + Str(key);
        if (static_cast<int>(row->StatType()) != key || row->Id() != key)
            report.Error(where + ": Id and StatType must both be " + Str(key));
        if (row->GrowthType() < 0 || row->GrowthType() > 2)
            report.Error(where + ": GrowthType " + Str(row->GrowthType()) + " is no growth rule (0, 1 or 2)");
        // Equal bounds pass; the range is refused when it is reversed.
        if (row->RandomMin() > row->RandomMax()) report.Error(where + ": RandomMin is above RandomMax");
    }
}

void EconomyContentRules::CheckRarities(const ContentSet& set, ContentReport& report) {
    const auto& rarities = set.Get<RarityTable>();
    // Accepts six or eight hex digits after the #. regex_match needs the whole text to fit, so a
    // trailing space fails; being static, the pattern is compiled once.
    static const std::regex colour("#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})");
    // Transcend is the upper bound, so a rarity added after it in the enum is not checked until
    // this changes.
    for (int r = 0; r <= static_cast<int>(Enums::ERarityType::Transcend); ++r) {
        const RarityData* row = rarities.GetData(r);
        const std::string where = "RarityTable row " + Str(r);
        if (!row) {
            report.Error("RarityTable has no row for " + NameOf(Enums::ERarityType(r)));
            continue;
        }
        if (static_cast<int>(row->Rarity()) != r) report.Error(where + ": Rarity must be " + Str(r));
        if (row->RarityValue() <= 0) report.Error(where + ": RarityValue must be above 0");
        if (row->StatChance() < 0 || row->StatChance() > 1)
            report.Error(where + ": StatChance must be within [0, 1]");
        if (!std::regex_match(row->ColorCode(), colour))
            report.Error(where + ": ColorCode \"" + row->ColorCode() + "\" is not an HTML colour (#RRGGBB)");
    }
}

void EconomyContentRules::CheckForgeLevels(const ContentSet& set, ContentReport& report) {
    const auto& levels = set.Get<ForgeLevelTable>();
    const auto& rarityWeights = set.Get<ForgeWeight_RarityTable>();
    const auto& itemLevels = set.Get<ForgeWeight_LevelTable>();
    if (!levels.GetData(0)) report.Error("ForgeLevelTable has no row for level 0");
    // Distinct keys without gaps run from 0 to count - 1. Keys 0, 1 and 3 give a count of 3, so
    // the loop tries 0, 1 and 2 and reports 2.
    const int count = static_cast<int>(levels.GetKeys().size());
    for (int level = 0; level < count; ++level) {
        const ForgeLevelData* row = levels.GetData(level);
        const std::string where = "ForgeLevelTable level " + Str(level);
        if (!row) {
            report.Error("ForgeLevelTable levels must run from 0 without gaps; level " + Str(level) +
                         " is missing");
            continue;
        }
        // The last level has nothing to upgrade to, so its cost, count and duration may be 0.
        const bool hasNext = levels.GetData(level + 1) != nullptr;
        if (hasNext && (row->UpgradeCost() <= 0 || row->UpgradeCount() <= 0 || row->UpgradeDuration() <= 0))
            report.Error(
                where +
                ": a level with a next level needs UpgradeCost, UpgradeCount and UpgradeDuration above 0");
        const ForgeWeight_RarityData* weights = rarityWeights.GetData(row->Weight_rarity());
        if (!weights) {
            report.Error(where + ": Weight_rarity " + Str(row->Weight_rarity()) +
                         " has no ForgeWeight_RarityTable row");
        } else {
            int total = 0;
            // Negative weights count as 0 and cannot cancel a positive one: -5 and 3 total 3.
            for (int w : weights->RateList()) total += w > 0 ? w : 0;
            if (total <= 0)
                report.Error("ForgeWeight_RarityTable row " + Str(row->Weight_rarity()) +
                             " has no positive weight");
        }
        // Looked up by the forge level itself, unlike the rarity weights, which go through the
        // row's Weight_rarity and may be shared by several levels.
        const ForgeWeight_LevelData* items = itemLevels.GetData(level);
        if (!items)
            report.Error(where + " has no ForgeWeight_LevelTable row");
        else if (items->MinLevel() < 1)
            report.Error("ForgeWeight_LevelTable level " + Str(level) +
                         ": MinLevel must be 1 or more (the relative growth rule divides by the item level)");
    }
}

void EconomyContentRules::CheckForgePools(const ContentSet& set, ContentReport& report) {
    const auto& levels = set.Get<ForgeLevelTable>();
    const auto& rarityWeights = set.Get<ForgeWeight_RarityTable>();
    const auto& equipment = set.Get<EquipmentTable>();
    // Holds the rarities with a positive weight at some forge level; the position in RateList is
    // the rarity number. The set merges the levels, so a rarity's pools are tested once however
    // many levels can draw it. A level without a weight row is passed over here, as
    // CheckForgeLevels reports it.
    std::set<int> drawable;
    for (int level : levels.GetKeys())
        if (const auto* weights = rarityWeights.GetData(levels.GetData(level)->Weight_rarity()))
            for (std::size_t r = 0; r < weights->RateList().size(); ++r)
                if (weights->RateList()[r] > 0) drawable.insert(static_cast<int>(r));
    for (int rarity : drawable) {
        for (int slot = 0; slot < ForgedSlotCount; ++slot) {
            // For rarity 2 and slot 3 the base is 13200, so one key from 13200 to 13299 is enough.
            const int base = 10000 + 1000 * slot + 100 * rarity;
            bool found = false;
            for (int key : equipment.GetKeys()) found = found || (key >= base && key < base + 100);
            if (!found)
                report.Error("the forge can draw " + NameOf(Enums::ERarityType(rarity)) + " " +
                             NameOf(Enums::EEquipmentSlotType(slot)) + ", but EquipmentTable has no id in [" +
                             Str(base) + ", " + Str(base + 100) + ")");
        }
    }
}

void EconomyContentRules::CheckShop(const ContentSet& set, ContentReport& report) {
    const auto& shop = set.Get<ShopItemTable>();
    // Too few products are reported; more than the shop shows are accepted.
    if (static_cast<int>(shop.GetKeys().size()) < ShopWidgetCount)
        report.Error("ShopItemTable has " + Str(static_cast<int>(shop.GetKeys().size())) +
                     " products; the shop shows " + Str(ShopWidgetCount));
    for (int key : shop.GetKeys()) {
        const ShopItemData* row = shop.GetData(key);
        if (row->RewardAmount() <= 0 || row->PriceAmount() <= 0)
            report.Error("ShopItemTable row " + Str(key) + ": RewardAmount and PriceAmount must be above 0");
        if (row->RewardCurrencyId() == row->PriceCurrencyId())
            report.Error("ShopItemTable row " + Str(key) + " sells a currency for itself");
    }
}

} // namespace Brimhold
