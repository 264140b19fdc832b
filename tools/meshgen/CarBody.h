#pragma once
// The lower body of a car design: its shape along z (top, underside with the wheel arches cut in,
// width) and the lofted mesh. Parts that sit on the body (doors, lids, lamps) ask it where its
// surface is.
#include "tools/meshgen/CarDesign.h"
#include "tools/meshgen/Mesh.h"
#include "tools/meshgen/Sections.h"

#include <vector>

namespace Meshgen {

class CarBody {
public:
    // maxEdge 0 picks one from the length: enough vertices to dent, few enough to stay low-poly.
    explicit CarBody(const CarDesign& design, float maxEdge = 0);

    float Rear() const { return -design_.length / 2; }
    float Front() const { return design_.length / 2; }
    float Top(float z) const { return ProfileAt(design_.top, z); }
    float HalfWidth(float z) const { return ProfileAt(design_.plan, z); }
    float Bottom(float z) const;  // with the wheel arches cut in
    // The highest arch top over the z range, or the plain underside where no arch reaches.
    float LowestFree(float zBack, float zFront) const;
    // The closed section at z (counter-clockwise, x right, y up).
    std::vector<Vector2> Section(float z) const;
    // x of the section's right-hand outline at height y.
    float SideX(float z, float y) const;
    // The edge length panels are subdivided to.
    float MaxEdge() const { return maxEdge_; }

    void AddTo(Mesh& mesh, int material) const;

private:
    float ArchRadius() const { return design_.wheelRadius + 0.06f; }
    std::vector<float> Stations() const;

    const CarDesign& design_;
    float maxEdge_;
    SectionSteps steps_;
};

}  // namespace Meshgen
