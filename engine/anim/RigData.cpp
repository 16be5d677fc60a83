/*
 * Hands parsing to RigDataParser and looks up clips and bones by exact name with linear scans that
 * return the first match.
 */
#include "anim/RigData.hpp"
#include "anim/RigDataParser.hpp"

namespace Engine {

std::shared_ptr<const RigData> RigData::FromJson(const nlohmann::json& doc, const std::string& sourceName) {
    return RigDataParser(doc, sourceName).Parse();
}

const RigClip* RigData::FindClip(std::string_view name) const {
    for (const auto& clip : _clips)
        if (clip.Name == name) return &clip;
    return nullptr;
}

int RigData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < _boneNames.size(); ++i)
        if (_boneNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Events are sorted by time, so the first match is the earliest. Without one, duration 0.8 and
// fallback 0.5 give 0.4.
float GetWindupTime(const RigData& rig, std::string_view clipName, float fallback) {
    const RigClip* clip = rig.FindClip(clipName);
    if (!clip) return 0;
    for (const auto& event : clip->Events)
        if (event.Name == "fire") return event.Time;
    return clip->Duration * fallback;
}

} // namespace Engine
