#pragma once
// The catalog's cars (their fileName names the model file), each with its family and paint.
#include "engine/core/Color.h"
#include "tools/meshgen/CarDesign.h"

#include <string>
#include <vector>

namespace Meshgen {

struct CarPalette {
    Engine::Color paint, accent;
    Engine::Color rim = Engine::Color(0.72f, 0.74f, 0.76f);
};

struct CarEntry {
    std::string fileName;  // lower case, as in the catalog
    std::string name;
    Family family;
    CarPalette palette;
};

const std::vector<CarEntry>& CarCatalog();

}  // namespace Meshgen
