// NumberFormat against .NET Core 3.0+ (invariant culture). Each expected string follows from
// dotnet/runtime's Number.Formatting.cs / Number.Dragon4.cs; the reasoning for the ones that surprise
// is next to them.
#include "engine/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

struct Case {
    double value;
    const char* pattern;
    const char* expected;
};

void ExpectFormats(const Case* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; i++) {
        const Case& c = cases[i];
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.expected)
            << "value " << c.value << " (" << std::hexfloat << c.value << std::defaultfloat << ") pattern \""
            << c.pattern << "\"";
    }
}

// "### ### ##0": digits are grouped by the literal spaces, because .NET copies every literal wherever
// it stands. It also copies the spaces when the '#' around them print nothing, so short numbers get
// leading spaces, and a '-' goes in front of all of it.
TEST(NumberFormatCustom, SpaceGroupedPattern) {
    const Case cases[] = {
        {1234567, "### ### ##0", "1 234 567"},
        {123456789, "### ### ##0", "123 456 789"},
        // More digits than placeholders: the extra ones go in front of the first placeholder.
        {1234567890, "### ### ##0", "1234 567 890"},
        {12345678901234, "### ### ##0", "12345678 901 234"},
        {1234, "### ### ##0", " 1 234"},
        {123, "### ### ##0", "  123"},
        {12, "### ### ##0", "  12"},
        {0, "### ### ##0", "  0"},
        {-1234, "### ### ##0", "- 1 234"},
        {-1234567, "### ### ##0", "-1 234 567"},
        {1234567.5, "### ### ##0", "1 234 568"},    // half away from zero
        {1234567.49, "### ### ##0", "1 234 567"},
        {999999999.5, "### ### ##0", "1000 000 000"},  // the carry adds a digit
        {-0.4, "### ### ##0", "-  0"},               // rounds to zero, keeps its sign
    };
    ExpectFormats(cases, std::size(cases));
}

// "0 000": every '0' prints, so the value is zero-padded to four digits around the literal space.
TEST(NumberFormatCustom, ZeroPaddedPattern) {
    const Case cases[] = {
        {5, "0 000", "0 005"},
        {12345, "0 000", "12 345"},
        {123456, "0 000", "123 456"},
        {1234, "0 000", "1 234"},
        {0, "0 000", "0 000"},
        {-5, "0 000", "-0 005"},
        {999.5, "0 000", "1 000"},
    };
    ExpectFormats(cases, std::size(cases));
}

// Fixed decimals. The double goes to 15 significant digits first (correctly rounded from its exact
// value), and the format rounds those digits half away from zero. So values that are really just below
// a half (1.005 is 1.00499999999999989…) still round up, as on .NET: their 15 digits end in 5.
TEST(NumberFormatCustom, FixedDecimals) {
    const Case cases[] = {
        {1.23456, "0.000", "1.235"},
        {0, "0.000", "0.000"},
        {-1.23456, "0.000", "-1.235"},
        {2.0005, "0.000", "2.001"},    // 2.00050000000000016… → 15 digits 2.00050000000000 → up
        {-1.0005, "0.000", "-1.001"},  // 1.00049999999999994… → 15 digits 1.00050000000000 → up
        {0.0005, "0.000", "0.001"},
        {-0.0004, "0.000", "-0.000"},  // a negative value rounding to zero keeps its '-'
        {1234.5678, "0.000", "1234.568"},
        {0.125, "0.00", "0.13"},       // exact tie, away from zero
        {0.375, "0.00", "0.38"},
        {1.005, "0.00", "1.01"},       // NOT 1.00: see above (.NET prints 1.01)
        {2.675, "0.00", "2.68"},       // 2.67499999999999982… → 2.67500000000000 → up
        {1.0049999999999, "0.00", "1.00"},
        {0.1 + 0.2, "0.00", "0.30"},
        {1e-20, "0.00", "0.00"},
        {123456789.987654321, "0.000", "123456789.988"},
        {0.9999999999999999, "0.000", "1.000"},  // 15 digits already carry to 1
    };
    ExpectFormats(cases, std::size(cases));
}

