// Loading bundles through the store (plain, and encrypted: read, decrypt, parse from memory)
// beside its floors: reading the plain files, and reading and decrypting the encrypted ones with
// OpenSSL alone (EVP AES-256-CBC); and the encrypted load's three steps on their own, to show where
// its time goes. Two sets: the four bundles the build bakes (small placeholders for now) and one
// synthetic bundle of about 20 MB, made here with BundleWriter and encrypted with the same test key.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "game/config/ConfigTypes.h"
#include "game/config/Core.h"
#include "game/content/AES.h"
#include "game/content/AssetBundles.h"
#include "game/content/AssetBundlesMono.h"

namespace {

using Quarlow::Projects::Ironhowl::Core;
using Quarlow::Utils::AssetBundles;

struct ContentSet {
    std::filesystem::path plain, encrypted;
    std::vector<std::string> keys;
};

std::string TestKey() {
    std::ifstream in(IRONHOWL_TEST_KEY_FILE);
    std::string line;
    std::getline(in, line);
    return line;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// About 20 MB in 40 entries: half incompressible (as textures and sounds are), half text that LZ4
// shrinks (as meshes and templates are).
std::vector<uint8_t> SyntheticBundle() {
    std::mt19937 rng(7);
    Engine::BundleWriter writer;
    for (int i = 0; i < 40; ++i) {
        std::vector<uint8_t> data(512 * 1024);
        if (i % 2 == 0) {
            for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
        } else {
            std::string text;
            while (text.size() < data.size()) text += "{\"v\": [" + std::to_string(rng() % 1000) + ", 0.5, 1.25], \"uv\": [0, 1]},\n";
            std::copy_n(text.begin(), data.size(), data.begin());
        }
        writer.Add("assets/synthetic/entry" + std::to_string(i) + ".bytes", data);
    }
    return writer.ToBytes();
}

// Runs frames until every key is loaded, then empties the table for the next round.
void LoadThroughStore(const ContentSet& set, bool encrypted) {
    Engine::ApplicationInfo info = Engine::Application::Info();
    info.streamingAssetsPath = encrypted ? set.encrypted : set.plain;
    Engine::Application::Configure(info);
    bool done = false;
    AssetBundles::LoadBundlesAsync(set.keys, encrypted, nullptr, [&] { done = true; });
    while (!done) Engine::Runtime::Current()->RunFrame();
    for (const std::string& key : set.keys) {
        if (!Quarlow::Utils::BundleTables::Loaded(AssetBundles::bundles(), key)) std::abort();  // a broken run measures nothing
        AssetBundles::UnloadBundle(key, false);
    }
}

void BM_StoreLoad(benchmark::State& state, const ContentSet* set, bool encrypted) {
    for (auto _ : state) LoadThroughStore(*set, encrypted);
}

// What simply reading the plain files costs: the floor of a plain store load.
void BM_ReadPlain(benchmark::State& state, const ContentSet* set) {
    for (auto _ : state)
        for (const std::string& name : set->keys) benchmark::DoNotOptimize(ReadFile(set->plain / name).data());
}

void BM_OpenSslReadAndDecrypt(benchmark::State& state, const ContentSet* set) {
    const std::string key = TestKey().substr(0, 32);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        for (const std::string& name : set->keys) {
            const std::vector<uint8_t> file = ReadFile(set->encrypted / name);
            std::vector<uint8_t> plain(file.size());
            int n = 0, last = 0;
            EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const uint8_t*>(key.data()), file.data());
            EVP_DecryptUpdate(ctx, plain.data(), &n, file.data() + 16, static_cast<int>(file.size() - 16));
            if (EVP_DecryptFinal_ex(ctx, plain.data() + n, &last) != 1) std::abort();
            plain.resize(static_cast<size_t>(n + last));
            benchmark::DoNotOptimize(plain.data());
        }
    }
    EVP_CIPHER_CTX_free(ctx);
}

// The encrypted load's steps one by one: the store's read (a file:// request), its decryption,
// and the engine's parse of the plain bytes.
void BM_StepRead(benchmark::State& state, const ContentSet* set) {
    const std::string folder = "file://" + set->encrypted.string() + "/";
    for (auto _ : state) {
        for (const std::string& key : set->keys) {
            bool done = false;
            Quarlow::Utils::AssetBundlesMono::main()->DownloadAsync(
                folder + key, [&](const std::vector<uint8_t>&) { done = true; }, nullptr, [] { std::abort(); });
            while (!done) Engine::Runtime::Current()->RunFrame();
        }
    }
}

