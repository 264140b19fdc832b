#pragma once
// Builds one catalog arena as a model (node names in ArenaBuilder.cpp).
#include "tools/meshgen/ArenaCatalog.h"
#include "tools/meshgen/Model.h"

namespace Meshgen {

Model BuildArena(const ArenaEntry& entry);

}  // namespace Meshgen
