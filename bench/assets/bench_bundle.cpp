// Bundle read paths: decoding one large entry (LZ4 + CRC-32) and opening a bundle with many entries
// (TOC validation and index build).
#include "engine/assets/BundleFile.h"
#include "engine/assets/BundleWriter.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

using namespace Engine;

namespace {

std::vector<uint8_t> Json(size_t n) {
    // The fixed seed gives the same text, and so the same compression work, on every run.
    std::mt19937 rng(1);
    std::string out;
    while (out.size() < n) out += "{\"id\": " + std::to_string(rng() % 100000) + ", \"name\": \"prop\", \"lod\": [0, 1, 2]},\n";
    // The last record usually overshoots n, so it is cut, perhaps in its middle: the entry holds
    // exactly n bytes, which the byte count in BM_ReadLargeEntry relies on.
    out.resize(n);
    return {out.begin(), out.end()};
}

void BM_ReadLargeEntry(benchmark::State& state) {
    const auto data = Json(static_cast<size_t>(state.range(0)));
    BundleWriter w;
    w.Add("assets/big.json", data);
    // Built and opened before the loop, so only Read is timed.
    auto bundle = BundleFile::FromMemory(w.ToBytes(), "bench");
    for (auto _ : state) benchmark::DoNotOptimize(bundle->Read("assets/big.json"));
    // Counts decoded bytes, not the compressed size: 10 iterations at 1 << 20 give 10 MiB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReadLargeEntry)->Arg(1 << 20)->Arg(16 << 20);

void BM_OpenManyEntries(benchmark::State& state) {
    BundleWriter w;
    for (int64_t i = 0; i < state.range(0); ++i)
        w.Add("assets/props/prop_" + std::to_string(i) + ".json", "{\"id\": " + std::to_string(i) + "}");
    const auto bytes = w.ToBytes();
    for (auto _ : state) benchmark::DoNotOptimize(BundleFile::FromMemory(bytes, "bench"));
    // Counts entries, not bundles: one open with Arg 10'000 adds 10,000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OpenManyEntries)->Arg(10'000);

}  // namespace

BENCHMARK_MAIN();
