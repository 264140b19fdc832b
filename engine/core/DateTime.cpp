/*
 * Converts between calendar dates, tick counts, local and UTC time, and stored or printed text,
 * all on one 64-bit value that packs the ticks with the kind. ComponentsToTicks turns a date into
 * ticks and GetDatePart goes back. The C library gives offsets for UTC instants, so a local
 * wall-clock time is resolved by trying candidate offsets in ClassifyLocal, on which both
 * LocalUtcOffset and UtcToLocal rely. Ticks must be range-checked or clamped before they are
 * packed, because FromDateData checks nothing and a negative count would overwrite the kind bits.
 */
#include "engine/core/DateTime.h"

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace Engine {
namespace {

// Entry m is the number of days before month m + 1, so days[m] - days[m - 1] is the length of
// month m. The 13th entry, the whole year, makes this work for December too.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int DaysPerYear = 365;
constexpr int DaysPer4Years = DaysPerYear * 4 + 1;        // 1461
constexpr int DaysPer100Years = DaysPer4Years * 25 - 1;   // 36524
constexpr int DaysPer400Years = DaysPer100Years * 4 + 1;  // 146097
constexpr std::int64_t MaxMillis = std::int64_t{3652059} * 86'400'000;  // days to 10000-01-01 in ms

// The enum can hold any int through a cast. A 3 shifted by 62 would set both top bits and pass for
// the hidden daylight state, so it has to be refused before packing.
bool IsValidKind(DateTimeKind kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k <= 2;
}

bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Ticks of year-month-day + hh:mm:ss.fff, or nullopt when a component is out of range.
std::optional<std::int64_t> ComponentsToTicks(int year, int month, int day, int hour, int minute, int second,
                                              int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const int* days = IsLeap(year) ? DaysToMonth366 : DaysToMonth365;
    // Runs after the month check, which keeps both table indexes within 1 to 12 and 0 to 11.
    if (day > days[month] - days[month - 1]) return std::nullopt;
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60) return std::nullopt;
    if (millisecond < 0 || millisecond >= 1000) return std::nullopt;
    // Whole years before this one, with their leap days. For 1970-01-01, y is 1969 and n is 718685
    // + 492 - 19 + 4 = 719162 days, which times TicksPerDay gives UnixEpochTicks.
    const int y = year - 1;
    const std::int64_t n = std::int64_t{y} * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * DateTime::TicksPerDay + std::int64_t{hour} * DateTime::TicksPerHour +
           std::int64_t{minute} * DateTime::TicksPerMinute + std::int64_t{second} * DateTime::TicksPerSecond +
           std::int64_t{millisecond} * DateTime::TicksPerMillisecond;
}

enum class DatePart { Year, DayOfYear, Month, Day };

// .NET's GetDatePart: the Gregorian cycle arithmetic on the day number.
int GetDatePart(std::int64_t ticks, DatePart part) {
    int n = static_cast<int>(ticks / DateTime::TicksPerDay);
    const int y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int y100 = n / DaysPer100Years;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 is 4 although the
    // centuries run from 0 to 3. The extra leap day belongs to the last century.
    if (y100 == 4) y100 = 3;
    n -= y100 * DaysPer100Years;
    const int y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int y1 = n / DaysPerYear;
    // The same correction for 31 December of a leap year: day 1460 of a 4-year block divided by
    // 365 gives 4, but it still belongs to year 3.
    if (y1 == 4) y1 = 3;
    if (part == DatePart::Year) return y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * DaysPerYear;
    if (part == DatePart::DayOfYear) return n + 1;
    // The fourth year of a block is leap, except in the last block of a century that is not the
    // fourth. For 1900, y100 is 2, y4 is 24 and y1 is 3, so it is a common year; for 2000, y100 is
    // 3, so it is leap.
    const bool leapYear = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leapYear ? DaysToMonth366 : DaysToMonth365;
    // No month is longer than 31 days, so n / 32 + 1 never overshoots the month and the loop needs
    // to search upwards only. For 1 February, n is 31, the guess is 1, and the loop moves it to 2.
    int m = (n >> 5) + 1;
    while (n >= days[m]) m++;
    if (part == DatePart::Month) return m;
    return n - days[m - 1] + 1;
}

// ---- The local time zone, through the C library ----

struct ZoneOffset {
    std::int64_t ticks = 0;  // local − UTC
    bool dst = false;
};

// The local offset in force at a UTC instant (the instant may lie a day outside the DateTime range).
ZoneOffset OffsetAtUtc(std::int64_t utcTicks) {
    const std::int64_t rel = utcTicks - DateTime::UnixEpochTicks;
    std::int64_t seconds = rel / DateTime::TicksPerSecond;
    // Division truncates toward zero, so an instant one tick before the epoch would land in second
    // 0. The step down puts it in second -1, which matters when a transition falls on that second.
    if (rel % DateTime::TicksPerSecond < 0) seconds--;  // floor
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // If the C library cannot convert the instant, the zero offset makes local time equal to UTC.
    if (localtime_r(&t, &tm) == nullptr) return {};
    const long minutes = tm.tm_gmtoff / 60;  // whole minutes, truncated toward zero (see the header)
    return {static_cast<std::int64_t>(minutes) * DateTime::TicksPerMinute, tm.tm_isdst > 0};
}

// The offsets a local wall-clock time can have: the one in force a day before and a day after, and
// whether each really maps back to that wall-clock time. Both valid and different: the time is
// ambiguous (repeated). Neither valid: the time was skipped (invalid).
struct LocalCandidates {
    ZoneOffset before, after;
    bool beforeValid = false, afterValid = false;

    // Equal offsets are never ambiguous, even when both candidates are valid, because they name
    // the same instant.
    bool Ambiguous() const { return before.ticks != after.ticks && beforeValid && afterValid; }
    // The standard-time candidate: the one not in daylight time; if that does not decide, the one a
    // repeated hour maps to by default is the later, a skipped hour's the earlier.
    const ZoneOffset& Standard(bool laterOnTie) const {
        if (before.dst != after.dst) return before.dst ? after : before;
        return laterOnTie ? after : before;
    }
};

// Probes the offset a day either side, treating the local ticks as if they were UTC; offsets are
// shorter than a day, so the probes fall on both sides of a nearby transition. Suppose +2 changes
// to +1 at 01:00 UTC: local 02:30 is 00:30 UTC under +2 and 01:30 UTC under +1, and both map back,
// so it is ambiguous. If +1 changes to +2 at 01:00 UTC, neither maps back and 02:30 was skipped.
LocalCandidates ClassifyLocal(std::int64_t localTicks) {
    LocalCandidates c;
    c.before = OffsetAtUtc(localTicks - DateTime::TicksPerDay);
    c.after = OffsetAtUtc(localTicks + DateTime::TicksPerDay);
    c.beforeValid = OffsetAtUtc(localTicks - c.before.ticks).ticks == c.before.ticks;
    c.afterValid = c.before.ticks == c.after.ticks ? c.beforeValid
                                                    : OffsetAtUtc(localTicks - c.after.ticks).ticks == c.after.ticks;
    return c;
}

// .NET's TimeZoneInfo.GetLocalUtcOffset for a local (or unspecified) wall-clock time.
std::int64_t LocalUtcOffset(std::int64_t localTicks, bool ambiguousDst) {
    const LocalCandidates c = ClassifyLocal(localTicks);
    // Covers times with no offset change nearby, and leaves the cases below with two different
    // offsets to choose from.
    if (c.before.ticks == c.after.ticks) return c.before.ticks;
    if (c.Ambiguous()) {
        const ZoneOffset& standard = c.Standard(true);
        // Standard returns a reference to one of the two members of c, so comparing addresses
        // tells which one it picked. Returning a copy from Standard would break this test.
        const ZoneOffset& other = &standard == &c.before ? c.after : c.before;
        return ambiguousDst ? other.ticks : standard.ticks;
    }
    // Near a transition but outside the repeated or skipped hour, exactly one candidate maps back,
    // and that one is the answer.
    if (c.beforeValid) return c.before.ticks;
    if (c.afterValid) return c.after.ticks;
    return c.Standard(false).ticks;  // skipped hour
}

struct LocalTime {
    std::int64_t ticks;  // may be outside the DateTime range
    bool ambiguousDst;   // the daylight occurrence of a repeated hour
};

// A UTC instant has a single offset, but the resulting wall-clock time may occur twice. The flag
// records that the offset in force was not the standard one, so that LocalUtcOffset can later
// recover the same instant. With +2 changing to +1 at 01:00 UTC, 00:30 UTC gives 02:30 flagged and
// 01:30 UTC gives 02:30 unflagged.
LocalTime UtcToLocal(std::int64_t utcTicks) {
    const ZoneOffset offset = OffsetAtUtc(utcTicks);
    const std::int64_t local = utcTicks + offset.ticks;
    const LocalCandidates c = ClassifyLocal(local);
    bool ambiguousDst = false;
    if (c.Ambiguous()) ambiguousDst = offset.ticks != c.Standard(true).ticks;
    return {local, ambiguousDst};
}

// Expects v from 0 to 99; a larger or negative value would yield characters that are not digits.
void TwoDigits(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

// Reads exactly count ASCII digits and moves pos past them only on success. After a failure value
// may hold a partial number, so callers must not use it.
bool ParseDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; i++) {
        const char ch = text[pos + i];
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char ch) {
    if (pos >= text.size() || text[pos] != ch) return false;
    pos++;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) {
    // MaxTicks is below 2^62, so ticks that pass this check leave the top two bits free for the
    // kind.
    if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
    if (!IsValidKind(kind)) throw std::invalid_argument("DateTime: invalid kind");
    dateData_ = static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(kind) << 62);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    if (!IsValidKind(kind)) throw std::invalid_argument("DateTime: invalid kind");
    const auto ticks = ComponentsToTicks(year, month, day, hour, minute, second, millisecond);
    if (!ticks) throw std::out_of_range("DateTime: year, month, day, hour, minute, second or millisecond out of range");
    dateData_ = static_cast<std::uint64_t>(*ticks) | (static_cast<std::uint64_t>(kind) << 62);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) noexcept {
    if (!IsValidKind(kind)) return std::nullopt;
    const auto ticks = ComponentsToTicks(year, month, day, hour, minute, second, millisecond);
    if (!ticks) return std::nullopt;
    return FromDateData(static_cast<std::uint64_t>(*ticks) | (static_cast<std::uint64_t>(kind) << 62));
}

