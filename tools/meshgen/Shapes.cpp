/*
 * Turns 2D outlines into 3D surfaces by placing their points through a frame and handing them to
 * the mesh as grids and caps. Box and SurfacePanel prepare stations and pass them to Loft, while
 * Tube goes through Cylinder to Lathe. Pane works alone, flattening its polygon to 2D so that
 * InsetConvex can shrink it. Stations have to run from low z to high z, because Loft faces the
 * first cap along -z and the last along +z.
 */
#include "tools/meshgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Meshgen {

namespace {

Vector3 OnFrame(const Frame& frame, Vector2 p, float z) { return frame({p.x, p.y, z}); }

// Holds each point once, without the repeated seam point that Loft adds to its grid.
std::vector<Vector3> Ring(const Frame& frame, const Station& station) {
    std::vector<Vector3> ring;
    for (Vector2 p : station.section) ring.push_back(OnFrame(frame, p, station.z));
    return ring;
}

}  // namespace

void Loft(Mesh& mesh, int material, const Frame& frame, const std::vector<Station>& stations, LoftOptions options) {
    if (stations.size() < 2) return;
    const size_t points = stations.front().section.size();
    // A closed section gets one more column, which c % points wraps to the first point: 8 points
    // make 9 columns, and the last one closes the seam.
    const int cols = static_cast<int>(points + (options.closed ? 1 : 0));
    std::vector<Vector3> grid;
    for (const Station& station : stations)
        for (int c = 0; c < cols; ++c) grid.push_back(OnFrame(frame, station.section[c % points], station.z));
    mesh.AddGrid(material, static_cast<int>(stations.size()), cols, grid);
    if (!options.closed) return;
    mesh.AddCap(material, Ring(frame, stations.front()), -frame.z, options.capRings);
    mesh.AddCap(material, Ring(frame, stations.back()), frame.z, options.capRings);
}

// Adds no caps, so a profile has to begin and end at radius 0 to give a closed body.
void Lathe(Mesh& mesh, int material, const Frame& frame, const std::vector<Vector2>& profile, int segments) {
    std::vector<Vector3> grid;
    for (Vector2 p : profile)
        for (int c = 0; c <= segments; ++c) {
            // The remainder gives the last column angle 0 again, so the seam's positions match
            // exactly instead of differing by the rounding of sin(2π).
            const float a = 2 * Engine::Mathf::PI * static_cast<float>(c % segments) / static_cast<float>(segments);
            grid.push_back(frame({p.x * std::cos(a), p.x * std::sin(a), p.y}));
        }
    mesh.AddGrid(material, static_cast<int>(profile.size()), segments + 1, grid);
}

void Box(Mesh& mesh, int material, const Frame& frame, const Vector3& h, float bevel, float maxEdge) {
    // Keeps the bevels of opposite edges from meeting on thin boxes: a half-size of 0.1 limits a
    // bevel of 0.2 to 0.045.
    bevel = std::min({bevel, h.x * 0.45f, h.y * 0.45f, h.z * 0.45f});
    const RectSection full{h.x, -h.y, h.y, bevel, bevel};
    const float endChamfer = bevel * 0.5f;
    const RectSection end{h.x - bevel, -h.y + bevel, h.y - bevel, endChamfer, endChamfer};
    // Counted on the full section and reused for the smaller end section, since Loft needs equal
    // point counts.
    const SectionSteps steps = maxEdge > 0 ? StepsFor(full, maxEdge) : SectionSteps{};
    std::vector<Station> stations{{-h.z, ChamferedRect(end, steps)}};
    // With h.z 1, bevel 0.1 and maxEdge 0.5, the 1.8 between the bevels takes 4 spans: 5 full
    // stations plus the 2 ends.
    const int spans = maxEdge > 0 ? std::max(1, static_cast<int>(std::ceil(2 * (h.z - bevel) / maxEdge))) : 1;
    for (int i = 0; i <= spans; ++i)
        stations.push_back({-h.z + bevel + 2 * (h.z - bevel) * static_cast<float>(i) / static_cast<float>(spans),
                            ChamferedRect(full, steps)});
    stations.push_back({h.z, ChamferedRect(end, steps)});
    const int rings = maxEdge > 0 ? std::max(1, static_cast<int>(std::min(h.x, h.y) / maxEdge)) : 1;
    Loft(mesh, material, frame, stations, {.closed = true, .capRings = rings});
}

