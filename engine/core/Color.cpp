/*
 * Converts colours between float RGBA, HSV, hex text and 8-bit channels. The hex writer goes
 * through Color32, so it shares that type's clamping and rounding, whereas HSV conversion works on
 * the floats unclamped. The two HSV functions are inverses for ordinary colours, but greys lose
 * their hue and both directions ignore alpha.
 */
#include "engine/core/Color.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace Engine {

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float h6 = (h - std::floor(h)) * 6.0f;  // hue wraps: 1 is red again
    // A tiny negative hue can round up to exactly 6 after wrapping; the remainder brings it back
    // to sector 0, red.
    const int sector = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Hue 0.25 with s = v = 1 gives h6 = 1.5, so sector 1 with f = 0.5 and q = 0.5: the colour
    // (0.5, 1, 0).
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue, so 0 is reported, and the divisions by delta below are avoided.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    // Exact comparison works because max is a copy of one of the channels. For (0.5, 1, 0) green
    // is largest: (0 - 0.5) / 1 + 2 = 1.5 sixths, a hue of 0.25.
    if (max == rgb.r)
        sixths = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sixths = (rgb.b - rgb.r) / delta + 2.0f;
    else
        sixths = (rgb.r - rgb.g) / delta + 4.0f;
    h = sixths / 6.0f;
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.083, which wraps to
    // 0.917.
    if (h < 0.0f) h += 1.0f;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // The even length also keeps hex[i + 1] in range in the loop.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" is 8 * 16 + 0 = 128, which gives about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    const Color32 c(*this);
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

std::string Color::ToString() const {
    char text[256];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    char text[256];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(text, sizeof text, "RGBA(%.9g, %.9g, %.9g, %.9g)", c.r, c.g, c.b, c.a);
    return out << text;
}

namespace {

// Clamping comes first because converting an out-of-range float to a byte is undefined.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f)); }

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    const auto mix = [t](std::uint8_t from, std::uint8_t to) {
        // The difference is an int, so it may be negative: 200 to 100 at 0.5 gives 150. The cast
        // truncates, unlike ToByte, so 0 to 255 at 0.5 gives 127.
        return static_cast<std::uint8_t>(from + (to - from) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

std::string Color32::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%d, %d, %d, %d)", r, g, b, a);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Color32& c) { return out << c.ToString(); }

}  // namespace Engine