// "0": round to an integer, half away from zero.
TEST(NumberFormatCustom, IntegerPattern) {
    const Case cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {3.5, "0", "4"},
        {-0.5, "0", "-1"},
        {0, "0", "0"},
        // .NET Core 3.0+ keeps the sign of negative zero and of negatives that round to zero
        // (dotnet/runtime#32458, "by design"); .NET Framework printed "0".
        {-0.4, "0", "-0"},
        {-0.0, "0", "-0"},
        {1e15, "0", "1000000000000000"},
        // Only 15 significant digits survive; the rest print as zeros.
        {123456789012345678.0, "0", "123456789012346000"},
        {9007199254740993.0, "0", "9007199254740990"},
    };
    ExpectFormats(cases, std::size(cases));
}

// The rest of .NET's custom format language.
TEST(NumberFormatCustom, OtherSpecifiers) {
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0, "#,##0.00", "0.00"},
        {12, "#,##0", "12"},
        {1234567890, "#,#", "1,234,567,890"},
        {1234567890, "#,##0,,", "1,235"},  // each trailing ',' divides by 1000
        {0, "#", ""},                      // nothing is required, so nothing prints
        {0.5, "#", "1"},
        {1.5, "#.##", "1.5"},
        {1.0, "#.##", "1"},
        {0.05, "#.##", ".05"},
        {0.1234, "0.0%", "12.3%"},
        {0.01234, "0.0\xE2\x80\xB0", "12.3\xE2\x80\xB0"},  // per mille, UTF-8
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.00E+00", "1.23E-04"},
        {12345, "0.0e0", "1.2e4"},
        {12345, "0.0E-00", "1.2E04"},
        {0, "0.0E+0", "0.0E+0"},
        {5, "'#'0", "#5"},
        {5, "\"x\"0\"y\"", "x5y"},
        {5, "\\#0", "#5"},
        {5, "0 kg", "5 kg"},
        {5, "0;(0);zero", "5"},
        {-5, "0;(0);zero", "(5)"},
        {0, "0;(0);zero", "zero"},
        {0.4, "0;(0);zero", "zero"},    // rounds to zero: the zero section
        {-0.4, "0;(0);zero", "zero"},
        {-0.4, "0;(0)", "-0"},          // no zero section: back to the first, sign kept (.NET Core)
        {-0.01, "0.#;-0.#", "-0"},      // dotnet/runtime#13712
        {-5, "0;;zero", "-5"},          // empty negative section: the first one, with '-'
        {1.5, "0.0.0", "1.50"},         // a repeated "." is not echoed; its 0s still count
        {std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"},
        {std::numeric_limits<double>::infinity(), "0.00", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "### ### ##0", "-Infinity"},
        {1.7976931348623157e308, "0.0E+0", "1.8E+308"},
        {5e-324, "0.00E+000", "4.94E-324"},
    };
    ExpectFormats(cases, std::size(cases));
}

