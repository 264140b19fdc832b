#pragma once
// Bakes a content source folder into what the game loads from its content folder:
//
//   SOURCE/bundles/<key>/<path>  →  OUT/<key>, one bundle file per sub-folder, named by the bundle
//                                    key, with an entry "assets/<path>" per file: '/'-separated,
//                                    ASCII letters lower-cased (bundles/cars/Cars/Bus.json →
//                                    "assets/cars/bus.json" in OUT/cars)
//   SOURCE/resources/<path>      →  OUT/resources/<path>, copied as they are (names keep their case)
//   ALSO/bundles/<key>/<path>    →  merged into bundle <key> like SOURCE's own files, and
//   ALSO/resources/<path>            →  into OUT/resources, for every extra root (generated media);
//                                    a name that two roots both give fails the bake, naming both
//                                    files
//
// Entries are added in byte order of their names, so the same source always gives the same bytes.
// A bundle key must be a lower-case file name other than "resources". Every name must pass
// BundlePath; a symbolic link is followed only to a file inside SOURCE. Anything else (a link
// leaving the tree or to a folder, a special file, a stray file in bundles/, two files that differ
// only in case) fails the whole bake before anything is written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

struct BakedBundle {
    std::string key;
    size_t entries = 0;
    uint64_t bytes = 0;
};

struct BakeReport {
    std::vector<BakedBundle> bundles;  // by key
    std::vector<std::string> removed;  // bundles in OUT whose folder is gone
    size_t resourceFiles = 0;
    uint64_t resourceBytes = 0;
};

// OUT/resources is replaced as a whole and bundles of removed folders are deleted, so OUT never
// holds content that the source no longer has. Every root must have a bundles/ folder.
std::optional<BakeReport> BakeContent(const std::filesystem::path& source, const std::vector<std::filesystem::path>& also,
                                      const std::filesystem::path& out, std::string* error);

}  // namespace Tools
