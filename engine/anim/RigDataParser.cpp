/*
 * Turns a JSON document into a checked RigData, reading bones, sprites and clips in that order.
 * Bones go first because sprites and clip timelines name them, and those names become indices on
 * the way. Optional values fall back to defaults, while a value of the wrong type or out of range
 * throws at once, so a caller gets a whole rig or an exception. The result keeps what playback
 * counts on: unique names, parents ordered before children, sorted events and key times inside
 * their clip.
 */
#include "anim/RigDataParser.hpp"
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Engine {

RigDataParser::RigDataParser(const nlohmann::json& doc, const std::string& sourceName)
    : _doc(doc), _source(sourceName), _rig(std::make_shared<RigData>()) {}

// Works once per parser: a second call would meet the bones of the first one and fail as defined
// twice.
std::shared_ptr<const RigData> RigDataParser::Parse() {
    if (!_doc.is_object()) Fail("document", "is not a JSON object");
    _rig->_sourceName = _source;
    ReadBones();
    ReadSprites();
    ReadClips();
    return _rig;
}

void RigDataParser::Fail(const std::string& where, const std::string& cause) const {
    throw std::runtime_error(_source + ": " + where + ": " + cause);
}

// A missing key gives the fallback, but a key that is present with another type, even null, fails.
float RigDataParser::Number(const nlohmann::json& node, const char* key, float fallback,
                            const std::string& where) const {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_number()) Fail(where, std::string("'") + key + "' is not a number");
    const double value = it->get<double>();
    // The limit of 1e30 lies well inside the range of float, so the narrowing below cannot
    // overflow to infinity.
    if (!std::isfinite(value) || std::fabs(value) > 1e30)
        Fail(where, std::string("'") + key + "' is not finite");
    return static_cast<float>(value);
}

Vec2 RigDataParser::Pair(const nlohmann::json& node, const char* key, Vec2 fallback,
                         const std::string& where) const {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_array() || it->size() != 2)
        Fail(where, std::string("'") + key + "' is not a pair of numbers");
    // Wrapping the two elements in an object lets Number do the checks, so a text in first place
    // fails as "sprite #0 offset: 'x' is not a number".
    const nlohmann::json pair = {{"x", (*it)[0]}, {"y", (*it)[1]}};
    return {Number(pair, "x", 0, where + " " + key), Number(pair, "y", 0, where + " " + key)};
}

// Empty text counts as missing. Skeleton relies on that: an empty clip name there marks an entry
// that plays no clip.
std::string RigDataParser::Text(const nlohmann::json& node, const char* key, const std::string& where) const {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(where, std::string("'") + key + "' is missing or not a text");
    return it->get<std::string>();
}

const nlohmann::json& RigDataParser::Array(const nlohmann::json& node, const char* key,
                                           const std::string& where) const {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = node.find(key);
    if (it == node.end()) return empty;
    if (!it->is_array()) Fail(where, std::string("'") + key + "' is not an array");
    return *it;
}

int RigDataParser::BoneIndex(const std::string& name, const std::string& where) const {
    const int index = _rig->FindBone(name);
    if (index < 0) Fail(where, "names missing bone '" + name + "'");
    return index;
}

// Parent names are collected here and resolved after the loop, so a child may come before its
// parent in the file. The check for a repeated name runs before the push, or a bone would find
// itself.
void RigDataParser::ReadBones() {
    const auto& bones = Array(_doc, "bones", "bones");
    if (bones.empty()) Fail("bones", "a rig needs at least one bone");
    std::vector<std::string> parents;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const auto& node = bones[i];
        std::string where = "bone #" + std::to_string(i);
        if (!node.is_object()) Fail(where, "is not an object");
        RigBone bone;
        bone.Name = Text(node, "name", where);
        where = "bone '" + bone.Name + "'";
        if (_rig->FindBone(bone.Name) >= 0) Fail(where, "is defined twice");
        bone.Position = {Number(node, "x", 0, where), Number(node, "y", 0, where)};
        bone.Rotation = Number(node, "rotation", 0, where);
        bone.Scale = {Number(node, "scaleX", 1, where), Number(node, "scaleY", 1, where)};
        auto parent = node.find("parent");
        if (parent != node.end() && !parent->is_string()) Fail(where, "'parent' is not a text");
        parents.push_back(parent == node.end() ? std::string() : parent->get<std::string>());
        _rig->_boneNames.push_back(bone.Name);
        _rig->_bones.push_back(std::move(bone));
    }
    ResolveParents(parents);
    OrderBones();
}

