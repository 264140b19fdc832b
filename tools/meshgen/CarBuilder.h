#pragma once
// Builds one catalog car as a model (node names in CarBuilder.cpp).
#include "tools/meshgen/CarCatalog.h"
#include "tools/meshgen/Model.h"

namespace Meshgen {

Model BuildCar(const CarEntry& entry);

}  // namespace Meshgen
