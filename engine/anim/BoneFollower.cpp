/*
 * Copies a bone's world position, and its rotation if asked, onto the component's node; without a
 * target, skeleton or matching bone the node stays where it was.
 */
#include "anim/BoneFollower.hpp"
#include "anim/SkeletonRenderer.hpp"
#include "render/Renderer2D.hpp"
#include "scene/Node.hpp"

namespace Engine {

void BoneFollower::SetTarget(SkeletonRenderer* renderer, std::string bone) {
    _target.Reset(renderer);
    _bone = std::move(bone);
    Refresh();
}

bool BoneFollower::HasBone() const {
    const SkeletonRenderer* target = _target.Get();
    return target && target->GetSkeleton() && target->GetSkeleton()->Rig().FindBone(_bone) >= 0;
}

void BoneFollower::Refresh() {
    if (!HasBone()) return;
    const SkeletonRenderer* target = _target.Get();
    Node& node = GetNode();
    node.SetPosition(target->BoneWorldPosition(_bone));
    if (!_followRotation) return;
    const float parentRotation = node.Parent() ? Renderer2D::WorldRotation(*node.Parent()) : 0.0f;
    // Takes off the parent's turn: a bone at 90 under a parent at 30 gives a local 60.
    node.SetLocalRotation(target->BoneWorldRotation(_bone) - parentRotation);
}

} // namespace Engine
