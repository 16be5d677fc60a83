#pragma once
#include "Common/Enums/EnumRange.hpp"
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brimhold {

// Save-record members to JSON and back. A record lists its members once, in declaration order:
//
//     template <class V> void Visit(V& v) { v("LastDailyTicks", LastDailyTicks); v("Entries", Entries); }
//
// and the same list serves writing (members in that order) and reading (missing members keep
// their default, unknown ones are ignored). A value that cannot be read costs its entry, not the
// record: the problem propagates up to the nearest list element (dropped; a fixed array's element
// keeps its default) or member of the record itself (keeps its default), which is skipped and
// reported through the root path's list. Only a record that is not an object throws.
// Supported member types: bool, integers (written in full), float and double (written so they
// read back equal; non-finite values are refused), enumerations (as their number; on reading a
// number that is no declared value is refused when the enumeration has an EnumEntries table),
// std::string, std::vector, std::array and nested records with their own Visit.
class JsonCodec {
public:
    using Json = nlohmann::ordered_json;

    // Where a value sits inside the record, for error messages. Built on the stack as the codec
    // descends and turned into text only when something fails.
    struct Path {
        const Path* parent = nullptr;
        std::string_view member; // set for a member
        std::size_t index = 0;   // set for an element when member is empty
        bool isElement = false;
        std::vector<std::string>* skipped = nullptr; // root only: where skipped entries are reported

        static Path Root(std::vector<std::string>* skipped = nullptr) {
            return Path{nullptr, {}, 0, false, skipped};
        }
        Path Member(std::string_view name) const { return Path{this, name, 0, false, nullptr}; }
        Path Element(std::size_t i) const { return Path{this, {}, i, true, nullptr}; }
        bool IsRoot() const { return parent == nullptr; }
        // Reports an entry that was skipped (to the root's list; to the log when it has none).
        void Skip(std::string_view problem) const;
        // "Items[3].Stats[0].Value"; empty for the record itself.
        std::string ToString() const;
    };

    template <class T>
    static Json Encode(const T& value, const Path& path);
    template <class T>
    static void Decode(const Json& json, T& value, const Path& path);

    // Throws std::runtime_error "member \"<path>\": <problem>" (or "record: <problem>" at the top).
    [[noreturn]] static void Fail(const Path& path, std::string_view problem);
    [[noreturn]] static void FailType(const Path& path, std::string_view expected, const Json& found);

private:
    class MemberWriter {
    public:
        MemberWriter(Json& object, const Path& path) : _object(object), _path(path) {}
        template <class T>
        void operator()(std::string_view name, const T& value) {
            _object[std::string(name)] = Encode(value, _path.Member(name));
        }

    private:
        Json& _object;
        const Path& _path;
    };

    class MemberReader {
    public:
        MemberReader(const Json& object, const Path& path) : _object(object), _path(path) {}
        template <class T>
        void operator()(std::string_view name, T& value) {
            auto it = _object.find(std::string(name));
            if (it == _object.end()) return;
            const Path member = _path.Member(name);
            if (!_path.IsRoot()) {
                Decode(*it, value, member);
                return;
            }
            // A member of the record itself is an entry: read into a copy so a failure keeps the default.
            T read = value;
            try {
                Decode(*it, read, member);
            } catch (const std::runtime_error& e) {
                member.Skip(e.what());
                return;
            }
            value = std::move(read);
        }

    private:
        const Json& _object;
        const Path& _path;
    };

    template <class T>
    static constexpr bool IsFixedArray = requires {
        std::tuple_size<T>::value;
        typename T::value_type;
    };
    template <class T>
    static constexpr bool IsVector =
        std::is_same_v<T, std::vector<typename T::value_type, typename T::allocator_type>>;

    static Json EncodeFloat(float value, const Path& path);
    static Json EncodeDouble(double value, const Path& path);
    static double DecodeFinite(const Json& json, const Path& path);
    static float DecodeFloat(const Json& json, const Path& path);
    static long long DecodeSigned(const Json& json, long long min, long long max, const Path& path);
    static unsigned long long DecodeUnsigned(const Json& json, unsigned long long max, const Path& path);
    static bool DecodeBool(const Json& json, const Path& path);

    template <class T>
    static void DecodeInteger(const Json& json, T& value, const Path& path);
    template <class E>
    static void DecodeEnum(const Json& json, E& value, const Path& path);
    template <class T>
    static void DecodeVector(const Json& json, T& value, const Path& path);
    template <class T>
    static void DecodeFixedArray(const Json& json, T& value, const Path& path);
    template <class T>
    static void DecodeRecord(const Json& json, T& value, const Path& path);
    template <class T>
    static Json EncodeList(const T& list, const Path& path);
};

template <class T>
JsonCodec::Json JsonCodec::Encode(const T& value, const Path& path) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return EncodeFloat(value, path);
    } else if constexpr (std::is_same_v<T, double>) {
        return EncodeDouble(value, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsFixedArray<T>) {
        return EncodeList(value, path);
    } else if constexpr (requires { typename T::allocator_type; } && !std::is_same_v<T, std::string>) {
        static_assert(IsVector<T>, "a save-record list must be a std::vector");
        return EncodeList(value, path);
    } else {
        static_assert(
            requires(T & record, MemberWriter & writer) { record.Visit(writer); },
            "a save-record member must be bool, an integer, float, double, an enum, std::string, "
            "std::vector, std::array or a record with template <class V> void Visit(V&)");
        Json object = Json::object();
        MemberWriter writer(object, path);
        // Visit is one list for reading and writing, hence not const; the writer only reads.
        const_cast<T&>(value).Visit(writer);
        return object;
    }
}

