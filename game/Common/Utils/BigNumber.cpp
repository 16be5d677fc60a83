/*
 * Does arithmetic, comparison and display for amounts held as a value and a power of 1000. Results
 * of arithmetic go back through the constructor, whose Normalize call restores the one form that
 * comparison and ToString rely on. Sums and differences work in the larger unit.
 */
#include "Common/Utils/BigNumber.hpp"
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace Brimhold {

namespace {

// Formats with at most `decimals` decimals, halves away from zero, trailing zeros dropped.
std::string FormatTrimmed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    std::string out = text;
    // Zeros are dropped only behind a decimal point; without this test, 100 with no decimals would
    // shrink to 1.
    if (decimals > 0) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}

} // namespace

BigNumber::BigNumber(double value, std::int32_t unit) : _value(value), _unit(unit) {
    if (!std::isfinite(value)) throw std::invalid_argument("BigNumber: the value is not a finite number");
    Normalize();
}

// Brings the pair to its normal form: (1500, 1) becomes (1.5, 2), and (0.25, 2) becomes (250, 1).
// Negative values become zero, so a negative factor or divisor also yields zero.
void BigNumber::Normalize() {
    if (!std::isfinite(_value)) throw std::overflow_error("BigNumber: the value is not a finite number");
    if (_value <= 0.0) {
        _value = 0.0;
        _unit = 0;
        return;
    }
    while (_value >= 1000.0) {
        if (_unit == std::numeric_limits<std::int32_t>::max())
            throw std::overflow_error("BigNumber: unit overflow");
        _value /= 1000.0;
        ++_unit;
    }
    while (_value < 1.0 && _unit > 0) {
        _value *= 1000.0;
        --_unit;
    }
}

std::string BigNumber::ToString() const {
    if (_unit < 1) return FormatTrimmed(_value, 0);
    if (_unit < static_cast<std::int32_t>(Units.size()))
        return FormatTrimmed(_value, 2) + std::string(Units[static_cast<std::size_t>(_unit)]);
    // The suffix table ends at unit 15, so 1.5 at unit 16 prints as 1.5e48.
    return FormatTrimmed(_value, 2) + "e" + std::to_string(static_cast<std::int64_t>(_unit) * 3);
}

// For units from 0 up, the unit alone decides when it differs, because a normalised value stays
// below 1000 and is at least 1 above unit 0.
std::partial_ordering BigNumber::operator<=>(const BigNumber& other) const {
    if (_unit != other._unit) return _unit <=> other._unit;
    return _value <=> other._value;
}

BigNumber BigNumber::operator+(const BigNumber& other) const {
    if (IsZero()) return other;
    if (other.IsZero()) return *this;
    if (_unit == other._unit) return BigNumber(_value + other._value, _unit);
    const BigNumber& larger = _unit > other._unit ? *this : other;
    const BigNumber& smaller = _unit > other._unit ? other : *this;
    const std::int64_t gap = static_cast<std::int64_t>(larger._unit) - smaller._unit;
    // At a gap of 7 the smaller operand would add less than 1e-18 to a value of at least 1, which
    // a double cannot register.
    if (gap > kMaxUnitGap) return larger;
    return BigNumber(larger._value + smaller._value / std::pow(1000.0, static_cast<double>(gap)),
                     larger._unit);
}

BigNumber BigNumber::operator-(const BigNumber& other) const {
    if (*this < other) return BigNumber();
    // The check above leaves this unit at least as large as the other, so the gap below is
    // positive. 1M - 999K gives 0.001 at unit 2, which Normalize turns into about 1K.
    if (_unit == other._unit) return BigNumber(_value - other._value, _unit);
    const std::int64_t gap = static_cast<std::int64_t>(_unit) - other._unit;
    if (gap > kMaxUnitGap) return *this;
    return BigNumber(_value - other._value / std::pow(1000.0, static_cast<double>(gap)), _unit);
}

BigNumber BigNumber::operator*(double factor) const { return BigNumber(_value * factor, _unit); }

BigNumber BigNumber::operator/(double divisor) const {
    if (divisor == 0.0) throw std::domain_error("BigNumber: division by zero");
    return BigNumber(_value / divisor, _unit);
}

} // namespace Brimhold
