/*
 * Checks that a player can move forward: unlock rules exist and the first slots open early,
 * missions have targets and rewards, and key currencies can be earned. The first two checks look
 * at rows one by one, while the last adds up rewards across the mission, shop and dungeon tables
 * and compares totals. Nothing is carried from one check to the next, so their order affects the
 * order of the messages and not what is found.
 */
#include "Core/Table/Scripts/ProgressContentRules.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Core/Table/Tables/ContentsUnlockTable.hpp"
#include "Core/Table/Tables/DailyMissionTable.hpp"
#include "Core/Table/Tables/Dungeon_SkillTable.hpp"
#include "Core/Table/Tables/Dungeon_UnitTable.hpp"
#include "Core/Table/Tables/GuideMissionTable.hpp"
#include "Core/Table/Tables/ShopItemTable.hpp"
#include <map>
#include <string>

namespace Brimhold {

namespace {

constexpr int MinDailyMissions = 6;
constexpr int MinGuideMissions = 30;
constexpr int DrawCost = 50;    // stones for one draw of five
constexpr int EarlyStage = 201; // the first slots open before stage 2 wave 1

std::string Str(int value) { return std::to_string(value); }

std::string Name(Enums::ECurrencyType currency) { return std::string(Enums::EnumRange::NameOf(currency)); }

} // namespace

void ProgressContentRules::Check(const ContentSet& set, ContentReport& report) {
    CheckUnlocks(set, report);
    CheckMissions(set, report);
    CheckEarnable(set, report);
}

void ProgressContentRules::CheckUnlocks(const ContentSet& set, ContentReport& report) {
    const auto& unlocks = set.Get<ContentsUnlockTable>();
    for (const auto& entry : Enums::EnumRange::Entries<Enums::EUnlockType>()) {
        const ContentsUnlockData* row = unlocks.GetData(static_cast<int>(entry.Value));
        if (!row) {
            report.Error("ContentsUnlockTable has no rule for " + std::string(entry.Name) +
                         " (a locked button reads it for its hint)");
            continue;
        }
        if (row->ContentsType() != entry.Value)
            report.Error("ContentsUnlockTable row " + std::string(entry.Name) +
                         ": ContentsType differs from the key");
    }
    for (auto first : {Enums::EUnlockType::SkillSlot1Open, Enums::EUnlockType::UnitSlot1Open}) {
        const ContentsUnlockData* row = unlocks.GetData(static_cast<int>(first));
        // A Stage rule passes with a Count up to 201 and fails at 202; under another condition the
        // Count must be 0 or less, so 1 already fails.
        const bool early =
            row && ((row->Condition() == Enums::EContentsCondition::Stage && row->Count() <= EarlyStage) ||
                    row->Count() <= 0);
        // A missing row is left to the loop above, which has already reported it.
        if (row && !early)
            report.Error("the rule of " + std::string(Enums::EnumRange::NameOf(first)) +
                         " must open early (by stage 2-1), so that the first skill and unit can be slotted");
    }
}

void ProgressContentRules::CheckMissions(const ContentSet& set, ContentReport& report) {
    const auto& daily = set.Get<DailyMissionTable>();
    const auto& guide = set.Get<GuideMissionTable>();
    if (static_cast<int>(daily.GetKeys().size()) < MinDailyMissions)
        report.Error("DailyMissionTable has " + Str(static_cast<int>(daily.GetKeys().size())) +
                     " missions; at least " + Str(MinDailyMissions) + " are needed");
    // Daily keys may have gaps, as the rows are taken by the keys they have; the guide rows below
    // must be numbered from 0.
    for (int key : daily.GetKeys()) {
        const DailyMissionData* row = daily.GetData(key);
        if (row->TargetCount() <= 0 || row->RewardAmount() <= 0)
            report.Error("DailyMissionTable row " + Str(key) +
                         ": TargetCount and RewardAmount must be above 0");
    }
    const int guideCount = static_cast<int>(guide.GetKeys().size());
    if (guideCount < MinGuideMissions)
        report.Error("GuideMissionTable has " + Str(guideCount) + " missions; at least " +
                     Str(MinGuideMissions) + " are needed");
    for (int index = 0; index < guideCount; ++index) {
        const GuideMissionData* row = guide.GetData(index);
        if (!row) {
            report.Error("GuideMissionTable keys must run from 0 without gaps (the guide line ends at the "
                         "first missing index " +
                         Str(index) + ")");
            // Stops at the first gap: with keys 0, 1 and 3 the count is 3, index 2 is reported,
            // and row 3 is not examined until the gap is closed.
            break;
        }
        if (row->TargetCount() <= 0 || row->RewardAmount() <= 0)
            report.Error("GuideMissionTable row " + Str(index) +
                         ": TargetCount and RewardAmount must be above 0");
        // A target of a type that is not counted can't be reached, so the guide line would stay at
        // this mission.
        if (row->MissionType() == Enums::EMissionType::UpgradeResearch)
            report.Error("GuideMissionTable row " + Str(index) +
                         " waits for UpgradeResearch, which is never counted");
    }
}

void ProgressContentRules::CheckEarnable(const ContentSet& set, ContentReport& report) {
    // Sums rewards per currency in long long, since int amounts from five tables could overflow an
    // int. How often a source pays is not weighed, so a total shows that a source exists and is no
    // measure of income.
    std::map<Enums::ECurrencyType, long long> earned;
    for (const auto& row : set.Get<DailyMissionTable>().DataList())
        if (row) earned[row->RewardCurrency()] += row->RewardAmount();
    for (const auto& row : set.Get<GuideMissionTable>().DataList())
        if (row) earned[row->RewardCurrency()] += row->RewardAmount();
    for (const auto& row : set.Get<ShopItemTable>().DataList())
        if (row) earned[row->RewardCurrencyId()] += row->RewardAmount();
    for (const auto& row : set.Get<Dungeon_SkillTable>().DataList())
        if (row) earned[row->RewardId()] += row->RewardAmount();
    for (const auto& row : set.Get<Dungeon_UnitTable>().DataList())
        if (row) earned[row->RewardId()] += row->RewardAmount();
    using C = Enums::ECurrencyType;
    // operator[] creates a 0 for a currency that no row pays, so it fails the test like a zero
    // total.
    for (C currency : {C::Diamond, C::DungeonKey_Skill, C::DungeonKey_Unit})
        if (earned[currency] <= 0)
            report.Error("nothing pays " + Name(currency) + " (missions, shop or dungeon rewards)");
    // The first stones must come without a dungeon: the dungeons are entered after the first draws.
    for (C stone : {C::SkillStone, C::UnitStone}) {
        // Counts guide missions alone, so stones from daily missions, the shop or dungeons cannot
        // make up a shortfall: rewards of 20 and 30 reach 50 and pass, 20 and 29 fail.
        long long fromMissions = 0;
        for (const auto& row : set.Get<GuideMissionTable>().DataList())
            if (row && row->RewardCurrency() == stone) fromMissions += row->RewardAmount();
        if (fromMissions < DrawCost)
            report.Error("the guide missions pay " + std::to_string(fromMissions) + " " + Name(stone) +
                         "; the first draw needs " + Str(DrawCost));
    }
}

} // namespace Brimhold
