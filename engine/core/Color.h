#pragma once
// Colours with Unity's Color / Color32 API: Color is float RGBA, normally 0..1 (values above 1
// are allowed for HDR); Color32 is 8-bit RGBA. The components are taken as they are stored
// (no gamma conversion here). The named constants are Unity's, so yellow is (1, 0.92, 0.016).
// == is approximate, as in Unity (the RGBA difference's squared length is below 1e-10).
#include <cassert>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Mathf.h"
#include "engine/core/Vector4.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static const Color white, black, red, green, blue, yellow, cyan, magenta, grey, gray, clear;

    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? r : i == 1 ? g : i == 2 ? b : a;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? r : i == 1 ? g : i == 2 ? b : a;
    }

    // Perceived brightness (Unity's weights 0.299, 0.587, 0.114).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // This colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // t clamped to 0..1.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Hue, saturation and value in 0..1 (hue 0 red, 1/3 green, 2/3 blue); alpha is 1.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    // "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out, hex digits in either case); alpha is 1
    // when not given. Anything else gives nullopt.
    static std::optional<Color> FromHex(std::string_view hex);
    // "#RRGGBBAA" with the components clamped to 0..1 and rounded to 8 bits.
    std::string ToHex() const;

    // "RGBA(1.000, 0.000, 0.000, 1.000)", like Unity's ToString; operator<< prints every digit.
    std::string ToString() const;

    constexpr Color& operator+=(const Color& o) { return r += o.r, g += o.g, b += o.b, a += o.a, *this; }
    constexpr Color& operator-=(const Color& o) { return r -= o.r, g -= o.g, b -= o.b, a -= o.a, *this; }
    constexpr Color& operator*=(const Color& o) { return r *= o.r, g *= o.g, b *= o.b, a *= o.a, *this; }
    constexpr Color& operator*=(float d) { return r *= d, g *= d, b *= d, a *= d, *this; }
    constexpr Color& operator/=(float d) { return r /= d, g /= d, b /= d, a /= d, *this; }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Component-wise (tinting).
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }

std::ostream& operator<<(std::ostream& out, const Color& c);

// 8-bit RGBA (vertex colours, textures). Converting from Color clamps to 0..1 and rounds.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(const Color& c);
    constexpr explicit operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Byte-wise lerp, t clamped to 0..1.
    static Color32 Lerp(const Color32& x, const Color32& y, float t);
    // 0xRRGGBBAA.
    constexpr std::uint32_t ToRGBA() const {
        return std::uint32_t(r) << 24 | std::uint32_t(g) << 16 | std::uint32_t(b) << 8 | std::uint32_t(a);
    }

    std::string ToString() const;
};

constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace Engine
