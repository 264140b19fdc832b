// DateTime against the values .NET's System.DateTime gives (ticks, ToBinary, FromBinary), under
// several local time zones set through TZ.
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// Checks DateTime and TimeSpan against fixed tick counts, binary values and strings, so an error
// shared by the encoder and the decoder still shows. A value is usually built, encoded with
// ToBinary or as text, decoded again, and compared by both Ticks and Kind, since equality alone
// ignores Kind. Conversions of Local values depend on the process's current time zone, so tests
// that need a certain zone hold a ScopedTimeZone while they convert. That zone is shared by the
// whole process, so these tests must not run on parallel threads.
constexpr std::int64_t Y2000Ticks = 630822816000000000;  // new DateTime(2000, 1, 1).Ticks
// Bit 63 marks a Local value in the ToBinary form, which makes every such value negative as a
// signed 64-bit number. The tests set and clear it in unsigned arithmetic and then cast back.
constexpr std::uint64_t LocalBit = 0x8000000000000000;

// Sets TZ (and tzset) for one test, restoring the previous value afterwards.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may stop being valid once the environment changes.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        // Changing the variable is not enough: localtime_r is not required to reread TZ, so the C
        // library's zone data is refreshed here.
        tzset();
    }
    // Scopes may nest. They end in reverse order, so an inner scope puts back the zone of the
    // outer one, and the outermost puts back what the process started with.
    ~ScopedTimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // Needed after either branch, or the C library would go on using the test's zone after the
        // variable is back.
        tzset();
    }
    // A copy would restore the environment a second time, possibly while another scope is still
    // active.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty means TZ was not set at all, which is different from being set to an empty string, so
    // the destructor unsets it in that case.
    std::optional<std::string> saved_;
};

// One zone with no offset, one east and one west of UTC, so that an offset applied with the wrong
// sign fails in at least one of them.
constexpr const char* Zones[] = {"UTC", "Europe/Moscow", "America/New_York"};

// ---- Known values ----

TEST(DateTimeKnownValues, TicksAndBinary) {
    // The text is written out by hand instead of being formatted from the binary field, so number
    // formatting and parsing are checked on their own.
    struct Known {
        DateTime value;
        std::int64_t ticks;
        std::int64_t binary;
        const char* text;
    };
    // Unspecified rows have no flag bits, so their binary equals their ticks. Utc rows add 2^62:
    // 630822816000000000 + 4611686018427387904 = 5242508834427387904. Adding and OR-ing give the
    // same result because even MaxTicks is below 2^62.
    const Known cases[] = {
        {DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc), Y2000Ticks, 5242508834427387904, "5242508834427387904"},
        {DateTime(2000, 1, 1), Y2000Ticks, Y2000Ticks, "630822816000000000"},
        {DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), 621355968000000000, 621355968000000000 | (1LL << 62),
         "5233041986427387904"},
        {DateTime::UnixEpoch(), 621355968000000000, 5233041986427387904, "5233041986427387904"},
        {DateTime::MinValue(), 0, 0, "0"},
        {DateTime::MaxValue(), 3155378975999999999, 3155378975999999999, "3155378975999999999"},
        {DateTime(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc), 3155378975999990000,
         3155378975999990000 + (1LL << 62), "7767064994427377904"},
        {DateTime(2024, 2, 29, 12, 34, 56, 789), 638448068967890000, 638448068967890000, "638448068967890000"},
    };
    for (const Known& c : cases) {
        EXPECT_EQ(c.value.Ticks(), c.ticks) << c.text;
        EXPECT_EQ(c.value.ToBinary(), c.binary) << c.text;
        EXPECT_EQ(c.value.ToBinaryText(), c.text);
        const auto back = DateTime::TryParseBinaryText(c.text);
        // Stops the test here on a failed parse, since the next lines dereference the optional.
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->Ticks(), c.ticks);
        EXPECT_EQ(back->Kind(), c.value.Kind());
    }
    EXPECT_EQ(DateTime::UnixEpochTicks, 621355968000000000);
    EXPECT_EQ(DateTime::MaxTicks, 3155378975999999999);
}

