/*
 * Turns the JSON values of one table row into checked C++ values, or throws with the place of the
 * fault. The typed readers fetch their value through Column, which also records the name as read.
 * Finish compares that record with the row's own columns, so it has to run after the last column
 * has been read.
 */
#include "Core/Table/Scripts/RowReader.hpp"
#include "platform/Log.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Brimhold {

// The row is held by reference and must outlive the reader; source and key are copied.
RowReader::RowReader(const nlohmann::ordered_json& row, std::string_view source, std::size_t index,
                     std::string_view key)
    : _row(row), _source(source), _index(index), _key(key) {
    if (!_row.is_object())
        throw std::runtime_error("[TableData] " + Where() + ": a row must be a JSON object");
}

std::string RowReader::Where() const {
    return _source + ", row " + std::to_string(_index) + " (key \"" + _key + "\")";
}

int RowReader::IntExpecting(std::string_view column, int first, int last) {
    const int value = Int(column);
    if (value < first || value > last)
        Engine::Log::Warning("[TableData] " + Where() + ", column \"" + std::string(column) +
                             "\": " + std::to_string(value) + " is outside " + std::to_string(first) + ".." +
                             std::to_string(last));
    return value;
}

void RowReader::Fail(std::string_view column, std::string_view problem) const {
    throw std::runtime_error("[TableData] " + Where() + ", column \"" + std::string(column) +
                             "\": " + std::string(problem));
}

const nlohmann::ordered_json& RowReader::Column(std::string_view column) {
    auto it = _row.find(column);
    if (it == _row.end()) Fail(column, "is missing");
    // Recorded before the type is checked. A column that is never fetched through here is refused
    // by Finish.
    _read.emplace_back(column);
    return *it;
}

const nlohmann::ordered_json::array_t& RowReader::List(std::string_view column) {
    const auto& value = Column(column);
    if (!value.is_array()) Fail(column, "must be a list");
    return value.get_ref<const nlohmann::ordered_json::array_t&>();
}

// Returns a value that fits an int, so callers may narrow it without a further check.
long long RowReader::Integer(std::string_view column, const nlohmann::ordered_json& value) const {
    long long raw = 0;
    // The library counts unsigned numbers as integers too, so they are excluded here and handled
    // below.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        raw = value.get<long long>();
    } else if (value.is_number_unsigned()) {
        auto u = value.get<unsigned long long>();
        // Compared while still unsigned: 18446744073709551615 would become -1 in the cast below
        // and pass as valid.
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            Fail(column, "is outside the 32-bit integer range");
        raw = static_cast<long long>(u);
    } else {
        Fail(column, "must be a whole number");
    }
    // Catches negative values that are too small, such as -3000000000.
    if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max())
        Fail(column, "is outside the 32-bit integer range");
    return raw;
}

float RowReader::Number(std::string_view column, const nlohmann::ordered_json& value) const {
    if (!value.is_number()) Fail(column, "must be a number");
    const double wide = value.get<double>();
    const auto narrow = static_cast<float>(wide);
    // Both widths are tested because 1e39 is finite as a double but overflows a float.
    if (!std::isfinite(wide) || !std::isfinite(narrow)) Fail(column, "is not a finite number");
    return narrow;
}

int RowReader::Int(std::string_view column) { return static_cast<int>(Integer(column, Column(column))); }

float RowReader::Float(std::string_view column) { return Number(column, Column(column)); }

bool RowReader::Bool(std::string_view column) {
    const auto& value = Column(column);
    // The numbers 0 and 1 are refused; only JSON true and false pass.
    if (!value.is_boolean()) Fail(column, "must be true or false");
    return value.get<bool>();
}

std::string RowReader::Text(std::string_view column) {
    const auto& value = Column(column);
    if (!value.is_string()) Fail(column, "must be a text");
    return value.get<std::string>();
}

std::vector<int> RowReader::IntList(std::string_view column) {
    std::vector<int> values;
    // One bad item refuses the whole row, and the error names the column but not the item's
    // position. An empty list is valid.
    for (const auto& item : List(column)) values.push_back(static_cast<int>(Integer(column, item)));
    return values;
}

std::vector<float> RowReader::FloatList(std::string_view column) {
    std::vector<float> values;
    for (const auto& item : List(column)) values.push_back(Number(column, item));
    return values;
}

// With columns "Id" and "Nmae" in the row and only "Id" read, this throws and names "Nmae".
void RowReader::Finish() const {
    for (const auto& [name, value] : _row.items()) {
        (void)value;
        if (std::find(_read.begin(), _read.end(), name) == _read.end())
            Fail(name, "is not a column of this table");
    }
}

} // namespace Brimhold