// The list runs parallel to the bones, one name for each index. A bone naming itself passes here
// and is caught as a cycle by OrderBones.
void RigDataParser::ResolveParents(const std::vector<std::string>& parents) {
    for (std::size_t i = 0; i < parents.size(); ++i) {
        if (parents[i].empty()) continue;
        const std::string where = "bone '" + _rig->_bones[i].Name + "'";
        const int parent = _rig->FindBone(parents[i]);
        if (parent < 0) Fail(where, "parent '" + parents[i] + "' does not exist");
        _rig->_bones[i].Parent = parent;
    }
}

// With hand (0) under arm (1) under root (2), the walk from hand collects 0, 1, 2 and the reversed
// loop appends 2, 1, 0. The walks from arm and root then stop at once.
void RigDataParser::OrderBones() {
    // Depth-first from each bone up to its root; a walk longer than the bone count is a cycle.
    const auto& bones = _rig->_bones;
    std::vector<char> placed(bones.size(), 0);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        std::vector<int> chain;
        for (int b = static_cast<int>(i); b >= 0 && !placed[b]; b = bones[b].Parent) {
            // Bones are marked placed after their chain is complete, so a cycle cannot end the
            // walk by itself; it comes back to a bone in the chain. Two bones that are each
            // other's parent give 0, 1, then 0 again.
            if (chain.size() > bones.size() || std::find(chain.begin(), chain.end(), b) != chain.end())
                Fail("bone '" + bones[i].Name + "'", "its parents form a cycle");
            chain.push_back(b);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            placed[*it] = 1;
            _rig->_boneOrder.push_back(*it);
        }
    }
}

void RigDataParser::ReadSprites() {
    const auto& sprites = Array(_doc, "sprites", "sprites");
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& node = sprites[i];
        const std::string where = "sprite #" + std::to_string(i);
        if (!node.is_object()) Fail(where, "is not an object");
        RigSprite sprite;
        sprite.Bone = BoneIndex(Text(node, "bone", where), where);
        sprite.Sprite = Text(node, "sprite", where);
        sprite.Offset = Pair(node, "offset", {}, where);
        sprite.Size = Pair(node, "size", {1, 1}, where);
        if (sprite.Size.x <= 0 || sprite.Size.y <= 0) Fail(where, "'size' must be positive");
        const float order = Number(node, "order", 0, where);
        // The bound keeps the cast to int in range and whole numbers exact in a float: 3.0 passes,
        // 2.5 fails.
        if (order != std::floor(order) || std::fabs(order) > 1e6f)
            Fail(where, "'order' is not a whole number");
        sprite.Order = static_cast<int>(order);
        _rig->_sprites.push_back(std::move(sprite));
    }
    std::stable_sort(_rig->_sprites.begin(), _rig->_sprites.end(),
                     [](const RigSprite& a, const RigSprite& b) { return a.Order < b.Order; });
}

void RigDataParser::ReadClips() {
    const auto& clips = Array(_doc, "clips", "clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
        RigClip clip = ReadClip(clips[i], "clip #" + std::to_string(i));
        // FindClip returns the first match, so a second clip of the same name could not be
        // reached.
        if (_rig->FindClip(clip.Name)) Fail("clip '" + clip.Name + "'", "is defined twice");
        _rig->_clips.push_back(std::move(clip));
    }
}

