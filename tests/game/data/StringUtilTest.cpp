/*
 * Checks the text made from floats, percents and large numbers, and the arithmetic of BigNumber. A
 * BigNumber pairs a value with a unit, where each unit is a factor of 1000, and is normalised when
 * built. The same amount written with different units therefore compares equal, which the
 * arithmetic checks rely on.
 */
#include "Common/Utils/StringUtil.hpp"
#include "Common/Utils/BigNumber.hpp"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using Brimhold::BigNumber;
using Brimhold::StringUtil;

TEST(StringUtil, RoundedValues) {
    struct Case {
        float value;
        const char* text;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A non-zero value that would
    // round to 0 prints as 0.01 with its sign, even when it is larger, as 0.3 is. Negative zero
    // prints without a sign.
    for (const Case c : {Case{0, "0"}, Case{-0.0f, "0"}, Case{0.3f, "0.01"}, Case{-0.3f, "-0.01"},
                         Case{2.5f, "3"}, Case{-2.5f, "-3"}, Case{1234.4f, "1234"}, Case{0.5f, "1"},
                         Case{-7.6f, "-8"}, Case{12345678.0f, "12345678"}}) {
        EXPECT_EQ(StringUtil::GetRoundedFloatValue(c.value), c.text) << c.value;
    }
}

TEST(StringUtil, RoundedPercents) {
    struct Case {
        float value;
        const char* text;
    };
    // The value is multiplied by 100 before the same rounding: 0.001 becomes 0.1, which would
    // round to 0 and so prints as 0.01%.
    for (const Case c : {Case{0.25f, "25%"}, Case{0.001f, "0.01%"}, Case{-0.001f, "-0.01%"}, Case{0, "0%"},
                         Case{1.5f, "150%"}}) {
        EXPECT_EQ(StringUtil::GetRoundedPercentValue(c.value), c.text) << c.value;
    }
}

TEST(BigNumber, NormalisesAndPrints) {
    const BigNumber million(1500000, 0);
    EXPECT_DOUBLE_EQ(million.Value(), 1.5);
    EXPECT_EQ(million.Unit(), 2);
    EXPECT_EQ(million.ToString(), "1.5M");

    // Normalising works downwards too: 0.5 of unit 2 becomes 500 of unit 1.
    EXPECT_EQ(BigNumber(0.5, 2).Unit(), 1);
    EXPECT_EQ(BigNumber(0.5, 2).ToString(), "500K");
    EXPECT_EQ(BigNumber(999, 0).ToString(), "999");
    EXPECT_EQ(BigNumber(12.3456, 15).ToString(), "12.35AK");
    EXPECT_EQ(BigNumber(2, 1).ToString(), "2K");
    // Units beyond the named suffixes print as a power of ten, three digits per unit, so unit 20
    // gives e60.
    EXPECT_EQ(BigNumber(3.25, 20).ToString(), "3.25e60");
    EXPECT_EQ(BigNumber(0.5, 0).ToString(), "1"); // whole number below unit 1
    // Negative amounts do not exist here. They become zero, and the unit is reset to 0 as well.
    const BigNumber negative(-4, 3);
    EXPECT_TRUE(negative.IsZero());
    EXPECT_EQ(negative.Unit(), 0);
}

TEST(BigNumber, Arithmetic) {
    EXPECT_EQ(BigNumber(600, 1) + BigNumber(500, 1), BigNumber(1.1, 2));
    EXPECT_EQ(BigNumber(1, 2) + BigNumber(500, 1), BigNumber(1.5, 2));
    // The units are 7 apart, a factor of 10^21, which is beyond the digits a double can hold, so
    // the smaller operand changes nothing.
    EXPECT_EQ(BigNumber(1, 8) + BigNumber(999, 1), BigNumber(1, 8)); // too small to matter
    EXPECT_EQ(BigNumber() + BigNumber(3, 4), BigNumber(3, 4));
    EXPECT_EQ(BigNumber(1, 2) - BigNumber(500, 1), BigNumber(500, 1));
    // Subtracting more than there is stops at zero.
    EXPECT_TRUE((BigNumber(1, 1) - BigNumber(2, 1)).IsZero());
    EXPECT_EQ(BigNumber(5, 9) - BigNumber(5, 1), BigNumber(5, 9));
    EXPECT_EQ(BigNumber(2, 1) * 1000, BigNumber(2, 2));
    EXPECT_EQ(BigNumber(2, 2) / 4, BigNumber(500, 1));
    EXPECT_LT(BigNumber(999, 1), BigNumber(1, 2));
    EXPECT_GT(BigNumber(2, 1), BigNumber(1, 1));
}

TEST(BigNumber, RefusesWhatCannotBeNormalised) {
    EXPECT_THROW(BigNumber(1, 1) / 0.0, std::domain_error);
    // Infinity stays infinite however often it is divided by 1000, and NaN fails every ordering
    // test, so neither can be brought into a unit. Dividing by zero is reported separately as a
    // domain error.
    EXPECT_THROW(BigNumber(std::numeric_limits<double>::infinity(), 0), std::invalid_argument);
    EXPECT_THROW(BigNumber(std::nan(""), 0), std::invalid_argument);
    EXPECT_THROW(BigNumber(1, 1) * std::numeric_limits<double>::infinity(), std::invalid_argument);
}
