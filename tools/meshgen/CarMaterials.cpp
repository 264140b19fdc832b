/*
 * Describes each material by name, colour, metalness, roughness and, for lamps, a glow colour, and
 * passes it to the model, which returns the index that mesh faces refer to. Paint, accent and rim
 * take their colour from the car's palette; the rest are fixed.
 */
#include "tools/meshgen/CarMaterials.h"

namespace Meshgen {

using Engine::Color;

int CarMaterials::Paint() { return Use({"Paint", palette_.paint, 0.3f, 0.35f}); }
int CarMaterials::Accent() { return Use({"Accent", palette_.accent, 0.3f, 0.4f}); }
int CarMaterials::Trim() { return Use({"Trim", Color(0.07f, 0.07f, 0.08f), 0.0f, 0.7f}); }
// The alpha of 0.78 is what lets the interior show through.
int CarMaterials::Glass() { return Use({"Glass", Color(0.12f, 0.16f, 0.22f, 0.78f), 0.0f, 0.05f}); }
int CarMaterials::Tyre() { return Use({"Tyre", Color(0.05f, 0.05f, 0.05f), 0.0f, 0.95f}); }
int CarMaterials::Rim() { return Use({"Rim", palette_.rim, 0.9f, 0.3f}); }
int CarMaterials::Chrome() { return Use({"Chrome", Color(0.85f, 0.86f, 0.88f), 1.0f, 0.12f}); }
int CarMaterials::HeadLamp() {
    return Use({"HeadLamp", Color(1.0f, 0.98f, 0.9f), 0.0f, 0.2f, Color(1.0f, 0.95f, 0.8f)});
}
int CarMaterials::BrakeLamp() {
    return Use({"BrakeLamp", Color(0.8f, 0.05f, 0.03f), 0.0f, 0.2f, Color(1.0f, 0.06f, 0.03f)});
}
int CarMaterials::ReverseLamp() {
    return Use({"ReverseLamp", Color(0.95f, 0.95f, 0.95f), 0.0f, 0.2f, Color(0.7f, 0.7f, 0.7f)});
}
int CarMaterials::Collider() { return Use({"Collider", Color(1.0f, 0.0f, 1.0f, 0.3f), 0.0f, 1.0f}); }

}  // namespace Meshgen
