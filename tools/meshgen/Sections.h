#pragma once
// 2D cross-sections and polyline helpers for lofts. Closed sections run counter-clockwise
// (x right, y up), so a loft along +z faces outwards.
#include "engine/core/Vector2.h"

#include <vector>

namespace Meshgen {

using Engine::Vector2;

// A box section whose four corners are cut at 45°.
struct RectSection {
    float halfWidth = 0.5f;
    float bottom = 0.0f, top = 1.0f;
    float bottomChamfer = 0.0f, topChamfer = 0.0f;
};

// Segments per straight edge; one choice for every station of a loft, so the point counts match.
struct SectionSteps {
    int bottom = 1, side = 1, top = 1;
};
SectionSteps StepsFor(const RectSection& shape, float maxEdge);

// Starts at the right end of the bottom edge, so the loft's seam lies on a crease.
std::vector<Vector2> ChamferedRect(const RectSection& shape, SectionSteps steps);

// |x/a|^e + |(y - centre)/b|^e = 1 between bottom and top, starting at the bottom middle.
std::vector<Vector2> Superellipse(float halfWidth, float bottom, float top, float exponent, int points);

// The part of a closed section's outline inside the box [min, max], in outline order.
std::vector<Vector2> OutlineInside(const std::vector<Vector2>& section, Vector2 min, Vector2 max);

// An open polyline resampled to `points` points evenly spaced along its length.
std::vector<Vector2> Resampled(const std::vector<Vector2>& polyline, int points);

// Moved sideways by distance (positive = to the right of the direction of travel: outwards on a
// counter-clockwise outline).
std::vector<Vector2> Offset(const std::vector<Vector2>& polyline, float distance, bool closed);

// A thin closed ring around an open outline piece: `gap` off it, `thickness` thick.
std::vector<Vector2> Shell(const std::vector<Vector2>& piece, float gap, float thickness);

// A convex counter-clockwise polygon shrunk by distance on every edge.
std::vector<Vector2> InsetConvex(const std::vector<Vector2>& polygon, float distance);

// The part of a convex polygon where dot(p, normal) <= limit.
std::vector<Vector2> ClipConvex(const std::vector<Vector2>& polygon, Vector2 normal, float limit);

// The polygon, reversed if it runs clockwise.
std::vector<Vector2> CounterClockwise(std::vector<Vector2> polygon);

// y of the piecewise-linear profile of (x, y) points (sorted by x) at x, held flat past the ends.
float ProfileAt(const std::vector<Vector2>& profile, float x);

}  // namespace Meshgen
