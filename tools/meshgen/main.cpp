// ironhowl-meshgen [--preview PNG_DIR] OUT_DIR
//
// Writes the catalog's car and arena models as binary glTF:
//   OUT_DIR/bundles/cars/models/<fileName>.glb     (the cars bundle: "assets/models/<fileName>.glb")
//   OUT_DIR/bundles/arenas/models/<fileName>.glb   (the arenas bundle)
// Other .glb files in those folders are removed, so a dropped model leaves no stale file behind.
// With --preview, every written file is read back and drawn into PNG_DIR/<cars|arenas>/<fileName>.png.
#include "tools/common/FileIo.h"
#include "tools/meshgen/ArenaBuilder.h"
#include "tools/meshgen/ArenaCatalog.h"
#include "tools/meshgen/CarBuilder.h"
#include "tools/meshgen/GltfWriter.h"
#include "tools/meshgen/Preview.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// build is a function so that a model is made only when main reaches its job and is released
// before the next one. bundle names the folder for both the model and its preview.
struct Job {
    std::string bundle, fileName;
    std::function<Meshgen::Model()> build;
    Meshgen::PreviewKind kind;
};

// The lambdas hold references to the catalog entries, not copies, so the entries have to outlive
// the returned jobs.
std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    for (const Meshgen::CarEntry& car : Meshgen::CarCatalog())
        jobs.push_back({"cars", car.fileName, [&car] { return Meshgen::BuildCar(car); }, Meshgen::PreviewKind::Car});
    for (const Meshgen::ArenaEntry& arena : Meshgen::ArenaCatalog())
        jobs.push_back({"arenas", arena.fileName, [&arena] { return Meshgen::BuildArena(arena); }, Meshgen::PreviewKind::Arena});
    return jobs;
}

// A node named "Collider" adds nothing for its own mesh, but its children are still counted.
size_t Triangles(const Meshgen::Node& node) {
    size_t n = node.name == "Collider" ? 0 : node.mesh.TriangleCount();
    for (const Meshgen::Node& child : node.children) n += Triangles(child);
    return n;
}

// Paths are compared as spelled, so dir has to be built the same way as the paths in written;
// another spelling of the same folder would make fresh files look stale. Subfolders are not
// searched.
void RemoveStale(const fs::path& dir, const std::set<fs::path>& written) {
    if (!fs::is_directory(dir)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".glb" && !written.count(entry.path())) {
            fs::remove(entry.path());
            std::printf("removed stale %s\n", entry.path().string().c_str());
        }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path previewDir;
    // The option is recognised only in first place with exactly two arguments after it; erasing
    // the pair leaves OUT_DIR as the sole argument, which the next check expects.
    if (args.size() == 3 && args[0] == "--preview") {
        previewDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: ironhowl-meshgen [--preview PNG_DIR] OUT_DIR\n");
        return 2;
    }
    const fs::path out = fs::path(args[0]) / "bundles";
    try {
        std::set<fs::path> written;
        for (const Job& job : Jobs()) {
            const Meshgen::Model model = job.build();
            const std::vector<uint8_t> bytes = Meshgen::WriteGlb(model);
            const fs::path file = out / job.bundle / "models" / (job.fileName + ".glb");
            std::string error;
            if (!Tools::WriteFileAtomically(file, bytes, &error)) throw std::runtime_error(error);
            written.insert(file);
            std::printf("%s/models/%s.glb: %zu triangles, %zu bytes\n", job.bundle.c_str(), job.fileName.c_str(),
                        Triangles(model.root), bytes.size());
            // Has to follow the write, because the preview is drawn from the file on disk and not
            // from the model in memory.
            if (!previewDir.empty() &&
                !Meshgen::RenderPreview(file, previewDir / job.bundle / (job.fileName + ".png"), job.kind, &error))
                throw std::runtime_error(error);
        }
        // Runs only once every job has succeeded. After a failure written would be incomplete, and
        // the models not yet reached would be deleted as stale.
        for (const char* bundle : {"cars", "arenas"}) RemoveStale(out / bundle / "models", written);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ironhowl-meshgen: %s\n", e.what());
        // 1 means a model failed to build, write or draw, or the cleanup threw; 2 is kept for
        // wrong arguments.
        return 1;
    }
    return 0;
}
