#pragma once
#include "Common/Enums/EnumRange.hpp"
#include "Models/StaticData/BoundaryRect.hpp"
#include "core/Vec2.hpp"
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Brimhold {

// Reads the members of one config document. A missing member keeps the caller's default; a
// member of the wrong type, a non-finite number or an unknown enum value throws
// std::runtime_error naming the config and the member. Unknown members are ignored.
class ConfigReader {
public:
    // Throws when the document is not a JSON object.
    ConfigReader(const nlohmann::ordered_json& document, std::string configName);

    float Float(std::string_view member, float fallback) const;
    std::int32_t Int(std::string_view member, std::int32_t fallback) const;
    bool Bool(std::string_view member, bool fallback) const;
    std::string String(std::string_view member, std::string fallback) const;
    // {"x": .., "y": ..} with an optional "z" (the field is flat; z is accepted and dropped).
    Engine::Vec2 Point(std::string_view member, Engine::Vec2 fallback) const;
    std::vector<Engine::Vec2> PointList(std::string_view member) const;
    // {"x": .., "y": .., "width": .., "height": ..}
    BoundaryRect Rect(std::string_view member, BoundaryRect fallback) const;

    // The value's number, or its name as text.
    template <class E>
    E Enum(std::string_view member, E fallback) const {
        const nlohmann::ordered_json* value = Find(member);
        if (!value) return fallback;
        E result = fallback;
        if (value->is_number_integer()) {
            if (Enums::EnumRange::TryFromInt<E>(value->get<long long>(), result)) return result;
        } else if (value->is_string()) {
            if (TryParse(value->get_ref<const std::string&>(), result)) return result;
        }
        Fail(member, "is not a valid value (" + value->dump() + ")");
    }

    [[noreturn]] void Fail(std::string_view member, const std::string& what) const;

private:
    const nlohmann::ordered_json* Find(std::string_view member) const;
    float ToFloat(const nlohmann::ordered_json& value, std::string_view member) const;
    Engine::Vec2 ToPoint(const nlohmann::ordered_json& value, std::string_view member) const;

    const nlohmann::ordered_json& _document;
    std::string _configName;
};

} // namespace Brimhold
