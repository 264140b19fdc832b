#pragma once
// The primitives every model is made of: lofts (a section swept along z, which also gives boxes
// with bevels and extruded profiles), lathes (a profile turned about an axis: wheels, barrels,
// cones), and panels that skin part of a lofted surface (doors, lids, glass on curved bodies).
#include "tools/meshgen/Frame.h"
#include "tools/meshgen/Mesh.h"
#include "tools/meshgen/Sections.h"

#include <functional>
#include <vector>

namespace Meshgen {

struct Station {
    float z = 0.0f;
    std::vector<Vector2> section;  // the same point count at every station
};

struct LoftOptions {
    bool closed = true;  // a closed section; its end stations are capped
    int capRings = 1;
};

void Loft(Mesh& mesh, int material, const Frame& frame, const std::vector<Station>& stations, LoftOptions options = {});

// Turns the (radius, height) profile about the frame's z axis; the outside is on the right of the
// profile's direction, so a profile climbing at a positive radius faces outwards.
void Lathe(Mesh& mesh, int material, const Frame& frame, const std::vector<Vector2>& profile, int segments);

// A box centred on the frame's origin, every edge cut by bevel; maxEdge > 0 subdivides its faces
// (for boxes that dent).
void Box(Mesh& mesh, int material, const Frame& frame, const Vector3& halfSize, float bevel, float maxEdge = 0.0f);

// A closed cylinder standing on the frame's origin along its z axis.
void Cylinder(Mesh& mesh, int material, const Frame& frame, float radius, float height, int segments);

// A closed round bar from one point to another.
void Tube(Mesh& mesh, int material, const Vector3& from, const Vector3& to, float radius, int segments = 8);

// A flat pane over a convex planar polygon, shrunk by inset on every edge and lifted off it along
// its normal, on the side `outward` points to (window glass on a cabin).
void Pane(Mesh& mesh, int material, const std::vector<Vector3>& polygon, const Vector3& outward, float inset, float lift);

// A slab skinning a lofted surface from zBack to zFront: at `along` + 1 stations, the outline of
// section(z) inside the box window(z), resampled to `across` points, lifted gap off the surface
// and thickness thick.
using SectionAt = std::function<std::vector<Vector2>(float z)>;
struct Window {
    Vector2 min, max;
};
using WindowAt = std::function<Window(float z)>;
struct PanelSpan {
    float zBack = 0.0f, zFront = 0.0f;
    int across = 4, along = 4;
};
void SurfacePanel(Mesh& mesh, int material, const SectionAt& section, const PanelSpan& span, const WindowAt& window,
                  float gap, float thickness);

// The same over one fixed window.
struct SurfacePatch {
    float zBack = 0.0f, zFront = 0.0f;
    Vector2 min, max;
    int across = 4, along = 4;
};
void SurfacePanel(Mesh& mesh, int material, const SectionAt& section, const SurfacePatch& patch, float gap,
                  float thickness);

}  // namespace Meshgen
