/*
 * Turns floats and doubles into culture-independent text, either from a format pattern or as the
 * shortest digits that read back to the same value. The public functions deal with NaN and
 * infinity first, then fill a NumberBuffer with decimal digits, a scale and a sign. Standard
 * formats go on to NumberToString, which trims the digits and picks a fixed, scientific or general
 * layout. Other patterns go to NumberToStringFormat, which scans the pattern once to measure it
 * and again to write. Both change the buffer while rounding, so a buffer serves one call.
 */
#include "engine/core/NumberFormat.h"

// A port of .NET Core 3.0+'s System.Number formatting (Number.Formatting.cs) for doubles with
// NumberFormatInfo.InvariantInfo. The decimal digits come from std::to_chars, which, like .NET's
// Grisu3/Dragon4, gives the correctly rounded digits of the exact binary value (exact ties to even).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

// Also the point at which shortest output turns scientific: 1e16 has 17 integer digits and is
// written out in full, while 1e17 has 18 and becomes 1E+17. For floats the limit is 9, so 1e9
// gives 1E+09.
constexpr int DoubleMaxRoundTripDigits = 17;  // .NET's DoublePrecision
constexpr int SingleMaxRoundTripDigits = 9;   // .NET's SinglePrecision
// Custom patterns start from 15 significant digits, which hides binary noise: 0.1 + 0.2 arrives as
// the single digit 3 rather than 0.30000000000000004.
constexpr int DoublePrecisionCustomFormat = 15;
constexpr int InvariantNumberDecimalDigits = 2;
// The fixed-size buffers in SignificantDigits and FixedDigits depend on this limit, so raising it
// means enlarging them.
constexpr int MaxPrecision = 99;
// Three bytes in UTF-8, so it cannot be a case label on a char and is matched with IsPerMille
// instead.
constexpr std::string_view PerMille = "\xE2\x80\xB0";  // U+2030, the invariant PerMilleSymbol

// .NET's NumberBuffer: significant digits without leading or trailing zeros (none at all for zero),
// value = 0.digits × 10^scale.
struct NumberBuffer {
    // 1234.5 is held as "12345" with scale 4, and 0.05 as "5" with scale -1.
    std::string digits;
    int scale = 0;
    // Taken from the sign bit, so -0.0 counts as negative. The digits themselves come from the
    // absolute value.
    bool negative = false;

    // The digit at i, or '\0' past the end (the terminator .NET's code tests for).
    char At(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '\0'; }
};

void TrimTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Reads std::to_chars scientific output ("1.2345e+07", "5e-324") into the buffer.
void ReadScientific(std::string_view text, NumberBuffer& number) {
    const std::size_t e = text.find('e');
    number.digits.clear();
    for (char ch : text.substr(0, e))
        if (ch != '.') number.digits += ch;
    TrimTrailingZeros(number.digits);
    std::string_view exponent = text.substr(e + 1);
    // std::from_chars accepts a leading minus but not a plus, so "+07" would fail to parse without
    // this.
    if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
    int exp = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp);
    // Scientific text has one digit before the point and the buffer has none, hence the extra 1:
    // "1.2345e+07" becomes "12345" with scale 8.
    number.scale = exp + 1;
}

// Nearest `precision` significant digits of |value| (value finite, non-zero).
void SignificantDigits(double value, int precision, NumberBuffer& number) {
    // At most 100 digits are asked for (E99), which with the point and an exponent such as e-308
    // makes 106 characters.
    char buffer[160];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      precision - 1);
    ReadScientific(std::string_view(buffer, result.ptr - buffer), number);
}

// Shortest round-trip digits of |value| (value finite, non-zero).
template <typename Float>
void ShortestDigits(Float value, NumberBuffer& number) {
    char buffer[64];
    // The overload follows Float, so a float gets the digits a float needs: 0.1f yields "1".
    // Widened to double first, it would yield 0.10000000149011612.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    ReadScientific(std::string_view(buffer, result.ptr - buffer), number);
}

