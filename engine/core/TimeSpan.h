/*
 * Keeps one signed 64-bit tick count and derives everything else from it: the component getters
 * divide and take remainders, the Total getters divide as double, and ToString splits the count
 * into days and time of day. The multi-part constructors check the range before scaling up to
 * ticks, and the arithmetic operators check each sum, difference or negation, so a result that
 * does not fit throws instead of wrapping. Comparisons are those of the tick counts.
 */
#pragma once
// A span of time in 100-ns ticks, as .NET's System.TimeSpan (the result of subtracting two DateTimes).
// Arithmetic that would overflow throws std::overflow_error, as .NET throws OverflowException.
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine {

class TimeSpan {
public:
    // Each unit is built from the one before, in 64 bits: a day is 864,000,000,000 ticks, far
    // beyond a 32-bit int.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(std::int64_t ticks) noexcept : ticks_(ticks) {}
    // As .NET: the total must fit in a TimeSpan, else std::out_of_range.
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    // Parts may be negative or exceed their usual range, since they are simply summed: (0, 25, 0,
    // 0) is one day and one hour, and (1, -1, 0, 0) is 23 hours.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
        // Widening each factor to 64 bits first keeps this sum from overflowing for any int
        // arguments, so the range test below sees the true total.
        const std::int64_t totalMs =
            (std::int64_t{days} * 86400 + std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds) * 1000 +
            milliseconds;
        // The division truncates toward zero, so any total within these limits can be multiplied
        // back to ticks without overflow. The limit is a little over 10,675,199 days either way.
        constexpr std::int64_t maxMs = std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond;
        constexpr std::int64_t minMs = std::numeric_limits<std::int64_t>::min() / TicksPerMillisecond;
        if (totalMs > maxMs || totalMs < minMs) throw std::out_of_range("TimeSpan: value too long");
        ticks_ = totalMs * TicksPerMillisecond;
    }

    static constexpr TimeSpan FromTicks(std::int64_t ticks) noexcept { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() noexcept { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() noexcept { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }
    static constexpr TimeSpan MaxValue() noexcept { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }

    constexpr std::int64_t Ticks() const noexcept { return ticks_; }

    // Components truncate toward zero, so a negative span has negative components (-1.5 h → Hours -1, Minutes -30).
    constexpr int Days() const noexcept { return static_cast<int>(ticks_ / TicksPerDay); }
    // The remainder drops the whole days already reported by Days(): 30 hours gives Days 1 and
    // Hours 6. The smaller units below work the same way.
    constexpr int Hours() const noexcept { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const noexcept { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const noexcept { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const noexcept { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    // As .NET 7+: (double)ticks / TicksPerUnit (older .NET multiplied by a reciprocal; the last bit can differ).
    constexpr double TotalDays() const noexcept { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const noexcept { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const noexcept { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const noexcept { return static_cast<double>(ticks_) / TicksPerSecond; }
    // Clamped to the whole milliseconds that fit in the tick range, so the extremes lose their
    // fraction: MaxValue is 922337203685477.5807 ms and comes back as 922337203685477.
    constexpr double TotalMilliseconds() const noexcept {
        constexpr double maxMs = static_cast<double>(std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond);
        constexpr double minMs = static_cast<double>(std::numeric_limits<std::int64_t>::min() / TicksPerMillisecond);
        const double ms = static_cast<double>(ticks_) / TicksPerMillisecond;
        return ms > maxMs ? maxMs : ms < minMs ? minMs : ms;
    }

    // MinValue throws here too, through the unary minus.
    TimeSpan Duration() const { return ticks_ < 0 ? -*this : *this; }

    TimeSpan operator-() const {
        // In two's complement the lowest value has no positive counterpart, so negating it would
        // overflow.
        if (ticks_ == std::numeric_limits<std::int64_t>::min()) throw std::overflow_error("TimeSpan: negating MinValue");
        return TimeSpan(-ticks_);
    }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) {
        std::int64_t r;
        // The builtin returns true on overflow, so r is used only when it holds the exact sum.
        if (__builtin_add_overflow(a.ticks_, b.ticks_, &r)) throw std::overflow_error("TimeSpan: too long");
        return TimeSpan(r);
    }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) {
        std::int64_t r;
        if (__builtin_sub_overflow(a.ticks_, b.ticks_, &r)) throw std::overflow_error("TimeSpan: too long");
        return TimeSpan(r);
    }
    // The sum is computed before the assignment, so a throw leaves this object unchanged.
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) noexcept = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) noexcept = default;

    // .NET's "c" format: [-][d.]hh:mm:ss[.fffffff] (the fraction only when non-zero).
    std::string ToString() const {
        // Splitting before dropping the sign lets MinValue print: its tick count cannot be
        // negated, but its day count and remainder can.
        const std::int64_t day = ticks_ / TicksPerDay;
        std::int64_t time = ticks_ % TicksPerDay;
        std::string out;
        if (ticks_ < 0) {
            out += '-';
            // The remainder has the sign of ticks_, and the digit code below needs it
            // non-negative.
            time = -time;
        }
        // For -36 hours, day is -1 and the remainder is 12 hours, giving "-1.12:00:00".
        if (day != 0) out += std::to_string(day < 0 ? -day : day) + '.';
        // Appends exactly two digits, so v must be in 0..99; the remainders taken by the callers
        // ensure that.
        auto two = [&out](std::int64_t v) {
            out += static_cast<char>('0' + v / 10);
            out += static_cast<char>('0' + v % 10);
        };
        two(time / TicksPerHour % 24);
        out += ':';
        two(time / TicksPerMinute % 60);
        out += ':';
        two(time / TicksPerSecond % 60);
        if (std::int64_t fraction = time % TicksPerSecond; fraction != 0) {
            out += '.';
            // Starting at 1,000,000 and dividing by ten writes seven digits with leading zeros
            // kept: one tick gives ".0000001" and half a second ".5000000".
            for (std::int64_t div = TicksPerSecond / 10; div > 0; div /= 10) out += static_cast<char>('0' + fraction / div % 10);
        }
        return out;
    }

private:
    std::int64_t ticks_ = 0;
};

}  // namespace Engine
