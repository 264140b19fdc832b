/*
 * Bakes in two phases, both driven by BakeContent. The first walks the roots, checks names,
 * gathers each bundle in a BundleWriter and lists the resources; the second writes the bundles,
 * deletes stale ones and swaps in the new resources. Helpers report trouble by throwing, and
 * BakeContent turns the exception into its error string. A bad source therefore leaves the output
 * as it was, while a failure in the second phase can come after some bundles have been replaced.
 */
#include "tools/bake/ContentBaker.h"

#include "engine/assets/BundleWriter.h"
#include "tools/common/FileIo.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

namespace Tools {

namespace fs = std::filesystem;

namespace {

// Carries the full message for the user, path included, since the catch in BakeContent adds
// nothing to it.
struct BakeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SourceFile {
    std::string name;  // relative to its folder, '/'-separated
    fs::path path;     // what to read: a link's target
};

// Compares whole path components, not characters: /a/src contains /a/src/x but not /a/src2. Both
// paths must be canonical, because ".." is not resolved here.
bool Inside(const fs::path& root, const fs::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// Every file under dir, checked as the header describes.
std::vector<SourceFile> FilesUnder(const fs::path& root, const fs::path& dir) {
    std::vector<SourceFile> files;
    // The iterator does not descend into linked folders; such a link arrives as an entry of its
    // own and is refused below. The order of entries is unspecified.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        fs::path path = entry.path();
        // Must come before the other tests, because is_directory and is_regular_file follow links.
        if (entry.is_symlink()) {
            std::error_code ec;
            // Resolves a chain of links to its final target, so a link cannot leave the root by
            // way of a second one. A missing target sets ec.
            const fs::path target = fs::canonical(path, ec);
            if (ec) throw BakeError(path.string() + ": broken link");
            if (!Inside(root, target))
                throw BakeError(path.string() + ": links to " + target.string() + ", outside the content tree");
            if (!fs::is_regular_file(target)) throw BakeError(path.string() + ": links to something other than a file");
            path = target;
        } else if (entry.is_directory()) {
            continue;
        } else if (!entry.is_regular_file()) {
            throw BakeError(path.string() + ": not a regular file");
        }
        // The name comes from where the entry stands, the path from where its bytes are: a link
        // a.png to shared/b.png is named a.png and read from shared/b.png.
        files.push_back({entry.path().lexically_relative(dir).generic_string(), std::move(path)});
    }
    return files;
}

std::vector<std::string> BundleKeys(const fs::path& bundlesDir) {
    std::vector<std::string> keys;
    for (const fs::directory_entry& entry : fs::directory_iterator(bundlesDir)) {
        if (entry.is_symlink() || !entry.is_directory())
            throw BakeError(entry.path().string() + ": only bundle folders belong in " + bundlesDir.string());
        std::string key = entry.path().filename().string(), why;
        // The bundle would be written to OUT/resources, the very path that ReplaceResources fills
        // with a folder.
        if (key == "resources") why = "the name is taken by the built-in resources";
        if (why.empty() && !Engine::BundlePath::IsCanonical(key, &why)) why += " (a bundle key must be lower-case)";
        if (!why.empty()) throw BakeError(entry.path().string() + ": not a usable bundle key: " + why);
        keys.push_back(std::move(key));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<uint8_t> Read(const fs::path& path) {
    std::string error;
    auto bytes = ReadFile(path, &error);
    if (!bytes) throw BakeError(error);
    return std::move(*bytes);
}

// One bundle from the folder of that key in every root that has one. A name given by two roots
// is refused, naming both files; two names of one root that differ only in case are refused by
// the writer.
Engine::BundleWriter BuildBundle(const std::vector<fs::path>& roots, const std::string& key) {
    struct Entry {
        std::string name;  // the entry name
        fs::path shown;    // the source file, for messages
        fs::path path;
        // Index into roots; tells a clash between two roots from one within a single root.
        size_t root;
    };
    std::vector<Entry> entries;
    for (size_t r = 0; r < roots.size(); ++r) {
        const fs::path dir = roots[r] / "bundles" / key;
        // Not an error: the key may come from another root.
        if (!fs::is_directory(dir)) continue;
        for (SourceFile& file : FilesUnder(roots[r], dir)) {
            std::string why;
            // Clashes are looked for on the normalised name, so files from two roots that differ
            // only in case are found too.
            auto entry = Engine::BundlePath::Normalise("assets/" + file.name, &why);
            if (!entry) throw BakeError((dir / file.name).string() + ": unusable asset name: " + why);
            entries.push_back({std::move(*entry), dir / file.name, std::move(file.path), r});
        }
    }
    // Brings equal names together, so comparing neighbours is enough. Being stable, it keeps them
    // in root order, and the message names the earlier root's file first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].name == entries[i - 1].name && entries[i].root != entries[i - 1].root)
            throw BakeError(entries[i - 1].shown.string() + " and " + entries[i].shown.string() + " are both " +
                            entries[i].name + " in bundle " + key);
    Engine::BundleWriter writer;
    for (const Entry& entry : entries) {
        std::string why;
        if (!writer.Add(entry.name, Read(entry.path), &why)) throw BakeError(entry.shown.string() + ": " + why);
    }
    return writer;
}

// The resources of every root that has them; a name given by two roots is refused, naming both.
std::vector<SourceFile> Resources(const std::vector<fs::path>& roots) {
    std::vector<SourceFile> files;
    std::map<std::string, fs::path> shown;  // name → the file that gave it
    for (const fs::path& root : roots) {
        const fs::path dir = root / "resources";
        if (!fs::exists(dir)) continue;
        for (SourceFile& file : FilesUnder(root, dir)) {
            std::string why;
            if (!Engine::BundlePath::Normalise(file.name, &why))
                throw BakeError((dir / file.name).string() + ": unusable resource name: " + why);
            // When the name is taken, emplace keeps the old entry and given points to it. Names
            // are unique within one root, so a repeat means that a second root gave it. The key
            // keeps its case: Click.wav and click.wav do not clash here.
            const auto [given, fresh] = shown.emplace(file.name, dir / file.name);
            if (!fresh)
                throw BakeError(given->second.string() + " and " + (dir / file.name).string() + " are both resource " +
                                file.name);
            files.push_back(std::move(file));
        }
    }
    return files;
}

// Copies into a staging folder first, so a failed copy leaves the previous resources in place.
void ReplaceResources(const std::vector<SourceFile>& files, const fs::path& out, BakeReport& report) {
    // Lies inside out so that the final rename stays on one file system.
    const fs::path staging = out / (".resources.tmp-" + std::to_string(::getpid()));
    // Clears what a broken run with the same process id may have left; copy_file would fail on an
    // existing target.
    fs::remove_all(staging);
    fs::create_directories(staging);
    for (const SourceFile& file : files) {
        const fs::path target = staging / file.name;
        fs::create_directories(target.parent_path());
        fs::copy_file(file.path, target);
        ++report.resourceFiles;
        report.resourceBytes += fs::file_size(target);
    }
    // A folder cannot be renamed over one that has content, so the old tree goes first, and only
    // once every copy has succeeded. With no resources at all, an empty folder takes its place.
    fs::remove_all(out / "resources");
    fs::rename(staging, out / "resources");
}

// A bundle whose folder is gone must not linger where the game looks for bundles; only files that
// are bundles are removed.
void RemoveStaleBundles(const fs::path& out, const std::vector<std::string>& keys, BakeReport& report) {
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        // Passes over links, folders such as resources, and the bundles just written.
        if (entry.is_symlink() || !entry.is_regular_file() || std::count(keys.begin(), keys.end(), name)) continue;
        // Starts as zeros, so a file shorter than the magic is compared with defined bytes.
        char magic[sizeof Engine::BundleFormat::Magic] = {};
        std::ifstream(entry.path(), std::ios::binary).read(magic, sizeof magic);
        if (std::equal(std::begin(magic), std::end(magic), std::begin(Engine::BundleFormat::Magic))) {
            fs::remove(entry.path());
            report.removed.push_back(name);
        }
    }
}

}  // namespace

std::optional<BakeReport> BakeContent(const fs::path& source, const std::vector<fs::path>& also, const fs::path& out,
                                      std::string* error) {
    try {
        // Throws for a missing folder, and gives Inside the resolved roots it needs. The source
        // comes first, so clash messages name its file before that of an extra root.
        std::vector<fs::path> roots{fs::canonical(source)};
        for (const fs::path& extra : also) roots.push_back(fs::canonical(extra));
        std::vector<std::string> keys;
        for (const fs::path& root : roots) {
            const fs::path bundlesDir = root / "bundles";
            if (!fs::is_directory(bundlesDir)) throw BakeError(bundlesDir.string() + ": no such folder");
            // A key found in several roots is kept once; BuildBundle then visits every root for
            // it.
            for (std::string& key : BundleKeys(bundlesDir))
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
        }
        std::sort(keys.begin(), keys.end());
        std::vector<Engine::BundleWriter> bundles;
        // Every bundle is built before the first write. From here on bundles[i] belongs to
        // keys[i], so neither may be reordered alone.
        for (const std::string& key : keys) bundles.push_back(BuildBundle(roots, key));
        const std::vector<SourceFile> resources = Resources(roots);

        BakeReport report;
        fs::create_directories(out);
        for (size_t i = 0; i < keys.size(); ++i) {
            const fs::path file = out / keys[i];
            std::string why;
            if (!bundles[i].WriteFile(file.string(), &why)) throw BakeError(why);
            report.bundles.push_back({keys[i], bundles[i].Count(), fs::file_size(file)});
        }
        // Needs the merged key list: with the source's keys alone, bundles that come only from an
        // extra root would be deleted.
        RemoveStaleBundles(out, keys, report);
        ReplaceResources(resources, out, report);
        return report;
    } catch (const std::exception& e) {  // BakeError and std::filesystem errors alike
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Tools
