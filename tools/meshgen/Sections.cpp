/*
 * Makes the 2D point lists that lofts and panels are built from, and cuts, shrinks and shifts
 * them. Closed shapes do not repeat their first point at the end, so loops over them wrap the
 * index. Direction carries meaning: RightNormal decides which side is outside for Offset and
 * InsetConvex, so a clockwise outline would move the wrong way. OutlineInside, Resampled and Shell
 * are steps of one chain: cut a piece from a section, give it a fixed point count, thicken it into
 * a ring.
 */
#include "tools/meshgen/Sections.h"

#include <algorithm>
#include <cmath>

namespace Meshgen {

namespace {

// Appends the points after a up to and including b, on `steps` equal segments.
void Segment(std::vector<Vector2>& out, Vector2 a, Vector2 b, int steps) {
    for (int i = 1; i <= steps; ++i) out.push_back(Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)));
}

// The 0.01 forgives a slight excess: length 2.005 at maxEdge 1 gives 2 segments, not 3. A zero
// length still gets one segment.
int StepsAlong(float length, float maxEdge) { return std::max(1, static_cast<int>(std::ceil(length / maxEdge - 0.01f))); }

// pow of a negative base with a fractional exponent is NaN, so the magnitude is raised and the
// sign put back.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

// Turns the direction (dx, dy) a quarter clockwise to (dy, -dx): travel along +x gives (0, -1),
// outwards on the bottom edge of a counter-clockwise outline.
Vector2 RightNormal(Vector2 from, Vector2 to) { return Vector2(to.y - from.y, from.x - to.x).normalized(); }

float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The part of segment a→b inside the box, as parameters t0 <= t1 (Liang–Barsky); false if none.
bool ClipSegment(Vector2 a, Vector2 b, Vector2 min, Vector2 max, float& t0, float& t1) {
    t0 = 0.0f, t1 = 1.0f;
    const Vector2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - min.x, max.x - a.x, a.y - min.y, max.y - a.y};
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(p[i]) < 1e-9f) {
            if (q[i] < 0.0f) return false;
            continue;
        }
        const float t = q[i] / p[i];
        // A negative p means the segment enters across this side, which raises t0; a positive one
        // means it leaves, which lowers t1. From (0, 0) to (4, 0) with x limited to 1..3, t0
        // becomes 0.25 and t1 0.75.
        if (p[i] < 0.0f) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    return t0 < t1;
}

float Length(const std::vector<Vector2>& polyline) {
    float length = 0.0f;
    for (size_t i = 1; i < polyline.size(); ++i) length += Vector2::Distance(polyline[i - 1], polyline[i]);
    return length;
}

}  // namespace

SectionSteps StepsFor(const RectSection& s, float maxEdge) {
    return {StepsAlong(2 * (s.halfWidth - s.bottomChamfer), maxEdge),
            StepsAlong(s.top - s.bottom - s.bottomChamfer - s.topChamfer, maxEdge),
            StepsAlong(2 * (s.halfWidth - s.topChamfer), maxEdge)};
}

std::vector<Vector2> ChamferedRect(const RectSection& s, SectionSteps steps) {
    const float w = s.halfWidth, cb = s.bottomChamfer, ct = s.topChamfer;
    const Vector2 corners[8] = {{w - cb, s.bottom},  {w, s.bottom + cb},  {w, s.top - ct},  {w - ct, s.top},
                                {-w + ct, s.top},    {-w, s.top - ct},    {-w, s.bottom + cb}, {-w + cb, s.bottom}};
    // Entry i is the segment count from corner i to the next. The outline has 4 + bottom + 2 *
    // side + top points whatever its dimensions; a zero chamfer gives repeated points, not fewer.
    const int edgeSteps[8] = {1, steps.side, 1, steps.top, 1, steps.side, 1, steps.bottom};
    std::vector<Vector2> out{corners[0]};
    for (int i = 0; i < 8; ++i) Segment(out, corners[i], corners[(i + 1) % 8], edgeSteps[i]);
    out.pop_back();  // the last segment ends where the outline started
    return out;
}

std::vector<Vector2> Superellipse(float halfWidth, float bottom, float top, float exponent, int points) {
    const float centre = (bottom + top) / 2, b = (top - bottom) / 2;
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        const float a = -Engine::Mathf::PI / 2 + 2 * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        // The power 2 / exponent turns the two terms of the equation into cos² and sin², which add
        // up to 1.
        out.emplace_back(halfWidth * SignedPow(std::cos(a), 2 / exponent), centre + b * SignedPow(std::sin(a), 2 / exponent));
    }
    return out;
}

std::vector<Vector2> OutlineInside(const std::vector<Vector2>& section, Vector2 min, Vector2 max) {
    const size_t n = section.size();
    auto inside = [&](Vector2 p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };
    // Starting at a point outside the box keeps a run inside it from being split where the list
    // wraps around.
    size_t start = 0;
    while (start < n && inside(section[start])) ++start;
    if (start == n) return section;  // the whole outline is inside

    std::vector<std::vector<Vector2>> chains;
    bool open = false;
    for (size_t k = 0; k < n; ++k) {
        const Vector2 a = section[(start + k) % n], b = section[(start + k + 1) % n];
        float t0, t1;
        if (!ClipSegment(a, b, min, max, t0, t1)) {
            open = false;
            continue;
        }
        // A new chain begins when the previous segment ended outside the box or this one enters
        // part-way; otherwise a is already the chain's last point.
        if (!open || t0 > 0.0f) chains.push_back({Vector2::LerpUnclamped(a, b, t0)});
        chains.back().push_back(Vector2::LerpUnclamped(a, b, t1));
        open = t1 >= 1.0f;
    }
    if (chains.empty()) return {};
    // The outline can cross the box several times; the longest run wins, by length and not by
    // point count.
    return *std::max_element(chains.begin(), chains.end(),
                             [](const auto& x, const auto& y) { return Length(x) < Length(y); });
}