// |value| rounded to `decimals` places (value finite, non-zero).
void FixedDigits(double value, int decimals, NumberBuffer& number) {
    char buffer[512];  // 309 integer digits + '.' + 99 decimals at most
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
    const std::string_view text(buffer, result.ptr - buffer);
    // With 0 decimals std::to_chars writes no point. find then returns npos and the whole text is
    // the integer part.
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    std::string all(integer);
    if (point != std::string_view::npos) all += text.substr(point + 1);
    const std::size_t first = all.find_first_not_of('0');
    number.digits.clear();
    number.scale = 0;
    if (first == std::string::npos) return;  // rounds to zero
    number.digits = all.substr(first);
    TrimTrailingZeros(number.digits);
    // Integer digits minus the leading zeros dropped. 0.05 at two decimals is "0.05", joined as
    // "005"; one integer digit less two zeros gives scale -1.
    number.scale = static_cast<int>(integer.size()) - static_cast<int>(first);
}

// .NET's RoundNumber: keeps `pos` digits. Custom formats round the 15 digits half away from zero
// (isCorrectlyRounded false); standard formats already have the right digits and only trim.
// Floating-point values keep their sign when they round to zero.
void RoundNumber(NumberBuffer& number, int pos, bool isCorrectlyRounded) {
    std::string& dig = number.digits;
    // Stops at pos or at the end of the digits, whichever comes first. A negative pos leaves i at
    // 0, so the number becomes zero.
    int i = 0;
    while (i < pos && number.At(i) != '\0') i++;
    // Carries by dropping nines. "1996" cut to 3 digits sees the 6, drops both nines and raises
    // the 1, leaving "2" with the scale unchanged: 2000.
    if (i == pos && !isCorrectlyRounded && number.At(i) >= '5') {
        while (i > 0 && dig[i - 1] == '9') i--;
        if (i > 0) {
            dig[i - 1]++;
        } else {
            // The digits kept were all nines, or none were kept. 9996 at 3 digits becomes "1" with
            // scale 5, and 0.5 at 0 digits becomes "1" with scale 1.
            number.scale++;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') i--;
    }
    // Zero has one form, no digits and scale 0, which the layout code and the sign handling in
    // NumberToStringFormat count on.
    if (i == 0) number.scale = 0;
    dig.resize(i);
}

void FormatExponent(std::string& sb, int value, char expChar, int minDigits, bool positiveSign) {
    sb += expChar;
    if (value < 0) {
        sb += '-';
        value = -value;
    } else if (positiveSign) {
        sb += '+';
    }
    std::string digits;
    // Collects digits from the lowest up, until minDigits are written and the value is used up. 7
    // with a minimum of 3 gives 007, and 123 with a minimum of 2 still gives 123.
    while (--minDigits >= 0 || value != 0) {
        digits += static_cast<char>('0' + value % 10);
        value /= 10;
    }
    sb.append(digits.rbegin(), digits.rend());
}

// .NET's FormatFixed, with the invariant group size of 3 when `group` is set.
void FormatFixed(std::string& sb, const NumberBuffer& number, int nMaxDigits, bool group) {
    int digPos = number.scale;
    int digIndex = 0;
    if (digPos > 0) {
        if (group) {
            const int digits = static_cast<int>(number.digits.size());
            for (int i = 0; i < digPos; i++) {
                // digPos - i is the number of integer digits still to come. With 7 of them, commas
                // fall before i = 1 and i = 4: 1,234,567.
                if (i > 0 && (digPos - i) % 3 == 0) sb += ',';
                sb += i < digits ? number.digits[i] : '0';
            }
            // The first decimal digit. There may be fewer digits than integer places, as in
            // 1000000 held as "1", and then the decimals are all zeros.
            digIndex = std::min(digPos, digits);
        } else {
            do {
                sb += number.At(digIndex) != '\0' ? number.digits[digIndex++] : '0';
            } while (--digPos > 0);
        }
    } else {
        sb += '0';
    }
    if (nMaxDigits > 0) {
        sb += '.';
        // True for values below 0.1, which need zeros between the point and their first digit:
        // scale -1 puts one zero there, giving 0.05.
        if (digPos < 0) {
            const int zeroes = std::min(-digPos, nMaxDigits);
            sb.append(zeroes, '0');
            nMaxDigits -= zeroes;
        }
        for (; nMaxDigits > 0; nMaxDigits--) sb += number.At(digIndex) != '\0' ? number.digits[digIndex++] : '0';
    }
}

void FormatScientific(std::string& sb, const NumberBuffer& number, int nMaxDigits, char expChar) {
    int digIndex = 0;
    sb += number.At(digIndex) != '\0' ? number.digits[digIndex++] : '0';
    if (nMaxDigits != 1) sb += '.';  // E0 has no decimal point
    while (--nMaxDigits > 0) sb += number.At(digIndex) != '\0' ? number.digits[digIndex++] : '0';
    // Zero has scale 0, which would give exponent -1, so it is set to 0 explicitly.
    FormatExponent(sb, number.At(0) == '\0' ? 0 : number.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& sb, const NumberBuffer& number, int nMaxDigits, char expChar) {
    int digPos = number.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes 1E-05. At the
    // top end, 1234 under G3 has scale 4 and becomes 1.23E+03.
    if (digPos > nMaxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int digIndex = 0;
    if (digPos > 0) {
        do {
            sb += number.At(digIndex) != '\0' ? number.digits[digIndex++] : '0';
        } while (--digPos > 0);
    } else {
        sb += '0';
    }
    // The point appears when digits remain or when leading zeros are due, so whole numbers print
    // without one.
    if (number.At(digIndex) != '\0' || digPos < 0) {
        sb += '.';
        for (; digPos < 0; digPos++) sb += '0';
        while (number.At(digIndex) != '\0') sb += number.digits[digIndex++];
    }
    if (scientific) FormatExponent(sb, number.scale - 1, expChar, 2, true);
}

// substr shortens itself near the end of the pattern, so a cut-off symbol compares unequal and is
// not read past.
bool IsPerMille(std::string_view format, std::size_t at) { return format.substr(at, PerMille.size()) == PerMille; }

// .NET's FindSection: the start of section 1 (negative) or 2 (zero), or 0 when it is absent or empty.
int FindSection(std::string_view format, int section) {
    // The result is an offset into the pattern, and 0 doubles as "use the first section". For
    // "0;(0)" section 1 starts at 2.
    if (section == 0) return 0;
    std::size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Steps over quoted text including its closing quote, so that a semicolon inside
                // quotes does not split sections.
                while (src < format.size() && format[src] != 0 && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size() && format[src] != 0) src++;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != 0 && format[src] != ';') return static_cast<int>(src);
                return 0;
            case '\0':
                return 0;
            default:
                break;
        }
    }
}

