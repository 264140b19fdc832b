#pragma once
// The greenhouse above a car's beltline and its windows.
#include "tools/meshgen/CarDesign.h"
#include "tools/meshgen/Mesh.h"

namespace Meshgen {

struct CabinMaterials {
    int sides, roof, glass;
};

void AddCabin(const Cabin& cabin, float maxEdge, CabinMaterials materials, Mesh& body, Mesh& glass);

}  // namespace Meshgen
