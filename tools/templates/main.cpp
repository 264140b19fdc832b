// ironhowl-templates GENERATED_DIR CATALOG TUNING EFFECTS
//
// Writes one template per catalog car and per catalog arena next to the generated models:
//   GENERATED_DIR/bundles/cars/models/<fileName>.glb   → GENERATED_DIR/bundles/cars/templates/<fileName>.json
//   GENERATED_DIR/bundles/arenas/models/<fileName>.glb → GENERATED_DIR/bundles/arenas/templates/<fileName>.json
// In the bundles they are "assets/templates/<fileName>.json", after the models that share their
// short name, so the bundle store's lookup by short name (the fileName, or the display name in
// any case), which takes the last match, finds the template. CATALOG is the catalog settings
// asset, TUNING content/tuning/cars.json, EFFECTS the effect sources the cars copy (the extension
// bundle's Effects folder); the tyre smoke the cars copy per wheel goes to
// GENERATED_DIR/bundles/cars/effects/tyresmoke.json, the on-screen steering wheel's picture to
// GENERATED_DIR/bundles/cars/textures/steering_wheel.png.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Model.h"
#include "engine/runtime/Runtime.h"
#include "tools/common/FileIo.h"
#include "tools/templates/ArenaTemplate.h"
#include "tools/templates/CarTemplate.h"
#include "tools/templates/Catalog.h"
#include "tools/templates/ObjectJson.h"
#include "tools/templates/SteeringWheelPicture.h"
#include "tools/templates/Tuning.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<Engine::Model> LoadModel(const fs::path& file) {
    std::string error;
    const auto bytes = Tools::ReadFile(file, &error);
    if (!bytes) throw std::runtime_error(error);
    auto model = Engine::Model::Decode(*bytes, file.string());
    if (!model) throw std::runtime_error(file.string() + ": not a readable model");
    return model;
}

std::string ModelPath(const std::string& fileName) { return "assets/models/" + fileName + ".glb"; }

// A template whose catalog entry is gone must not stay in the bundle.
void RemoveStale(const fs::path& dir, const std::set<fs::path>& written) {
    if (!fs::is_directory(dir)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json" && !written.count(entry.path())) {
            fs::remove(entry.path());
            std::printf("removed stale %s\n", entry.path().string().c_str());
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: ironhowl-templates GENERATED_DIR CATALOG TUNING EFFECTS\n");
        return 2;
    }
    const fs::path bundles = fs::path(argv[1]) / "bundles";
    try {
        const Templates::Catalog catalog = Templates::ReadCatalog(argv[2]);
        const auto tuning = Templates::ReadTuning(argv[3]);
        const Templates::EffectSources effects = Templates::ReadEffectSources(argv[4]);
        Templates::WriteIfChanged(bundles / "cars" / Templates::kTyreSmokeFile, effects.tyreSmoke);
        Templates::WriteSteeringWheelPicture(bundles);
        Engine::Runtime runtime;
        const auto physics = Engine::PhysicsWorld::Install(runtime);
        std::set<fs::path> written;
        for (const auto& car : catalog.cars) {
            const auto found = tuning.find(car.fileName);
            if (found == tuning.end()) throw std::runtime_error("car '" + car.fileName + "' has no tuning in " + std::string(argv[3]));
            const auto model = LoadModel(bundles / "cars" / "models" / (car.fileName + ".glb"));
            const fs::path file = bundles / "cars" / "templates" / (car.fileName + ".json");
            Templates::WriteIfChanged(file, Templates::CarTemplate(*model, ModelPath(car.fileName), car, found->second, effects));
            written.insert(file);
        }
        for (const auto& arena : catalog.arenas) {
            const auto model = LoadModel(bundles / "arenas" / "models" / (arena.fileName + ".glb"));
            const fs::path file = bundles / "arenas" / "templates" / (arena.fileName + ".json");
            Templates::WriteIfChanged(file, Templates::ArenaTemplate(*model, ModelPath(arena.fileName), arena));
            written.insert(file);
        }
        for (const char* bundle : {"cars", "arenas"}) RemoveStale(bundles / bundle / "templates", written);
        std::printf("templates: %zu cars, %zu arenas\n", catalog.cars.size(), catalog.arenas.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ironhowl-templates: %s\n", e.what());
        return 1;
    }
    return 0;
}
