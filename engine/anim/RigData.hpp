#pragma once
#include "core/Vec2.hpp"
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A bone's setup pose: local to its parent (rotation in degrees, counter-clockwise).
struct RigBone {
    std::string Name;
    int Parent = -1; // index into the rig's bones; -1 for a root
    Vec2 Position;
    float Rotation = 0;
    Vec2 Scale{1, 1};
};

// A sprite carried by a bone: centred at Offset in the bone's space, Size in world units.
// Higher Order draws later (in front).
struct RigSprite {
    int Bone = -1;
    std::string Sprite; // resource path, e.g. "Sprites/Rigs/Hero_Body"
    Vec2 Offset;
    Vec2 Size{1, 1};
    int Order = 0;
};

struct RigEvent {
    std::string Name;
    float Time = 0;
};

struct RigVecKey {
    float Time = 0;
    Vec2 Value;
};

struct RigAngleKey {
    float Time = 0;
    float Value = 0;
};

// Keys of one bone in one clip, relative to its setup pose: translate adds, rotate adds degrees,
// scale multiplies. Times ascend; values between keys are linear, outside the keys they hold.
struct RigBoneTimeline {
    int Bone = -1;
    std::vector<RigVecKey> Translate;
    std::vector<RigAngleKey> Rotate;
    std::vector<RigVecKey> Scale;
};

struct RigClip {
    std::string Name;
    float Duration = 0;
    std::vector<RigEvent> Events; // sorted by time, ties in file order
    std::vector<RigBoneTimeline> Bones;
};

// An immutable rig loaded from JSON (assets/Rigs/<Name>.json); docs/rigs.md describes the format.
class RigData {
public:
    // Throws std::runtime_error naming the source and the fault (missing parent, cycle, bad number...).
    static std::shared_ptr<const RigData> FromJson(const nlohmann::json& doc, const std::string& sourceName);

    const RigClip* FindClip(std::string_view name) const; // nullptr when absent
    int FindBone(std::string_view name) const;            // -1 when absent
    const std::vector<std::string>& BoneNames() const { return _boneNames; }
    const std::vector<RigClip>& Clips() const { return _clips; }
    const std::vector<RigBone>& Bones() const { return _bones; }
    // Bones ordered so that every parent comes before its children.
    const std::vector<int>& BoneOrder() const { return _boneOrder; }
    // Sorted by Order, ties in file order.
    const std::vector<RigSprite>& Sprites() const { return _sprites; }
    const std::string& SourceName() const { return _sourceName; }

private:
    friend class RigDataParser;
    std::string _sourceName;
    std::vector<RigBone> _bones;
    std::vector<std::string> _boneNames;
    std::vector<int> _boneOrder;
    std::vector<RigSprite> _sprites;
    std::vector<RigClip> _clips;
};

// The time of the first "fire" event of the clip, else the clip's duration x fallback, else 0
// (no such clip). Views pass 0.5.
float GetWindupTime(const RigData& rig, std::string_view clip, float fallback);
inline float GetWindupTime(const RigData& rig, std::string_view clip) {
    return GetWindupTime(rig, clip, 0.5f);
}

} // namespace Engine