void BM_StepDecrypt(benchmark::State& state, const ContentSet* set) {
    std::vector<std::vector<uint8_t>> files;
    for (const std::string& key : set->keys) files.push_back(ReadFile(set->encrypted / key));
    for (auto _ : state)
        for (const auto& file : files) benchmark::DoNotOptimize(Quarlow::Cryptography::AES::Decrypt(file));
}

void BM_StepParse(benchmark::State& state, const ContentSet* set) {
    std::vector<std::vector<uint8_t>> files;
    for (const std::string& key : set->keys) files.push_back(ReadFile(set->plain / key));
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            state.PauseTiming();
            std::vector<uint8_t> bytes = files[i];  // the load takes its bytes
            state.ResumeTiming();
            auto request = Engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes), set->keys[i]);
            while (!request->isDone) Engine::Runtime::Current()->RunFrame();
            if (!request->assetBundle) std::abort();
        }
    }
}

// Every entry decoded once (LZ4, CRC-32 and its loader): what an async load used to pay before it
// was done, and what a game now pays, on first use, for the entries it asks for.
void BM_DecodeEveryEntry(benchmark::State& state, const ContentSet* set) {
    std::vector<std::vector<uint8_t>> files;
    for (const std::string& key : set->keys) files.push_back(ReadFile(set->plain / key));
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            state.PauseTiming();
            auto bundle = Engine::AssetBundle::LoadFromMemory(files[i], set->keys[i]);
            if (!bundle) std::abort();
            state.ResumeTiming();
            for (const std::string& name : bundle->GetAllAssetNames()) benchmark::DoNotOptimize(bundle->LoadAssetUntyped(name));
            state.PauseTiming();
            bundle.reset();
            state.ResumeTiming();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // glibc moves its mmap threshold to the size of the last large block freed, so whether a 20 MB
    // block comes fresh from the kernel (page-faulted in on every iteration) or from the heap would
    // depend on what ran before. Fixed thresholds keep such blocks in the heap for every benchmark.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    benchmark::Initialize(&argc, argv);
    Engine::Debug::SetConsoleOutput(false);  // every encrypted load writes its timing log
    Engine::Runtime runtime;

    const auto scratch = std::filesystem::temp_directory_path() / ("ironhowl-bench-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "resources");
    std::ofstream(scratch / "resources" / "Core.asset") << R"({"type": "CoreObject", "fields": {}})";
    Engine::Resources::SetRoot(scratch / "resources");
    Quarlow::Projects::Ironhowl::Config::RegisterTypes();
    Core::Classes::Bundles& bundles = Core::main()->m_bundles;
    bundles.m_key = TestKey();
    bundles.m_keySize = "32";
    AssetBundles::ConfigureEncryption();

    const std::vector<uint8_t> synthetic = SyntheticBundle();
    WriteFile(scratch / "plain" / "synthetic", synthetic);
    WriteFile(scratch / "encrypted" / "synthetic", Quarlow::Cryptography::AES::Encrypt(synthetic));

    static const ContentSet baked{IRONHOWL_BAKED_CONTENT_DIR, IRONHOWL_ENCRYPTED_CONTENT_DIR, {"scenes", "cars", "arenas", "extentions"}};
    static const ContentSet large{scratch / "plain", scratch / "encrypted", {"synthetic"}};
    for (const auto& [name, set] : {std::pair{"Baked4", &baked}, std::pair{"Synthetic20MB", &large}}) {
        const std::string suffix = std::string("/") + name;
        benchmark::RegisterBenchmark(("BM_StoreLoadPlain" + suffix).c_str(), BM_StoreLoad, set, false)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StoreLoadEncrypted" + suffix).c_str(), BM_StoreLoad, set, true)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ReadPlain" + suffix).c_str(), BM_ReadPlain, set)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_OpenSslReadAndDecrypt" + suffix).c_str(), BM_OpenSslReadAndDecrypt, set)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StepRead" + suffix).c_str(), BM_StepRead, set)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StepDecrypt" + suffix).c_str(), BM_StepDecrypt, set)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StepParse" + suffix).c_str(), BM_StepParse, set)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DecodeEveryEntry" + suffix).c_str(), BM_DecodeEveryEntry, set)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    // One load of each kind first, so the heaps have grown before anything is timed.
    LoadThroughStore(large, false);
    LoadThroughStore(large, true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);
    return 0;
}