// Takes ticks that a zone offset may have pushed past either end of the range. A clamped value no
// longer names the original instant, so its daylight flag is dropped as well.
DateTime DateTime::LocalFromTicks(std::int64_t ticks, bool ambiguousDst) noexcept {
    if (ticks < MinTicks) ticks = MinTicks, ambiguousDst = false;
    if (ticks > MaxTicks) ticks = MaxTicks, ambiguousDst = false;
    return FromDateData(static_cast<std::uint64_t>(ticks) | (ambiguousDst ? KindLocalAmbiguousDstBits : KindLocalBits));
}

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // The clock counts from the Unix epoch; dividing nanoseconds by 100 gives ticks, and the
    // constant moves the origin to year 1.
    const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + UnixEpochTicks;
    return FromDateData(static_cast<std::uint64_t>(ticks) | KindUtcBits);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year out of range");
    return IsLeap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month out of range");
    // IsLeapYear also does the range check on the year and throws for a bad one.
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

DateTimeKind DateTime::Kind() const noexcept {
    switch (dateData_ & FlagsMask) {
        case 0: return DateTimeKind::Unspecified;
        case KindUtcBits: return DateTimeKind::Utc;
        // Takes in both Local patterns, with and without the daylight flag.
        default: return DateTimeKind::Local;
    }
}

