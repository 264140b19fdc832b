// libFuzzer target: any bytes opened as a bundle from memory, then every entry read. The reader
// must reject damage with a message, never crash, hang or read out of bounds.
#include "engine/assets/BundleFile.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetConsoleOutput(false);  // damaged entries log warnings; keep the run quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto bundle = Engine::BundleFile::FromMemory(std::vector<uint8_t>(data, data + size), "fuzz", &error);
    if (!bundle) {
        if (error.rfind("bundle fuzz: ", 0) != 0) std::abort();  // every rejection names the bundle
        return 0;
    }
    if (bundle->Names().size() != bundle->Count()) std::abort();
    for (size_t i = 0; i < bundle->Count(); ++i) {
        const auto& entry = bundle->Entries()[i];
        if (!bundle->Contains(entry.path)) std::abort();
        auto bytes = bundle->ReadEntry(i, &error);
        if (bytes && bytes->size() != entry.size) std::abort();
    }
    return 0;
}
