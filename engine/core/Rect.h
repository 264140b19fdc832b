#pragma once
// An axis-aligned 2D rectangle with Unity's Rect API: position (x, y) is the minimum corner and
// width/height extend it; xMax = x + width. Contains includes the min edges and excludes the max
// edges. == is exact, as in Unity.
#include <iosfwd>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

    static const Rect zero;

    // The rectangle from (xmin, ymin) to (xmax, ymax).
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    // Setters that move one edge and keep the opposite one, as Unity's xMin/xMax/... setters.
    constexpr void SetXMin(float value) { const float oldMax = xMax(); x = value, width = oldMax - x; }
    constexpr void SetYMin(float value) { const float oldMax = yMax(); y = value, height = oldMax - y; }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(const Vector2& v) { SetXMin(v.x), SetYMin(v.y); }
    constexpr void SetMax(const Vector2& v) { SetXMax(v.x), SetYMax(v.y); }
    constexpr void SetPosition(const Vector2& v) { x = v.x, y = v.y; }
    constexpr void SetSize(const Vector2& v) { width = v.x, height = v.y; }
    // Moves the rectangle so it is centred on v (the size stays).
    constexpr void SetCenter(const Vector2& v) { x = v.x - width / 2.0f, y = v.y - height / 2.0f; }
    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX, y = newY, width = newWidth, height = newHeight;
    }

    // xMin <= p.x < xMax and yMin <= p.y < yMax. With allowInverse, a negative width or height
    // counts as the rectangle on the other side of position. (For a Vector3, pass p.xy().)
    constexpr bool Contains(const Vector2& p, bool allowInverse = false) const {
        if (!allowInverse) return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
        const bool inX = width < 0.0f ? p.x <= xMin() && p.x > xMax() : p.x >= xMin() && p.x < xMax();
        const bool inY = height < 0.0f ? p.y <= yMin() && p.y > yMax() : p.y >= yMin() && p.y < yMax();
        return inX && inY;
    }
    // True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    // With allowInverse, negative sizes are flipped first.
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return Normalized(*this).Overlaps(Normalized(other));
    }

    // Point at normalized coordinates (0, 0) = min, (1, 1) = max (clamped to the rectangle).
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
        return {Mathf::LerpUnclamped(rect.x, rect.xMax(), Mathf::Clamp01(normalized.x)),
                Mathf::LerpUnclamped(rect.y, rect.yMax(), Mathf::Clamp01(normalized.y))};
    }
    // Normalized coordinates of point (clamped to 0..1).
    static constexpr Vector2 PointToNormalized(const Rect& rect, const Vector2& point) {
        return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x), Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
    }

    // "(x:0.00, y:0.00, width:1.00, height:1.00)", like Unity's ToString.
    std::string ToString() const;

private:
    static constexpr Rect Normalized(const Rect& r) {
        Rect n = r;
        if (n.width < 0.0f) n.x += n.width, n.width = -n.width;
        if (n.height < 0.0f) n.y += n.height, n.height = -n.height;
        return n;
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace Engine