TEST(DateTimeKnownValues, MoscowLocalToBinary) {
    // Must come before any conversion below. The Local constructor takes clock time as given, and
    // the offset is looked up only when converting.
    ScopedTimeZone tz("Europe/Moscow");
    // Local 2000-01-01 03:00 in Moscow (UTC+3 then) is 2000-01-01 00:00 UTC: stored as its UTC ticks
    // with bit 63 set. (The brief's -8580549202427387904 was off; this is 630822816000000000 − 2^63.)
    const DateTime local(2000, 1, 1, 3, 0, 0, DateTimeKind::Local);
    // The OR is done unsigned because LocalBit does not fit in a signed 64-bit integer. The result
    // is 630822816000000000 − 9223372036854775808.
    constexpr std::int64_t expected = static_cast<std::int64_t>(static_cast<std::uint64_t>(Y2000Ticks) | LocalBit);
    static_assert(expected == -8592549220854775808LL + 0);
    EXPECT_EQ(local.ToBinary(), expected);
    EXPECT_EQ(local.ToBinaryText(), "-8592549220854775808");
    EXPECT_EQ(local.ToUniversalTime().Ticks(), Y2000Ticks);
    EXPECT_EQ(local.ToString(), "2000-01-01T03:00:00.0000000+03:00");

    // Read back in another zone it is the same instant, in that zone's local time.
    {
        // Replaces Moscow only until the closing brace, and the checks after the block rely on
        // Moscow being active again.
        ScopedTimeZone ny("America/New_York");
        const DateTime there = DateTime::FromBinary(expected);
        EXPECT_EQ(there.Kind(), DateTimeKind::Local);
        // The stored instant is midnight UTC, and New York is five hours behind in winter, so the
        // clock shows 19:00 on the previous day. The binary value is the same in both zones while
        // Ticks differs by eight hours.
        EXPECT_EQ(there.Ticks(), DateTime(1999, 12, 31, 19, 0, 0).Ticks());
        EXPECT_EQ(there.ToString(), "1999-12-31T19:00:00.0000000-05:00");
    }
    const DateTime here = DateTime::FromBinary(expected);
    EXPECT_EQ(here.Ticks(), local.Ticks());
}

TEST(DateTimeKnownValues, Components) {
    // A leap day with a different value in each field, so swapped components cannot pass
    // unnoticed.
    const DateTime d(2024, 2, 29, 12, 34, 56, 789, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 12);
    EXPECT_EQ(d.Minute(), 34);
    EXPECT_EQ(d.Second(), 56);
    EXPECT_EQ(d.Millisecond(), 789);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date().Ticks(), DateTime(2024, 2, 29).Ticks());
    // Cutting off the time of day must keep the Kind, or a later conversion would treat the date
    // differently.
    EXPECT_EQ(d.Date().Kind(), DateTimeKind::Utc);
    // The first argument of this TimeSpan constructor is days, hence the leading zero.
    EXPECT_EQ(d.TimeOfDay().Ticks(), TimeSpan(0, 12, 34, 56, 789).Ticks());

    struct Ymd {
        int y, m, d, dayOfYear;
        DayOfWeek dow;
    };
    // Covers both ends of the range and the century rule: 1900 has 365 days and 2000 has 366. In
    // 2100 there is no leap day, so 1 March is day 31 + 28 + 1 = 60.
    const Ymd days[] = {
        {1, 1, 1, 1, DayOfWeek::Monday},       {1970, 1, 1, 1, DayOfWeek::Thursday},
        {1900, 12, 31, 365, DayOfWeek::Monday}, {2000, 12, 31, 366, DayOfWeek::Sunday},
        {2100, 3, 1, 60, DayOfWeek::Monday},    {9999, 12, 31, 365, DayOfWeek::Friday},
    };
    for (const Ymd& c : days) {
        // Uses the last millisecond of the day, so rounding up while splitting ticks into a date
        // would give the next day and fail.
        const DateTime v(c.y, c.m, c.d, 23, 59, 59, 999);
        EXPECT_EQ(v.Year(), c.y);
        EXPECT_EQ(v.Month(), c.m);
        EXPECT_EQ(v.Day(), c.d);
        EXPECT_EQ(v.DayOfYear(), c.dayOfYear) << c.y;
        EXPECT_EQ(v.DayOfWeek(), c.dow) << c.y;
    }
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToString(), "2000-01-01T00:00:00.0000000Z");
    // A tick is 100 ns, so 1234567 ticks are 0.1234567 s and fill all seven fraction digits.
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddTicks(1234567).ToString(),
              "2000-01-01T00:00:00.1234567Z");
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTimeKnownValues, RangeChecks) {
    // A single integer argument is a tick count, valid from 0 to MaxTicks inclusive. This line and
    // the next step just outside each end.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    // An unknown Kind is reported as invalid_argument, unlike the tick and calendar errors around
    // it, which are out_of_range.
    EXPECT_THROW(DateTime(0, static_cast<DateTimeKind>(3)), std::invalid_argument);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1, 0, 0, 60), std::out_of_range);  // no leap seconds on Unix
    EXPECT_THROW(DateTime(2000, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1, 0, 0, 0, -1), std::out_of_range);
    // TryCreate applies the calendar check without throwing: a bad date gives an empty optional.
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29).has_value());
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29).has_value());
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    // −0.001 s is exactly −1 ms, so it survives the rounding to milliseconds and really does go
    // below zero.
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-0.001), std::out_of_range);
    // 1e10 days would be about 8.64e21 ticks, more than a 64-bit integer holds, so the amount has
    // to be checked while it is still a double.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e10), std::out_of_range);
    // NaN compares false with every bound, so a check of the form "too small or too large" would
    // let it through to the integer conversion.
    EXPECT_THROW(DateTime::MinValue().AddDays(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddMonths(1), std::out_of_range);
    // Years run from 1 to 9999, so there is no year 0 to ask about.
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(2000, 0), std::out_of_range);
}

