#pragma once
// Scalar maths with the names and behaviour of Unity's Mathf. Angles are in degrees except for the
// trigonometric functions (Sin, Cos, Tan, Asin, Acos, Atan, Atan2), which take and return radians.
// The vector headers add Mathf::IsFinite overloads for their types.
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace Engine {

// The scalar types Mathf::Min/Max/Clamp accept; mixing them gives the wider type, so
// Clamp(speed, 0, 10) works on a float like it does in C#.
template <class T>
concept MathScalar = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int> ||
                     std::same_as<T, long> || std::same_as<T, long long>;

namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (C#'s float.Epsilon); Approximately uses a relative tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

template <MathScalar A, MathScalar B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) < T(b) ? T(a) : T(b);
}
template <MathScalar A, MathScalar B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
    using T = std::common_type_t<A, B>;
    return T(a) > T(b) ? T(a) : T(b);
}
template <MathScalar V, MathScalar L, MathScalar H>
constexpr std::common_type_t<V, L, H> Clamp(V value, L min, H max) {
    using T = std::common_type_t<V, L, H>;
    if (T(value) < T(min)) return T(min);
    if (T(value) > T(max)) return T(max);
    return T(value);
}

constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }
constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
constexpr int Abs(int i) { return i < 0 ? -i : i; }
// Unity's Sign: 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float power) { return std::exp(power); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
inline bool IsFinite(float f) { return std::isfinite(f); }

// Round half to even (.NET Math.Round, so Unity's Mathf.Round): 0.5 → 0, 1.5 → 2, 2.5 → 2,
// -2.5 → -2. Independent of the FPU rounding mode.
inline float Round(float f) {
    float r = std::round(f);  // half away from zero
    if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
    return r;
}
inline int RoundToInt(float f) { return static_cast<int>(Round(f)); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

// t is clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Loops t into 0..length (like a modulo that is never negative).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Goes 0 → length → 0 as t grows.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// The shortest difference target - current, in -180..180 degrees.
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Lerp between angles the shortest way round (350 → 10 passes through 0); t is clamped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// MoveTowards for angles: wraps at 360 and takes the shortest way.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to; t is clamped.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards target (Game Programming Gems 4, ch. 1.10), as Unity's
// SmoothDamp: reaches target in roughly smoothTime seconds, never overshoots it, moves at most
// maxSpeed units per second. currentVelocity is state the caller keeps between frames.
// There is no implicit frame time: deltaTime is always passed (0 leaves everything unchanged).
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {  // overshot
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}
// SmoothDamp for angles in degrees (takes the shortest way round).
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Equal within a relative tolerance of 1e-6 (Unity's Approximately).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace Mathf
}  // namespace Engine