template <class T>
JsonCodec::Json JsonCodec::EncodeList(const T& list, const Path& path) {
    Json array = Json::array();
    std::size_t i = 0;
    for (const auto& element : list) {
        array.push_back(Encode(static_cast<const typename T::value_type&>(element), path.Element(i)));
        ++i;
    }
    return array;
}

template <class T>
void JsonCodec::Decode(const Json& json, T& value, const Path& path) {
    if constexpr (std::is_same_v<T, bool>) {
        value = DecodeBool(json, path);
    } else if constexpr (std::is_enum_v<T>) {
        DecodeEnum(json, value, path);
    } else if constexpr (std::is_integral_v<T>) {
        DecodeInteger(json, value, path);
    } else if constexpr (std::is_same_v<T, float>) {
        value = DecodeFloat(json, path);
    } else if constexpr (std::is_same_v<T, double>) {
        value = DecodeFinite(json, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) FailType(path, "a string", json);
        value = json.template get_ref<const std::string&>();
    } else if constexpr (IsFixedArray<T>) {
        DecodeFixedArray(json, value, path);
    } else if constexpr (requires { typename T::allocator_type; } && !std::is_same_v<T, std::string>) {
        DecodeVector(json, value, path);
    } else {
        DecodeRecord(json, value, path);
    }
}

template <class T>
void JsonCodec::DecodeInteger(const Json& json, T& value, const Path& path) {
    if constexpr (std::is_signed_v<T>) {
        value = static_cast<T>(
            DecodeSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), path));
    } else {
        value = static_cast<T>(DecodeUnsigned(json, std::numeric_limits<T>::max(), path));
    }
}

template <class E>
void JsonCodec::DecodeEnum(const Json& json, E& value, const Path& path) {
    std::underlying_type_t<E> raw{};
    DecodeInteger(json, raw, path);
    if constexpr (requires { EnumEntries(E{}); }) {
        if (!Enums::EnumRange::IsDefined<E>(static_cast<long long>(raw)))
            Fail(path, std::to_string(static_cast<long long>(raw)) + " is not a value of the enumeration");
    }
    value = static_cast<E>(raw);
}

template <class T>
void JsonCodec::DecodeVector(const Json& json, T& value, const Path& path) {
    if (!json.is_array()) FailType(path, "an array", json);
    T result;
    result.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type element{};
        const Path at = path.Element(i);
        try {
            Decode(json[i], element, at);
        } catch (const std::runtime_error& e) {
            at.Skip(e.what());
            continue;
        }
        result.push_back(std::move(element));
    }
    value = std::move(result);
}

// A fixed array reads as many elements as both sides have: a shorter array in the file leaves
// the rest at their defaults, extra elements are ignored (as unknown members are). An element
// that cannot be read keeps its default.
template <class T>
void JsonCodec::DecodeFixedArray(const Json& json, T& value, const Path& path) {
    if (!json.is_array()) FailType(path, "an array", json);
    const std::size_t count = json.size() < value.size() ? json.size() : value.size();
    for (std::size_t i = 0; i < count; ++i) {
        typename T::value_type element = value[i];
        const Path at = path.Element(i);
        try {
            Decode(json[i], element, at);
        } catch (const std::runtime_error& e) {
            at.Skip(e.what());
            continue;
        }
        value[i] = std::move(element);
    }
}

template <class T>
void JsonCodec::DecodeRecord(const Json& json, T& value, const Path& path) {
    static_assert(
        requires(T & record, MemberReader & reader) { record.Visit(reader); },
        "a save-record member must be bool, an integer, float, double, an enum, std::string, "
        "std::vector, std::array or a record with template <class V> void Visit(V&)");
    if (!json.is_object()) FailType(path, "an object", json);
    MemberReader reader(json, path);
    value.Visit(reader);
}

} // namespace Brimhold