// ---- Arithmetic ----

TEST(DateTimeArithmetic, AddUnitsRoundToMilliseconds) {
    const DateTime base(2000, 1, 1);
    // Each sum is computed while the table is built, and the loop compares only its distance from
    // base.
    struct AddCase {
        DateTime result;
        std::int64_t deltaTicks;
    };
    // 1.0 / 3.0 s is 333.33 ms, which rounds to 333 ms or 3,330,000 ticks. Adding a month to 1
    // January moves 31 days, and adding a year moves 366 because 2000 is a leap year.
    const AddCase cases[] = {
        {base.AddTicks(7), 7},
        {base.AddSeconds(1.5), 15'000'000},
        {base.AddMinutes(2), 2 * TimeSpan::TicksPerMinute},
        {base.AddHours(1.5), 54'000'000'000},
        {base.AddDays(-1), -TimeSpan::TicksPerDay},
        {base.AddDays(0.5), TimeSpan::TicksPerDay / 2},
        // The amount is rounded to whole milliseconds, half away from zero (.NET Framework, Mono,
        // .NET Core ≤ 6; .NET 7+ would add the exact ticks).
        {base.AddMilliseconds(0.4), 0},
        {base.AddMilliseconds(0.6), 10'000},
        {base.AddMilliseconds(-0.6), -10'000},
        {base.AddSeconds(0.0004), 0},
        {base.AddSeconds(1.0 / 3.0), 3'330'000},
        {base.AddMonths(1), 31 * TimeSpan::TicksPerDay},
        {base.AddYears(1), 366 * TimeSpan::TicksPerDay},
        {base + TimeSpan(1, 2, 3), TimeSpan(1, 2, 3).Ticks()},
        {base - TimeSpan(1, 2, 3), -TimeSpan(1, 2, 3).Ticks()},
    };
    for (const AddCase& c : cases) EXPECT_EQ(c.result.Ticks() - base.Ticks(), c.deltaTicks);
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1).Day(), 29);  // clamped to the month's end
    // 2023 has no 29 February, so the day is clamped to 28 instead of running over into March.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-1).Day(), 28);
    // Arithmetic carries the Kind along, so a Utc value stays Utc.
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddSeconds(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeArithmetic, SubtractionGivesTimeSpan) {
    const DateTime a(2000, 1, 2, 6, 30, 15, 250);
    const DateTime b(2000, 1, 1);
    // The difference is 1 day, 6 h, 30 min and 15.25 s, or 86400 + 21600 + 1800 + 15.25 =
    // 109815.25 s. The Days to Milliseconds parts split that up, while each Total value expresses
    // the whole of it in one unit.
    const TimeSpan forward = a - b;
    EXPECT_EQ(forward.Ticks(), a.Ticks() - b.Ticks());
    EXPECT_EQ(forward.Days(), 1);
    EXPECT_EQ(forward.Hours(), 6);
    EXPECT_EQ(forward.Minutes(), 30);
    EXPECT_EQ(forward.Seconds(), 15);
    EXPECT_EQ(forward.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(forward.TotalDays(), 1.271009837962963);
    EXPECT_DOUBLE_EQ(forward.TotalHours(), 30.504236111111112);
    EXPECT_DOUBLE_EQ(forward.TotalMinutes(), 1830.2541666666666);
    EXPECT_DOUBLE_EQ(forward.TotalSeconds(), 109815.25);
    EXPECT_EQ(forward.ToString(), "1.06:30:15.2500000");

    // A negative span is split toward zero, so every part is negative: −1 day and −6 hours, not −2
    // days and +18 hours. The text has a single minus sign in front of the whole.
    const TimeSpan backward = b - a;
    EXPECT_EQ(backward.Ticks(), -forward.Ticks());
    EXPECT_EQ(backward.Days(), -1);
    EXPECT_EQ(backward.Hours(), -6);
    EXPECT_EQ(backward.Minutes(), -30);
    EXPECT_EQ(backward.Seconds(), -15);
    EXPECT_EQ(backward.Milliseconds(), -250);
    EXPECT_DOUBLE_EQ(backward.TotalSeconds(), -109815.25);
    EXPECT_EQ(backward.ToString(), "-1.06:30:15.2500000");
    EXPECT_EQ(backward.Duration(), forward);
    // 90 seconds carry over into minutes, and the day and fraction parts are left out when they
    // are zero.
    EXPECT_EQ(TimeSpan(0, 0, 90).ToString(), "00:01:30");
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    // The lowest 64-bit value has no positive counterpart, so negating it must throw instead of
    // wrapping back to itself.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
}

// Equality and ordering use Ticks alone. Two values can therefore be equal and still be different
// instants, such as midnight Utc and midnight Local in Moscow, so callers should convert to one
// Kind before comparing.
TEST(DateTimeArithmetic, ComparisonIgnoresKind) {
    const DateTime utc(Y2000Ticks, DateTimeKind::Utc);
    const DateTime local(Y2000Ticks, DateTimeKind::Local);
    const DateTime unspecified(Y2000Ticks);
    EXPECT_EQ(utc, local);
    EXPECT_EQ(local, unspecified);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(local.AddTicks(1), utc);
    // SpecifyKind changes the label and does not convert; ToLocalTime is the call that shifts the
    // clock.
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
}

// ---- ToBinary / FromBinary round trips ----

TEST(DateTimeBinary, UnspecifiedAndUtcAreRawDateData) {
    // Includes both ends of the range, where a flag bit mixed into the ticks would be most
    // visible.
    const std::int64_t ticks[] = {0, 1, Y2000Ticks, 638448068967890000, DateTime::MaxTicks};
    for (std::int64_t t : ticks) {
        const DateTime unspecified(t);
        EXPECT_EQ(unspecified.ToBinary(), t);
        const DateTime utc(t, DateTimeKind::Utc);
        // Bit 62 marks Utc. No zone is set here because neither of these Kinds depends on one.
        EXPECT_EQ(utc.ToBinary(), t | (1LL << 62));
        for (const DateTime& d : {unspecified, utc}) {
            const auto back = DateTime::TryFromBinary(d.ToBinary());
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->Ticks(), t);
            EXPECT_EQ(back->Kind(), d.Kind());
            // Encoding the decoded value again must give the same bits, so repeated saving and
            // loading does not drift.
            EXPECT_EQ(back->ToBinary(), d.ToBinary());
        }
    }
}

TEST(DateTimeBinary, LocalRoundTripsInEachZone) {
    for (const char* zone : Zones) {
        // Built inside the loop and before the values, so Now() and all the conversions use this
        // zone and the previous one is restored after each pass.
        ScopedTimeZone tz(zone);
        // In New York, 03:30 on 12 March comes just after the skipped hour, and 00:59:59.999 on 5
        // November just before the repeated one. The MinValue and MaxValue rows can have UTC ticks
        // outside the valid range, yet must still come back exactly.
        const DateTime locals[] = {
            DateTime(2000, 1, 1, 3, 0, 0, DateTimeKind::Local),
            DateTime(2000, 7, 1, 12, 0, 0, DateTimeKind::Local),  // Moscow had summer time then (+4)
            DateTime(2012, 7, 1, 12, 0, 0, DateTimeKind::Local),  // Moscow +4 all year 2011–2014
            DateTime(2023, 3, 12, 3, 30, 0, DateTimeKind::Local),
            DateTime(2023, 11, 5, 0, 59, 59, 999, DateTimeKind::Local),
            DateTime(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Local).AddTicks(9999),
            DateTime(1850, 6, 1, 0, 0, 0, DateTimeKind::Local),  // local mean time
            DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local),
            DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local).AddHours(1),
            DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local),
            DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local).AddHours(-1),
            DateTime::Now(),
        };
        for (const DateTime& local : locals) {
            const std::int64_t binary = local.ToBinary();
            // The bit must be set even where the UTC ticks fall outside the range, because it is
            // what tells the decoder to apply the zone offset.
            EXPECT_NE(static_cast<std::uint64_t>(binary) & LocalBit, 0u) << zone;
            const auto back = DateTime::TryFromBinary(binary);
            ASSERT_TRUE(back.has_value()) << zone << " " << local.ToString();
            EXPECT_EQ(back->Ticks(), local.Ticks()) << zone << " " << local.ToString();
            EXPECT_EQ(back->Kind(), DateTimeKind::Local);
            const auto fromText = DateTime::TryParseBinaryText(local.ToBinaryText());
            ASSERT_TRUE(fromText.has_value());
            EXPECT_EQ(fromText->Ticks(), local.Ticks()) << zone;
        }
        // UTC ticks of a Local value are what ToUniversalTime gives (when in range).
        const DateTime summer(2000, 7, 1, 12, 0, 0, DateTimeKind::Local);
        // Clearing bit 63 leaves plain UTC ticks. That holds only for instants within the range,
        // so an ordinary summer date is used.
        EXPECT_EQ(static_cast<std::int64_t>(static_cast<std::uint64_t>(summer.ToBinary()) & ~LocalBit),
                  summer.ToUniversalTime().Ticks())
            << zone;
    }
}

