#pragma once
// A car's simplified collision hull: a short loft around the body's geometry whose profiles are
// made convex, so it suits a convex mesh collider and stays under 200 triangles.
#include "tools/meshgen/Mesh.h"

namespace Meshgen {

Mesh ColliderHull(const Mesh& body, int material);

}  // namespace Meshgen