RigClip RigDataParser::ReadClip(const nlohmann::json& node, const std::string& index) const {
    if (!node.is_object()) Fail(index, "is not an object");
    RigClip clip;
    clip.Name = Text(node, "name", index);
    const std::string where = "clip '" + clip.Name + "'";
    // Number would turn a missing duration into 0, which is a valid length, so its presence is
    // checked apart.
    if (!node.contains("duration")) Fail(where, "'duration' is missing");
    clip.Duration = Number(node, "duration", 0, where);
    if (clip.Duration < 0) Fail(where, "'duration' is negative");
    // Needs Duration to be set, since event times are checked against it.
    ReadEvents(node, clip, where);
    auto bones = node.find("bones");
    if (bones != node.end()) {
        if (!bones->is_object()) Fail(where, "'bones' is not an object");
        for (const auto& [name, timeline] : bones->items())
            clip.Bones.push_back(ReadTimeline(name, timeline, clip.Duration, where + " bone '" + name + "'"));
    }
    return clip;
}

void RigDataParser::ReadEvents(const nlohmann::json& node, RigClip& clip, const std::string& where) const {
    const auto& events = Array(node, "events", where);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string at = where + " event #" + std::to_string(i);
        if (!events[i].is_object()) Fail(at, "is not an object");
        RigEvent event{Text(events[i], "name", at), Number(events[i], "time", 0, at)};
        if (event.Time < 0 || event.Time > clip.Duration) Fail(at, "'time' lies outside the clip");
        clip.Events.push_back(std::move(event));
    }
    // Skeleton::FirePass stops at the first event past its range and GetWindupTime takes the first
    // "fire", so both need this order.
    std::stable_sort(clip.Events.begin(), clip.Events.end(),
                     [](const RigEvent& a, const RigEvent& b) { return a.Time < b.Time; });
}

RigBoneTimeline RigDataParser::ReadTimeline(const std::string& bone, const nlohmann::json& node,
                                            float duration, const std::string& where) const {
    if (!node.is_object()) Fail(where, "is not an object");
    RigBoneTimeline timeline;
    timeline.Bone = BoneIndex(bone, where);
    timeline.Translate = ReadKeys<RigVecKey>(node, "translate", duration, where);
    timeline.Rotate = ReadKeys<RigAngleKey>(node, "rotate", duration, where);
    timeline.Scale = ReadKeys<RigVecKey>(node, "scale", duration, where);
    return timeline;
}

// Unlike events, keys that run backwards fail instead of being sorted. Equal times pass and make a
// jump: with value 0 at time 0, then 1 and 2 both at 0.5, sampling at 0.5 gives 2.
template <class Key>
std::vector<Key> RigDataParser::ReadKeys(const nlohmann::json& node, const char* name, float duration,
                                         const std::string& where) const {
    std::vector<Key> keys;
    const auto& list = Array(node, name, where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + " " + name + " key #" + std::to_string(i);
        if (!list[i].is_object()) Fail(at, "is not an object");
        Key key;
        key.Time = Number(list[i], "time", 0, at);
        if (key.Time < 0 || key.Time > duration) Fail(at, "'time' lies outside the clip");
        if (!keys.empty() && key.Time < keys.back().Time) Fail(at, "keys are not in time order");
        if constexpr (std::is_same_v<Key, RigAngleKey>) {
            key.Value = Number(list[i], "angle", 0, at);
        } else {
            // A component left out must change nothing: scale multiplies, so it defaults to 1, and
            // translate adds, so it defaults to 0. A scale key with just x 2 becomes (2, 1).
            const float base = std::string_view(name) == "scale" ? 1.0f : 0.0f;
            key.Value = {Number(list[i], "x", base, at), Number(list[i], "y", base, at)};
        }
        keys.push_back(key);
    }
    return keys;
}

} // namespace Engine
