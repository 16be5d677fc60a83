/*
 * Turns the members of a JSON object into checked C++ values. Each typed reader looks its member
 * up with Find and returns the fallback, or an empty list for PointList, when it is absent.
 * Otherwise it checks the type and converts, or ends in Fail, which throws. Floats, point axes and
 * rectangle parts all pass through ToFloat. The reader keeps only a reference to the document, so
 * the document must outlive it.
 */
#include "Models/StaticData/ConfigReader.hpp"
#include <cmath>
#include <limits>

namespace Brimhold {

using Json = nlohmann::ordered_json;

ConfigReader::ConfigReader(const Json& document, std::string configName)
    : _document(document), _configName(std::move(configName)) {
    if (!_document.is_object())
        throw std::runtime_error(_configName + ": the document must be a JSON object, not " +
                                 std::string(_document.type_name()));
}

void ConfigReader::Fail(std::string_view member, const std::string& what) const {
    throw std::runtime_error(_configName + ": field \"" + std::string(member) + "\" " + what);
}

// The pointer leads into the document and is null only for an absent member. A member written as
// null is found, so it fails the type check instead of taking the fallback.
const Json* ConfigReader::Find(std::string_view member) const {
    auto it = _document.find(std::string(member));
    if (it == _document.end()) return nullptr;
    return &*it;
}

float ConfigReader::ToFloat(const Json& value, std::string_view member) const {
    if (!value.is_number()) Fail(member, "must be a number, not " + std::string(value.type_name()));
    const double number = value.get<double>();
    const float result = static_cast<float>(number);
    // Both forms are tested because a double such as 1e300 is finite but becomes infinite as a
    // float.
    if (!std::isfinite(number) || !std::isfinite(result)) Fail(member, "must be a finite number");
    return result;
}

float ConfigReader::Float(std::string_view member, float fallback) const {
    const Json* value = Find(member);
    return value ? ToFloat(*value, member) : fallback;
}

std::int32_t ConfigReader::Int(std::string_view member, std::int32_t fallback) const {
    const Json* value = Find(member);
    if (!value) return fallback;
    // A number written as 3.0 is refused as well, since the JSON library stores it as floating
    // point.
    if (!value->is_number_integer())
        Fail(member, "must be an integer, not " + std::string(value->type_name()));
    // Unsigned values are compared as unsigned first: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range check below.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(member, "is outside the 32-bit range");
        return static_cast<std::int32_t>(value->get<std::uint64_t>());
    }
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        Fail(member, "is outside the 32-bit range");
    return static_cast<std::int32_t>(number);
}

bool ConfigReader::Bool(std::string_view member, bool fallback) const {
    const Json* value = Find(member);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(member, "must be true or false, not " + std::string(value->type_name()));
    return value->get<bool>();
}

std::string ConfigReader::String(std::string_view member, std::string fallback) const {
    const Json* value = Find(member);
    if (!value) return fallback;
    if (!value->is_string()) Fail(member, "must be a text, not " + std::string(value->type_name()));
    return value->get<std::string>();
}

Engine::Vec2 ConfigReader::ToPoint(const Json& value, std::string_view member) const {
    if (!value.is_object())
        Fail(member, "must be a point object {\"x\", \"y\"}, not " + std::string(value.type_name()));
    Engine::Vec2 point;
    // Both axes are required here, unlike the parts of a rectangle. The axis is added to the
    // member name, so an error can read PathCorners[2].x.
    for (const auto& [axis, target] : {std::pair{"x", &point.x}, std::pair{"y", &point.y}}) {
        auto it = value.find(axis);
        if (it == value.end()) Fail(member, std::string("has no \"") + axis + "\"");
        *target = ToFloat(*it, std::string(member) + "." + axis);
    }
    // The value of z is dropped, but it must still be a finite number or the read throws.
    if (auto z = value.find("z"); z != value.end()) ToFloat(*z, std::string(member) + ".z");
    return point;
}

Engine::Vec2 ConfigReader::Point(std::string_view member, Engine::Vec2 fallback) const {
    const Json* value = Find(member);
    return value ? ToPoint(*value, member) : fallback;
}

std::vector<Engine::Vec2> ConfigReader::PointList(std::string_view member) const {
    const Json* value = Find(member);
    if (!value) return {};
    if (!value->is_array()) Fail(member, "must be a list of points, not " + std::string(value->type_name()));
    std::vector<Engine::Vec2> points;
    points.reserve(value->size());
    // One bad point fails the whole list; the index in the name tells which one.
    for (std::size_t i = 0; i < value->size(); ++i)
        points.push_back(ToPoint((*value)[i], std::string(member) + "[" + std::to_string(i) + "]"));
    return points;
}

BoundaryRect ConfigReader::Rect(std::string_view member, BoundaryRect fallback) const {
    const Json* value = Find(member);
    if (!value) return fallback;
    if (!value->is_object())
        Fail(member, "must be a rectangle object, not " + std::string(value->type_name()));
    // Starting from the fallback makes each part optional: with a fallback width of 4, {"x": 1}
    // gives X 1 and keeps Width 4.
    BoundaryRect rect = fallback;
    const std::pair<const char*, float*> parts[] = {
        {"x", &rect.X}, {"y", &rect.Y}, {"width", &rect.Width}, {"height", &rect.Height}};
    for (const auto& [name, target] : parts) {
        if (auto it = value->find(name); it != value->end())
            *target = ToFloat(*it, std::string(member) + "." + name);
    }
    return rect;
}

} // namespace Brimhold