TEST(DateTimeBinary, OffsetsAtKnownInstants) {
    struct OffsetCase {
        const char* zone;
        DateTime local;
        std::int64_t offsetHours;
    };
    // These values are built before any zone is set, which works because a Local value holds only
    // clock ticks. Moscow appears with both +3 and +4, so one fixed offset per zone would fail.
    const OffsetCase cases[] = {
        {"UTC", DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Local), 0},
        {"Europe/Moscow", DateTime(2000, 1, 1, 3, 0, 0, DateTimeKind::Local), 3},
        {"Europe/Moscow", DateTime(2000, 7, 1, 12, 0, 0, DateTimeKind::Local), 4},
        {"Europe/Moscow", DateTime(2012, 1, 1, 12, 0, 0, DateTimeKind::Local), 4},
        {"Europe/Moscow", DateTime(2020, 7, 1, 12, 0, 0, DateTimeKind::Local), 3},
        {"America/New_York", DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Local), -5},
        {"America/New_York", DateTime(2000, 7, 1, 0, 0, 0, DateTimeKind::Local), -4},
    };
    for (const OffsetCase& c : cases) {
        ScopedTimeZone tz(c.zone);
        // UTC is local time minus the offset: midnight in New York at −5 gives 00:00 + 5 h = 05:00
        // UTC.
        const std::int64_t utcTicks = c.local.Ticks() - c.offsetHours * TimeSpan::TicksPerHour;
        EXPECT_EQ(c.local.ToUniversalTime().Ticks(), utcTicks) << c.zone << " " << c.local.ToString();
        EXPECT_EQ(c.local.ToBinary(), static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | LocalBit));
        // Checks the opposite direction, where the offset has to be found from the UTC instant
        // instead of the local clock.
        EXPECT_EQ(DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime().Ticks(), c.local.Ticks()) << c.zone;
    }
}

