/*
 * Sets up the hero's modifier over a base stat source and its basic attack on top. The
 * constructors delegate in a chain: the first supplies the loadout as the source, the second the
 * attack id from the config, and the last builds everything.
 */
#include "Models/RuntimeData/RuntimeHeroData.hpp"
#include "Core/@System/ConfigSystem.hpp"
#include "Core/@System/LoadoutSystem.hpp"
#include "Models/StaticData/HeroConfig.hpp"
#include <stdexcept>

namespace Brimhold {

using Enums::EStatType;

// The loadout is captured by reference and asked for a stat on demand, so it must outlive the
// modifier.
RuntimeHeroData::RuntimeHeroData()
    : RuntimeHeroData([&loadout = SystemRegistry::Get<LoadoutSystem>()](EStatType stat) {
          return loadout.GetStat(stat);
      }) {}

RuntimeHeroData::RuntimeHeroData(StatModifier::BaseProvider heroStats)
    : RuntimeHeroData(std::move(heroStats), BasicSkillIdFromConfig()) {}

RuntimeHeroData::RuntimeHeroData(StatModifier::BaseProvider heroStats, int basicEntitySkillId)
    : _modifier(std::make_shared<StatModifier>(std::move(heroStats))) {
    // Providers hold the modifier, not this object, so they stay valid wherever they are copied.
    const std::shared_ptr<const StatModifier> m = _modifier;
    // PhysicalDamage is a bonus share: attack 100 with 0.25 gives 125, and 0 leaves 100.
    _stat.Damage = [m] {
        return m->GetStat(EStatType::AttackDamage) * (m->GetStat(EStatType::PhysicalDamage) + 1.0f);
    };
    _stat.Interval = [m] { return 1.0f / m->GetStat(EStatType::AttackSpeed); };
    _stat.Range = [m] { return m->GetStat(EStatType::AttackRange); };
    _skill = RuntimeEntitySkillData::Create(basicEntitySkillId, _stat);
}

int RuntimeHeroData::BasicSkillIdFromConfig() {
    const auto config = SystemRegistry::Get<ConfigSystem>().Get<HeroConfig>();
    if (!config)
        throw std::runtime_error("RuntimeHeroData: the hero config \"Config/HeroConfig\" is missing");
    return config->BasicEntitySkillId();
}

} // namespace Brimhold