int DateTime::Year() const noexcept { return GetDatePart(Ticks(), DatePart::Year); }
int DateTime::Month() const noexcept { return GetDatePart(Ticks(), DatePart::Month); }
int DateTime::Day() const noexcept { return GetDatePart(Ticks(), DatePart::Day); }
int DateTime::DayOfYear() const noexcept { return GetDatePart(Ticks(), DatePart::DayOfYear); }

DateTime DateTime::Date() const noexcept {
    const std::int64_t ticks = Ticks();
    // The flag bits are copied as they are, hidden daylight state included. LocalUtcOffset looks
    // at that state only when the time is ambiguous, so it has no effect on a midnight that occurs
    // once.
    return FromDateData(static_cast<std::uint64_t>(ticks - ticks % TicksPerDay) | (dateData_ & FlagsMask));
}

// Relabels the same ticks without any conversion. Going through the constructor also clears the
// hidden daylight flag, so a flagged Local value set to Local again becomes the standard-time
// occurrence.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.Ticks(), kind); }

DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) return *this;
    std::int64_t utc = Ticks() - LocalUtcOffset(Ticks(), IsAmbiguousDaylightSavingTime());
    // Clamped before packing, because local times near either end of the range can have UTC ticks
    // outside it.
    if (utc < MinTicks) utc = MinTicks;
    if (utc > MaxTicks) utc = MaxTicks;
    return FromDateData(static_cast<std::uint64_t>(utc) | KindUtcBits);
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) return *this;
    const LocalTime local = UtcToLocal(Ticks());
    return LocalFromTicks(local.ticks, local.ambiguousDst);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    // Checked before the minus sign, as the most negative two's complement value has no positive
    // counterpart.
    if (value.Ticks() == TimeSpan::MinValue().Ticks()) throw std::out_of_range("DateTime: result out of range");
    return AddTicks(-value.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    const std::int64_t ticks = Ticks();
    // The limits are reduced by ticks instead of adding value first, since ticks + value could
    // overflow for a large value. Ticks lies between 0 and MaxTicks, so these subtractions cannot.
    if (value > MaxTicks - ticks || value < MinTicks - ticks) throw std::out_of_range("DateTime: result out of range");
    return FromDateData(static_cast<std::uint64_t>(ticks + value) | (dateData_ & FlagsMask));
}

