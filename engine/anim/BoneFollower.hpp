#pragma once
#include "core/Ref.hpp"
#include "scene/Component.hpp"
#include <string>

namespace Engine {

class SkeletonRenderer;

// Places its node at a bone of a skeleton renderer every frame (the hero's weapon and helmet, an enemy's
// muzzle). With FollowRotation the node also turns with the bone. A view that advances the skeleton
// itself calls Refresh() right after, so the node is at the bone in that same frame.
class BoneFollower : public Component {
public:
    void SetTarget(SkeletonRenderer* renderer, std::string bone);
    const std::string& Bone() const { return _bone; }
    // Whether the target's skeleton has the bone.
    bool HasBone() const;
    bool FollowRotation() const { return _followRotation; }
    void SetFollowRotation(bool follow) { _followRotation = follow; }
    void Refresh();

protected:
    void Update(float) override { Refresh(); }

private:
    Ref<SkeletonRenderer> _target;
    std::string _bone;
    bool _followRotation = true;
};

} // namespace Engine
