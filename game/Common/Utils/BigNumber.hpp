#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brimhold {

// A large amount as a mantissa and a power of 1000 ("1.5M" is value 1.5, unit 2). Always kept
// normalised: 0 is (0, 0), otherwise 1 <= value < 1000 unless the unit is already 0.
class BigNumber {
public:
    static constexpr std::array<std::string_view, 16> Units = {
        "", "K", "M", "B", "T", "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK"};

    BigNumber() = default;
    // Throws std::invalid_argument for a non-finite value: it could never be normalised.
    BigNumber(double value, std::int32_t unit);

    double Value() const { return _value; }
    std::int32_t Unit() const { return _unit; }
    bool IsZero() const { return _value == 0.0; }

    // Whole number below unit 1; else up to two decimals and the suffix, or "e" and unit x 3
    // past the suffix table.
    std::string ToString() const;

    std::partial_ordering operator<=>(const BigNumber& other) const;
    bool operator==(const BigNumber& other) const { return (*this <=> other) == 0; }

    BigNumber operator+(const BigNumber& other) const;
    // Never negative: a smaller minuend gives zero.
    BigNumber operator-(const BigNumber& other) const;
    BigNumber operator*(double factor) const;
    // Throws std::domain_error on division by zero.
    BigNumber operator/(double divisor) const;

private:
    // Units further apart than this cannot change the larger operand visibly.
    static constexpr std::int32_t kMaxUnitGap = 6;

    void Normalize();

    double _value = 0.0;
    std::int32_t _unit = 0;
};

} // namespace Brimhold
