#pragma once
#include "Common/Enums/EnumRange.hpp"
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Brimhold {

// Reads the columns of one table row from its asset object. Every value is checked before a row
// holds it: the type of the column, 32-bit range for integers, finite single-precision numbers and
// declared enumeration values. A bad value throws std::runtime_error naming the file, the row (its
// index and key) and the column, so a broken edit is reported where it was made.
class RowReader {
public:
    RowReader(const nlohmann::ordered_json& row, std::string_view source, std::size_t index,
              std::string_view key);

    int Int(std::string_view column);
    float Float(std::string_view column);
    bool Bool(std::string_view column);
    std::string Text(std::string_view column);
    std::vector<int> IntList(std::string_view column);
    std::vector<float> FloatList(std::string_view column);

    template <class E>
    E Enum(std::string_view column) {
        return ToEnum<E>(column, Integer(column, Column(column)));
    }

    // An integer column that holds an enumeration's number but is kept as a plain int.
    template <class E>
    int EnumNumber(std::string_view column) {
        return static_cast<int>(Enum<E>(column));
    }

    // An integer column whose meaning is defined only for first..last. Another value is kept (its
    // reader has a rule for unknown values) but logged as a warning naming file, row and column.
    int IntExpecting(std::string_view column, int first, int last);

    template <class E>
    std::vector<E> EnumList(std::string_view column) {
        std::vector<E> values;
        for (const auto& item : List(column)) values.push_back(ToEnum<E>(column, Integer(column, item)));
        return values;
    }

    // Refuses the row; the message names the file, the row and the column.
    [[noreturn]] void Fail(std::string_view column, std::string_view problem) const;

    // Refuses columns that the row class did not read: a misspelt column would otherwise vanish.
    void Finish() const;

    // "TableDatas/PhaseTable, row 12 (key "10203")".
    std::string Where() const;

private:
    const nlohmann::ordered_json& Column(std::string_view column);
    const nlohmann::ordered_json::array_t& List(std::string_view column);
    long long Integer(std::string_view column, const nlohmann::ordered_json& value) const;
    float Number(std::string_view column, const nlohmann::ordered_json& value) const;

    template <class E>
    E ToEnum(std::string_view column, long long raw) const {
        E value{};
        if (!Enums::EnumRange::TryFromInt<E>(raw, value))
            Fail(column, std::to_string(raw) + " is not a value of the column's enumeration");
        return value;
    }

    const nlohmann::ordered_json& _row;
    std::string _source;
    std::size_t _index;
    std::string _key;
    std::vector<std::string> _read;
};

} // namespace Brimhold