// .NET's NumberToStringFormat: a custom format applied to the number's digits.
std::string NumberToStringFormat(NumberBuffer& number, std::string_view format) {
    const std::size_t len = format.size();
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, scaleAdjust;
    int thousandCount = 0;
    bool scientific, thousandSeps;
    // Chosen before rounding. The loop below runs again with the zero section if rounding removes
    // all the digits.
    int section = FindSection(format, number.At(0) == '\0' ? 2 : number.negative ? 1 : 0);
    std::size_t src;
    char ch;

    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        src = static_cast<std::size_t>(section);

        while (src < len && (ch = format[src++]) != 0 && ch != ';') {
            switch (ch) {
                case '#':
                    digitCount++;
                    break;
                case '0':
                    // The index of the first '0' placeholder, while lastDigit is one past the
                    // last. For "#,##0.00" they are 3 and 6, with decimalPos 4.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    digitCount++;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Adjacent commas are counted together, because a run that ends right
                            // at the decimal point scales by 1000 per comma. "0,," turns 1234567
                            // into 1.
                            if (thousandPos == digitCount) {
                                thousandCount++;
                                break;
                            }
                            // A comma at a new position means the earlier one stood between
                            // digits, so it asked for grouping.
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    // Multiplies by 100 by moving the scale, leaving the digits alone: 0.256 with
                    // "0%" is rounded to two digits and prints 26%.
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < len && format[src] != 0 && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < len && format[src] != 0) src++;
                    break;
                case 'E':
                case 'e':
                    if ((src < len && format[src] == '0') ||
                        (src + 1 < len && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                        // Skips the exponent's zeros so they are not counted as digit
                        // placeholders.
                        while (++src < len && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += PerMille.size() - 1;
                    }
                    break;
            }
        }

        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }

        if (number.At(0) != '\0') {
            number.scale += scaleAdjust;
            // How many significant digits survive. 1234.567 with "0.00" has 4 + 3 - 1 = 6, so it
            // becomes 1234.57. Scientific patterns keep one digit per placeholder.
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos, false);
            if (number.At(0) == '\0') {
                const int zeroSection = FindSection(format, 2);
                // -0.004 with "0.00;(0.00);zero" starts in the negative section, rounds to nothing
                // and restarts in the third, printing "zero". The second pass finds no digits, so
                // scaleAdjust is not applied twice.
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.scale = 0;  // doubles keep their sign (-0.0 → "-0")
        }
        break;
    }

    // From here positions count down to the point: 1 is the units digit, 0 the first decimal, -1
    // the second. For "#,##0.00" firstDigit becomes 1 and lastDigit -2, the range in which zeros
    // are forced.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        // Positive when the number has more integer digits than the pattern has places, negative
        // when leading places have no digit. 5 with "000" gives -2.
        adjust = number.scale - decimalPos;
    }
    src = static_cast<std::size_t>(section);

    // Where group separators go, counted in integer digits from the decimal point (groups of 3).
    std::vector<int> thousandsSepPos;
    int thousandsSepCtr = -1;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // Forced leading zeros are grouped as well: 5 with "0,000" has one real integer digit but
        // four written ones, and prints 0,005.
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int groupTotal = 3; numDigits > groupTotal; groupTotal += 3) {
            thousandsSepPos.push_back(groupTotal);
            ++thousandsSepCtr;
        }
    }
    std::string sb;
    // After a digit is written: the group separator that follows it, if any.
    auto separator = [&](std::string& out) {
        // Must run before digPos is lowered: the digit just written sits at digPos, so digPos - 1
        // integer digits follow it. Separators are used from the largest position down.
        if (thousandSeps && digPos > 1 && thousandsSepCtr >= 0 && digPos == thousandsSepPos[thousandsSepCtr] + 1) {
            out += ',';
            thousandsSepCtr--;
        }
    };

    // A separate negative section supplies its own sign or brackets. Scale 0, which covers zero
    // and values such as -0.5, is left to the check at the end.
    if (number.negative && section == 0 && number.scale != 0) sb += '-';

    bool decimalWritten = false;
    int cur = 0;
    while (src < len && (ch = format[src++]) != 0 && ch != ';') {
        // The point counts here too: ".00" has no integer placeholder, so the 12 of 12.5 is
        // written when the point is reached.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go before the first placeholder.
            while (adjust > 0) {
                sb += number.At(cur) != '\0' ? number.digits[cur++] : '0';
                separator(sb);
                digPos--;
                adjust--;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char out;
                if (adjust < 0) {
                    adjust++;
                    // '#' and '0' are told apart by position, not by character, so a '#' after the
                    // first '0' also pads: 5 with "0#" prints 05.
                    out = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue just as far as the last '0'
                    // placeholder. 1.5 with "0.0#" therefore prints 1.5.
                    out = number.At(cur) != '\0' ? number.digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (out != '\0') {
                    sb += out;
                    separator(sb);
                }
                digPos--;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;  // repeated decimal points are not echoed
                // The point is dropped if no decimal would follow it: 3 with "0.##" prints 3.
                if (lastDigit < 0 || (decimalPos < digitCount && number.At(cur) != '\0')) {
                    sb += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                sb += '%';
                break;
            // Prints nothing, since the first pass has already turned commas into grouping or
            // scaling.
            case ',':
                break;
            case '\'':
            case '"':
                while (src < len && format[src] != 0 && format[src] != ch) sb += format[src++];
                if (src < len && format[src] != 0) src++;
                break;
            case '\\':
                if (src < len && format[src] != 0) sb += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int i = 0;
                if (scientific) {
                    if (src < len && format[src] == '0') {
                        // Counts the zero that the ++src below steps over. In the signed forms
                        // ++src steps over the sign instead, so i starts at 0.
                        i++;  // E0 formats as E-0
                    } else if (src + 1 < len && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (src + 1 < len && format[src] == '-' && format[src + 1] == '0') {
                        // E-0: the default
                    } else {
                        sb += ch;
                        break;
                    }
                    while (++src < len && format[src] == '0') i++;
                    if (i > 10) i = 10;
                    // Exponent that fits the integer places used: 1234 with "0.00E+00" has scale 4
                    // and one place, giving 1.23E+03.
                    const int exp = number.At(0) == '\0' ? 0 : number.scale - decimalPos;
                    FormatExponent(sb, exp, ch, i, positiveSign);
                    // One exponent per result; a later E in the section is copied as text.
                    scientific = false;
                } else {
                    sb += ch;
                    if (src < len) {
                        // Copies the sign and zeros along with the letter, so they are not taken
                        // for placeholders the first pass did not count.
                        if (format[src] == '+' || format[src] == '-') sb += format[src++];
                        while (src < len && format[src] == '0') sb += format[src++];
                    }
                }
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    sb += PerMille;
                    src += PerMille.size() - 1;
                } else {
                    sb += ch;  // every other character is a literal, always copied
                }
                break;
        }
    }

    // Waiting until the end allows for empty output: -0.0 with "#" stays empty instead of becoming
    // a lone minus.
    if (number.negative && section == 0 && number.scale == 0 && !sb.empty()) sb.insert(0, 1, '-');
    return sb;
}

// .NET's ParseFormatSpecifier: a letter with an optional precision is a standard format ('\0' for
// custom, 'G' for empty); precision -1 when absent.
char ParseFormatSpecifier(std::string_view format, int& precision) {
    precision = -1;
    if (format.empty()) return 'G';
    const char c = format[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        std::size_t i = 1;
        long long n = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            n = n * 10 + (format[i++] - '0');
            if (n > 1'000'000) n = 1'000'000;  // only "too big" matters, and only if it is standard
        }
        // Anything after the digits makes the pattern custom, so "F2x" is custom. "E0" is read as
        // the standard format with precision 0, not as a custom exponent.
        if (i == format.size() || format[i] == '\0') {
            if (n > MaxPrecision) throw std::invalid_argument("NumberFormat: precision above 99");
            precision = i == 1 ? -1 : static_cast<int>(n);
            return c;
        }
    }
    return c == '\0' ? 'G' : '\0';
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// .NET's NumberToString for the standard formats we support.
std::string NumberToString(NumberBuffer& number, char format, int nMaxDigits) {
    std::string sb;
    switch (format) {
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (nMaxDigits < 0) nMaxDigits = InvariantNumberDecimalDigits;
            // scale + nMaxDigits is the number of digits down to the last decimal. FixedDigits has
            // already rounded there, so this just trims.
            RoundNumber(number, number.scale + nMaxDigits, true);
            // The sign survives rounding to zero: -0.001 under F2 prints -0.00.
            if (number.negative) sb += '-';  // invariant NumberNegativePattern 1: "-#"
            FormatFixed(sb, number, nMaxDigits, format == 'N' || format == 'n');
            break;
        }
        case 'E':
        case 'e': {
            if (nMaxDigits < 0) nMaxDigits = 6;
            // The precision of E counts decimals, so one more digit is needed for the place before
            // the point.
            nMaxDigits++;
            RoundNumber(number, nMaxDigits, true);
            if (number.negative) sb += '-';
            FormatScientific(sb, number, nMaxDigits, format);
            break;
        }
        case 'R':
        case 'r':
        case 'G':
        case 'g': {
            if (nMaxDigits < 1) nMaxDigits = static_cast<int>(number.digits.size());
            RoundNumber(number, nMaxDigits, true);
            if (number.negative) sb += '-';
            FormatGeneral(sb, number, nMaxDigits, (format == 'G' || format == 'R') ? 'E' : 'e');
            break;
        }
        default:
            throw std::invalid_argument("NumberFormat: unsupported standard format");
    }
    return sb;
}