DateTime DateTime::AddRounded(double value, std::int64_t millisPerUnit) const {
    // Adding half a unit away from zero lets the truncating cast below round to the nearest: 1.5
    // ms becomes 2.0 and then 2, while -1.5 ms becomes -2.0 and then -2.
    const double millis = value * static_cast<double>(millisPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Must come before the cast, because converting NaN or a double too large for the integer type
    // is undefined behaviour. The limit also keeps the multiplication by TicksPerMillisecond
    // within 64 bits.
    if (std::isnan(millis) || millis <= static_cast<double>(-MaxMillis) || millis >= static_cast<double>(MaxMillis))
        throw std::out_of_range("DateTime: value to add out of range");
    return AddTicks(static_cast<std::int64_t>(millis) * TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw std::out_of_range("DateTime: months out of range");
    const std::int64_t ticks = Ticks();
    int y = GetDatePart(ticks, DatePart::Year);
    int m = GetDatePart(ticks, DatePart::Month);
    int d = GetDatePart(ticks, DatePart::Day);
    // Zero-based month counted from January of year y; negative when the result falls in an
    // earlier year.
    const int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Integer division truncates toward zero, so negative counts need their own formula.
        // January minus one month gives i = -1, hence month 12 and a year change of -12 / 12 = -1;
        // i = -12 gives month 1 and -23 / 12 = -1.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) throw std::out_of_range("DateTime: result out of range");
    const int days = DaysInMonth(y, m);
    // 31 January plus one month becomes 28 or 29 February. The lost days do not come back, so
    // adding a month and then taking it off can end on a different day.
    if (d > days) d = days;
    // The optional holds a value here, because year, month and day have all been brought into
    // range above. The time of day is added back from the original ticks.
    const std::int64_t date = *ComponentsToTicks(y, m, d, 0, 0, 0, 0);
    return FromDateData(static_cast<std::uint64_t>(date + ticks % TicksPerDay) | (dateData_ & FlagsMask));
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) throw std::out_of_range("DateTime: years out of range");
    // The limit of 10000 years is exactly the 120000 months that AddMonths accepts. 29 February
    // moves to 28 February when the target year is not leap.
    return AddMonths(years * 12);
}

std::int64_t DateTime::ToBinary() const {
    if (Kind() != DateTimeKind::Local) return std::bit_cast<std::int64_t>(dateData_);
    const std::int64_t ticks = Ticks();
    // Using the flag here stores the right instant for a repeated hour, so the flag itself need
    // not be written: UtcToLocal works it out again on reading.
    std::int64_t stored = ticks - LocalUtcOffset(ticks, IsAmbiguousDaylightSavingTime());
    // A local time near year 1 in a zone ahead of UTC has negative UTC ticks. Midnight on
    // 0001-01-01 at +02:00 is stored as TicksCeiling minus two hours, which keeps bits 62 and 63
    // free.
    if (stored < 0) stored = TicksCeiling + stored;
    return std::bit_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LocalMask);
}

std::optional<DateTime> DateTime::TryFromBinary(std::int64_t dateData) noexcept {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(dateData);
    std::int64_t ticks = static_cast<std::int64_t>(bits & TicksMask);
    // With bit 63 clear the value is Unspecified or Utc, and its bits can be used directly once
    // the ticks are in range.
    if ((bits & LocalMask) == 0) {
        if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
        return FromDateData(bits);
    }
    // Local: the stored ticks are UTC; negative ones were stored just below TicksCeiling.
    if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    bool ambiguousDst = false;
    std::int64_t offset;
    // UTC ticks just outside the range can still belong to a valid local time, so the offset at
    // the nearest limit is used for them.
    if (ticks < MinTicks) {
        offset = LocalUtcOffset(MinTicks, false);
    } else if (ticks > MaxTicks) {
        offset = LocalUtcOffset(MaxTicks, false);
    } else {
        const LocalTime local = UtcToLocal(ticks);
        // The local ticks are reduced to an offset so that all three branches meet in the same
        // addition and range check below.
        offset = local.ticks - ticks;
        ambiguousDst = local.ambiguousDst;
    }
    ticks += offset;
    if (ticks < 0) ticks += TicksPerDay;  // .NET wraps small times around, as its parser does
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return LocalFromTicks(ticks, ambiguousDst);
}

