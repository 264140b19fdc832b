#pragma once
// A point in time with the exact representation and behaviour of .NET's System.DateTime, because the
// game stores points in time as the decimal text of DateTime.ToBinary() (see ToBinaryText/TryParseBinaryText).
//
// - Ticks are 100-ns units since 0001-01-01T00:00:00 (proleptic Gregorian), 0 … 3155378975999999999.
// - The kind lives in the top two bits: dateData = ticks | kind << 62. As in .NET there is a fourth,
//   hidden state (both bits set): a Local time in the repeated hour at the end of daylight saving time
//   that is the *first* (daylight) occurrence. Kind() reports it as Local; it only changes which UTC
//   offset ToUniversalTime/ToBinary apply, so that Now() → ToBinary → FromBinary keeps the instant.
// - Equality and ordering compare ticks only, ignoring the kind (as .NET does).
// - The local time zone is the C library's (localtime_r, tm_gmtoff), so the TZ environment variable
//   applies; after changing TZ call tzset(). Offsets are truncated to whole minutes, as .NET's
//   TimeZoneInfo only has whole-minute offsets (this only matters for local mean time before ~1900).
//   Ambiguous local times (the repeated hour) use the standard-time offset unless flagged as above;
//   invalid local times (the skipped hour) use the standard-time offset too, both as .NET documents.
//
// Errors: constructors, Add* and arithmetic throw std::out_of_range for results outside
// MinValue … MaxValue (where .NET throws ArgumentOutOfRangeException/ArgumentException) and
// std::invalid_argument for a kind outside 0…2. Data coming from storage goes through the Try*
// functions, which return std::nullopt instead and never throw.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace Engine {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = TimeSpan::TicksPerMillisecond;
    static constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
    static constexpr std::int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
    static constexpr std::int64_t TicksPerHour = TimeSpan::TicksPerHour;
    static constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3155378975999999999;  // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;
    static constexpr std::int64_t TicksCeiling = 0x4000000000000000;

    // MinValue, Unspecified.
    constexpr DateTime() noexcept = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
        : DateTime(year, month, day, hour, minute, second, 0, kind) {}

    // The non-throwing form of the component constructor.
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified) noexcept;

    static constexpr DateTime MinValue() noexcept { return DateTime(); }
    static DateTime MaxValue() noexcept { return FromDateData(static_cast<std::uint64_t>(MaxTicks)); }
    static DateTime UnixEpoch() noexcept { return FromDateData(UnixEpochTicks | KindUtcBits); }

    static DateTime UtcNow();
    static DateTime Now();    // Local kind
    static DateTime Today();  // Now().Date()

    static bool IsLeapYear(int year);          // std::out_of_range outside 1…9999
    static int DaysInMonth(int year, int month);  // std::out_of_range for a bad year or month

    std::int64_t Ticks() const noexcept { return static_cast<std::int64_t>(dateData_ & TicksMask); }
    DateTimeKind Kind() const noexcept;

    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int Hour() const noexcept { return static_cast<int>(Ticks() / TicksPerHour % 24); }
    int Minute() const noexcept { return static_cast<int>(Ticks() / TicksPerMinute % 60); }
    int Second() const noexcept { return static_cast<int>(Ticks() / TicksPerSecond % 60); }
    int Millisecond() const noexcept { return static_cast<int>(Ticks() / TicksPerMillisecond % 1000); }
    Engine::DayOfWeek DayOfWeek() const noexcept {
        return static_cast<Engine::DayOfWeek>((Ticks() / TicksPerDay + 1) % 7);
    }
    int DayOfYear() const noexcept;
    DateTime Date() const noexcept;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const noexcept { return TimeSpan(Ticks() % TicksPerDay); }

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    DateTime ToUniversalTime() const;  // Unspecified is taken as Local; clamps to MinValue/MaxValue
    DateTime ToLocalTime() const;      // Unspecified is taken as Utc; clamps to MinValue/MaxValue

    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime Subtract(TimeSpan value) const;
    DateTime AddTicks(std::int64_t value) const;
    // As .NET Framework, Mono/Unity and .NET Core up to 6: the amount is rounded to the nearest
    // millisecond (half away from zero) before it is added. (.NET 7+ keeps full tick precision.)
    DateTime AddMilliseconds(double value) const { return AddRounded(value, 1); }
    DateTime AddSeconds(double value) const { return AddRounded(value, 1000); }
    DateTime AddMinutes(double value) const { return AddRounded(value, 60'000); }
    DateTime AddHours(double value) const { return AddRounded(value, 3'600'000); }
    DateTime AddDays(double value) const { return AddRounded(value, 86'400'000); }
    DateTime AddMonths(int months) const;  // the day is clamped to the end of the resulting month
    DateTime AddYears(int years) const;

    // .NET ToBinary/FromBinary: Local values are stored as their UTC ticks with bit 63 set, so they
    // survive a change of time zone; other kinds are the raw dateData.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t dateData);  // std::out_of_range for bad data
    static std::optional<DateTime> TryFromBinary(std::int64_t dateData) noexcept;

    // The stored text: decimal ToBinary() ("5242508834427387904"), and its strict parse (optional
    // leading '-', then ASCII digits only; no '+', no spaces, no overflow) followed by TryFromBinary.
    std::string ToBinaryText() const;
    static std::optional<DateTime> TryParseBinaryText(std::string_view text) noexcept;

    // .NET's round-trip "o" format, for logs: "2000-01-01T00:00:00.0000000Z" (Utc),
    // "2000-01-01T03:00:00.0000000+03:00" (Local), no suffix for Unspecified.
    std::string ToString() const;
    // Parses what ToString writes, with 1–7 fraction digits or none: no suffix → Unspecified,
    // "Z" → Utc, "±hh:mm" → converted to Local (as .NET's DateTimeStyles.RoundtripKind does).
    static std::optional<DateTime> TryParseIso8601(std::string_view text) noexcept;

    friend bool operator==(DateTime a, DateTime b) noexcept { return a.Ticks() == b.Ticks(); }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) noexcept { return a.Ticks() <=> b.Ticks(); }
    friend TimeSpan operator-(DateTime a, DateTime b) noexcept { return TimeSpan(a.Ticks() - b.Ticks()); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }

    // True for a Local value flagged as the daylight-time occurrence of a repeated local hour.
    bool IsAmbiguousDaylightSavingTime() const noexcept { return (dateData_ & FlagsMask) == KindLocalAmbiguousDstBits; }

private:
    static constexpr std::uint64_t TicksMask = 0x3FFFFFFFFFFFFFFF;
    static constexpr std::uint64_t FlagsMask = 0xC000000000000000;
    static constexpr std::uint64_t LocalMask = 0x8000000000000000;
    static constexpr std::uint64_t KindUtcBits = 0x4000000000000000;
    static constexpr std::uint64_t KindLocalBits = 0x8000000000000000;
    static constexpr std::uint64_t KindLocalAmbiguousDstBits = 0xC000000000000000;

    static constexpr DateTime FromDateData(std::uint64_t dateData) noexcept {
        DateTime d;
        d.dateData_ = dateData;
        return d;
    }
    static DateTime LocalFromTicks(std::int64_t ticks, bool ambiguousDst) noexcept;
    DateTime AddRounded(double value, std::int64_t millisPerUnit) const;

    std::uint64_t dateData_ = 0;
};

}  // namespace Engine
