/*
 * Turns a role such as rust or snow into the material number that mesh-building calls take. Role
 * methods pass a fixed name, colour and surface values through Coloured or Glowing to Use, which
 * hands them to the model.
 */
#pragma once
// The materials arena props are made of, by role; each is added to the model on first use.
#include "tools/meshgen/Model.h"

#include <string>

namespace Meshgen {

class ArenaMaterials {
public:
    explicit ArenaMaterials(Model& model) : model_(model) {}

    int Use(const Material& m) { return model_.Use(m); }
    // The defaults give a rough, non-metallic surface, so roles state these values only where they
    // differ.
    int Coloured(const std::string& name, Engine::Color c, float metallic = 0.0f, float roughness = 0.85f) {
        return Use({name, c, metallic, roughness});
    }
    int Glowing(const std::string& name, Engine::Color c) { return Use({name, c, 0.0f, 0.3f, c}); }

    int Concrete() { return Coloured("Concrete", Engine::Color(0.62f, 0.61f, 0.58f)); }
    int Rubber() { return Coloured("Rubber", Engine::Color(0.06f, 0.06f, 0.06f), 0.0f, 0.95f); }
    int Wood() { return Coloured("Wood", Engine::Color(0.6f, 0.42f, 0.22f)); }
    int DarkWood() { return Coloured("DarkWood", Engine::Color(0.36f, 0.24f, 0.12f)); }
    int Rust() { return Coloured("Rust", Engine::Color(0.45f, 0.24f, 0.12f), 0.3f, 0.9f); }
    int Metal() { return Coloured("Metal", Engine::Color(0.5f, 0.52f, 0.55f), 0.8f, 0.4f); }
    int Dark() { return Coloured("Dark", Engine::Color(0.08f, 0.08f, 0.09f)); }
    int Hay() { return Coloured("Hay", Engine::Color(0.85f, 0.7f, 0.3f)); }
    int Snow() { return Coloured("Snow", Engine::Color(0.93f, 0.95f, 0.98f), 0.0f, 0.7f); }
    int Ice() { return Coloured("Ice", Engine::Color(0.62f, 0.8f, 0.92f), 0.0f, 0.15f); }
    int Needles() { return Coloured("Needles", Engine::Color(0.1f, 0.3f, 0.15f)); }
    int Orange() { return Coloured("Orange", Engine::Color(0.95f, 0.4f, 0.05f)); }
    // Name and colour use the same remainder, so one name always means one colour: 8 gives Paint2,
    // the green. The 6 must match the table's length, and i must not be negative, because % keeps
    // the sign.
    int Paint(int i) {
        static const Engine::Color colours[] = {{0.7f, 0.15f, 0.12f}, {0.15f, 0.35f, 0.65f}, {0.2f, 0.5f, 0.25f},
                                                {0.9f, 0.6f, 0.1f},   {0.55f, 0.55f, 0.58f}, {0.85f, 0.85f, 0.82f}};
        return Coloured("Paint" + std::to_string(i % 6), colours[i % 6], 0.3f, 0.5f);
    }
    int LampGlow() { return Glowing("LampGlow", Engine::Color(1.0f, 0.85f, 0.55f)); }

private:
    // Held by reference, so the model must outlive this object.
    Model& model_;
};

}  // namespace Meshgen
