/*
 * Checks the name and number tables of the game's enums. A typed test runs over a list of enum
 * types and proves that numbers and names are unique and convert back and forth. The plain tests
 * then pin chosen numbers, entry counts and spellings, so that renumbering or renaming one of
 * these fails here. The last one probes the edges of the gaps in enums whose numbers are not
 * contiguous.
 */
#include "Common/Enums/EContentsCondition.hpp"
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Enums/EDungeonType.hpp"
#include "Common/Enums/EEffect.hpp"
#include "Common/Enums/EEnemyType.hpp"
#include "Common/Enums/EEquipmentSlotType.hpp"
#include "Common/Enums/EHitType.hpp"
#include "Common/Enums/ELanguageType.hpp"
#include "Common/Enums/EMissionType.hpp"
#include "Common/Enums/EModifierType.hpp"
#include "Common/Enums/EMoveType.hpp"
#include "Common/Enums/ERarityType.hpp"
#include "Common/Enums/EResearchType.hpp"
#include "Common/Enums/EStatType.hpp"
#include "Common/Enums/ETargetingType.hpp"
#include "Common/Enums/ETutorialAnchor.hpp"
#include "Common/Enums/ETutorialGate.hpp"
#include "Common/Enums/ETutorialSignal.hpp"
#include "Common/Enums/EUnlockType.hpp"
#include "Common/Enums/EnumRange.hpp"
#include "Common/Enums/SavePriority.hpp"
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Brimhold::Enums;
using Brimhold::Enums::EnumRange;

namespace {

// Holds nothing; it exists so the typed test can run once per enum. A new enum is covered after it
// is added to AllEnums.
template <class E>
class EveryEnum : public ::testing::Test {};

using AllEnums =
    ::testing::Types<ECurrencyType, EStatType, EModifierType, ERarityType, EEquipmentSlotType, EDungeonType,
                     EMissionType, EContentsCondition, EUnlockType, ETargetingType, EEnemyType, EEffect,
                     EHitType, EMoveType, EResearchType, ETutorialAnchor, ETutorialGate, ETutorialSignal,
                     Brimhold::ELanguageType, Brimhold::SavePriority>;
TYPED_TEST_SUITE(EveryEnum, AllEnums);

} // namespace

TYPED_TEST(EveryEnum, NamesAndNumbersAreUniqueAndRoundTrip) {
    using E = TypeParam;
    std::set<long long> numbers;
    std::set<std::string> names;
    for (const auto& entry : EnumRange::Entries<E>()) {
        const auto number = static_cast<long long>(entry.Value);
        EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " twice";
        EXPECT_TRUE(names.insert(std::string(entry.Name)).second) << entry.Name << " twice";
        // ToString and TryParse are called unqualified, so argument-dependent lookup also finds
        // the overloads of the two enums that live in Brimhold itself.
        EXPECT_EQ(ToString(entry.Value), entry.Name);
        E parsed{};
        ASSERT_TRUE(TryParse(entry.Name, parsed)) << entry.Name;
        EXPECT_EQ(parsed, entry.Value);
        EXPECT_TRUE(EnumRange::IsDefined<E>(number));
    }
    // The set is ordered, so its last element is the largest number and one more cannot be an
    // entry.
    EXPECT_FALSE(EnumRange::IsDefined<E>(*numbers.rbegin() + 1));
    // Cut to 32 bits, INT_MAX + 1 would wrap to INT_MIN and INT_MIN - 1 to INT_MAX. The check has
    // to compare the wide number before any narrowing.
    EXPECT_FALSE(EnumRange::IsDefined<E>(static_cast<long long>(INT_MAX) + 1));
    EXPECT_FALSE(EnumRange::IsDefined<E>(static_cast<long long>(INT_MIN) - 1));
    // A failed parse must leave the caller's variable as it was.
    E untouched = EnumRange::Entries<E>().front().Value;
    EXPECT_FALSE(TryParse("no such value", untouched));
    EXPECT_EQ(untouched, EnumRange::Entries<E>().front().Value);
}

