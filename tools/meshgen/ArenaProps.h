#pragma once
// Arena scenery: obstacles, ramps and lamp posts. Each is built on a frame whose origin is the
// middle of its base on the ground, y up, z its front.
#include "tools/meshgen/ArenaMaterials.h"
#include "tools/meshgen/CarDesign.h"
#include "tools/meshgen/Frame.h"
#include "tools/meshgen/Mesh.h"
#include "tools/meshgen/Noise.h"

#include <cstdint>

namespace Meshgen {

enum class Prop { Crate, Barrel, TyreStack, Container, Wreck, Boulder, HayBale, PineTree, Cones, Planter, Bollard, GravelPile };

struct PropContext {
    ArenaMaterials& materials;
    Dice& dice;
    bool snowy = false;  // snow on top of what grows
};

void AddProp(Prop prop, Mesh& mesh, const Frame& frame, PropContext& context);

void Crate(Mesh& mesh, ArenaMaterials& materials, const Frame& frame, float size);
void Barrel(Mesh& mesh, int material, const Frame& frame);
void TyreStack(Mesh& mesh, int rubber, const Frame& frame, int tyres);
// A shipping container, 6.06 m along z; `detailed` adds corrugation and door bars.
void Container(Mesh& mesh, int paint, int trim, const Frame& frame, bool detailed);
// A wrecked body of the family, wheels gone, roof crushed by `crush` metres.
void Wreck(Mesh& mesh, int body, int dark, const Frame& frame, Family family, float crush);
void Boulder(Mesh& mesh, int rock, const Frame& frame, float radius, uint32_t seed);
// A low round mound on flat ground, smooth from its rim to its top, so that a car meets a gentle
// slope from any side and even the longest car drives over it without resting on its belly. Its
// skirt runs on below the ground; laid on uneven ground, the mesh is raised to follow it. Its top is
// worn to another colour.
void Mound(Mesh& mesh, int material, int top, const Frame& frame, float radius, float height);
void LampPost(Mesh& mesh, int metal, int glow, const Frame& frame);

}  // namespace Meshgen
