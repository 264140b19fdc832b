/*
 * Turns a CarDesign into a closed car body by lofting cross-sections along z. Top, Bottom and
 * HalfWidth give the limits at a given z, Section makes an outline from them, and Stations chooses
 * where sections are needed. AddTo joins these into the mesh. The edge length and corner steps are
 * settled once in the constructor, so the sections share one subdivision. SideX and LowestFree
 * read the same outlines and underside, so parts fitted with them agree with the body.
 */
#include "tools/meshgen/CarBody.h"

#include "tools/meshgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Meshgen {

namespace {

constexpr int RoundSectionPoints = 24;

float MaxY(const std::vector<Vector2>& profile) {
    float m = -1e9f;
    for (Vector2 p : profile) m = std::max(m, p.y);
    return m;
}

float MinY(const std::vector<Vector2>& profile) {
    float m = 1e9f;
    for (Vector2 p : profile) m = std::min(m, p.y);
    return m;
}

}  // namespace

CarBody::CarBody(const CarDesign& design, float maxEdge) : design_(design) {
    // Zero or less means the length decides: 6 m gives 0.375 m, while very short and very long
    // cars stop at 0.28 and 0.55 m.
    maxEdge_ = maxEdge > 0 ? maxEdge : std::clamp(design.length / 16, 0.28f, 0.55f);
    // Taken from the extremes of the whole design, not section by section, so the number of points
    // does not change along the car.
    steps_ = StepsFor({MaxY(design.plan), MinY(design.bottom), MaxY(design.top), design.bottomChamfer, design.topChamfer},
                      maxEdge_);
}

float CarBody::Bottom(float z) const {
    float y = ProfileAt(design_.bottom, z);
    const float innerFace = design_.trackHalf - design_.wheelWidth / 2, r = ArchRadius();
    // An arch only where the wheel is under the body; outboard wheels (buggy, monster) need none.
    if (innerFace < HalfWidth(z))
        for (float axle : design_.axles) {
            const float dz = z - axle;
            // The arch is a half circle about the wheel's centre, highest right above the axle.
            // Taking the maximum means it can raise the underside but not lower it.
            if (std::fabs(dz) < r) y = std::max(y, design_.wheelRadius + std::sqrt(r * r - dz * dz));
        }
    // Keeps the body at least 10 cm thick where an arch would otherwise cut through a low bonnet
    // or tail.
    return std::min(y, Top(z) - 0.1f);
}

float CarBody::LowestFree(float zBack, float zFront) const {
    float y = 0;
    // Takes the highest underside found at 17 points of the span, ends included, and never less
    // than 0.
    for (int i = 0; i <= 16; ++i) y = std::max(y, Bottom(Engine::Mathf::Lerp(zBack, zFront, static_cast<float>(i) / 16)));
    return y;
}

std::vector<Vector2> CarBody::Section(float z) const {
    const float top = Top(z), bottom = Bottom(z), hw = HalfWidth(z), height = top - bottom;
    if (design_.roundness > 0) return Superellipse(hw, bottom, top, design_.roundness, RoundSectionPoints);
    // The chamfers are held to 30% and 40% of the height, so they cannot meet even where the body
    // is thin.
    return ChamferedRect({hw, bottom, top, std::min(design_.bottomChamfer, height * 0.3f),
                          std::min({design_.topChamfer, height * 0.4f, hw * 0.4f})},
                         steps_);
}

float CarBody::SideX(float z, float y) const {
    const std::vector<Vector2> s = Section(z);
    float x = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const Vector2 a = s[i], b = s[(i + 1) % s.size()];
        // Finds the edges that cross height y and interpolates x on them, keeping the largest.
        // Level edges are skipped, as they would divide by zero. A height outside the section
        // gives 0.
        if ((a.y - y) * (b.y - y) <= 0 && a.y != b.y) x = std::max(x, a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
    return x;
}

std::vector<float> CarBody::Stations() const {
    // Shape-giving stations first (profile corners, arch curves); even ones fill the gaps.
    std::vector<float> key;
    for (const auto* profile : {&design_.top, &design_.bottom, &design_.plan})
        for (Vector2 p : *profile) key.push_back(p.x);
    // Even steps in angle, not distance, put stations at 0, 0.5, 0.87 and 1 arch radius from the
    // axle. They crowd towards the ends of the arch, where it is steepest.
    for (float axle : design_.axles)
        for (int i = -3; i <= 3; ++i) key.push_back(axle + ArchRadius() * std::sin(static_cast<float>(i) * Engine::Mathf::PI / 6));
    std::vector<float> all;
    for (float z : key)
        if (z >= Rear() && z <= Front()) all.push_back(z);
    const int even = static_cast<int>(std::ceil(design_.length / maxEdge_));
    for (int i = 0; i <= even; ++i) {
        const float z = Rear() + design_.length * static_cast<float>(i) / static_cast<float>(even);
        // An even station closer than 35% of the edge length to a key one is dropped, which avoids
        // thin slivers.
        if (std::none_of(key.begin(), key.end(), [&](float k) { return std::fabs(k - z) < maxEdge_ * 0.35f; }))
            all.push_back(z);
    }
    std::sort(all.begin(), all.end());
    // Needs the sorted order, since it compares neighbours only. Of stations less than 5 mm apart
    // the first stays.
    all.erase(std::unique(all.begin(), all.end(), [](float a, float b) { return b - a < 0.005f; }), all.end());
    return all;
}

void CarBody::AddTo(Mesh& mesh, int material) const {
    std::vector<Station> stations;
    for (float z : Stations()) stations.push_back({z, Section(z)});
    Loft(mesh, material, Frame{}, stations, {.closed = true, .capRings = 3});
}

}  // namespace Meshgen
