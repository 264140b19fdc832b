#pragma once
// The materials every car shares, by role; each is added to the model on first use.
#include "tools/meshgen/CarCatalog.h"
#include "tools/meshgen/Model.h"

namespace Meshgen {

class CarMaterials {
public:
    CarMaterials(Model& model, const CarPalette& palette) : model_(model), palette_(palette) {}

    int Paint();
    int Accent();
    int Trim();    // dark plastic: bumpers, grille, frame
    int Glass();   // blended
    int Tyre();
    int Rim();
    int Chrome();
    int HeadLamp();  // emissive white
    int BrakeLamp();  // emissive red
    int ReverseLamp();
    int Collider();  // never meant to be drawn; loud if it is
    int Use(const Material& material) { return model_.Use(material); }

private:
    Model& model_;
    CarPalette palette_;
};

}  // namespace Meshgen