void Cylinder(Mesh& mesh, int material, const Frame& frame, float radius, float height, int segments) {
    // Runs out from the axis, up the wall and back in, so the lathe itself makes both end discs.
    Lathe(mesh, material, frame, {{0, 0}, {radius, 0}, {radius, height}, {0, height}}, segments);
}

void Tube(Mesh& mesh, int material, const Vector3& from, const Vector3& to, float radius, int segments) {
    Cylinder(mesh, material, Frame::Along(from, to - from), radius, Vector3::Distance(from, to), segments);
}

void Pane(Mesh& mesh, int material, const std::vector<Vector3>& polygon, const Vector3& outward, float inset, float lift) {
    if (polygon.size() < 3) return;
    Vector3 normal;
    // The cross products add up to a vector along the polygon's normal wherever the polygon lies.
    // Its sign follows the winding, hence the comparison with outward.
    for (size_t i = 0; i < polygon.size(); ++i) normal += Vector3::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    normal = normal.normalized();
    if (Vector3::Dot(normal, outward) < 0) normal = -normal;
    const Vector3 origin = polygon[0], e1 = (polygon[1] - polygon[0]).normalized(), e2 = Vector3::Cross(normal, e1);
    std::vector<Vector2> flat;
    float area = 0;
    for (const Vector3& p : polygon) flat.emplace_back(Vector3::Dot(p - origin, e1), Vector3::Dot(p - origin, e2));
    for (size_t i = 0; i < flat.size(); ++i) {
        const Vector2 a = flat[i], b = flat[(i + 1) % flat.size()];
        area += a.x * b.y - a.y * b.x;
    }
    // Flipping the normal also mirrors the flat coordinates, and InsetConvex would grow a
    // clockwise polygon instead of shrinking it.
    if (area < 0) std::reverse(flat.begin(), flat.end());
    std::vector<Vector3> ring;
    for (Vector2 p : InsetConvex(flat, inset)) ring.push_back(origin + e1 * p.x + e2 * p.y + normal * lift);
    mesh.AddCap(material, ring, normal);
}

void SurfacePanel(Mesh& mesh, int material, const SectionAt& section, const PanelSpan& span, const WindowAt& window,
                  float gap, float thickness) {
    std::vector<Station> stations;
    // along must be at least 1, as it is the divisor for z.
    for (int i = 0; i <= span.along; ++i) {
        const float z = Engine::Mathf::Lerp(span.zBack, span.zFront, static_cast<float>(i) / static_cast<float>(span.along));
        const Window w = window(z);
        const std::vector<Vector2> piece = OutlineInside(section(z), w.min, w.max);
        if (piece.size() < 2)
            throw std::runtime_error("a surface panel's window (" + std::to_string(w.min.x) + ", " + std::to_string(w.min.y) +
                                     ")..(" + std::to_string(w.max.x) + ", " + std::to_string(w.max.y) +
                                     ") misses the surface at z " + std::to_string(z));
        // The cut piece can have a different number of points at each z; resampling gives every
        // ring 2 * across points, as Loft requires.
        stations.push_back({z, Shell(Resampled(piece, span.across), gap, thickness)});
    }
    Loft(mesh, material, Frame{}, stations);
}

void SurfacePanel(Mesh& mesh, int material, const SectionAt& section, const SurfacePatch& patch, float gap,
                  float thickness) {
    SurfacePanel(mesh, material, section, {patch.zBack, patch.zFront, patch.across, patch.along},
                 [&](float) { return Window{patch.min, patch.max}; }, gap, thickness);
}

}  // namespace Meshgen