TEST(DateTimeBinary, ExtremesAndDotNetQuirks) {
    ScopedTimeZone tz("America/New_York");
    // Local MinValue west of UTC is after MinValue in UTC; east of UTC it would be before it and be
    // stored just below 2^62 (TicksCeiling).
    {
        ScopedTimeZone moscow("Europe/Moscow");
        const DateTime min = DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local);
        // With the Local bit removed, what remains is the stored UTC tick count in its wrapped
        // form.
        const auto stored = static_cast<std::uint64_t>(min.ToBinary()) & ~LocalBit;
        // Midnight in Moscow lies before zero in UTC, and a negative count is stored as
        // TicksCeiling plus that count. An offset is shorter than a day, so the result lies in the
        // last day below the ceiling.
        EXPECT_GT(stored, static_cast<std::uint64_t>(DateTime::TicksCeiling - DateTime::TicksPerDay));
        EXPECT_EQ(DateTime::FromBinary(min.ToBinary()).Ticks(), 0);
    }
    // Stored UTC ticks out of range use MinValue's/MaxValue's offset; results below zero wrap by a day.
    {
        ScopedTimeZone utc("UTC");
        const std::int64_t minusOneHour = static_cast<std::int64_t>(
            static_cast<std::uint64_t>(DateTime::TicksCeiling - TimeSpan::TicksPerHour) | LocalBit);
        // The decoder reads 2^62 minus one hour as −1 h. Adding the UTC offset of zero leaves it
        // negative, so one day is added: −1 h + 24 h = 23 h.
        const DateTime wrapped = DateTime::FromBinary(minusOneHour);
        EXPECT_EQ(wrapped.Ticks(), 23 * TimeSpan::TicksPerHour);  // 0001-01-01T23:00, as .NET gives
        const std::int64_t pastMax = static_cast<std::int64_t>(
            static_cast<std::uint64_t>(DateTime::MaxTicks + TimeSpan::TicksPerHour) | LocalBit);
        // Only results below zero wrap. One hour past MaxTicks is still too large after the zero
        // offset, so the Try form returns empty and FromBinary throws.
        EXPECT_FALSE(DateTime::TryFromBinary(pastMax).has_value());
        EXPECT_THROW(DateTime::FromBinary(pastMax), std::out_of_range);
    }
    // New York is active again here. This value's UTC ticks lie hours past MaxTicks, but decoding
    // takes off the same offset and lands exactly on MaxTicks, so it is accepted.
    const DateTime max = DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromBinary(max.ToBinary()).Ticks(), DateTime::MaxTicks);
    // Conversions clamp instead of failing.
    EXPECT_EQ(DateTime::MinValue().ToLocalTime().Ticks(), 0);
    // An Unspecified value is treated as local time here. In New York the result would be past the
    // end of the range, so it stops at MaxTicks.
    EXPECT_EQ(DateTime::MaxValue().ToUniversalTime().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MaxValue().ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST(DateTimeBinary, RepeatedAndSkippedLocalHours) {
    ScopedTimeZone tz("America/New_York");
    // 2023-11-05: 01:00–02:00 local happens twice (EDT −4, then EST −5).
    const DateTime firstUtc(2023, 11, 5, 5, 30, 0, DateTimeKind::Utc);   // 01:30 EDT
    const DateTime secondUtc(2023, 11, 5, 6, 30, 0, DateTimeKind::Utc);  // 01:30 EST
    // Two instants an hour apart become the same clock time, 01:30, with equal Ticks. Only the
    // flag read by IsAmbiguousDaylightSavingTime tells them apart, and it is set for the daylight
    // half.
    const DateTime first = firstUtc.ToLocalTime();
    const DateTime second = secondUtc.ToLocalTime();
    EXPECT_EQ(first.Ticks(), DateTime(2023, 11, 5, 1, 30, 0).Ticks());
    EXPECT_EQ(second.Ticks(), first.Ticks());
    EXPECT_TRUE(first.IsAmbiguousDaylightSavingTime());
    EXPECT_FALSE(second.IsAmbiguousDaylightSavingTime());
    EXPECT_EQ(first.Kind(), DateTimeKind::Local);
    // The hidden flag keeps the instant through ToUniversalTime and ToBinary, as in .NET.
    EXPECT_EQ(first.ToUniversalTime().Ticks(), firstUtc.Ticks());
    EXPECT_EQ(second.ToUniversalTime().Ticks(), secondUtc.Ticks());
    EXPECT_EQ(DateTime::FromBinary(first.ToBinary()).ToUniversalTime().Ticks(), firstUtc.Ticks());
    // The binary form stores UTC ticks and not the flag, so decoding has to work the flag out
    // again from the instant.
    EXPECT_TRUE(DateTime::FromBinary(first.ToBinary()).IsAmbiguousDaylightSavingTime());
    EXPECT_EQ(DateTime::FromBinary(second.ToBinary()).ToUniversalTime().Ticks(), secondUtc.Ticks());
    EXPECT_EQ(first.ToString(), "2023-11-05T01:30:00.0000000-04:00");
    // The offset in the text also follows the flag, so equal Ticks can print differently.
    EXPECT_EQ(second.ToString(), "2023-11-05T01:30:00.0000000-05:00");
    // A constructed ambiguous local time means standard time; so does a skipped one (02:30 on 03-12).
    EXPECT_EQ(DateTime(2023, 11, 5, 1, 30, 0, DateTimeKind::Local).ToUniversalTime().Ticks(), secondUtc.Ticks());
    // 02:30 does not exist that day. Read with the standard offset of −5 it becomes 07:30 UTC, the
    // same instant as 03:30 at −4 in the next check, so a skipped time does not survive a round
    // trip.
    EXPECT_EQ(DateTime(2023, 3, 12, 2, 30, 0, DateTimeKind::Local).ToUniversalTime().Ticks(),
              DateTime(2023, 3, 12, 7, 30, 0).Ticks());
    EXPECT_EQ(DateTime(2023, 3, 12, 3, 30, 0, DateTimeKind::Local).ToUniversalTime().Ticks(),
              DateTime(2023, 3, 12, 7, 30, 0).Ticks());
}

TEST(DateTimeBinary, NowAndUtcNow) {
    for (const char* zone : Zones) {
        ScopedTimeZone tz(zone);
        // The clock is read twice, so the two values differ slightly, and the five-second margin
        // below allows for a slow machine.
        const DateTime utc = DateTime::UtcNow();
        const DateTime now = DateTime::Now();
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(now.Kind(), DateTimeKind::Local);
        const TimeSpan skew = now.ToUniversalTime() - utc;
        EXPECT_LT(skew.Duration().TotalSeconds(), 5.0) << zone;
        EXPECT_GT(utc.Year(), 2020);
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        // Subtraction ignores Kind, so Local minus Utc gives the zone offset itself. The C
        // library's tm_gmtoff, in seconds east of UTC, serves as an independent reference.
        EXPECT_NEAR((now - utc).TotalSeconds(), static_cast<double>(tm.tm_gmtoff), 5.0) << zone;
    }
}

// ---- Text forms ----

TEST(DateTimeText, BinaryTextIsStrict) {
    // The whole text must be an optional minus sign and ASCII digits that fit in 64 bits. The last
    // rows pass that test and fail only when their bits are read as a date.
    const char* rejected[] = {
        "", "-", "+1", " 1", "1 ", "12a", "1.0", "--1", "0x10", "1e5", "\xEF\xBC\x91",  // fullwidth 1
        "9223372036854775808", "-9223372036854775809", "99999999999999999999999",
        // Well-formed numbers that are not valid DateTime data:
        "3155378976000000000",   // Unspecified, one tick past MaxValue
        "4611686018427387903",   // Unspecified bits with all tick bits set
        "7767064994427387904",   // Utc, past MaxValue
    };
    for (const char* text : rejected) EXPECT_FALSE(DateTime::TryParseBinaryText(text).has_value()) << '"' << text << '"';
    // The explicit length keeps the zero byte in the view. As a plain C string it would end at
    // "12" and be a valid number.
    EXPECT_FALSE(DateTime::TryParseBinaryText(std::string_view("12\0", 3)).has_value());

    const auto zero = DateTime::TryParseBinaryText("0");
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(zero->Ticks(), 0);
    EXPECT_EQ(DateTime::TryParseBinaryText("-0")->Ticks(), 0);
    // Leading zeros are accepted even though ToBinaryText does not write them here.
    EXPECT_EQ(DateTime::TryParseBinaryText("00630822816000000000")->Ticks(), Y2000Ticks);
    {
        // With a zero offset, the local ticks expected below equal the stored UTC ticks.
        ScopedTimeZone tz("UTC");
        // INT64_MIN: Local with zero UTC ticks.
        const auto min = DateTime::TryParseBinaryText("-9223372036854775808");
        ASSERT_TRUE(min.has_value());
        EXPECT_EQ(min->Ticks(), 0);
        EXPECT_EQ(min->Kind(), DateTimeKind::Local);
        // -1: Local, ticks 2^62 - 1, i.e. one tick below zero UTC → wraps to 0001-01-01T23:59:59.9999999.
        const auto minusOne = DateTime::TryParseBinaryText("-1");
        ASSERT_TRUE(minusOne.has_value());
        EXPECT_EQ(minusOne->Ticks(), TimeSpan::TicksPerDay - 1);
    }
}

TEST(DateTimeText, Iso8601) {
    // Fixes the offset that Local values print, +03:00 in winter, and the zone that parsed offsets
    // are converted into.
    ScopedTimeZone tz("Europe/Moscow");
    struct IsoCase {
        DateTime value;
        const char* text;
    };
    const IsoCase cases[] = {
        {DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc), "2000-01-01T00:00:00.0000000Z"},
        {DateTime(2000, 1, 1, 3, 0, 0, DateTimeKind::Local), "2000-01-01T03:00:00.0000000+03:00"},
        {DateTime(2024, 2, 29, 12, 34, 56, 789), "2024-02-29T12:34:56.7890000"},
        {DateTime(1, 1, 1).AddTicks(1), "0001-01-01T00:00:00.0000001"},
    };
    for (const IsoCase& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        // The ending decides the Kind: Z gives Utc, a numeric offset gives Local, and nothing
        // gives Unspecified.
        const auto back = DateTime::TryParseIso8601(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
    }
    const auto shortFraction = DateTime::TryParseIso8601("2000-01-01T00:00:00.5Z");
    ASSERT_TRUE(shortFraction.has_value());
    // The fraction is read as a decimal, so .5 is half a second, or 5,000,000 ticks, and not 5
    // ticks.
    EXPECT_EQ(shortFraction->Ticks(), Y2000Ticks + 5'000'000);
    const auto noFraction = DateTime::TryParseIso8601("2000-01-01T00:00:00-05:00");
    ASSERT_TRUE(noFraction.has_value());
    EXPECT_EQ(noFraction->Kind(), DateTimeKind::Local);
    EXPECT_EQ(noFraction->Ticks(), Y2000Ticks + 8 * TimeSpan::TicksPerHour);  // 05:00 UTC = 08:00 Moscow
    // A fraction needs one to seven digits, and nothing may follow the zone. The last entry is
    // well formed, but its UTC instant would fall an hour before MinValue.
    const char* rejected[] = {"", "2000-01-01", "2000-01-01T00:00:00.", "2000-01-01T00:00:00.12345678",
                              "2000-02-30T00:00:00", "2000-01-01T24:00:00", "2000-01-01T00:00:00Z ",
                              "2000-01-01 00:00:00", "2000-01-01T00:00:00+15:00", "0001-01-01T00:00:00+01:00"};
    for (const char* text : rejected) EXPECT_FALSE(DateTime::TryParseIso8601(text).has_value()) << text;
}

}  // namespace
}  // namespace Engine
