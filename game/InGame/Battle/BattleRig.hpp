#pragma once
#include "core/Vec2.hpp"
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class RigData;
class RigLibrary;
class Skeleton;
} // namespace Engine

namespace Brimhold {

// The posed rig of one battle entity, owned by the model and advanced in every battle step, so
// wind-ups, muzzles and hit points are the same headless and in the window (the views only draw
// the pose). Without a rig asset every answer falls back to the entity's own position and a
// wind-up of 0.
class BattleRig {
public:
    BattleRig(std::shared_ptr<const Engine::RigData> rig, std::string attackClip);
    ~BattleRig();

    // Null when the rig is missing (logged by the library).
    static std::unique_ptr<BattleRig> Load(Engine::RigLibrary& library, std::string_view path,
                                           std::string attackClip);

    // Back to the state a new rig of the same asset has, keeping its storage (a pooled enemy's next spawn).
    void Restart(std::string attackClip);
    // From the start of the attack clip to its first "fire" event (else half the clip).
    float WindupTime() const { return _windup; }
    void PlayAttack();
    void PlayMove(bool moving);
    void SetFacing(int facing);
    void Update(float dt);
    // World points of the "weapon" and "body" bones for an entity standing at `position`.
    Engine::Vec2 Muzzle(Engine::Vec2 position) const;
    Engine::Vec2 HitPoint(Engine::Vec2 position) const;
    const Engine::Skeleton& Pose() const { return *_skeleton; }
    const std::string& AttackClip() const { return _attackClip; }
    void SetAttackClip(std::string clip);

private:
    static constexpr int PlayingEntries = 4;

    std::unique_ptr<Engine::Skeleton> _skeleton;
    std::string _attackClip;
    float _windup = 0.0f;
    bool _moving = false;
};

} // namespace Brimhold