// Walks the polyline once, since s only grows. Needs at least two points in and, because of the
// division by points - 1, two out. Through (0, 0), (1, 0), (3, 0) with 4 points, s = 2 passes the
// first segment and lands halfway along the second, at (2, 0).
std::vector<Vector2> Resampled(const std::vector<Vector2>& polyline, int points) {
    const float total = Length(polyline);
    std::vector<Vector2> out;
    size_t segment = 1;
    float before = 0.0f;  // length up to polyline[segment - 1]
    for (int i = 0; i < points; ++i) {
        const float s = total * static_cast<float>(i) / static_cast<float>(points - 1);
        while (segment + 1 < polyline.size() && before + Vector2::Distance(polyline[segment - 1], polyline[segment]) < s) {
            before += Vector2::Distance(polyline[segment - 1], polyline[segment]);
            ++segment;
        }
        const float length = Vector2::Distance(polyline[segment - 1], polyline[segment]);
        out.push_back(Vector2::Lerp(polyline[segment - 1], polyline[segment], length > 0 ? (s - before) / length : 0.0f));
    }
    return out;
}

std::vector<Vector2> Offset(const std::vector<Vector2>& polyline, float distance, bool closed) {
    const size_t n = polyline.size();
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i) {
        // The nearest distinct neighbours on either side (repeated points have no direction).
        auto neighbour = [&](int direction) -> const Vector2* {
            for (size_t k = 1; k < n; ++k) {
                const long j = static_cast<long>(i) + direction * static_cast<long>(k);
                if (!closed && (j < 0 || j >= static_cast<long>(n))) return nullptr;
                const Vector2& p = polyline[static_cast<size_t>((j % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
                if (Vector2::Distance(p, polyline[i]) > 1e-6f) return &p;
            }
            return nullptr;
        };
        const Vector2 *before = neighbour(-1), *after = neighbour(1);
        Vector2 n1 = before ? RightNormal(*before, polyline[i]) : Vector2::zero;
        Vector2 n2 = after ? RightNormal(polyline[i], *after) : Vector2::zero;
        // An end of an open polyline has one neighbour, so it moves straight along that segment's
        // normal.
        if (!before) n1 = n2;
        if (!after) n2 = n1;
        const Vector2 mid = (n1 + n2).normalized();
        // Keeping both edges at the full distance takes a longer move at the corner, 1 / cos of
        // half the turn: 1.414 at a right angle. Turns sharper than 120° stop at 2, which keeps
        // spikes short.
        const float miter = std::min(2.0f, 1.0f / std::max(0.5f, Vector2::Dot(mid, n1)));
        out.push_back(polyline[i] + mid * (distance * miter));
    }
    return out;
}

// The outer side follows the piece and the inner one comes back reversed, so the ring is one loop
// with twice the piece's points.
std::vector<Vector2> Shell(const std::vector<Vector2>& piece, float gap, float thickness) {
    std::vector<Vector2> ring = Offset(piece, gap + thickness, false);
    const std::vector<Vector2> inner = Offset(piece, gap, false);
    ring.insert(ring.end(), inner.rbegin(), inner.rend());
    return ring;
}

std::vector<Vector2> InsetConvex(const std::vector<Vector2>& polygon, float distance) {
    const size_t n = polygon.size();
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a0 = polygon[(i + n - 1) % n], a1 = polygon[i], b1 = polygon[(i + 1) % n];
        // Both edges moved to their left (inwards on a counter-clockwise polygon), then crossed.
        const Vector2 na = RightNormal(a0, a1) * -distance, nb = RightNormal(a1, b1) * -distance;
        const Vector2 p = a0 + na, r = a1 - a0, q = a1 + nb, s = b1 - a1;
        const float denominator = Cross2(r, s);
        // Where the two moved lines cross, or the moved corner if they are parallel. Corner (1, 0)
        // of a unit square inset by 0.1 becomes (0.9, 0.1).
        out.push_back(std::fabs(denominator) < 1e-9f ? a1 + na : p + r * (Cross2(q - p, s) / denominator));
    }
    return out;
}

std::vector<Vector2> ClipConvex(const std::vector<Vector2>& polygon, Vector2 normal, float limit) {
    std::vector<Vector2> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float da = Vector2::Dot(a, normal) - limit, db = Vector2::Dot(b, normal) - limit;
        if (da <= 0) out.push_back(a);
        // With da = -1 and db = 3 the crossing lies a quarter of the way from a to b.
        if ((da < 0) != (db < 0) && da != db) out.push_back(Vector2::LerpUnclamped(a, b, da / (da - db)));
    }
    return out;
}

std::vector<Vector2> CounterClockwise(std::vector<Vector2> polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) area += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    // area is twice the signed area, but only its sign matters. Reversing also changes which point
    // comes first.
    if (area < 0) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// The profile must not be empty. Where two points share an x, the earlier y applies exactly there
// and the later one just beyond it.
float ProfileAt(const std::vector<Vector2>& profile, float x) {
    if (x <= profile.front().x) return profile.front().y;
    for (size_t i = 1; i < profile.size(); ++i)
        if (x <= profile[i].x) {
            const float span = profile[i].x - profile[i - 1].x;
            return span > 0 ? Engine::Mathf::Lerp(profile[i - 1].y, profile[i].y, (x - profile[i - 1].x) / span) : profile[i].y;
        }
    return profile.back().y;
}

}  // namespace Meshgen