template <typename Float>
std::string FormatShortest(Float value, int maxRoundTripDigits) {
    if (!std::isfinite(value)) return NonFinite(value);
    NumberBuffer number;
    number.negative = std::signbit(value);
    // Zero leaves the buffer as constructed, with no digits and scale 0.
    if (value != 0) ShortestDigits(value, number);
    const int nMaxDigits = std::max(static_cast<int>(number.digits.size()), maxRoundTripDigits);
    return NumberToString(number, 'R', nMaxDigits);
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return NonFinite(value);  // .NET checks this before the format
    int precision;
    const char fmt = ParseFormatSpecifier(pattern, precision);

    // .NET's FormatDouble with GetFloatingPointMaxDigitsAndPrecision.
    const int nMaxDigits = precision;
    // Tells whether precision counts digits from the first non-zero one (E, G, custom) or decimals
    // after the point (F, N).
    bool significantDigits = true;
    switch (fmt) {
        // Custom patterns therefore round twice: 2.675 is stored slightly below that value, so F2
        // prints 2.67, but its 15 digits are exactly 2.675 and "0.00" prints 2.68.
        case '\0': precision = DoublePrecisionCustomFormat; break;
        case 'F': case 'f': case 'N': case 'n':
            if (precision == -1) precision = InvariantNumberDecimalDigits;
            significantDigits = false;
            break;
        case 'E': case 'e':
            if (precision == -1) precision = 6;
            precision++;
            break;
        case 'G': case 'g':
            // G0 means the same as G: shortest digits.
            if (precision == 0) precision = -1;
            break;
        case 'R': case 'r':
            // Any precision given with R is ignored, so R5 formats like R.
            precision = -1;
            break;
        default:
            throw std::invalid_argument("NumberFormat: unsupported standard format");
    }

    NumberBuffer number;
    number.negative = std::signbit(value);
    if (value != 0) {
        if (!significantDigits)
            FixedDigits(value, precision, number);
        else if (precision == -1)
            ShortestDigits(value, number);
        else
            SignificantDigits(value, precision, number);
    }

    if (fmt == '\0') return NumberToStringFormat(number, pattern);
    const int maxDigits =
        precision == -1 ? std::max(static_cast<int>(number.digits.size()), DoubleMaxRoundTripDigits) : nMaxDigits;
    return NumberToString(number, fmt, maxDigits);
}

std::string NumberFormat::FormatN(double value, int decimals) {
    // Checked ahead of the value, so a bad count throws even for NaN. Format does the reverse: a
    // non-finite value returns before its pattern is looked at.
    if (decimals < 0 || decimals > MaxPrecision) throw std::invalid_argument("NumberFormat: decimals outside 0…99");
    if (!std::isfinite(value)) return NonFinite(value);
    NumberBuffer number;
    number.negative = std::signbit(value);
    if (value != 0) FixedDigits(value, decimals, number);
    return NumberToString(number, 'N', decimals);
}

std::string NumberFormat::FormatInvariant(float value) { return FormatShortest(value, SingleMaxRoundTripDigits); }

std::string NumberFormat::FormatInvariant(double value) { return FormatShortest(value, DoubleMaxRoundTripDigits); }

}  // namespace Engine
