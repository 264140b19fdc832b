// ironhowl-bake SOURCE_DIR OUT_DIR: bakes content bundles and resources (see ContentBaker.h).
#include "tools/bake/ContentBaker.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ironhowl-bake SOURCE_DIR OUT_DIR\n");
        return 2;
    }
    std::string error;
    const auto report = Tools::BakeContent(argv[1], argv[2], &error);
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
