#pragma once
// Writes a model as binary glTF 2.0 (.glb, one file with its buffer inside).
//
// glTF's frame is right-handed, +Y up, +Z forward, the model's left at +X; the engine's is
// left-handed with +X right. So positions and normals are mirrored in X, rotations (x, y, z, w)
// become (x, -y, -z, w) and the triangle winding is reversed: a file looks right in any glTF
// viewer, and an importer that negates X (the usual way into a left-handed engine) gets the
// engine's coordinates back. Nothing in the file depends on time or addresses, so the same model
// always gives the same bytes.
#include "tools/meshgen/Model.h"

#include <cstdint>
#include <vector>

namespace Meshgen {

std::vector<uint8_t> WriteGlb(const Model& model);

}  // namespace Meshgen
