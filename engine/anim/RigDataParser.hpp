/*
 * Declares a single-use parser that turns a JSON document into a RigData. Parse runs the Read
 * methods in turn, bones first, and they fill one shared rig. Small typed readers fetch and check
 * single values for them, and Fail ends the parse at the first fault.
 */
#pragma once
#include "anim/RigData.hpp"
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

// Reads and checks one rig document. Every fault throws std::runtime_error "<source>: <where>: <cause>".
class RigDataParser {
public:
    RigDataParser(const nlohmann::json& doc, const std::string& sourceName);
    std::shared_ptr<const RigData> Parse();

private:
    // Being noreturn, it lets the value readers go straight on after a failed check.
    [[noreturn]] void Fail(const std::string& where, const std::string& cause) const;
    float Number(const nlohmann::json& node, const char* key, float fallback, const std::string& where) const;
    Vec2 Pair(const nlohmann::json& node, const char* key, Vec2 fallback, const std::string& where) const;
    std::string Text(const nlohmann::json& node, const char* key, const std::string& where) const;
    const nlohmann::json& Array(const nlohmann::json& node, const char* key, const std::string& where) const;
    int BoneIndex(const std::string& name, const std::string& where) const;

    void ReadBones();
    void ResolveParents(const std::vector<std::string>& parents);
    void OrderBones();
    void ReadSprites();
    void ReadClips();
    RigClip ReadClip(const nlohmann::json& node, const std::string& where) const;
    void ReadEvents(const nlohmann::json& node, RigClip& clip, const std::string& where) const;
    RigBoneTimeline ReadTimeline(const std::string& bone, const nlohmann::json& node, float duration,
                                 const std::string& where) const;
    template <class Key>
    std::vector<Key> ReadKeys(const nlohmann::json& node, const char* key, float duration,
                              const std::string& where) const;

    // A reference, not a copy: the document must live until Parse has returned.
    const nlohmann::json& _doc;
    std::string _source;
    // Filled in place, then returned by Parse as a pointer to const.
    std::shared_ptr<RigData> _rig;
};

} // namespace Engine
