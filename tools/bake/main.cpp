// ironhowl-bake SOURCE_DIR OUT_DIR [--also GENERATED_DIR ...]: bakes content bundles and
// resources, merging generated bundle folders in (see ContentBaker.h).
#include "tools/bake/ContentBaker.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Takes the two folders by position, then pairs of --also and a folder, and passes them to
// BakeContent. The report goes to stdout, an error to stderr. The exit code is 0 after a bake, 1
// when the bake failed and 2 for wrong usage.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> also;
    bool usage = argc < 3;
    // Moves by two because each option has a value; a last --also without a folder has i + 1 ==
    // argc and counts as wrong usage.
    for (int i = 3; i < argc; i += 2) {
        if (std::string(argv[i]) != "--also" || i + 1 >= argc) usage = true;
        else also.emplace_back(argv[i + 1]);
    }
    if (usage) {
        std::fprintf(stderr, "usage: ironhowl-bake SOURCE_DIR OUT_DIR [--also GENERATED_DIR ...]\n");
        return 2;
    }
    std::string error;
    const auto report = Tools::BakeContent(argv[1], also, argv[2], &error);
    if (!report) {
        std::fprintf(stderr, "ironhowl-bake: %s\n", error.c_str());
        return 1;
    }
    for (const auto& bundle : report->bundles)
        std::printf("bundle %s: %zu entries, %llu bytes\n", bundle.key.c_str(), bundle.entries,
                    static_cast<unsigned long long>(bundle.bytes));
    for (const auto& key : report->removed) std::printf("removed stale bundle %s\n", key.c_str());
    std::printf("resources: %zu files, %llu bytes\n", report->resourceFiles,
                static_cast<unsigned long long>(report->resourceBytes));
    return 0;
}