// Standard "N<d>" (string.Format "{0:N0}"/"{0:N1}"): group ",", decimal ".". .NET Core 3.0+ rounds
// the exact binary value with ties to even, so it differs from the custom formats above on ties
// (0.125) and on values just under a half (1.005).
TEST(NumberFormatStandard, NumberFormatN) {
    struct NCase {
        double value;
        int decimals;
        const char* expected;
    };
    const NCase cases[] = {
        {1234567.89, 0, "1,234,568"},
        {1234567.89, 1, "1,234,567.9"},
        {1234567.89, 2, "1,234,567.89"},
        {-1234.5678, 2, "-1,234.57"},
        {0, 2, "0.00"},
        {123, 0, "123"},
        {1234, 0, "1,234"},
        {100, 3, "100.000"},
        {0.05, 1, "0.1"},     // 0.05000000000000000277… is above the half
        {0.125, 2, "0.12"},   // exact tie → even
        {0.375, 2, "0.38"},   // exact tie → even
        {2.5, 0, "2"},        // exact tie → even
        {3.5, 0, "4"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {999.5, 0, "1,000"},
        {1.005, 2, "1.00"},   // 1.00499999999999989…
        {2.675, 2, "2.67"},   // 2.67499999999999982…
        // .NET Core 3.0+ keeps the sign when the value rounds to zero (dotnet/runtime#59570);
        // .NET Framework printed "0.0".
        {-0.04, 1, "-0.0"},
        {-0.0, 1, "-0.0"},
        {-0.0, 0, "-0"},
        {1e21, 0, "1,000,000,000,000,000,000,000"},
        {1e23, 0, "99,999,999,999,999,991,611,392"},  // exact digits of the double
        {0.1, 20, "0.10000000000000000555"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
        {-std::numeric_limits<double>::infinity(), 1, "-Infinity"},
    };
    for (const NCase& c : cases) {
        EXPECT_EQ(NumberFormat::FormatN(c.value, c.decimals), c.expected) << c.value << " N" << c.decimals;
        EXPECT_EQ(NumberFormat::Format(c.value, "N" + std::to_string(c.decimals)), c.expected)
            << c.value << " N" << c.decimals << " through Format";
    }
    EXPECT_EQ(NumberFormat::Format(1234.5678, "N"), "1,234.57");  // N alone is N2 in the invariant culture
    EXPECT_EQ(NumberFormat::Format(1234.5678, "n1"), "1,234.6");
    EXPECT_THROW(NumberFormat::FormatN(1, -1), std::invalid_argument);
    EXPECT_THROW(NumberFormat::FormatN(1, 100), std::invalid_argument);
}

// The other standard formats Format accepts.
TEST(NumberFormatStandard, OtherStandardFormats) {
    const Case cases[] = {
        {1234.5678, "F2", "1234.57"},
        {-0.04, "F1", "-0.0"},
        {2.5, "F0", "2"},
        {1234.5678, "F", "1234.57"},
        {12345.6789, "E", "1.234568E+004"},
        {12345.6789, "e4", "1.2346e+004"},
        {12345.6789, "E0", "1E+004"},
        {0, "E2", "0.00E+000"},
        {12345.6789, "G", "12345.6789"},
        {12345.6789, "G7", "12345.68"},
        {123456789, "G7", "1.234568E+08"},
        {0.1, "R", "0.1"},
        {0.1, "", "0.1"},
        {-60, "G", "-60"},
    };
    ExpectFormats(cases, std::size(cases));
    EXPECT_THROW(NumberFormat::Format(1, "C"), std::invalid_argument);
    EXPECT_THROW(NumberFormat::Format(1, "X4"), std::invalid_argument);
    EXPECT_THROW(NumberFormat::Format(1, "N100"), std::invalid_argument);
    // A letter and digits followed by more is custom: "1" is a literal, the "0"s are placeholders.
    EXPECT_EQ(NumberFormat::Format(5, "A1000B"), "A1005B");
    EXPECT_EQ(NumberFormat::Format(std::nan(""), "C"), "NaN");  // .NET tests finiteness first
}

// FormatInvariant: shortest round-trip text, .NET Core 3.0+ ToString(). Scientific when the decimal
// exponent is below -4 or at least max(digit count, 9) for float / 17 for double.
TEST(NumberFormatInvariant, Float) {
    struct FCase {
        float value;
        const char* expected;
    };
    const FCase cases[] = {
        {0.1f, "0.1"},
        {1e+10f, "1E+10"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100"},
        {16777216.0f, "16777216"},
        {1e8f, "100000000"},
        {123456789.0f, "123456790"},  // the float is 123456792; 8 digits suffice
        {1e9f, "1E+09"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.17549435e-38f, "1.1754944E-38"},
        {1e-45f, "1E-45"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FCase& c : cases) EXPECT_EQ(NumberFormat::FormatInvariant(c.value), c.expected) << c.value;
}

TEST(NumberFormatInvariant, Double) {
    const Case cases[] = {
        {0.1, "", "0.1"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1e17, "", "1E+17"},
        {123456789012, "", "123456789012"},
        {-1.5e-7, "", "-1.5E-07"},
        {1.7976931348623157e308, "", "1.7976931348623157E+308"},
        {5e-324, "", "5E-324"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::FormatInvariant(c.value), c.expected) << c.value;
        EXPECT_EQ(NumberFormat::Format(c.value, "R"), c.expected) << c.value;
    }
}

}  // namespace
}  // namespace Engine
