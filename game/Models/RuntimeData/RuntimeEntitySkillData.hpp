#pragma once
#include "InGame/Battle/EntityHandle.hpp"
#include <functional>
#include <memory>

namespace Brimhold {

class EntitySkillData;
class SkillBase;

// The attack record of one attacker (hero, skill, unit or enemy): its attack row, the live
// providers of its numbers and the attack cycle's state. Every attacker gets its own record.
class RuntimeEntitySkillData {
public:
    // Read at every use, so stat changes reach an attack at once.
    struct RuntimeStatData {
        std::function<float()> Damage;   // per hit
        std::function<float()> Interval; // seconds between attacks
        std::function<float()> Range;    // world units
    };

    // `data` may be null (no row of that id); rows live as long as the table system.
    RuntimeEntitySkillData(int id, const EntitySkillData* data, RuntimeStatData stat);

    // A new record for the attack id, its row looked up in the entity-skill table.
    static std::shared_ptr<RuntimeEntitySkillData> Create(int id, RuntimeStatData stat);

    int Id() const { return _id; }
    const EntitySkillData* Data() const { return _data; }
    const RuntimeStatData& Stat() const { return _stat; }

    // Attack-cycle state, owned and changed by the battle. The record outlives battle worlds
    // (the hero's basic attack lives for the process), so the target is a checked handle that
    // the battle world resolves, never a pointer.
    float Timer = 0.0f;
    bool WindupStarted = false;
    EntityHandle Target;
    // The behaviour serving this record, made by the skill factory on first use. It keeps no
    // state beyond the record, so one object serves every pass of the attack cycle.
    std::shared_ptr<SkillBase> Behaviour;

private:
    int _id;
    const EntitySkillData* _data;
    RuntimeStatData _stat;
};

} // namespace Brimhold
