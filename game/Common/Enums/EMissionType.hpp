#pragma once
#include "Common/Enums/EnumEntry.hpp"
#include <cstdint>
#include <span>
#include <string_view>

namespace Brimhold::Enums {

// What a mission counts. The numbers are fixed: data files store them.
enum class EMissionType : std::int32_t {
    LoginDaily = 0,
    ForgeEquipment = 1,
    KillEnemy = 2,
    KillElite = 3,
    KillBoss = 4,
    ClearWave = 5,
    ClearStage = 6,
    DrawSkill = 7,
    DrawUnit = 8,
    ClearDungeon = 9,
    UpgradeResearch = 10,
    WatchAd = 11,
    UpgradeForge = 12,
    CombatPower = 13,
    SweepDungeon = 14,
    ClearDungeon1 = 15,
    ClearDungeon2 = 16
};

// Every value with its name, in declaration order.
std::span<const Enums::EnumEntry<EMissionType>> EnumEntries(EMissionType);
// The value's name; empty for a number that is no value.
std::string_view ToString(EMissionType value);
// Exact, case-sensitive name match.
bool TryParse(std::string_view name, EMissionType& value);

} // namespace Brimhold::Enums
