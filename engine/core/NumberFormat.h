#pragma once
// .NET numeric formatting of doubles with the invariant culture (group ",", decimal ".", "-", "NaN",
// "Infinity", "-Infinity"), matching .NET Core 3.0+ (System.Number.Formatting) text exactly, because
// stored game data depends on it. The rules that surprise people, all as .NET does them:
//
// Custom formats ("### ### ##0", "0.000", "0"):
//   - The value is first rendered to 15 significant digits (correctly rounded from the exact binary
//     value), and the format then rounds those digits half away from zero. So 0.125 → "0.13" with
//     "0.00", and 1.005 (really 1.00499999999999989…) → "1.01": its 15 digits are 1.00500000000000.
//   - Every literal character is copied to the output wherever it stands, even when the digit
//     placeholders around it print nothing: 12 with "### ### ##0" → "  12", 0 → "  0",
//     -1234 → "- 1 234". Digits beyond the placeholders go in front of the first placeholder:
//     1234567890 → "1234 567 890".
//   - A negative value keeps its '-' when it rounds to zero, and -0.0 prints "-0" ("0" format);
//     .NET Framework printed "0" there. A "pos;neg;zero" section format chooses by the sign and
//     rounded value as .NET does (its zero section also applies to negative values rounding to zero).
//   - Supported: 0 # . , (grouping and ×1000 scaling) % ‰ (UTF-8) E0 E+0 E-0 e… 'quoted' "quoted"
//     \escape and ; sections, exactly as .NET parses them.
// Standard formats (also accepted by Format): N<d>, F<d>, E<d>, G<d>, R, and "" (= G).
//   - N/F round the exact binary value, ties to even (.NET Core 3.0+): 0.125 N2 → "0.12",
//     2.5 N0 → "2", 1.005 N2 → "1.00". Negative values keep the sign when they round to zero:
//     -0.04 N1 → "-0.0". C, P, D and X throw std::invalid_argument.
// FormatInvariant: the shortest text that parses back to the same value (.NET Core 3.0+ ToString()),
//   scientific when the decimal exponent is below -4 or at least max(digit count, 9) for float
//   (17 for double): 1e10f → "1E+10", 1e-5f → "1E-05", 0.0001f → "0.0001", -0.0f → "-0".
#include <string>
#include <string_view>

namespace Engine {

class NumberFormat {
public:
    // value.ToString(pattern, CultureInfo.InvariantCulture). std::invalid_argument for an unsupported
    // standard format letter or a precision above 99.
    static std::string Format(double value, std::string_view pattern);

    // value.ToString("N" + decimals, CultureInfo.InvariantCulture); decimals 0…99, else std::invalid_argument.
    static std::string FormatN(double value, int decimals);

    // value.ToString(CultureInfo.InvariantCulture) on .NET Core 3.0+: shortest round-trip text.
    static std::string FormatInvariant(float value);
    static std::string FormatInvariant(double value);
};

}  // namespace Engine
