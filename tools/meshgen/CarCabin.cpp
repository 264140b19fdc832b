/*
 * Lofts the upper part of a car as two side walls and a roof, then lays thin panes over it.
 * AddCabin takes its z positions from StationsZ, has Strip turn them into open outlines, and lofts
 * right wall, roof and left wall apart so that the roof can have its own material. The panes are
 * worked out from the Cabin's corners and not from the lofted mesh, so both must keep to the same
 * straight slopes. Walls and roof go into the body mesh, panes into the glass mesh.
 */
#include "tools/meshgen/CarCabin.h"

#include "tools/meshgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Meshgen {

namespace {

constexpr float PillarHalfWidth = 0.05f, GlassInset = 0.055f, GlassLift = 0.006f;

// 0 at the cabin's base ends, 1 under the roof.
float RoofShare(const Cabin& c, float z) {
    // An upright end, with rearRoof equal to rearBase, counts as full height, which also avoids a
    // division by zero. With rearBase -2 and rearRoof -1, z -1.5 gives 0.5.
    if (z < c.rearRoof) return c.rearRoof > c.rearBase ? (z - c.rearBase) / (c.rearRoof - c.rearBase) : 1.0f;
    if (z > c.frontRoof) return c.frontBase > c.frontRoof ? (c.frontBase - z) / (c.frontBase - c.frontRoof) : 1.0f;
    return 1.0f;
}

std::vector<float> StationsZ(const Cabin& c, float maxEdge) {
    std::vector<float> zs;
    // Leaves out its end point because the next span starts there; the very last z is pushed after
    // the three spans.
    auto span = [&](float from, float to, int steps) {
        for (int i = 0; i < steps; ++i) zs.push_back(Engine::Mathf::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    };
    span(c.rearBase, c.rearRoof, 2);
    span(c.rearRoof, c.frontRoof, std::max(1, static_cast<int>(std::ceil((c.frontRoof - c.rearRoof) / maxEdge))));
    span(c.frontRoof, c.frontBase, 2);
    zs.push_back(c.frontBase);
    return zs;
}

// One side wall (side ±1) or the roof strip (side 0) of the section at z, as an open outline
// running counter-clockwise.
std::vector<Vector2> Strip(const Cabin& c, float z, int side, int sideSteps, int roofSteps) {
    // At a base end t is 0 and the outline collapses onto the belt, so the roof strip also forms
    // the front and rear slopes.
    const float t = RoofShare(c, z), top = c.belt + t * (c.roof - c.belt);
    const float w = Engine::Mathf::Lerp(c.beltHalfWidth, c.roofHalfWidth, t);
    std::vector<Vector2> out;
    if (side == 0) {
        for (int i = 0; i <= roofSteps; ++i) out.emplace_back(w - 2 * w * static_cast<float>(i) / static_cast<float>(roofSteps), top);
        return out;
    }
    for (int i = 0; i <= sideSteps; ++i) {
        const float s = static_cast<float>(side > 0 ? i : sideSteps - i) / static_cast<float>(sideSteps);
        out.emplace_back(static_cast<float>(side) * Engine::Mathf::Lerp(c.beltHalfWidth, w, s), Engine::Mathf::Lerp(c.belt, top, s));
    }
    return out;
}

void AddSideWindows(const Cabin& c, Mesh& glass, int material) {
    const std::vector<Vector2> side = {{c.rearBase, c.belt}, {c.frontBase, c.belt}, {c.frontRoof, c.roof}, {c.rearRoof, c.roof}};
    // Runs front to rear, so the pillars must be listed in falling z.
    std::vector<float> cuts{c.frontBase};
    cuts.insert(cuts.end(), c.pillars.begin(), c.pillars.end());
    cuts.push_back(c.rearBase);
    const int panes = std::min(static_cast<int>(cuts.size()) - 1, c.glazedPanes);
    for (int k = 0; k < panes; ++k) {
        std::vector<Vector2> pane = side;
        // A pillar at z 0 ends the pane ahead of it at 0.05 and starts the next one at -0.05.
        if (k > 0) pane = ClipConvex(pane, {1, 0}, cuts[static_cast<size_t>(k)] - PillarHalfWidth);
        if (k + 2 < static_cast<int>(cuts.size())) pane = ClipConvex(pane, {-1, 0}, -(cuts[static_cast<size_t>(k + 1)] + PillarHalfWidth));
        for (float s : {-1.0f, 1.0f}) {
            std::vector<Vector3> polygon;
            for (Vector2 p : pane) {
                // Follows the lean of the wall; roof must differ from belt or this divides by
                // zero.
                const float x = Engine::Mathf::Lerp(c.beltHalfWidth, c.roofHalfWidth, (p.y - c.belt) / (c.roof - c.belt));
                polygon.emplace_back(s * x, p.y, p.x);
            }
            Pane(glass, material, polygon, {s, 0, 0}, GlassInset, GlassLift);
        }
    }
}

}  // namespace

void AddCabin(const Cabin& c, float maxEdge, CabinMaterials materials, Mesh& body, Mesh& glass) {
    const int sideSteps = std::max(1, static_cast<int>(std::ceil((c.roof - c.belt) / maxEdge)));
    const int roofSteps = std::max(1, static_cast<int>(std::ceil(2 * c.roofHalfWidth / maxEdge)));
    for (int side : {1, 0, -1}) {
        std::vector<Station> stations;
        for (float z : StationsZ(c, maxEdge)) stations.push_back({z, Strip(c, z, side, sideSteps, roofSteps)});
        Loft(body, side == 0 ? materials.roof : materials.sides, Frame{}, stations, {.closed = false});
    }
    const float bw = c.beltHalfWidth, rw = c.roofHalfWidth;
    Pane(glass, materials.glass, {{-bw, c.belt, c.frontBase}, {bw, c.belt, c.frontBase}, {rw, c.roof, c.frontRoof}, {-rw, c.roof, c.frontRoof}},
         {0, 1, 1}, GlassInset, GlassLift);
    Pane(glass, materials.glass, {{-bw, c.belt, c.rearBase}, {bw, c.belt, c.rearBase}, {rw, c.roof, c.rearRoof}, {-rw, c.roof, c.rearRoof}},
         {0, 0.3f, -1}, GlassInset * 1.3f, GlassLift);
    AddSideWindows(c, glass, materials.glass);
}

}  // namespace Meshgen
