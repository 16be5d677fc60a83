/*
 * Plays an entity's idle, move and attack clips on track 0 of one skeleton and reads world points
 * from its bones. The constructor and Restart both end in a posed idle, so a reused rig answers
 * like a new one. PlayMove keeps the moving flag that PlayAttack reads to pick the loop queued
 * behind the attack.
 */
#include "InGame/Battle/BattleRig.hpp"
#include "anim/RigData.hpp"
#include "anim/RigLibrary.hpp"
#include "anim/Skeleton.hpp"

namespace Brimhold {

BattleRig::BattleRig(std::shared_ptr<const Engine::RigData> rig, std::string attackClip)
    : _skeleton(std::make_unique<Engine::Skeleton>(std::move(rig))) {
    SetAttackClip(std::move(attackClip));
    // An attack over a loop: the attack, the loop it replaced while it mixes out, the loop queued
    // after it, and the new entry made before the old ones are let go.
    _skeleton->Reserve(PlayingEntries, 1);
    _skeleton->SetAnimation(0, "idle", true);
    _skeleton->ApplyPose();
}

BattleRig::~BattleRig() = default;

void BattleRig::Restart(std::string attackClip) {
    _skeleton->ClearTracks();
    _skeleton->SetFlipX(false);
    _moving = false;
    SetAttackClip(std::move(attackClip));
    _skeleton->SetAnimation(0, "idle", true);
    // Posed at once, so Muzzle and HitPoint don't answer from the last life's pose before the
    // first Update.
    _skeleton->ApplyPose();
}

std::unique_ptr<BattleRig> BattleRig::Load(Engine::RigLibrary& library, std::string_view path,
                                           std::string attackClip) {
    auto rig = library.Load(path);
    return rig ? std::make_unique<BattleRig>(std::move(rig), std::move(attackClip)) : nullptr;
}

void BattleRig::SetAttackClip(std::string clip) {
    _attackClip = std::move(clip);
    // The wind-up belongs to the clip, so the two are set together and WindupTime needs no search.
    _windup = Engine::GetWindupTime(_skeleton->Rig(), _attackClip);
}

void BattleRig::PlayAttack() {
    _skeleton->SetAnimation(0, _attackClip, false);
    _skeleton->AddAnimation(0, _moving ? "move" : "idle", true, 0.0f);
}

void BattleRig::PlayMove(bool moving) {
    // Without this, a call with an unchanged state would restart the loop at its first frame.
    if (moving == _moving) return;
    _moving = moving;
    const auto* current = _skeleton->Current(0);
    if (current && current->Clip == _attackClip) return; // the queued loop follows the attack
    _skeleton->SetAnimation(0, moving ? "move" : "idle", true);
}

void BattleRig::SetFacing(int facing) {
    // Zero keeps the last facing.
    if (facing != 0) _skeleton->SetFlipX(facing < 0);
}

void BattleRig::Update(float dt) { _skeleton->Update(dt); }

Engine::Vec2 BattleRig::Muzzle(Engine::Vec2 position) const {
    return position + _skeleton->BoneWorldPosition("weapon");
}

Engine::Vec2 BattleRig::HitPoint(Engine::Vec2 position) const {
    return position + _skeleton->BoneWorldPosition("body");
}

} // namespace Brimhold
