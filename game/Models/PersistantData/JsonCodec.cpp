/*
 * Holds the untemplated half of the codec: it converts and checks single numbers and booleans, and
 * renders the path of a value that fails. The decoders throw through Fail; the header's templates
 * catch at the nearest list element or top-level member and hand the message to Path::Skip, which
 * files it with the root.
 */
#include "Models/PersistantData/JsonCodec.hpp"
#include "platform/Log.hpp"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Brimhold {

std::string JsonCodec::Path::ToString() const {
    std::string text;
    if (parent) text = parent->ToString();
    if (isElement) {
        text += '[' + std::to_string(index) + ']';
    } else if (!member.empty()) {
        if (!text.empty()) text += '.';
        text += member;
    }
    return text;
}

void JsonCodec::Path::Skip(std::string_view problem) const {
    // Member and Element give child paths a null list, so the one to report to is found by
    // climbing to the root.
    const Path* root = this;
    while (root->parent) root = root->parent;
    std::string message = ToString() + " skipped: " + std::string(problem);
    if (root->skipped)
        root->skipped->push_back(std::move(message));
    else
        Engine::Log::Warning("[Save] " + message);
}

void JsonCodec::Fail(const Path& path, std::string_view problem) {
    const std::string where = path.ToString();
    // The text is empty for the record itself, which has no member name to quote.
    if (where.empty()) throw std::runtime_error("record: " + std::string(problem));
    throw std::runtime_error("member \"" + where + "\": " + std::string(problem));
}

void JsonCodec::FailType(const Path& path, std::string_view expected, const Json& found) {
    Fail(path, "expected " + std::string(expected) + ", found " + found.type_name());
}

// The shortest decimal that reads back as the same float ("0.1", not 0.10000000149011612),
// carried as the double of that decimal. If the double's own rounding to float were ever to
// land elsewhere, the exact double of the float is written instead.
JsonCodec::Json JsonCodec::EncodeFloat(float value, const Path& path) {
    // JSON has no NaN or infinity; the library would write null, which could not be read back as a
    // number.
    if (!std::isfinite(value)) Fail(path, "cannot save a value that is not a finite number");
    char text[64];
    // to_chars writes no terminator, so one byte is held back for the one strtod needs.
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(text, nullptr);
    if (static_cast<float>(shortest) == value) return Json(shortest);
    return Json(static_cast<double>(value));
}

JsonCodec::Json JsonCodec::EncodeDouble(double value, const Path& path) {
    if (!std::isfinite(value)) Fail(path, "cannot save a value that is not a finite number");
    return Json(value);
}

double JsonCodec::DecodeFinite(const Json& json, const Path& path) {
    // Integers pass too, so a 3 in the file reads as 3.0.
    if (!json.is_number()) FailType(path, "a number", json);
    const double value = json.get<double>();
    if (!std::isfinite(value)) Fail(path, "the number is not finite");
    return value;
}

float JsonCodec::DecodeFloat(const Json& json, const Path& path) {
    // IEEE rounding: a double just above the largest float still rounds to it, farther ones to infinity.
    const float value = static_cast<float>(DecodeFinite(json, path));
    // A number such as 1e39 is finite as a double but becomes infinity here.
    if (!std::isfinite(value)) Fail(path, "the number is out of range for a 32-bit float");
    return value;
}

long long JsonCodec::DecodeSigned(const Json& json, long long min, long long max, const Path& path) {
    // The parser stores non-negative integers as unsigned, so they are compared as unsigned first:
    // a value above the long long range would otherwise wrap to a negative one. For a 32-bit
    // member, 3000000000 exceeds 2147483647 and is refused. No check against min is needed while
    // min is zero or less, as it is for the limits DecodeInteger passes.
    if (json.is_number_unsigned()) {
        const auto raw = json.get<unsigned long long>();
        if (raw > static_cast<unsigned long long>(max))
            Fail(path, "the integer " + std::to_string(raw) + " is out of range");
        return static_cast<long long>(raw);
    }
    // Floating-point numbers are refused even when whole, so 3.0 is not read as 3.
    if (!json.is_number_integer()) FailType(path, "an integer", json);
    const auto raw = json.get<long long>();
    if (raw < min || raw > max) Fail(path, "the integer " + std::to_string(raw) + " is out of range");
    return raw;
}

unsigned long long JsonCodec::DecodeUnsigned(const Json& json, unsigned long long max, const Path& path) {
    if (json.is_number_unsigned()) {
        const auto raw = json.get<unsigned long long>();
        if (raw > max) Fail(path, "the integer " + std::to_string(raw) + " is out of range");
        return raw;
    }
    // A negative number such as -1 is stored as signed and ends up here, so it is reported as out
    // of range and not as a wrong type.
    if (json.is_number_integer())
        Fail(path, "the integer " + std::to_string(json.get<long long>()) + " is out of range");
    FailType(path, "an integer", json);
}

bool JsonCodec::DecodeBool(const Json& json, const Path& path) {
    // Numbers are not converted: 0 and 1 are refused as booleans.
    if (!json.is_boolean()) FailType(path, "true or false", json);
    return json.get<bool>();
}

} // namespace Brimhold