TEST(Enums, StoredNumbersAreFixed) {
    EXPECT_EQ(static_cast<int>(ECurrencyType::DungeonKey_Unit), 7);
    EXPECT_EQ(static_cast<int>(ECurrencyType::SkillShard_2000), 100);
    EXPECT_EQ(static_cast<int>(ECurrencyType::SkillShard_2100),
              105); // the name carries the skill id, not the number
    EXPECT_EQ(static_cast<int>(ECurrencyType::SkillShard_2400), 114);
    EXPECT_EQ(static_cast<int>(ECurrencyType::UnitShard_3000), 200);
    EXPECT_EQ(static_cast<int>(ECurrencyType::UnitShard_3400), 207);
    EXPECT_EQ(static_cast<int>(EStatType::MoveSpeed), 20);
    EXPECT_EQ(static_cast<int>(EStatType::KnockbackRegistance), 21);
    // Not all enums start at 0, so a check for a negative number cannot stand in for IsDefined.
    EXPECT_EQ(static_cast<int>(ERarityType::None), -1);
    EXPECT_EQ(static_cast<int>(ERarityType::Transcend), 6);
    EXPECT_EQ(static_cast<int>(EEquipmentSlotType::Wing), 7);
    EXPECT_EQ(static_cast<int>(EMissionType::ClearDungeon2), 16);
    EXPECT_EQ(static_cast<int>(EContentsCondition::Guide), 6);
    EXPECT_EQ(static_cast<int>(EUnlockType::UnitSweepOpen), 26);
    EXPECT_EQ(static_cast<int>(ETargetingType::Random), 6);
    EXPECT_EQ(static_cast<int>(EEffect::Poison), 6);
    EXPECT_EQ(static_cast<int>(EResearchType::IncreaseHeroDamage), 4000);
    EXPECT_EQ(static_cast<int>(EResearchType::IncreaseHeroCriticalDamage), 4009);
    EXPECT_EQ(static_cast<int>(ETutorialSignal::GuideClaimed), 3);
    EXPECT_EQ(static_cast<int>(Brimhold::SavePriority::Immediate), 1);
    // Currencies fill three blocks: 0 to 7, 100 to 114 and 200 to 207, together 31. Adding an
    // entry to one of these three enums fails its count here, so the change has to be made
    // knowingly.
    EXPECT_EQ(EnumRange::Entries<ECurrencyType>().size(), 8u + 15u + 8u);
    EXPECT_EQ(EnumRange::Entries<EStatType>().size(), 22u);
    EXPECT_EQ(EnumRange::Entries<EUnlockType>().size(), 27u);
}

// The text is compared letter for letter. Where such a name is part of an asset path, renaming the
// enumerator changes the path as well.
TEST(Enums, NamesThatReachPathsAndKeys) {
    EXPECT_EQ(ToString(ERarityType::None), "None"); // "Sprites/UIs/Frame/None"
    EXPECT_EQ(ToString(EEquipmentSlotType::Pendant), "Pendant");
    EXPECT_EQ(ToString(EDungeonType::UnitDungeon), "UnitDungeon");
    EXPECT_EQ(ToString(ETargetingType::BossOrElite), "BossOrElite");
    EXPECT_EQ(ToString(EContentsCondition::ForgeLevel), "ForgeLevel");
    EXPECT_EQ(ToString(EEnemyType::boss), "boss");
    EXPECT_EQ(ToString(EStatType::KnockbackRegistance), "KnockbackRegistance");
    EXPECT_EQ(ToString(EUnlockType::GuidMissionOpen), "GuidMissionOpen");
    EXPECT_EQ(ToString(Brimhold::ELanguageType::ko), "ko");
    // 50 lies in the gap between 7 and 100; a value without an entry gives an empty string, not an
    // exception.
    EXPECT_EQ(ToString(static_cast<ECurrencyType>(50)), "");
    EEnemyType parsed{};
    EXPECT_FALSE(TryParse("Boss", parsed)); // case matters
}

TEST(Enums, RangeChecksSkipTheGaps) {
    struct Case {
        long long raw;
        bool defined;
    };
    // Tests both sides of each block edge, such as 7 and 8 or 99 and 100. 2100 is the skill id
    // inside a name and not a number of the enum.
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{7, true}, Case{8, false}, Case{99, false},
                         Case{100, true}, Case{114, true}, Case{115, false}, Case{199, false},
                         Case{200, true}, Case{207, true}, Case{208, false}, Case{2100, false}}) {
        EXPECT_EQ(EnumRange::IsDefined<ECurrencyType>(c.raw), c.defined) << c.raw;
    }
    // Starts at Epic so that the change to None is visible. The failed call with -2 must then
    // leave None in place.
    ERarityType rarity = ERarityType::Epic;
    EXPECT_TRUE(EnumRange::TryFromInt(-1, rarity));
    EXPECT_EQ(rarity, ERarityType::None);
    EXPECT_FALSE(EnumRange::TryFromInt(-2, rarity));
    EXPECT_EQ(rarity, ERarityType::None);
    // One past KnockbackRegistance, which is 21, this time through the overload that takes the
    // enum value.
    EXPECT_FALSE(EnumRange::IsDefined(static_cast<EStatType>(22)));
}
