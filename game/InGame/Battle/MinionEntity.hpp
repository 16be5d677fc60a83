#pragma once
#include "InGame/Battle/IBattleAttacker.hpp"
#include <functional>
#include <memory>

namespace Brimhold {

class RuntimeUnitData;

// One summoned unit: it attacks, it is never a target and has no hit points.
class MinionEntity : public IBattleAttacker {
public:
    // A unit the collection does not own gets no attack record and never attacks.
    MinionEntity(int id, Engine::Vec2 position);

    const std::shared_ptr<const RuntimeUnitData>& Data() const { return _data; }
    int InstanceId() const override { return _instanceId; }
    void SetInstanceId(int id) { _instanceId = id; }
    Engine::Vec2 Position() const override {
        return PositionProvider ? PositionProvider() : _initialPosition;
    }
    Engine::Vec2 Muzzle() const override { return MuzzleProvider ? MuzzleProvider() : Position(); }
    const SkillList& Skills() const override { return _skills; }
    float BaseWindupTime() const override { return BaseWindupTimeProvider ? BaseWindupTimeProvider() : 0.0f; }
    StatModifier& Modifier() const override;
    void NotifyAttack(const RuntimeEntitySkillData& skill) override { OnAttack.Invoke(skill); }

    std::function<Engine::Vec2()> PositionProvider;
    std::function<Engine::Vec2()> MuzzleProvider;
    std::function<float()> BaseWindupTimeProvider;

private:
    std::shared_ptr<const RuntimeUnitData> _data;
    SkillList _skills;
    Engine::Vec2 _initialPosition;
    int _instanceId = 0;
};

} // namespace Brimhold