DateTime DateTime::FromBinary(std::int64_t dateData) {
    if (auto value = TryFromBinary(dateData)) return *value;
    throw std::out_of_range("DateTime: bad binary data");
}

std::string DateTime::ToBinaryText() const { return std::to_string(ToBinary()); }

std::optional<DateTime> DateTime::TryParseBinaryText(std::string_view text) noexcept {
    // from_chars takes an optional '-' then digits only, and reports overflow; it must use all the text.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return TryFromBinary(value);
}

std::string DateTime::ToString() const {
    const std::int64_t ticks = Ticks();
    std::string out;
    // 27 characters for the date, time and seven fraction digits, plus 6 for a local offset.
    out.reserve(33);
    const int year = Year();
    out += static_cast<char>('0' + year / 1000);
    out += static_cast<char>('0' + year / 100 % 10);
    TwoDigits(out, year % 100);
    out += '-';
    TwoDigits(out, Month());
    out += '-';
    TwoDigits(out, Day());
    out += 'T';
    TwoDigits(out, Hour());
    out += ':';
    TwoDigits(out, Minute());
    out += ':';
    TwoDigits(out, Second());
    out += '.';
    const std::int64_t fraction = ticks % TicksPerSecond;
    // Writes seven digits with leading and trailing zeros: a fraction of 1234500 ticks gives
    // 1234500, and 5 ticks give 0000005.
    for (std::int64_t div = TicksPerSecond / 10; div > 0; div /= 10) out += static_cast<char>('0' + fraction / div % 10);
    switch (Kind()) {
        case DateTimeKind::Utc: out += 'Z'; break;
        case DateTimeKind::Local: {
            std::int64_t offset = LocalUtcOffset(ticks, IsAmbiguousDaylightSavingTime());
            out += offset < 0 ? '-' : '+';
            // The sign is already written, and the digits need a positive value, since division
            // and remainder of a negative offset would give negative digits.
            if (offset < 0) offset = -offset;
            TwoDigits(out, static_cast<int>(offset / TicksPerHour));
            out += ':';
            TwoDigits(out, static_cast<int>(offset / TicksPerMinute % 60));
            break;
        }
        case DateTimeKind::Unspecified: break;
    }
    return out;
}

std::optional<DateTime> DateTime::TryParseIso8601(std::string_view text) noexcept {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ParseDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ParseDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ParseDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ParseDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ParseDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ParseDigits(text, pos, 2, second))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        pos++;
        int count = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && count < 7) {
            fraction = fraction * 10 + (text[pos++] - '0');
            count++;
        }
        // Rejects a dot with no digit after it, and an eighth digit, which would be finer than a
        // tick.
        if (count == 0 || (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" is read as 5 with one digit and becomes
        // 5000000.
        for (; count < 7; count++) fraction *= 10;
    }
    const auto base = ComponentsToTicks(year, month, day, hour, minute, second, 0);
    if (!base) return std::nullopt;
    // The fraction stays below one second, so even the last second of 9999 ends at MaxTicks at
    // most and needs no further range check.
    const std::int64_t ticks = *base + fraction;
    // No kind bits set means Unspecified.
    if (pos == text.size()) return FromDateData(static_cast<std::uint64_t>(ticks));
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size()) return std::nullopt;
        return FromDateData(static_cast<std::uint64_t>(ticks) | KindUtcBits);
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const bool negative = text[pos++] == '-';
    int offsetHours, offsetMinutes;
    if (!ParseDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') || !ParseDigits(text, pos, 2, offsetMinutes) ||
        pos != text.size() || offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    std::int64_t offset = offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute;
    // The hour check lets 14:01 to 14:59 through; this one makes 14:00 the largest offset.
    if (offset > 14 * TicksPerHour) return std::nullopt;
    if (negative) offset = -offset;
    // The written time is local to the written offset, so 03:00+03:00 is 00:00 UTC. ToLocalTime
    // then applies this machine's zone, and the offset from the text is not kept.
    const std::int64_t utc = ticks - offset;
    if (utc < MinTicks || utc > MaxTicks) return std::nullopt;
    return FromDateData(static_cast<std::uint64_t>(utc) | KindUtcBits).ToLocalTime();
}

}  // namespace Engine
