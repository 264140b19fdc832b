// libFuzzer target: any bytes loaded as a settings asset. Loading must warn and refuse, or fill
// what it can; and whatever the writer makes of the result must read back without a warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/assets/Asset.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tests/fuzz/template/FuzzTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetConsoleOutput(false);
    Engine::Resources::SetRoot("/nonexistent/ironhowl-fuzz");
    FuzzTypes::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto asset = Engine::AssetLoaders::Load(std::span<const uint8_t>(data, size), {"fuzz/input.asset", "fuzz input.asset", {}});
    auto settings = std::dynamic_pointer_cast<FuzzTypes::Settings>(asset);
    if (!settings) return 0;
    nlohmann::json written = Engine::Registry::ToJson(*settings);
    (void)written.dump();
    Engine::LoadReport report("fuzz round trip");
    Engine::ReadContext context(report);
    FuzzTypes::Settings again;
    Engine::Registry::FromJson(written, again, context);
    if (report.warningCount() != 0) std::abort();  // the writer made something the reader refuses
    return 0;
}
